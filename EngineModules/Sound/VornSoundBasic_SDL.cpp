/*
 * Implements the lifecycle, event handlers, sound registration, length queries, unsupported bank
 * calls and developer overlay of the SDL sound module. Startup creates the platform audio and
 * checks its error, then registers the handlers listed in EVENT_HANDLERS; Shutdown unregisters
 * every sound before dropping the audio. A static flag, together with a per-instance flag
 * recording who set it, lets only one started instance run at a time. Each frame, BeginFrame
 * prunes finished plays from the heads of the sample and stream lists, and EndFrame draws the
 * tracking overlay. Registered sounds live in two maps keyed by identifier, and many calls return
 * early while the module is inactive.
 */
#include "Sound/VornSoundBasic_SDL.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Media/VornSound.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/VornTimeSystem.h"
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Platform/Audio/PlatformAudioSample.h"
#include "Platform/Audio/PlatformAudioStream.h"

#include <algorithm>
#include <iterator>

// The loop modes pass from the callers to the mixer unchanged.
static_assert(int{SOUND_LOOP_OFF} == int{AUDIO_LOOP_OFF} && int{SOUND_LOOP_NORMAL} == int{AUDIO_LOOP_NORMAL} &&
              int{SOUND_LOOP_BIDI} == int{AUDIO_LOOP_BIDI});

namespace {

// Prefixed to a sample's name before each extension is tried, so "hit" is looked up as
// "Data/hit.ogg", then "Data/hit.mp3", and so on, relative to the working directory
// (PATH_KIND_AS_IS).
constexpr const char* SAMPLE_FOLDER = "Data/";
// Tried in this order; the first file that can be opened wins.
constexpr const char* SAMPLE_EXTENSIONS[] = {".ogg", ".mp3", ".wav", ".aif"};
constexpr const char* BANK_ERROR_CAPTION = "VornSoundBasic SDL Error";
// Plays still start, advance and end on SDL's dummy driver; only nobody hears them.
constexpr const char* NO_SOUND_DEVICE_MESSAGE = "%s: no sound device was found; sound is off.\n";

constexpr Rgba PROFILING_COLOR{255, 180, 0, 255};
constexpr int PROFILING_BUDGET_MS = 10;

constexpr const char* OVERLAY_HEADING = "--- Sounds Played ---";
constexpr Rgba OVERLAY_HEADING_COLOR{255, 0, 255, 255};

} // namespace

// Set only by an instance whose Startup succeeded; Startup asserts it is clear, so a second module
// cannot start while one is running.
bool VornSoundBasic_SDL::s_isInitialized = false;

// RegisterEvents walks this table in order; a new handler needs only a row here plus its
// declaration.
const VornSoundBasic_SDL::EventHandlerEntry VornSoundBasic_SDL::EVENT_HANDLERS[] = {
    {"MuteAllAudio", &VornSoundBasic_SDL::OnMuteAllAudio},
    {"UnmuteAllAudio", &VornSoundBasic_SDL::OnUnmuteAllAudio},
    {"SetMasterVolumeEvent", &VornSoundBasic_SDL::OnSetMasterVolume},
    {"SetSFXVolumeEvent", &VornSoundBasic_SDL::OnSetSFXVolume},
    {"SetMusicVolumeEvent", &VornSoundBasic_SDL::OnSetMusicVolume},
    {"ToggleSoundTracking", &VornSoundBasic_SDL::OnToggleSoundTracking},
    {"OnAppChangeFocus", &VornSoundBasic_SDL::OnAppChangeFocus},
};

// Only stores the output choice; no audio exists until Startup, so every guarded call is inert
// before then.
VornSoundBasic_SDL::VornSoundBasic_SDL(PlatformAudioOutput output) : m_output(output) {}

// Clears the static flag only when this instance set it, so destroying a module that never
// started, or whose Startup failed, leaves a running instance's flag intact.
VornSoundBasic_SDL::~VornSoundBasic_SDL()
{
    ReleaseSoundsOf(this);
    // A module deleted without Shutdown must not keep the next one from starting.
    if (m_holdsInitialization) {
        s_isInitialized = false;
    }
}

// On an audio failure m_audio is null, m_isActive is false and s_isInitialized stays clear, so a
// later Startup may try again; no events are registered in that case.
void VornSoundBasic_SDL::Startup()
{
    ConsolePrintf("::: Initialization : %s (starting)\n", MODULE_NAME);
    VORN_ASSERT(!s_isInitialized, Stringf("%s::Startup", MODULE_NAME),
                Stringf("%s was initialized twice; either a second one was started or Startup() was called on an "
                        "already-running system.",
                        MODULE_NAME));
    m_isActive = true;
    m_audio = std::make_unique<PlatformAudio>();
    // Mixes at 44,100 Hz on 128 software channels; m_output decides whether a device is opened.
    m_audio->Init(MIX_RATE, SOFTWARE_CHANNELS, m_output);
    if (!CheckError()) {
        // Without audio the module stays inert, silently.
        m_isActive = false;
        m_audio.reset();
        return;
    }
    // Checked only for device output, because the other output opens no device. A missing device
    // is reported but the module stays active.
    if (m_output == AUDIO_OUTPUT_DEVICE && !m_audio->HasSoundDevice()) {
        ConsolePrintf(NO_SOUND_DEVICE_MESSAGE, MODULE_NAME);
    }
    RegisterEvents();
    s_isInitialized = true;
    m_holdsInitialization = true;
    ConsolePrintf("::: Initialization : %s (finished)\n", MODULE_NAME);
}

void VornSoundBasic_SDL::Shutdown()
{
    ConsolePrintf("::: Shutdown : %s (starting)\n", MODULE_NAME);
    ReleaseSoundsOf(this);
    UnregisterAll();
    // Nothing may reach the closed audio system afterwards.
    m_isActive = false;
    m_audio.reset();
    s_isInitialized = false;
    m_holdsInitialization = false;
    ConsolePrintf("::: Shutdown : %s (finished)\n", MODULE_NAME);
}

void VornSoundBasic_SDL::BeginFrame()
{
    if (!m_isActive) {
        return;
    }
    // A function-local static: the index is fetched on the first active frame and then shared by
    // every instance.
    static const int s_profileIndex =
        VornProfilingSystem::GetInstance().GetProfileIndex(PROFILING_COLOR, "Sound.BeginFrame", PROFILING_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    PruneFinishedPlays(m_samples);
    PruneFinishedPlays(m_streams);
}

void VornSoundBasic_SDL::EndFrame()
{
    if (!m_isActive) {
        return;
    }
    static const int s_profileIndex =
        VornProfilingSystem::GetInstance().GetProfileIndex(PROFILING_COLOR, "Sound.EndFrame", PROFILING_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    RenderDebug();
}

// Only the head of each list is looked at: a finished play behind one that still sounds stays counted.
// While muted every list empties (its plays sound on, no longer addressed).
void VornSoundBasic_SDL::PruneFinishedPlays(SoundMap& sounds)
{
    PlatformAudioMixer& mixer = m_audio->GetMixer();
    for (auto& [soundId, info] : sounds) {
        while (!info.channels.empty()) {
            if (mixer.IsPlaying(info.channels.begin()->second.channel) && !m_isMuted) {
                break;
            }
            info.channels.erase(info.channels.begin());
            --info.channelCount;
        }
    }
}

PlatformAudioMixer* VornSoundBasic_SDL::GetMixer()
{
    // Null before Startup, after a failed Startup and after Shutdown, so callers must check it.
    return m_isActive ? &m_audio->GetMixer() : nullptr;
}

bool VornSoundBasic_SDL::CheckError()
{
    // False both when no audio exists and when the platform reports an error; Startup calls it
    // right after Init.
    return m_audio && m_audio->GetLastError() == AUDIO_ERROR_NONE;
}

// Returns the peak of the first 16 spectrum bins, floored at 0.1, so a silent mix gives 0.1 and
// only an inactive module gives 0. Example: a peak of 0.03 returns 0.1, a peak of 0.4 returns 0.4.
// This assumes AUDIO_SPECTRUM_SIZE is at least 16.
float VornSoundBasic_SDL::GetSpectrum(int /*unused*/)
{
    if (!m_isActive) {
        return 0.0f;
    }
    float values[AUDIO_SPECTRUM_SIZE];
    m_audio->GetMixer().GetSpectrum(values);
    constexpr int LOW_VALUES = 16;
    return std::max(0.1f, *std::max_element(values, values + LOW_VALUES));
}

// --- Events ---

void VornSoundBasic_SDL::RegisterEvents()
{
    // Each row's member handler is bound to this instance.
    for (const EventHandlerEntry& entry : EVENT_HANDLERS) {
        RegisterEvent(entry.name, this, entry.handler);
    }
}

void VornSoundBasic_SDL::OnMuteAllAudio(NamedProperties& /*args*/)
{
    m_isMuted = true;
}

void VornSoundBasic_SDL::OnUnmuteAllAudio(NamedProperties& /*args*/)
{
    // Plays that BeginFrame dropped from the lists while muted are not re-listed, so stop, pause
    // and volume calls can no longer reach them.
    m_isMuted = false;
}

void VornSoundBasic_SDL::OnSetMasterVolume(NamedProperties& args)
{
    args.Get("Volume", m_masterVolume);
}

void VornSoundBasic_SDL::OnSetSFXVolume(NamedProperties& args)
{
    args.Get("Volume", m_sfxVolume);
}

void VornSoundBasic_SDL::OnSetMusicVolume(NamedProperties& args)
{
    args.Get("Volume", m_musicVolume);
}

void VornSoundBasic_SDL::OnToggleSoundTracking(NamedProperties& /*args*/)
{
    // Turning tracking off keeps m_trackedPlays, so counts resume from where they were when it is
    // turned back on.
    m_isTrackingSounds = !m_isTrackingSounds;
}

// Ignored while the user has paused, so a user pause survives regaining focus. PauseAll(false)
// marks the pause as not the user's, so the next focus gain undoes it.
void VornSoundBasic_SDL::OnAppChangeFocus(NamedProperties& args)
{
    bool hasFocus = false;
    if (args.Get("hasFocus", hasFocus) != PROPERTY_FETCH_OK || m_isPausedByUser) {
        return;
    }
    if (hasFocus) {
        UnpauseAll();
    } else {
        PauseAll(false);
    }
}

// --- Registration ---

bool VornSoundBasic_SDL::FindSampleFile(const std::string& name, std::string& path)
{
    // Example: with only "Data/hit.wav" present, the .ogg and .mp3 candidates fail and path
    // becomes "Data/hit.wav". On failure path is left untouched.
    for (const char* extension : SAMPLE_EXTENSIONS) {
        std::string candidate = SAMPLE_FOLDER + name + extension;
        if (DoesPathExist(VornPath(PATH_KIND_AS_IS, candidate))) {
            path = candidate;
            return true;
        }
    }
    return false;
}

// Re-registering an identifier first unregisters it, which stops its old plays. If the file is
// missing or fails to load, the entry still stays in m_samples with a null sample and isLoaded
// false. Queries then return 0, and playing it reaches the null-sample assert.
void VornSoundBasic_SDL::RegisterSample(int soundId, const std::string& name, bool /*unused*/)
{
    if (!m_isActive) {
        return;
    }
    if (FindSound(m_samples, soundId)) {
        UnregisterSample(soundId);
    }
    SoundInfo& info = m_samples[soundId];
    info.name = name;
    info.isLoaded = true;
    std::string path;
    if (!FindSampleFile(name, path)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "%s::RegisterSample: ERROR: Cannot find audio file %s[.ogg|.mp3|.wav|.aif].\n",
                             MODULE_NAME, name.c_str());
        info.isLoaded = false;
        return;
    }
    std::string decodingError;
    info.sample = PlatformAudioSample::Load(VornPath(PATH_KIND_AS_IS, path).GetFileSystemPath(), decodingError);
    if (!info.sample) {
        ConsolePrintf("%s::RegisterSample: FMOD Unable to load sound %s\n", MODULE_NAME, path.c_str());
        info.isLoaded = false;
        VORN_ERROR(Stringf("%s::RegisterSample", MODULE_NAME),
                   Stringf("FMOD failed to load the sound data in file %s\n", path.c_str()));
    }
    info.channelCount = 0;
    info.playbackLimit = 255;
}

// Unlike a sample, a stream that fails to open leaves no entry, and any previous registration
// under that identifier is already gone. The full path is kept as the name.
void VornSoundBasic_SDL::RegisterStream(int streamId, const std::string& path, int mode, int /*unused*/)
{
    if (!m_isActive) {
        return;
    }
    if (FindSound(m_streams, streamId)) {
        UnregisterStream(streamId);
    }
    std::string decodingError;
    auto stream = PlatformAudioStream::Open(VornPath(PATH_KIND_AS_IS, path).GetFileSystemPath(), mode, decodingError);
    if (!stream) {
        ConsolePrintf("WARNING: could not load streaming sound %s.\n", path.c_str());
        return;
    }
    SoundInfo& info = m_streams[streamId];
    info.sample = std::move(stream);
    info.channelCount = 0;
    info.playbackLimit = 255;
    info.name = path;
    info.isLoaded = true;
}

void VornSoundBasic_SDL::UnregisterSample(int soundId)
{
    if (!m_isActive) {
        return;
    }
    if (!FindSound(m_samples, soundId)) {
        ConsolePrintf("WARNING: tried to unregister non-existent sound #%i\n", soundId);
        return;
    }
    UnregisterSound(m_samples, soundId);
}

void VornSoundBasic_SDL::UnregisterStream(int streamId)
{
    if (!m_isActive) {
        return;
    }
    if (!FindSound(m_streams, streamId)) {
        ConsolePrintf("WARNING: tried to unregister non-existent streaming sound #%i\n", streamId);
        return;
    }
    UnregisterSound(m_streams, streamId);
}

// Freeing a sound stops its plays first, as the sound is gone.
void VornSoundBasic_SDL::UnregisterSound(SoundMap& sounds, int soundId)
{
    // Requires soundId to be present, because the find result is used unchecked; callers check
    // with FindSound or pass begin(). The sound's plays are stopped before the entry and its
    // sample are erased.
    auto found = sounds.find(soundId);
    if (found->second.sample) {
        m_audio->GetMixer().StopSound(*found->second.sample);
    }
    sounds.erase(found);
}

void VornSoundBasic_SDL::UnregisterAll()
{
    if (!m_isActive) {
        return;
    }
    // Always erases the current first entry, so no iterator is held across an erase.
    while (!m_samples.empty()) {
        UnregisterSound(m_samples, m_samples.begin()->first);
    }
    while (!m_streams.empty()) {
        UnregisterSound(m_streams, m_streams.begin()->first);
    }
}

SoundInfo* VornSoundBasic_SDL::FindSound(SoundMap& sounds, int soundId)
{
    auto found = sounds.find(soundId);
    return found == sounds.end() ? nullptr : &found->second;
}

const SoundInfo* VornSoundBasic_SDL::FindSound(const SoundMap& sounds, int soundId)
{
    auto found = sounds.find(soundId);
    return found == sounds.end() ? nullptr : &found->second;
}

// --- Queries ---

int VornSoundBasic_SDL::GetSampleDefaultVolume(int soundId)
{
    // Any loaded sample reports AUDIO_MAX_VOLUME; a missing or unloaded sample, or an inactive
    // module, reports 0.
    const SoundInfo* info = m_isActive ? FindSound(m_samples, soundId) : nullptr;
    return info && info->sample ? AUDIO_MAX_VOLUME : 0;
}

int VornSoundBasic_SDL::GetSampleDefaultFrequency(int soundId)
{
    const SoundInfo* info = m_isActive ? FindSound(m_samples, soundId) : nullptr;
    return info && info->sample ? info->sample->GetSampleRate() : 0;
}

int VornSoundBasic_SDL::GetSampleLength(int soundId)
{
    const SoundInfo* info = m_isActive ? FindSound(m_samples, soundId) : nullptr;
    return info && info->sample ? static_cast<int>(info->sample->GetLength()) : 0;
}

// Length divided by rate. Example: 88,200 at 44,100 Hz gives 2.0 s. A missing sample has frequency
// 0, so the division is skipped and 0 is returned.
float VornSoundBasic_SDL::GetSampleLengthSeconds(int soundId)
{
    int frequency = GetSampleDefaultFrequency(soundId);
    return frequency > 0 ? static_cast<float>(GetSampleLength(soundId)) / frequency : 0.0f;
}

// In seconds, like the sample's length (a stream's length is its file header's; see PlatformSoundFile).
float VornSoundBasic_SDL::GetStreamLength(int streamId)
{
    const SoundInfo* info = m_isActive ? FindSound(m_streams, streamId) : nullptr;
    if (!info || !info->sample) {
        return 0.0f;
    }
    // Divides in double before narrowing, so long streams keep their precision.
    return static_cast<float>(static_cast<double>(info->sample->GetLength()) / info->sample->GetSampleRate());
}

// --- Sound banks, which this module does not support ---

int VornSoundBasic_SDL::LoadBank(const VornPath& path, int /*unused*/)
{
    // Each bank call reports the attempt and returns a failure value: -1 here, false from the
    // other two.
    ReportSystemMessage(Stringf("LoadBank is unsupported (path was: %s)\n", path.GetFilePath().c_str()),
                        BANK_ERROR_CAPTION, __FILE_NAME__, __LINE__);
    return -1;
}

bool VornSoundBasic_SDL::IsBankFullyLoaded(int bankHandle)
{
    ReportSystemMessage(Stringf("IsBankFullyLoaded is unsupported (bank handle was %d)\n", bankHandle),
                        BANK_ERROR_CAPTION, __FILE_NAME__, __LINE__);
    return false;
}

bool VornSoundBasic_SDL::UnloadBank(int bankHandle)
{
    ReportSystemMessage(Stringf("UnloadBank is unsupported (bank handle was %d)\n", bankHandle), BANK_ERROR_CAPTION,
                        __FILE_NAME__, __LINE__);
    return false;
}

// --- The sound-tracking overlay ---

void VornSoundBasic_SDL::TrackPlay(int soundId)
{
    if (!m_isTrackingSounds) {
        return;
    }
    // operator[] creates a zeroed entry on a first play, so the overlay lists every identifier
    // played while tracking was on, registered or not.
    TrackedSoundPlay& play = m_trackedPlays[soundId];
    ++play.count;
    play.lastFrame = GetCurrentFrameNumber();
    play.lastTime = GetApplicationTime();
}

int VornSoundBasic_SDL::GetCurrentFrameNumber() const
{
    // Frame 0 without a time system; the line colour depends on this value.
    return m_timeSystem ? m_timeSystem->GetFrameNumber() : 0;
}

double VornSoundBasic_SDL::GetApplicationTime() const
{
    return m_timeSystem ? m_timeSystem->GetApplicationClock().m_time : 0.0;
}

void VornSoundBasic_SDL::RenderDebug()
{
    // Both live counts are checked so the current application and renderer are dereferenced only
    // when they exist.
    if (!m_isActive || !m_isTrackingSounds || VornApplicationInterface::GetLiveInstanceCount() == 0 ||
        VornRendererInterface::GetLiveInstanceCount() == 0) {
        return;
    }
    IntVector2 clientSize = VornApplicationInterface::GetCurrentInstance()->GetClientSize();
    DrawSoundTrackingOverlay(BuildSoundTrackingOverlay(clientSize));
}

// In the window's pixels: the box shading from its left corners' colour to its right corners', then every
// line twice with Draw2dText (its top-left corner at the position), first as a faint shadow. A font that is
// not loaded draws no text.
void VornSoundBasic_SDL::DrawSoundTrackingOverlay(const SoundTrackingOverlay& overlay)
{
    VornRendererInterface& renderer = *VornRendererInterface::GetCurrentInstance();
    renderer.SetOrtho(0.0f, 0.0f, static_cast<float>(overlay.clientSize.x), static_cast<float>(overlay.clientSize.y));
    const Rgba& left = SoundTrackingOverlay::BOX_LEFT_COLOR;
    const Rgba& right = SoundTrackingOverlay::BOX_RIGHT_COLOR;
    renderer.DrawRect(overlay.box.GetMin(), overlay.box.GetMax(), left, right, right, left, true,
                      SoundTrackingOverlay::BOX_LINE_WIDTH, 0);
    FontDescriptor font(SoundTrackingOverlay::FONT_NAME, static_cast<int>(SoundTrackingOverlay::FONT_HEIGHT),
                        SoundTrackingOverlay::FONT_BOLD, SoundTrackingOverlay::FONT_ITALIC);
    const Vector2 shadowOffset(SoundTrackingOverlay::SHADOW_OFFSET, SoundTrackingOverlay::SHADOW_OFFSET);
    for (const OverlayTextLine& line : overlay.lines) {
        renderer.Draw2dText(&font, line.position + shadowOffset, line.text, SoundTrackingOverlay::SHADOW_COLOR);
        renderer.Draw2dText(&font, line.position, line.text, line.color);
    }
}

// Worked layout for a width of 1280 with 3 tracked identifiers: the box spans x 720..1270 and y
// 20..63 ((3+1)*10+23). Text starts at x 722; the heading is at y 30 and the lines at y 40, 50 and
// 60.
SoundTrackingOverlay VornSoundBasic_SDL::BuildSoundTrackingOverlay(const IntVector2& clientSize) const
{
    SoundTrackingOverlay overlay;
    overlay.clientSize = clientSize;
    float width = static_cast<float>(clientSize.x);
    float textX = width - 558.0f;
    int trackedCount = static_cast<int>(m_trackedPlays.size());
    overlay.box = AABB2(width - 560.0f, 20.0f, width - 10.0f, static_cast<float>((trackedCount + 1) * 10 + 23));
    overlay.lines.push_back({OVERLAY_HEADING, Vector2(textX, 30.0f), OVERLAY_HEADING_COLOR});
    int lineNumber = 2;
    for (const auto& [soundId, play] : m_trackedPlays) {
        // Looks only in m_samples, so a tracked stream is shown as NOT LOADED unless a sample
        // shares its identifier.
        const SoundInfo* sample = FindSound(m_samples, soundId);
        std::string text = Stringf("#%2d: %s (count=%d)%s", soundId, sample ? sample->name.c_str() : "", play.count,
                                   sample ? "" : " - NOT LOADED");
        overlay.lines.push_back(
            {text, Vector2(textX, static_cast<float>(lineNumber * 10 + 20)), GetTrackedLineColor(play)});
        ++lineNumber;
    }
    return overlay;
}

// White in the frame of the last play, then fading through orange to red as frames pass.
Rgba VornSoundBasic_SDL::GetTrackedLineColor(const TrackedSoundPlay& play) const
{
    // Clamped at 0 in case the frame count is lower than the recorded one, for example when the
    // time system is missing (frame 0). Example: 10 frames gives (137, 245, 0); 200 frames gives
    // (254, 55, 0); 255 or more gives (254, 0, 0).
    int framesSince = std::max(0, GetCurrentFrameNumber() - play.lastFrame);
    if (framesSince == 0) {
        return Rgba::WHITE;
    }
    return Rgba(static_cast<unsigned char>(127 + std::min(framesSince, 127)),
                static_cast<unsigned char>(255 - std::min(framesSince, 255)), 0, 255);
}
