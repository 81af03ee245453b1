#include "core/heaptuning.h"

#include <cstdlib> // defines __GLIBC__ on glibc systems
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heaptuning {

bool apply()
{
#if defined(__GLIBC__)
    // glibc's own limit for the mmap threshold on 64-bit systems is 32 MiB;
    // twice that is kept before trimming, as its adaptive rule would settle on.
    constexpr int kMmapThreshold = 32 * 1024 * 1024;
    constexpr int kTrimThreshold = 2 * kMmapThreshold;
    // Every thread that allocates may get a heap of its own, up to eight per
    // core, and what a heap frees stays with it. The media engine starts its
    // threads anew for each lesson, and their pictures landed in heap after
    // heap: a long session grew by megabytes per lesson while the memory in use
    // stayed the same. Two heaps, shared by the threads made after the first
    // frame, hand freed memory on to the next thread; each thread's own cache of
    // small blocks keeps them from waiting on each other.
    constexpr int kArenas = 2;
    return mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1 && mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1
        && mallopt(M_ARENA_MAX, kArenas) == 1;
#else
    return false;
#endif
}

void release()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace heaptuning
