#pragma once
// The heap of a benchmark program as the program's own is once it has started, whatever ran before a benchmark.
//
// glibc hands the free memory at the top of its heap back to the system once it passes the trim threshold, and
// maps a block above the mapping threshold on its own; both start at 128 KiB, and when a mapped block larger than
// the mapping threshold is freed that threshold rises to the block's size and the trim threshold to twice it. The
// program frees such blocks while it starts. A benchmark that allocates and frees a few hundred KiB an iteration
// (the key-frame editor's drag step, rebuilding its marks) thus gave the memory back and faulted it in again at
// every iteration when it ran first in its process, and did not after a benchmark that had freed a large block:
// 976 us against 46 us. The thresholds are fixed here, before main, at the ceiling that glibc's own rise reaches
// on a 64-bit system; a threshold once set no longer moves.
#include <malloc.h>

inline constexpr int STEADY_HEAP_MMAP_THRESHOLD = 32 * 1024 * 1024;

inline const bool g_isBenchmarkHeapSteady = [] {
    return mallopt(M_MMAP_THRESHOLD, STEADY_HEAP_MMAP_THRESHOLD) == 1 &&
           mallopt(M_TRIM_THRESHOLD, 2 * STEADY_HEAP_MMAP_THRESHOLD) == 1;
}();
