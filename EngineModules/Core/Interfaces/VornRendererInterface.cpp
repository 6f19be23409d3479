#include "Core/Interfaces/VornRendererInterface.h"

namespace {

struct BlendMode
{
    const char* name;
    BlendFactor source;
    BlendFactor destination;
};

// The last row is the mode of every text the table does not name.
constexpr BlendMode BLEND_MODES[] = {
    {"add", BLEND_SRC_ALPHA, BLEND_ONE},
    {"multiply", BLEND_ZERO, BLEND_SRC_COLOR},
    {"alpha", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA},
};

} // namespace

void ParseBlendMode(const std::string& text, BlendFactor& destination, BlendFactor& source)
{
    const BlendMode* mode = &BLEND_MODES[std::size(BLEND_MODES) - 1];
    for (const BlendMode& candidate : BLEND_MODES) {
        if (text == candidate.name) {
            mode = &candidate;
            break;
        }
    }
    source = mode->source;
    destination = mode->destination;
}
