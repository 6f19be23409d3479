#pragma once
// A sound decoded while it plays. Opening reads only the file's header; every play opens the file again
// and decodes it a block at a time into a feed of its own (see PlatformAudioStreamFeed): on demand where
// the mixer's owner mixes, ahead on the mixer's decoder threads where an output device pulls the mix.
#include "Platform/Audio/PlatformAudioSound.h"

#include <memory>
#include <string>

class PlatformAudioStream : public PlatformAudioSound
{
public:
    // The path as the system names it; the loop mode (PlatformAudioLoopMode bits of mode, AUDIO_LOOP_OFF
    // when none is set) is the one its plays start with. Null when the file is missing or cannot be
    // decoded; errorText then says why.
    static std::unique_ptr<PlatformAudioStream> Open(const std::string& path, int mode, std::string& errorText);

    PlatformAudioStream(const std::string& path, int sampleRate, int channelCount, int64_t length, int loopMode);

    // Opens nothing: the file is opened by the first decoding (see PlatformAudioStreamFeed::OpenFile).
    std::unique_ptr<PlatformAudioSource> CreateSource() const override;

private:
    std::string m_path;
};
