#include "Core/Media/VornSound.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornSoundInterface.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlias.h"

#include <memory>
#include <vector>

namespace {

constexpr const char* ALIAS_PREFIX = "alias:";
constexpr int FIRST_SOUND_ID = 9999;

// Identifiers share the sound module's identifier space with those that other callers choose.
int s_nextSoundId = FIRST_SOUND_ID;

// A record and the sound module that holds its sound.
struct SoundRecord
{
    const VornSoundInterface* soundModule;
    std::unique_ptr<VornSound> sound;
};

// Built on first use and never destroyed, so that nothing run at exit finds it gone.
std::vector<SoundRecord>& GetSoundRecords()
{
    static auto* records = new std::vector<SoundRecord>;
    return *records;
}

bool IsAliasName(const std::string& name)
{
    return ToLowerCase(name.substr(0, std::char_traits<char>::length(ALIAS_PREFIX))) == ALIAS_PREFIX;
}

void RegisterWithSoundModule(VornSoundInterface& soundModule, int soundId, const std::string& name, bool isStream)
{
    if (isStream) {
        soundModule.RegisterStream(soundId, name, SOUND_LOOP_OFF, 1);
    } else {
        soundModule.RegisterSample(soundId, name, true);
    }
}

} // namespace

VornSound* GetOrLoadSound(const std::string& name, bool isStream)
{
    std::string soundName = IsAliasName(name) ? VornAlias::ResolveAlias(name) : name;
    if (VornSound* found = VornSound::FindResource(soundName)) {
        return found;
    }
    VornSoundInterface* soundModule = VornSoundInterface::GetCurrentInstance();
    if (!soundModule) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "No VornSoundInterface exists yet with which to load %s.\n",
                             name.c_str());
        return nullptr;
    }
    int soundId = s_nextSoundId;
    RegisterWithSoundModule(*soundModule, soundId, soundName, isStream);
    auto record = std::make_unique<VornSound>(soundId, isStream, soundName);
    VornSound* made = GetSoundRecords().emplace_back(SoundRecord{soundModule, std::move(record)}).sound.get();
    ++s_nextSoundId;
    VornSound::RegisterResource(soundName, made);
    return made;
}

void ReleaseSoundsOf(const VornSoundInterface* soundModule)
{
    std::vector<SoundRecord>& records = GetSoundRecords();
    std::erase_if(records, [soundModule](const SoundRecord& record) {
        if (record.soundModule != soundModule) {
            return false;
        }
        VornSound::UnregisterResource(record.sound->GetName(), record.sound.get());
        return true;
    });
    // With every record gone, a sound module started later counts from the start, as the first one did.
    if (records.empty()) {
        s_nextSoundId = FIRST_SOUND_ID;
    }
}
