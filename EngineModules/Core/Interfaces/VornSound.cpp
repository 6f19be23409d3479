#include "Core/Interfaces/VornSound.h"

#include "Core/Diagnostics/ConsoleOutput.h"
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

// The records, kept for the whole run: built on first use and never destroyed, so pointers handed out stay
// good until the process ends, also after their records have left the registry.
std::vector<std::unique_ptr<VornSound>>& GetSoundRecords()
{
    static auto* records = new std::vector<std::unique_ptr<VornSound>>;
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
    VornSound* record = GetSoundRecords().emplace_back(std::make_unique<VornSound>(soundId, isStream, soundName)).get();
    ++s_nextSoundId;
    VornSound::RegisterResource(soundName, record);
    return record;
}

void ForgetSoundRecords()
{
    for (const std::unique_ptr<VornSound>& record : GetSoundRecords()) {
        VornSound::UnregisterResource(record->GetName(), record.get());
    }
}
