#include "core/heaptuning.h"

#include <QtTest>
#include <cstdlib>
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
};

QTEST_GUILESS_MAIN(HeapTuningTest)
#include "tst_heaptuning.moc"
