#pragma once
// Stand-ins for the modules around the application: a game module that only answers whether it quits, an
// input module that records what it is handed, a renderer that records the viewport sizes it is given, a
// recorder of the engine events the application fires, and a scope for the developer features.
#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/VornGameInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "Renderer/VornRendererBasic_OpenGL.h"

#include <string>
#include <utility>
#include <vector>

class TestGameModule : public VornGameInterface
{
};

struct RecordedInputEvent
{
    int kind = 0;
    int code = 0;
    int unused = -1;
    bool operator==(const RecordedInputEvent& other) const
    {
        return kind == other.kind && code == other.code && unused == other.unused;
    }
};

class RecordingInputModule : public VornInputInterface
{
public:
    bool ProcessInputEvent(int kind, int code, int unused) override
    {
        events.push_back({kind, code, unused});
        return consumesEverything;
    }
    bool SetInputParameters(float, float) override { return true; }
    bool IsKeyDown(unsigned char) override { return false; }
    void GetMouseClientPosition(int* x, int* y) override { *x = *y = 0; }
    void GetMouseVirtualScreenPosition(int* x, int* y) override { *x = *y = 0; }
    void SetMouseCaptured(bool) override {}
    IntVector2 GetMouseDelta() override { return IntVector2(); }

    std::vector<RecordedInputEvent> events;
    bool consumesEverything = false;
};

// A renderer that is never started: it only records what the application hands it.
class ViewportRecordingRenderer : public VornRendererBasic_OpenGL
{
public:
    void SetViewportSize(const IntVector2& size) override { viewportSizes.push_back(size); }

    std::vector<IntVector2> viewportSizes;
};

// Records every firing of the events the application fires, with a copy of the arguments.
class ApplicationEventRecorder : public EventRecipient
{
public:
    ApplicationEventRecorder()
    {
        RegisterEvent("ScreenResizedEvent", this, &ApplicationEventRecorder::OnScreenResized);
        RegisterEvent("OnAppChangeFocus", this, &ApplicationEventRecorder::OnAppChangeFocus);
        RegisterEvent("QuitGameEvent", this, &ApplicationEventRecorder::OnQuitGame);
        RegisterEvent("ToggleFullscreenEvent", this, &ApplicationEventRecorder::OnToggleFullscreenEvent);
        RegisterEvent("ToggleSoundTracking", this, &ApplicationEventRecorder::OnToggleSoundTracking);
    }

    int CountOf(const std::string& eventName) const
    {
        int count = 0;
        for (const auto& firing : firings) {
            count += firing.first == eventName ? 1 : 0;
        }
        return count;
    }
    // The arguments of the event's latest firing; an empty set when it never fired.
    NamedProperties LatestArgumentsOf(const std::string& eventName) const
    {
        for (auto it = firings.rbegin(); it != firings.rend(); ++it) {
            if (it->first == eventName) {
                return it->second;
            }
        }
        return NamedProperties();
    }

    std::vector<std::pair<std::string, NamedProperties>> firings;

private:
    void OnScreenResized(NamedProperties& args) { firings.emplace_back("ScreenResizedEvent", args); }
    void OnAppChangeFocus(NamedProperties& args) { firings.emplace_back("OnAppChangeFocus", args); }
    void OnQuitGame(NamedProperties& args) { firings.emplace_back("QuitGameEvent", args); }
    void OnToggleFullscreenEvent(NamedProperties& args) { firings.emplace_back("ToggleFullscreenEvent", args); }
    void OnToggleSoundTracking(NamedProperties& args) { firings.emplace_back("ToggleSoundTracking", args); }
};

// A time system whose clock moves a fixed step each time it is read, so a time budget runs out after a
// known number of reads.
class SteppedTimeSystem : public VornTimeSystem
{
public:
    explicit SteppedTimeSystem(double stepSeconds) : m_stepSeconds(stepSeconds) {}
    double GetSecondsSinceStart() override
    {
        m_now += m_stepSeconds;
        return m_now;
    }
    int GetMillisecondsSinceStart() override { return static_cast<int>(GetSecondsSinceStart() * 1000.0); }

private:
    double m_stepSeconds;
    double m_now = 0.0;
};

// Switches the developer features on or off for one test and off again when it ends.
class DeveloperFeaturesScope
{
public:
    explicit DeveloperFeaturesScope(bool on) { VornCore::SetDeveloperFeaturesOn(on); }
    ~DeveloperFeaturesScope() { VornCore::SetDeveloperFeaturesOn(false); }
    DeveloperFeaturesScope(const DeveloperFeaturesScope&) = delete;
    DeveloperFeaturesScope& operator=(const DeveloperFeaturesScope&) = delete;
};
