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
    return mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1 && mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1;
#else
    return false;
#endif
}

bool limitHeaps()
{
#if defined(__GLIBC__)
    constexpr int kHeaps = 2;
    return mallopt(M_ARENA_MAX, kHeaps) == 1;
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
