#include "Renderer/AnimatedTexture.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Renderer/AnimatedTextureDefinition.h"
#include "Renderer/TextureLoading.h"

#include <cmath>

namespace {

// Counts every animated texture made in the run; the first is number 1.
int s_animatedTextureCount = 0;

} // namespace

AnimatedTexture::AnimatedTexture(const std::string& definitionName, Clock* parentClock)
    : m_clock(std::make_unique<Clock>(parentClock))
{
    m_uniqueName = Stringf("%s%d", definitionName.c_str(), ++s_animatedTextureCount);
    m_definition = AnimatedTextureDefinition::FindAnimatedTextureDefinitionByName(definitionName);
    VORN_ASSERT_AS(m_definition != nullptr, "m_animatedTextureDefinition", "AnimatedTexture",
                   Stringf("There is not an animated texture definition by the name of %s", definitionName.c_str()));
    size_t frameCount = m_definition->GetFrames().size();
    m_duration = static_cast<float>(frameCount) / m_definition->GetFramesPerSecond();
    if (frameCount == 0) {
        ConsolePrintfColored(ConsoleColors::WARNING,
                             "WARNING: Animated texture definition \"%s\" has no frames, so %s shows nothing.\n",
                             definitionName.c_str(), m_uniqueName.c_str());
    }
}

AnimatedTexture::~AnimatedTexture() = default;

// A definition without frames has no positive duration to loop over (0, or not a number when its rate is 0
// too): its clock is left alone rather than set to the remainder of a division by zero.
Texture* AnimatedTexture::GetCurrentFrameTexture()
{
    double time = m_clock->m_time;
    if (m_duration > 0.0 && time > m_duration) {
        time = std::fmod(time, m_duration);
        m_clock->m_time = time;
        m_clock->m_lastDelta = 0.0;
    }
    const std::vector<Texture*>& frames = m_definition->GetFrames();
    if (frames.empty()) {
        return nullptr;
    }
    return frames[GetFrameIndex(time, frames.size())];
}

// A clock running backwards or a negative rate must still name a frame: the frame number counts down
// through the frames from the last one.
size_t AnimatedTexture::GetFrameIndex(double time, size_t frameCount) const
{
    double frameNumber = std::floor(time * m_definition->GetFramesPerSecond());
    if (!std::isfinite(frameNumber)) {
        return 0;
    }
    double index = std::fmod(frameNumber, static_cast<double>(frameCount));
    if (index < 0.0) {
        index += static_cast<double>(frameCount);
    }
    return static_cast<size_t>(index);
}

void ReleaseAnimatedTexture(Texture* texture)
{
    if (!texture) {
        return;
    }
    if (!Texture::IsLiveTexture(texture)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "ERROR: ReleaseAnimatedTexture() was given a texture that no longer exists; it was "
                             "released already.\n");
        return;
    }
    auto* animatedTexture = dynamic_cast<AnimatedTexture*>(texture);
    if (animatedTexture && UnregisterTexture(animatedTexture->GetUniqueName(), animatedTexture)) {
        delete animatedTexture;
    }
}
