#pragma once
// How component instances draw their particles (ComponentInstance::Render): each living particle is a quad
// centred on its position, scaled by its spawn and program scales, turned by its orientation about its
// pivot, in its colour times its tint and alpha. With ParticleRenderingMode on (Core.SwitchParticleRendering
// flips it) the quads of one component go to the renderer as triangle lists built in static vertex arrays,
// a full array at a time; otherwise one renderer call draws each particle.
#include "Core/Math/Rgba.h"

// Six vertices a particle: this many textured particles fill the 15,000-vertex array, this many untextured
// ones the 5,000-vertex array.
constexpr int TEXTURED_PARTICLES_PER_BATCH = 2500;
constexpr int UNTEXTURED_PARTICLES_PER_BATCH = 833;

// How particles are drawn: true (the start value) through vertex arrays, false one particle at a time.
// Core.SwitchParticleRendering flips it.
extern bool ParticleRenderingMode;

// Whether batched drawing writes unturned particles' vertices with AVX-512 (set at start-up where the
// processor has it) or with SSE2; both give the same vertices. Tests switch it to compare the two.
extern bool ParticleDrawingUsesAvx512;

// Each of red, green, blue and alpha becomes colour * tint / 255, truncated (two bytes' product over 255
// stays within a byte); the HSV bytes of the colour stay. Inline: every particle drawn takes one.
inline Rgba ModulateRgba(const Rgba& color, const Rgba& tint)
{
    const auto modulate = [](unsigned char channel, unsigned char tintChannel) {
        return static_cast<unsigned char>(channel * tintChannel / 255);
    };
    Rgba result = color;
    result.r = modulate(color.r, tint.r);
    result.g = modulate(color.g, tint.g);
    result.b = modulate(color.b, tint.b);
    result.a = modulate(color.a, tint.a);
    return result;
}
