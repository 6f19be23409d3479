#pragma once
// A sound known by name: the bridge between widgets, effects and other data that name sounds by text and
// the sound module, which knows sounds only by integer identifiers. GetOrLoadSound makes one record per
// name, registering the sound with the current sound module the first time the name is asked for; the
// records live as long as that module runs, and go when it shuts down (a module started later registers
// the sounds again).
#include "Core/ContextManagedResource.h"

#include <string>

class VornSound : public ContextManagedResource<VornSound>
{
public:
    static constexpr const char* RESOURCE_TYPE_NAME = "Sound";

    VornSound(int soundId, bool isStream, const std::string& name)
        : m_soundId(soundId), m_isStream(isStream), m_name(name)
    {}

    // The identifier the sound is registered under with the sound module.
    int GetSoundId() const { return m_soundId; }
    bool IsStream() const { return m_isStream; }
    // The name after alias resolution.
    const std::string& GetName() const { return m_name; }

private:
    int m_soundId;
    bool m_isStream;
    std::string m_name;
};

// The record of the sound of that name, registering it with the current sound module (as a stream or a
// sample) under the next identifier when there is none yet; identifiers count up from 9999. A name that
// begins with "alias:" (any letter case) names the sound of the alias's text. A sound whose file is missing
// still gets its record (the sound module warned at registration). Null, with a red console line, while no
// sound module exists; a later call tries again.
VornSound* GetOrLoadSound(const std::string& name, bool isStream);

class VornSoundInterface;
// Unregisters and destroys the records whose sounds the module holds; its shut-down calls it. Once no record
// is left, identifiers count from 9999 again.
void ReleaseSoundsOf(const VornSoundInterface* soundModule);
