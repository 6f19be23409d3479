#pragma once
// Counts every allocation of the benchmark program that includes it (once, in its one source file), so a
// benchmark can tell whether its loop allocates: read AllocationCount() before and after.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::size_t g_allocationCount = 0;

} // namespace

inline std::size_t AllocationCount()
{
    return g_allocationCount;
}

void* operator new(std::size_t size)
{
    ++g_allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// The compiler takes these for the library's operator delete freeing the library's operator new's memory;
// both are the replacements above, over malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
#pragma GCC diagnostic pop
