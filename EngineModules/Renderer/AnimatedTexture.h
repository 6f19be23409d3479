#pragma once
// One running animated texture: the frames of its definition shown one after the other at the definition's
// rate, timed by a clock of its own below the clock it was made with (pausing or scaling that clock pauses
// or scales the animation). It holds no pixels: the renderer draws its current frame instead.
//
// Only texture loading makes animated textures (Renderer/TextureLoading.h), one per request, each registered
// in the texture registry under a unique name. Whoever got one releases it with ReleaseAnimatedTexture.
#include "Renderer/Texture.h"

#include <memory>
#include <string>

class AnimatedTextureDefinition;
class Clock;

class AnimatedTexture : public Texture
{
public:
    // Its clock starts below the parent at the parent's time. A definition of that name must be registered:
    // a missing one is a failed check.
    AnimatedTexture(const std::string& definitionName, Clock* parentClock);
    ~AnimatedTexture() override;

    // The frame to show at the own clock's time; null when the definition has no frames. Past the end of the
    // animation the clock is set back by whole runs, so the animation loops.
    Texture* GetCurrentFrameTexture();

    const std::string& GetUniqueName() const { return m_uniqueName; }
    Clock& GetClock() { return *m_clock; }
    AnimatedTextureDefinition* GetDefinition() const { return m_definition; }
    // Number of frames / frames per second, fixed when the texture was made.
    double GetDuration() const { return m_duration; }

private:
    size_t GetFrameIndex(double time, size_t frameCount) const;

    std::unique_ptr<Clock> m_clock;
    AnimatedTextureDefinition* m_definition = nullptr;
    double m_duration = 0.0;
    std::string m_uniqueName;
};

// When the texture is an animated texture: takes it out of the texture registry and destroys it. Any other
// texture is left alone; a pointer that names no texture any more (an animated texture released already)
// gets a red line.
void ReleaseAnimatedTexture(Texture* texture);
