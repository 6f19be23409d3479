#pragma once
// The colour animatable editor: the key frames of one colour animatable (single colours or intervals) as
// markers on a time axis with gradient bands between them. A click adds a white key frame, a drag moves one
// in time, the right button, backspace or the full stop delete it, and a plain click on a key frame opens a
// colour-picker dialog for it: every colour picked there goes into that key frame at once, OK keeps them and
// Cancel restores the colour it had.
#include "Core/Math/Rgba.h"
#include "Core/Math/RgbaInterval.h"
#include "Motion/Animation/Animatable.h"
#include "UI/VornUIBasic/Editors/KeyFrameTrackEditorWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>

class BasicWidget;
class BitmapFont;
class VornRendererInterface;

class ColorAnimatableEditorWidget : public KeyFrameTrackEditorWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    ColorAnimatableEditorWidget(const std::string& name, BaseWidget* parent);

    void DataSourceCallback(const std::string& name, DataSource* dataSource) override;
    void FloatCallback(const std::string& name, float value) override;
    // The time lines, the gradient bands and the markers. False, drawing nothing, for a graph under 10 by 10
    // or without a renderer.
    bool Draw() override;

    // A single colour c is the interval (c, c). Without an animatable a failed check.
    RgbaInterval GetRgbaIntervalForFrameIndex(int frame) const;
    // A white key frame at the pointer's share of the graph's width.
    bool AddKeyFrameAtPointer(const Vector2& point) override;
    // In time only.
    bool DragKeyFrame(const Vector2& delta) override;
    bool DeleteHoveredKeyFrame() override;
    void RebuildKeyFrameMarks() override;
    void FireChangedEvent();
    // A dialog for the hovered key frame, pushed on the window stack; false while one is open.
    bool OpenColorPicker();
    // Pops the dialog and has it deleted at the next UI frame.
    void CloseColorPicker();

    void OnColorPickerClosed(NamedProperties& args);
    void OnColorPickerColorChanged(NamedProperties& args);

    int GetColorPickerHandle() const { return m_colorPickerHandle; }
    int GetPickedKeyFrame() const { return m_pickedKeyFrame; }
    const std::string& GetOkEventName() const { return m_okEventName; }
    const std::string& GetCancelEventName() const { return m_cancelEventName; }
    const std::string& GetColorChangedEventName() const { return m_colorChangedEventName; }

protected:
    // An open dialog is closed: nobody would hear its OK or Cancel any more.
    ~ColorAnimatableEditorWidget() override;
    // A plain click opens the picker; a drag only ends.
    void OnKeyFrameReleased(bool dragged) override;

private:
    BasicWidget* MakeStrip(const std::string& suffix, UIDockingStyle docking, const Vector2& size);
    void DrawKeyFrames(VornRendererInterface& renderer, BitmapFont* font, const AABB2& graph) const;

    WidgetLink<BasicWidget> m_topGroup;
    WidgetLink<BasicWidget> m_bottomGroup;
    WidgetLink<BasicWidget> m_leftGroup;
    Animatable<Rgba>* m_rgbaAnimatable = nullptr;
    Animatable<RgbaInterval>* m_rgbaIntervalAnimatable = nullptr;
    int m_colorPickerHandle = -1;
    // The key frame the open dialog edits, whatever the pointer hovers meanwhile; -1 once it is deleted.
    int m_pickedKeyFrame = -1;
    std::string m_okEventName;
    std::string m_cancelEventName;
    std::string m_colorChangedEventName;
};
