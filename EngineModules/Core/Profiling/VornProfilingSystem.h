#pragma once
// Per-label timing and per-frame counters for the frame loop and the steps it runs. Every labelled step
// looks its label up once, keeps the index in a static of its own and takes a sample around each run
// (ProfilingScope below). Nothing is measured until profiling is started from the console, for some labels,
// for all of them or for a number of frames; the full view and the bar view show the results.
//
// The program has one profiling system, GetInstance(). The core module hands it its time system and then
// starts it, steps it at the end of its BeginFrame and after its EndFrame label, and shuts it down.
#include "Core/Events/EventRecipient.h"
#include "Core/Interfaces/VornCoreSystemInterface.h"
#include "Core/Math/Rgba.h"

#include <map>
#include <string>
#include <vector>

class NamedProperties;
class VornRendererInterface;
class VornTimeSystem;

// The timing of one label. A label's parts are the text between its first two dots, as written.
struct TimingProfile
{
    int m_index = 0;
    std::string m_group, m_name, m_subName;
    int m_budgetMs = 0;
    bool m_isActive = false;
    bool m_hasData = false; // something was measured since the last clear
    int m_sampleStartMs = 0;
    int m_frameMs = 0;     // summed over this frame's samples
    int m_sampleCount = 0; // samples started this frame
    int m_maxFrameMs = 0;
    double m_lastFrameSeconds = 0.0;
    double m_sampleStartSeconds = 0.0;
    double m_frameSeconds = 0.0;
    double m_averageSeconds = 0.0;
    Rgba m_color;
};

// An amount that code adds to once or more per frame (the particle count, for one).
struct ProfileCounter
{
    static constexpr int DEFAULT_THRESHOLD = 5000;
    static constexpr Rgba DEFAULT_COLOR{80, 255, 80};

    int m_index = 0;
    std::string m_group, m_name, m_subName;
    int m_threshold = DEFAULT_THRESHOLD;
    bool m_isActive = false;
    bool m_hasData = false;
    int m_frameValue = 0; // summed this frame
    float m_average = 0.0f;
    int m_highWater = 0;
    Rgba m_color = DEFAULT_COLOR;
};

class VornProfilingSystem : public VornCoreSystemInterface, public EventRecipient
{
public:
    // Accepted everywhere an index is taken, and ignored.
    static constexpr int NO_INDEX = -1;
    // Frames remaining while profiling runs until stopped.
    static constexpr int UNTIL_STOPPED = -1;

    enum VisibleView
    {
        VIEW_NONE,
        VIEW_FULL,
        VIEW_BARS
    };

    // The program uses GetInstance(); other instances serve tests and benchmarks. Every instance registers
    // its console commands with the process-wide event system and leaves it when destroyed.
    VornProfilingSystem() = default;
    VornProfilingSystem(const VornProfilingSystem&) = delete;
    VornProfilingSystem& operator=(const VornProfilingSystem&) = delete;
    ~VornProfilingSystem() override = default;

    static VornProfilingSystem& GetInstance();

    // Registers the console commands and starts the frame timing at the time system's present time.
    void Startup() override;
    // Stops profiling, hides the full view and lets go of the time system. Profiles and counters stay,
    // cleared and inactive: call sites keep their indices in statics for the life of the process.
    void Shutdown() override;
    void BeginFrame() override;
    // Folds this frame's samples into the averages, ends profiling when its frames are used up and draws
    // the visible view.
    void EndFrame() override;

    // Where time comes from: the core module's time system in the program, a stepped one in tests. Without
    // one nothing is measured. The core sets it before Startup; Shutdown clears it.
    void SetTimeSystem(VornTimeSystem* timeSystem) { m_timeSystem = timeSystem; }
    VornTimeSystem* GetTimeSystem() const { return m_timeSystem; }

    // The label's index, creating its profile on first use. Colour and budget of later calls are ignored.
    int GetProfileIndex(const Rgba& color, const std::string& label, int budgetMs);
    void StartProfileSample(int profileIndex);
    void EndProfileSample(int profileIndex);

    // Always creates a new counter: there is no lookup by name, so each call site creates its own once.
    int GetCounterIndex(const std::string& name);
    void AddCounterValue(int counterIndex, int amount);

    // Locations are separated by ';': "all", a group ("Game"), a label ("Game.Update") or a name in any
    // group (".Update"). Adds to what is already active. frames UNTIL_STOPPED runs until stopped.
    void StartProfiling(const std::string& locations, int frames, bool clearFirst);
    void StopProfiling();
    // Wipes the measured data of every profile and counter; what is active stays active.
    void ClearProfiling();

    bool IsProfiling() const { return m_isProfiling; }
    int GetFramesRemaining() const { return m_framesRemaining; }
    bool IsShowingProfiling() const { return m_showProfiling; }
    bool IsShowingMiniProfiling() const { return m_showMiniProfiling; }
    // The full view wins when both are switched on.
    VisibleView GetVisibleView() const;
    double GetLastFrameDuration() const { return m_lastFrameDuration; }

    const std::vector<TimingProfile>& GetProfiles() const { return m_profiles; }
    const std::vector<ProfileCounter>& GetCounters() const { return m_counters; }

    // The game module's frame number, which time-budget warnings quote. The game module sets it each
    // frame after counting the frame.
    void SetFrameNumber(int frameNumber) { m_frameNumber = frameNumber; }
    int GetFrameNumber() const { return m_frameNumber; }

    // The time system's seconds; false without a time system.
    bool GetSecondsNow(double& seconds) const;

private:
    struct ConsoleCommand
    {
        const char* name;
        const char* description;
        void (VornProfilingSystem::*handler)(NamedProperties& args);
    };
    static const ConsoleCommand CONSOLE_COMMANDS[];

    TimingProfile* FindProfile(int profileIndex);
    ProfileCounter* FindCounter(int counterIndex);
    void ActivateLocation(const std::string& location);
    void FoldFrameIntoAverages(double weight);
    void RenderVisibleView();
    void DrawFullViewIfFontFound(VornRendererInterface& renderer);

    void OnStartProfiling(NamedProperties& args);
    void OnStopProfiling(NamedProperties& args);
    void OnShowProfiling(NamedProperties& args);
    void OnClearProfiling(NamedProperties& args);
    void OnDumpProfiling(NamedProperties& args);
    void OnShowMiniProfiling(NamedProperties& args);

    VornTimeSystem* m_timeSystem = nullptr;
    std::vector<TimingProfile> m_profiles; // a label's index is its position
    std::vector<ProfileCounter> m_counters;
    std::map<std::string, int> m_profileIndices; // keyed by the lower-cased label
    int m_framesRemaining = UNTIL_STOPPED;
    bool m_isProfiling = false;
    bool m_showProfiling = false;
    bool m_showMiniProfiling = false;
    double m_lastFrameTime = 0.0;     // seconds at the last EndFrame
    double m_lastFrameDuration = 0.0; // seconds between the last two EndFrame calls
    int m_frameNumber = 0;
};

// One sample of a labelled step: started on construction, ended on destruction, so a step left early or by
// an exception still ends its sample. The call site keeps its label's index in a static:
//     static const int s_profileIndex = VornProfilingSystem::GetInstance().GetProfileIndex(Rgba::WHITE,
//                                                                                        "Game.Update", 20);
//     ProfilingScope profilingScope(s_profileIndex);
class ProfilingScope
{
public:
    explicit ProfilingScope(int profileIndex) : ProfilingScope(VornProfilingSystem::GetInstance(), profileIndex) {}
    ProfilingScope(VornProfilingSystem& profilingSystem, int profileIndex)
        : m_profilingSystem(profilingSystem), m_profileIndex(profileIndex)
    {
        m_profilingSystem.StartProfileSample(m_profileIndex);
    }
    ProfilingScope(const ProfilingScope&) = delete;
    ProfilingScope& operator=(const ProfilingScope&) = delete;
    ~ProfilingScope() { m_profilingSystem.EndProfileSample(m_profileIndex); }

private:
    VornProfilingSystem& m_profilingSystem;
    int m_profileIndex;
};
