/*
 * Edits one colour animatable's key frames on a time axis, building four docked strips at
 * construction and keeping the graph strip's bounds as the area for marks, hit tests and key frame
 * times. Binding a data source casts its animatable to a single-colour or an interval animatable.
 * Each add, drag or delete rebuilds the cached marks and fires the changed event. A plain click on
 * a key frame opens a picker dialog whose colour events this widget registered under per-instance
 * names. Colours are written into the key frame fixed when the dialog opened, and drawing reads
 * them afresh from the animatable on every frame.
 */
#include "UI/VornUIBasic/Editors/ColorAnimatableEditorWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/VornConsoleInterface.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Interfaces/VornUIInterface.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"
#include "UI/VornUIBasic/Editors/KeyFrameGraphPainter.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/BasicWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetRegistry.h"

#include <algorithm>

namespace {

// Looked up by the constructor, which dereferences the result, so these class defaults must be
// registered before the first instance is built.
constexpr const char* COLOR_EDITOR_CLASS_NAME = "ColorAnimatableEditorWidget";
// Looked up on the renderer on every Draw and handed to the painters.
constexpr const char* COLOR_EDITOR_FONT_NAME = "MainFont";
// The bands cover the middle half of the graph's height.
constexpr float COLOR_BAND_TOP = 0.75f;
constexpr float COLOR_BAND_BOTTOM = 0.25f;
// The tail runs on unless the last key frame stands at this time.
constexpr double COLOR_EDITOR_TAIL_END = 1.0;
// Colour of every new key frame and of time lines that are not highlighted.
constexpr Rgba COLOR_EDITOR_WHITE{255, 255, 255, 255};
// Marks the hovered key frame's marker and a highlighted mark's time line.
constexpr Rgba COLOR_EDITOR_YELLOW{255, 255, 0, 255};
// Marker colour for every key frame that is not hovered.
constexpr Rgba COLOR_EDITOR_MARKER{100, 14, 39, 255};

// Registered for the class by RegisterClassDefaults. Only the timeline maximum asks for a
// callback, which reaches FloatCallback; the other values are read where they are used.
constexpr UIPropertyRow COLOR_EDITOR_PROPERTIES[] = {
    {"ColorAnimatable", "ColorAnimatableEditorChangedEvent", PROPERTY_TYPE_STRING, "", 0, 0},
    {"KeyFrame", "ColorAnimatableEditorTimelineFloatMax", PROPERTY_TYPE_FLOAT, "1", 0, CALLBACK_FLOAT},
    {"ColorAnimatable", "ColorAnimatableEditorBackgroundTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"ColorAnimatable", "ColorAnimatableEditorBackgroundColor", PROPERTY_TYPE_RGBA, "0,0,0,255", 0, 0},
    {"ColorAnimatable", "ColorAnimatableEditorTextColor", PROPERTY_TYPE_RGBA, "128,128,128,255", 0, 0},
    {"ColorAnimatable", "ColorAnimatableEditorBoundsColor", PROPERTY_TYPE_RGBA, "128,128,128,255", 0, 0},
    {"ColorAnimatable", "ColorAnimatableEditorSelectedTextColor", PROPERTY_TYPE_RGBA, "255,180,0,255", 0, 0},
    {"ColorAnimatable", "ColorAnimatableEditorSelectedBoundsColor", PROPERTY_TYPE_RGBA, "255,180,0,255", 0, 0},
    {"ColorAnimatable", "ColorAnimatableEditorBorderColor", PROPERTY_TYPE_RGBA, "128,128,128,255", 0, 0},
    {"ColorAnimatable", "ColorAnimatableEditorBorderThickness", PROPERTY_TYPE_FLOAT, "1", 0, 0},
    {"ColorAnimatable", "ColorAnimatableEditorRenderBackground", PROPERTY_TYPE_BOOL, "false", 0, 0},
};

// Without a current console the command is dropped and nothing reports it; the dialog's window
// stack push and pop go through here.
void ExecuteConsoleLine(const std::string& line)
{
    if (VornConsoleInterface* console = VornConsoleInterface::GetCurrentInstance()) {
        console->ExecuteCommandString(line);
    }
}

} // namespace

// Base rows go in first, then this class's own rows, into the same record that is returned.
WidgetClassDefaults& ColorAnimatableEditorWidget::RegisterClassDefaults(const std::string& className,
                                                                        WidgetClassDefaults& record)
{
    BaseWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : COLOR_EDITOR_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    return record;
}

// Strips, event names and event registrations are all set up here, so the picker can be opened as
// soon as an animatable is bound.
ColorAnimatableEditorWidget::ColorAnimatableEditorWidget(const std::string& name, BaseWidget* parent)
    : KeyFrameTrackEditorWidget(name, *FindWidgetClassDefaults(COLOR_EDITOR_CLASS_NAME), parent,
                                UI_WIDGET_TYPE_COLOR_ANIMATABLE_EDITOR)
{
    m_topGroup = MakeStrip("Top", DOCKING_STYLE_TOP, Vector2(100.0f, 20.0f));
    m_bottomGroup = MakeStrip("Bottom", DOCKING_STYLE_BOTTOM, Vector2(100.0f, 20.0f));
    m_leftGroup = MakeStrip("Left", DOCKING_STYLE_LEFT, Vector2(32.0f, 10.0f));
    m_graphGroup = MakeStrip("Graph", DOCKING_STYLE_FILL, Vector2(100.0f, 10.0f));
    // Keeps a 10 pixel gap between the graph and the widget's right edge, which narrows the area
    // times are measured against.
    NamedProperties margin;
    margin.Set<float>("ExteriorMarginRight", 10.0f);
    m_graphGroup->SetProperties(margin, false);

    // Name and handle together keep two editors with the same name apart: name "Fade" with handle
    // 7 gives "Fade_OK_7". OK and Cancel share one handler, because the colours are already
    // written while the dialog is open.
    m_okEventName = Stringf("%s_OK_%d", name.c_str(), GetHandle());
    m_cancelEventName = Stringf("%s_CANCEL_%d", name.c_str(), GetHandle());
    m_colorChangedEventName = Stringf("%s_COLOR_CHANGED_%d", name.c_str(), GetHandle());
    RegisterEvent(m_okEventName, this, &ColorAnimatableEditorWidget::OnColorPickerClosed, "");
    RegisterEvent(m_cancelEventName, this, &ColorAnimatableEditorWidget::OnColorPickerClosed, "");
    RegisterEvent(m_colorChangedEventName, this, &ColorAnimatableEditorWidget::OnColorPickerColorChanged, "");
}

// Closing here pops the dialog and queues its deletion, and clears the handle.
ColorAnimatableEditorWidget::~ColorAnimatableEditorWidget()
{
    CloseColorPicker();
}

BasicWidget* ColorAnimatableEditorWidget::MakeStrip(const std::string& suffix, UIDockingStyle docking,
                                                    const Vector2& size)
{
    // The strip is named after this widget plus the suffix, so "Fade" with "Top" gives "FadeTop".
    auto* strip = new BasicWidget(GetName() + suffix, this);
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", docking);
    properties.Set<Vector2>("Size", size);
    strip->SetProperties(properties, false);
    AddInternalChild(strip);
    InheritExpressionContext(strip);
    return strip;
}

// Only the "DataSource" name, in any case, is handled here, and every name still goes on to the
// base callback. An animatable of any other type binds nothing, and the picked key frame is
// dropped because its index belonged to the previous animatable.
void ColorAnimatableEditorWidget::DataSourceCallback(const std::string& name, DataSource* dataSource)
{
    if (CompareStringsCaseInsensitive(name, "DataSource") == 0) {
        if (auto* source = dynamic_cast<AnimatableDataSource*>(dataSource)) {
            m_rgbaAnimatable = dynamic_cast<Animatable<Rgba>*>(source->m_animatable);
            m_rgbaIntervalAnimatable = dynamic_cast<Animatable<RgbaInterval>*>(source->m_animatable);
            BindAnimatable(m_rgbaAnimatable || m_rgbaIntervalAnimatable ? source->m_animatable : nullptr);
            m_pickedKeyFrame = -1;
        }
    }
    BaseWidget::DataSourceCallback(name, dataSource);
}

// Only marks the cache stale; RebuildKeyFrameMarks clears the flag.
void ColorAnimatableEditorWidget::FloatCallback(const std::string& name, float /*value*/)
{
    if (name == "ColorAnimatableEditorTimelineFloatMax") {
        m_marksStale = true;
    }
}

// The single-colour animatable is checked first; its colour c comes back as the interval (c, c).
RgbaInterval ColorAnimatableEditorWidget::GetRgbaIntervalForFrameIndex(int frame) const
{
    if (m_rgbaAnimatable) {
        return RgbaInterval(m_rgbaAnimatable->GetValueAtIndex(frame, nullptr, 0));
    }
    if (!m_rgbaIntervalAnimatable) {
        VORN_ERROR("ColorAnimatableEditorWidget::GetRgbaIntervalForFrameIndex",
                   "ColorAnimatable does not have an animatable");
    }
    return m_rgbaIntervalAnimatable->GetValueAtIndex(frame, nullptr, 0);
}

// Without an animatable the old marks and the stale flag are left as they are.
void ColorAnimatableEditorWidget::RebuildKeyFrameMarks()
{
    if (!m_animatable) {
        return;
    }
    // Static, so the property id is looked up once for all instances.
    static const PropertyId s_timelineMaxId = GetPropertyId("ColorAnimatableEditorTimelineFloatMax");
    KeyFrameMarkSpace space;
    space.graph = m_graphGroup->GetAnimatedBounds();
    space.rangeMax = 1.0f;
    space.timelineEnd = GetTimeAxisEnd(ReadProperty<float>(s_timelineMaxId));
    const int frames = GetNumberOfKeyFrames();
    m_keyFrameMarks.clear();
    m_keyFrameMarks.reserve(static_cast<size_t>(frames));
    // One mark per key frame in index order; each band spans COLOR_BAND_BOTTOM to COLOR_BAND_TOP
    // of the graph's height.
    for (int frame = 0; frame < frames; ++frame) {
        m_keyFrameMarks.push_back(MakeKeyFrameMark(frame, m_animatable->GetTimeAtIndex(frame),
                                                   Vector2(COLOR_BAND_BOTTOM, COLOR_BAND_TOP), space));
    }
    m_marksStale = false;
}

// Fires whatever event the ColorAnimatableEditorChangedEvent property names, with empty arguments.
void ColorAnimatableEditorWidget::FireChangedEvent()
{
    FireWidgetEventWithPointer("ColorAnimatableEditorChangedEvent", "", NamedProperties());
}

// Refused while a key frame is hovered, so a click on an existing key frame is left to drag and
// release handling, and refused for a graph without area.
bool ColorAnimatableEditorWidget::AddKeyFrameAtPointer(const Vector2& point)
{
    const AABB2 graph = m_graphGroup->GetAnimatedBounds();
    if (m_hoveredKeyFrame != -1 || !HasGraphArea(graph)) {
        return false;
    }
    // The pointer's horizontal share of the graph: 50 pixels into a graph 200 wide gives time
    // 0.25.
    const float time = GetGraphFractionAt(graph, point).x;
    // Binds the data source on first use, so that a key frame can be added before any
    // DataSourceCallback has run.
    if (!GetDataSource()) {
        ApplyDataSourcePath();
    }
    if (m_rgbaAnimatable) {
        m_rgbaAnimatable->InsertKeyFrame(COLOR_EDITOR_WHITE, time, false);
    } else if (m_rgbaIntervalAnimatable) {
        m_rgbaIntervalAnimatable->InsertKeyFrame(RgbaInterval(COLOR_EDITOR_WHITE), time, false);
    } else {
        return false;
    }
    RebuildKeyFrameMarks();
    FireChangedEvent();
    return true;
}

// Only the horizontal part of the delta moves the key frame; its colour stays.
bool ColorAnimatableEditorWidget::DragKeyFrame(const Vector2& delta)
{
    const AABB2 graph = m_graphGroup->GetAnimatedBounds();
    if (m_hoveredKeyFrame < 0 || !m_animatable || !HasGraphArea(graph)) {
        return false;
    }
    static const PropertyId s_timelineMaxId = GetPropertyId("ColorAnimatableEditorTimelineFloatMax");
    const double time = GetDraggedTime(delta.x, graph.GetSize().x, ReadProperty<float>(s_timelineMaxId));
    // When the animatable refuses the time, the marks are not rebuilt and no changed event fires.
    if (!m_animatable->SetTimeAtIndex(m_hoveredKeyFrame, time)) {
        return false;
    }
    RebuildKeyFrameMarks();
    FireChangedEvent();
    return true;
}

// The dialog edits the key frame it was opened for: its index follows the deletion of an earlier one.
bool ColorAnimatableEditorWidget::DeleteHoveredKeyFrame()
{
    if (m_hoveredKeyFrame < 0 || !m_animatable) {
        return false;
    }
    // With key frame 1 deleted and key frame 3 picked, the dialog goes on editing the same key
    // frame, now index 2. Deleting the picked one sets -1, and the colour handler then ignores any
    // further picks.
    const int deleted = m_hoveredKeyFrame;
    m_animatable->RemoveKeyFrame(deleted);
    if (m_pickedKeyFrame == deleted) {
        m_pickedKeyFrame = -1;
    } else if (m_pickedKeyFrame > deleted) {
        --m_pickedKeyFrame;
    }
    // The old hover index would now name the next key frame, so it is cleared.
    m_hoveredKeyFrame = -1;
    RebuildKeyFrameMarks();
    FireChangedEvent();
    return true;
}

void ColorAnimatableEditorWidget::OnKeyFrameReleased(bool dragged)
{
    // A release after a drag only ends the move, so dragging a key frame never opens the dialog.
    if (!dragged) {
        OpenColorPicker();
    }
}

bool ColorAnimatableEditorWidget::OpenColorPicker()
{
    // Only one dialog per editor; a second click while it is open is refused.
    if (m_hoveredKeyFrame < 0 || m_colorPickerHandle != -1 || !m_animatable) {
        return false;
    }
    NamedProperties properties;
    properties.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_COLOR_PICKER_DIALOG);
    properties.Set<std::string>("Name", Stringf("%sColorPicker", GetName().c_str()));
    properties.Set<HorizontalAlignment>("HorizontalAlignmentWithinParent", HALIGN_RIGHT);
    properties.Set<VerticalAlignment>("VerticalAlignmentWithinParent", VALIGN_CENTER);
    // The dialog always receives an interval, so it works in interval mode and reports
    // "RgbaInterval", which is the argument OnColorPickerColorChanged reads.
    properties.Set<RgbaInterval>("ColorPickerDialogRgbaInterval", GetRgbaIntervalForFrameIndex(m_hoveredKeyFrame));
    properties.Set<std::string>("ColorPickerDialogSelectionOKedEvent", m_okEventName);
    properties.Set<std::string>("ColorPickerDialogSelectionCanceledEvent", m_cancelEventName);
    properties.Set<std::string>("ColorPickerDialogColorChangedEvent", m_colorChangedEventName);
    VornUIInterface* ui = VornUIInterface::GetCurrentInstance();
    // The handle stays -1 when there is no current UI instance.
    m_colorPickerHandle = ui ? ui->CreateWidgetFromDefinition(properties) : -1;
    // Fixed here, so that hovering other key frames while the dialog is open does not change which
    // one is edited.
    m_pickedKeyFrame = m_hoveredKeyFrame;
    ExecuteConsoleLine(Stringf("UIB.PushWindow %d", m_colorPickerHandle));
    return true;
}

// Deleting the dialog inside its own OK or Cancel handler would delete the button still running it: it
// goes at the next UI frame instead.
void ColorAnimatableEditorWidget::CloseColorPicker()
{
    if (m_colorPickerHandle == -1) {
        return;
    }
    // The window is popped before the handle is cleared, since the command needs it.
    ExecuteConsoleLine(Stringf("UIB.PopWindow %d", m_colorPickerHandle));
    if (BaseWidget* dialog = FindLiveWidgetByHandle(m_colorPickerHandle)) {
        VornUIBasic::QueueComponentForDeletion(dialog);
    }
    // Resetting the handle lets OpenColorPicker open a new dialog.
    m_colorPickerHandle = -1;
    m_pickedKeyFrame = -1;
}

void ColorAnimatableEditorWidget::OnColorPickerClosed(NamedProperties& /*args*/)
{
    // OK needs no write here, because each pick already reached the key frame. Cancel arrives
    // after the dialog has sent its initial colour through the colour-changed event.
    CloseColorPicker();
}

// An animatable of single colours takes the first colour of the interval.
void ColorAnimatableEditorWidget::OnColorPickerColorChanged(NamedProperties& args)
{
    RgbaInterval picked;
    // Ignores events without an interval, and any key frame index that deletion has put out of
    // range.
    if (args.Get<RgbaInterval>("RgbaInterval", picked) != PROPERTY_FETCH_OK || m_pickedKeyFrame < 0 ||
        m_pickedKeyFrame >= GetNumberOfKeyFrames()) {
        return;
    }
    const RgbaInterval current = GetRgbaIntervalForFrameIndex(m_pickedKeyFrame);
    // An unchanged colour writes nothing and fires no changed event.
    if (HaveEqualRgbaChannels(current.min, picked.min) && HaveEqualRgbaChannels(current.max, picked.max)) {
        return;
    }
    // A single-colour animatable keeps only the lower colour: a pick of (red, blue) stores red.
    // The marks hold no colours, so they need no rebuild.
    const bool changed = m_rgbaIntervalAnimatable ? m_rgbaIntervalAnimatable->SetValueAtIndex(m_pickedKeyFrame, picked)
                                                  : m_rgbaAnimatable->SetValueAtIndex(m_pickedKeyFrame, picked.min);
    if (changed) {
        FireChangedEvent();
    }
}

bool ColorAnimatableEditorWidget::Draw()
{
    static const PropertyId s_renderBackgroundId = GetPropertyId("ColorAnimatableEditorRenderBackground");
    AABB2 graph;
    // Without a renderer nothing is drawn and the call returns false.
    VornRendererInterface* renderer = BeginGraphDrawing(graph, s_renderBackgroundId);
    if (!renderer) {
        return false;
    }
    BitmapFont* font = renderer->FindFont(COLOR_EDITOR_FONT_NAME);
    const KeyFrameGraphPainter painter(*renderer, font, graph, KeyFrameGraphPainter::DivisionLines());
    // Draws the background from this widget's properties under the "ColorAnimatableEditor" prefix,
    // before the key frames so they appear on top.
    painter.DrawBackgroundOf(*this, "ColorAnimatableEditor");
    DrawKeyFrames(*renderer, font, graph);
    return true;
}

void ColorAnimatableEditorWidget::DrawKeyFrames(VornRendererInterface& renderer, BitmapFont* font,
                                                const AABB2& graph) const
{
    if (m_keyFrameMarks.empty()) {
        return;
    }
    for (size_t index = 0; index < m_keyFrameMarks.size(); ++index) {
        const KeyFrameMark& mark = m_keyFrameMarks[index];
        // The marker colour follows the hover index, while the time line's second colour follows
        // the mark's own highlighted flag.
        const Rgba& color = mark.index == m_hoveredKeyFrame ? COLOR_EDITOR_YELLOW : COLOR_EDITOR_MARKER;
        KeyFrameGraphPainter::DivisionLines timeLine;
        timeLine.minorColor = color;
        KeyFrameGraphPainter(renderer, font, graph, timeLine)
            .DrawTimeLine(mark, mark.highlighted ? COLOR_EDITOR_YELLOW : COLOR_EDITOR_WHITE);
        // Each band joins the previous mark's line box to this one's. Lower colours lie on the
        // minY edge and upper colours on the maxY edge, and the colour blends horizontally from
        // the previous key frame's values to this one's.
        if (index > 0) {
            const KeyFrameMark& previous = m_keyFrameMarks[index - 1];
            const RgbaInterval from = GetRgbaIntervalForFrameIndex(previous.index);
            const RgbaInterval to = GetRgbaIntervalForFrameIndex(mark.index);
            renderer.DrawQuad(
                Vector2(previous.lineBox.maxX, previous.lineBox.minY), Vector2(mark.lineBox.minX, mark.lineBox.minY),
                Vector2(mark.lineBox.minX, mark.lineBox.maxY), Vector2(previous.lineBox.maxX, previous.lineBox.maxY),
                from.min, to.min, to.max, from.max, true, 1.0f, 0);
        }
        // Drawn after the band, so the marker stays on top of the gradient.
        renderer.DrawRect(mark.markerBox, color, true, 0.0f, 1.0f, 0);
    }
    const KeyFrameMark& last = m_keyFrameMarks.back();
    if (last.time != COLOR_EDITOR_TAIL_END) {
        // The tail keeps the last key frame's colours across its width, out to the graph's right
        // edge.
        const RgbaInterval colors = GetRgbaIntervalForFrameIndex(last.index);
        renderer.DrawQuad(Vector2(last.lineBox.maxX, last.lineBox.minY), Vector2(graph.maxX, last.lineBox.minY),
                          Vector2(graph.maxX, last.lineBox.maxY), Vector2(last.lineBox.maxX, last.lineBox.maxY),
                          colors.min, colors.min, colors.max, colors.max, true, 1.0f, 0);
    }
}
