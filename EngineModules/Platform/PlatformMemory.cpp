#include "Platform/PlatformMemory.h"

#include <cstdlib> // defines __GLIBC__ with the C library's features

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Free memory at the top of the heap is given back beyond this much.
constexpr int TRIM_THRESHOLD_BYTES = 64 * 1024 * 1024;
// Setting the trim threshold freezes the threshold above which blocks get a mapping of their own (and lose
// their pages when freed) at its first value, 128 KB; this is the largest it would have grown to by itself.
constexpr int MAPPING_THRESHOLD_BYTES = 32 * 1024 * 1024;
} // namespace

void PlatformKeepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    static const bool isSet = [] {
        mallopt(M_MMAP_THRESHOLD, MAPPING_THRESHOLD_BYTES);
        mallopt(M_TRIM_THRESHOLD, TRIM_THRESHOLD_BYTES);
        return true;
    }();
    (void)isSet;
#endif
}
