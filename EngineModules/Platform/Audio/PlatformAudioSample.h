#pragma once
// A sound decoded whole into memory when it is loaded.
#include "Platform/Audio/PlatformAudioSound.h"

#include <memory>
#include <string>
#include <vector>

class PlatformAudioSample : public PlatformAudioSound
{
public:
    // Decodes the whole file (the path as the system names it). Null when the file is missing or cannot be
    // decoded; errorText then says why.
    static std::unique_ptr<PlatformAudioSample> Load(const std::string& path, std::string& errorText);

    // A sample from frames already in memory (interleaved when stereo), for sounds made by code.
    PlatformAudioSample(int sampleRate, int channelCount, std::vector<float> frames);

    std::unique_ptr<PlatformAudioSource> CreateSource() const override;

private:
    // Shared with the sources of its plays, so that a play outlives the sample without dangling.
    std::shared_ptr<const std::vector<float>> m_frames;
};
