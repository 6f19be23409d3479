#include "Core/Math/VornRandom.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Text/StringUtilities.h"

#include <cstdint>

namespace {

uint32_t g_randomState = 1;

// Two draws make a 30-bit value, the first draw giving the high bits.
unsigned DrawThirtyBits()
{
    unsigned high = static_cast<unsigned>(VornRand());
    unsigned low = static_cast<unsigned>(VornRand());
    return (high << 15) | low;
}

} // namespace

int VornRand()
{
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7FFFu);
}

void VornSrand(unsigned seed)
{
    g_randomState = seed;
}

int GetRandomIntBelow(int n)
{
    VORN_ASSERT(n >= 1, "GetRandomIntBelow", Stringf("GetRandomIntBelow needs a bound of at least 1, got %d\n", n));
    if (n <= 1000) {
        return VornRand() % n;
    }
    unsigned r = DrawThirtyBits();
    if (n <= 10000000) {
        return static_cast<int>(r % static_cast<unsigned>(n));
    }
    // Single precision can round r / 2^30 up to 1.0, which would give n itself: stay below n.
    float fraction = static_cast<float>(r * (1.0 / 1073741824.0));
    float scaled = fraction * static_cast<float>(n);
    if (static_cast<double>(scaled) >= static_cast<double>(n)) {
        return n - 1;
    }
    return static_cast<int>(scaled);
}
