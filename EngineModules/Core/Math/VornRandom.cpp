#include "Core/Math/VornRandom.h"

#include <cstdint>

namespace {
uint32_t g_randomState = 1;
}

int VornRand()
{
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7FFFu);
}

void VornSrand(unsigned seed)
{
    g_randomState = seed;
}
