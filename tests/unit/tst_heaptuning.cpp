#include "core/heaptuning.h"

#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <thread>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The heap settings the program applies at start: freed heap is kept for the
// next list, and blocks of a few MiB come from the heap rather than from a
// mapping of their own that is unmapped again on free.
class HeapTuningTest : public QObject
{
    Q_OBJECT
private slots:
    void freedHeapIsKeptAndLargeBlocksComeFromIt()
    {
#if !defined(__GLIBC__)
        QSKIP("the heap settings exist only with glibc");
#else
        QVERIFY(heaptuning::apply());
        QVERIFY(heaptuning::apply()); // a second call is harmless

        // 1 MiB blocks: by default each would be a mapping of its own (and not
        // part of the heap's arena at all).
        const std::size_t arenaBefore = mallinfo2().arena;
        const std::size_t mappedBefore = mallinfo2().hblks;
        std::vector<void*> large;
        for (int i = 0; i < 8; ++i)
            large.push_back(std::malloc(1 << 20));
        QCOMPARE(mallinfo2().hblks, mappedBefore);
        QVERIFY(mallinfo2().arena >= arenaBefore + 8 * (1 << 20));

        // Small blocks, 8 MiB in all: by default freeing them trims the heap top.
        std::vector<void*> small;
        for (int i = 0; i < 2048; ++i)
            small.push_back(std::malloc(4000));
        const std::size_t arenaFull = mallinfo2().arena;
        for (void* p : small)
            std::free(p);
        for (void* p : large)
            std::free(p);
        QCOMPARE(mallinfo2().arena, arenaFull);
#endif
    }

    // Threads made after the settings share two heaps instead of taking one
    // each, so what one of them freed is there for the next.
    void laterThreadsShareTwoHeaps()
    {
#if !defined(__GLIBC__)
        QSKIP("the heap settings exist only with glibc");
#else
        QVERIFY(heaptuning::limitHeaps());
        // All eight hold a block at the same time, so none can take over a heap
        // another has left.
        constexpr int kThreads = 8;
        std::latch allocated(kThreads);
        std::vector<std::thread> threads;
        std::vector<void*> blocks(kThreads);
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] {
                blocks[i] = std::malloc(1000);
                allocated.arrive_and_wait();
            });
        for (std::thread& t : threads)
            t.join();
        for (void* p : blocks)
            std::free(p);
        char* text = nullptr;
        std::size_t size = 0;
        FILE* out = open_memstream(&text, &size);
        malloc_info(0, out);
        std::fclose(out);
        const int heaps = QByteArray(text, qsizetype(size)).count("<heap nr=");
        std::free(text);
        QVERIFY2(heaps <= 2, qPrintable(QString::number(heaps)));
#endif
    }
};

QTEST_GUILESS_MAIN(HeapTuningTest)
#include "tst_heaptuning.moc"
