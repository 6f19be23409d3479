#pragma once
// What the overlay tests share: the recording renderer that also writes down text (with where it is
// anchored) and lines, "MainFont" registered in it or not, a started module with the developer features
// on, a time system the test moves, and a pointer the test places.
#include "Core/Media/BitmapFont.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/ManualTimeSystem.h"

#include <memory>
#include <string>

class OverlayRecordingRenderer : public RecordingRenderer
{
public:
    void DrawText(BitmapFont*, const Vector2& position, const std::string& text, float height, const Rgba& color,
                  VerticalAlignment verticalAlignment, HorizontalAlignment horizontalAlignment) override
    {
        // The overlays start each line at its x and centre it on its y.
        const bool startsAtX = horizontalAlignment == HALIGN_RIGHT && verticalAlignment == VALIGN_CENTER;
        calls.push_back("Text " + Text(position) + Stringf(" %g ", double(height)) + Text(color) + " " +
                        (startsAtX ? "" : "(misaligned) ") + text);
    }
    void DrawLine(const Vector2& start, const Vector2& end, const Rgba& startColor, const Rgba& endColor, float width,
                  bool) override
    {
        calls.push_back("Line " + Text(start) + "-" + Text(end) + " " + Text(startColor) + " " + Text(endColor) +
                        Stringf(" width %g", double(width)));
    }
};

// The module on a 1024 x 768 screen with the developer features on; time stands at 0 until the test moves it.
class OverlayTest : public UIModuleTest
{
protected:
    OverlayTest() : m_wereDeveloperFeaturesOn(VornCore::AreDeveloperFeaturesOn())
    {
        VornCore::SetDeveloperFeaturesOn(true);
        m_pointer.pointer = IntVector2(100, 50);
    }
    ~OverlayTest() override { VornCore::SetDeveloperFeaturesOn(m_wereDeveloperFeaturesOn); }

    void AddMainFont() { m_renderer.AddFontToRegistry("MainFont", MakeHalfHeightWideFont()); }

    void SetMode(int mode)
    {
        while (m_ui.GetStackOverlayMode() != mode) {
            VornEventSystem::GetInstance().FireEventWithCopy("ToggleUIStackOverlay", EmptyNamedProperties);
        }
    }

    // A frame, then what the overlays alone draw when they run again on it.
    std::vector<std::string> FrameAndOverlayCalls()
    {
        m_ui.BeginFrame();
        m_ui.EndFrame();
        m_renderer.calls.clear();
        m_ui.RenderDeveloperOverlays();
        return m_renderer.calls;
    }

    ManualTimeSystem* m_time = new ManualTimeSystem;
    VornCore m_core{std::unique_ptr<VornTimeSystem>(m_time)};
    OverlayRecordingRenderer m_renderer;
    PointerInput m_pointer;
    bool m_wereDeveloperFeaturesOn;
};
