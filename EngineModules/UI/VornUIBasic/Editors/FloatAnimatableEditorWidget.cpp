/*
 * Edits a track of FloatInterval key frames on a graph. The widget registers its KeyFrame
 * properties, builds four docked child strips, and binds an animatable from a data source named
 * "DataSource". It keeps a list of key frame marks computed from the graph strip's bounds, the
 * value range and the timeline end. Adding at the pointer, dragging, widening or narrowing by
 * wheel, and deleting all change the animatable and then call OnAnimatableChanged, which rebuilds
 * the marks and fires KeyFrameChangedEvent. The range and timeline property callbacks only flag
 * the marks stale, and Draw paints the scale and the key frames from the cached marks.
 */
#include "UI/VornUIBasic/Editors/FloatAnimatableEditorWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"
#include "UI/VornUIBasic/Editors/KeyFrameGraphPainter.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Views/LegendWidget.h"

#include <algorithm>
#include <cmath>

namespace {

// The constructor dereferences the lookup of this name, so the class defaults must be registered
// under it before any editor is built.
constexpr const char* FLOAT_EDITOR_CLASS_NAME = "FloatAnimatableEditorWidget";
constexpr float FLOAT_EDITOR_TINT_GRADIENT = 0.2f;
// One wheel notch widens or narrows a key frame's interval by this share of the value range on each side.
constexpr float FLOAT_EDITOR_WHEEL_SHARE = 0.01f;
// Looked up through the renderer in Draw.
constexpr const char* FLOAT_EDITOR_FONT_NAME = "MainFont";
// The value labels start this far right of the widget's left edge.
constexpr float FLOAT_EDITOR_LABEL_INSET = 2.0f;
// A label for 0.5 reads "0.500".
constexpr const char* FLOAT_EDITOR_LABEL_FORMAT = "%01.03f";
constexpr Rgba FLOAT_EDITOR_WHITE{255, 255, 255, 255};
constexpr Rgba FLOAT_EDITOR_YELLOW{255, 255, 0, 255};
// Fill of marker boxes that are not hovered.
constexpr Rgba FLOAT_EDITOR_MARKER{100, 14, 39, 255};
// Colour of the bands between marks and of the tail after the last one.
constexpr Rgba FLOAT_EDITOR_BAND{70, 45, 68, 200};

// The three rows marked CALLBACK_FLOAT are exactly the names FloatCallback watches to flag the
// marks stale.
constexpr UIPropertyRow FLOAT_EDITOR_PROPERTIES[] = {
    {"KeyFrame", "KeyFrameRangeFloatMin", PROPERTY_TYPE_FLOAT, "0", 0, CALLBACK_FLOAT},
    {"KeyFrame", "KeyFrameRangeFloatMax", PROPERTY_TYPE_FLOAT, "1", 0, CALLBACK_FLOAT},
    {"KeyFrame", "KeyFrameTimelineFloatMax", PROPERTY_TYPE_FLOAT, "1", 0, CALLBACK_FLOAT},
    {"KeyFrame", "KeyFrameChangedEvent", PROPERTY_TYPE_STRING, "", 0, 0},
    {"KeyFrame", "KeyFrameColumnWidth", PROPERTY_TYPE_FLOAT, "5", 0, 0},
    {"KeyFrame", "KeyFrameForegroundColor", PROPERTY_TYPE_RGBA, "255,180,0,255", 0, 0},
    {"KeyFrame", "KeyFrameForegroundColorAtTop", PROPERTY_TYPE_RGBA, "255,0,0,255", 0, 0},
    {"KeyFrame", "KeyFrameForegroundColorAtBottom", PROPERTY_TYPE_RGBA, "255,255,0,255", 0, 0},
    {"KeyFrame", "KeyFrameBackgroundTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"KeyFrame", "KeyFrameBackgroundColor", PROPERTY_TYPE_RGBA, "0,0,0,255", 0, 0},
    {"KeyFrame", "KeyFrameBorderColor", PROPERTY_TYPE_RGBA, "128,128,128,255", 0, 0},
    {"KeyFrame", "KeyFrameBorderThickness", PROPERTY_TYPE_FLOAT, "1", 0, 0},
    {"KeyFrame", "KeyFrameNumberOfMajorRangeDivisionLines", PROPERTY_TYPE_INT, "3", 0, 0},
    {"KeyFrame", "KeyFrameNumberOfMinorRangeDivisionLines", PROPERTY_TYPE_INT, "7", 0, 0},
    {"KeyFrame", "KeyFrameMajorRangeDivisionLineColor", PROPERTY_TYPE_RGBA, "128,128,128,128", 0, 0},
    {"KeyFrame", "KeyFrameMinorRangeDivisionLineColor", PROPERTY_TYPE_RGBA, "64,64,64,128", 0, 0},
    {"KeyFrame", "KeyFrameTopLeftFraction", PROPERTY_TYPE_VECTOR2, "0,0", 0, 0},
    {"KeyFrame", "KeyFrameBottomRightFraction", PROPERTY_TYPE_VECTOR2, "1,1", 0, 0},
    {"KeyFrame", "KeyFrameRenderBackground", PROPERTY_TYPE_BOOL, "false", 0, 0},
};

NamedProperties DockedStripProperties(UIDockingStyle docking, const Vector2& size)
{
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", docking);
    properties.Set<Vector2>("Size", size);
    return properties;
}

// Built with its own properties and hung under the editor, taking the editor's expression variables.
template <typename Widget> Widget* AddEditorStrip(BaseWidget& editor, Widget* strip, NamedProperties& properties)
{
    // Properties are set first, then the strip is hung under the editor, then it takes the
    // editor's expression context.
    strip->SetProperties(properties, false);
    editor.AddInternalChild(strip);
    editor.InheritExpressionContext(strip);
    return strip;
}

// min becomes x and max becomes y, the form the key frame helpers take.
Vector2 ToRange(const FloatInterval& interval)
{
    return Vector2(interval.min, interval.max);
}

} // namespace

WidgetClassDefaults& FloatAnimatableEditorWidget::RegisterClassDefaults(const std::string& className,
                                                                        WidgetClassDefaults& record)
{
    // Base properties come first. The two defaults set below come after the base and row
    // registration, so they replace any value those steps wrote for the same names.
    BaseWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : FLOAT_EDITOR_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<int>("BorderThickness", 0);
    record.defaults.Set<float>("TintGradient", FLOAT_EDITOR_TINT_GRADIENT);
    return record;
}

FloatAnimatableEditorWidget::FloatAnimatableEditorWidget(const std::string& name, BaseWidget* parent)
    : KeyFrameTrackEditorWidget(name, *FindWidgetClassDefaults(FLOAT_EDITOR_CLASS_NAME), parent,
                                UI_WIDGET_TYPE_FLOAT_ANIMATABLE_EDITOR)
{
    // The same tint gradient is also set as the widget's own value in the focused, selected and
    // disabled states.
    for (UIState state : {UI_STATE_FOCUSED, UI_STATE_SELECTED, UI_STATE_DISABLED}) {
        GetPropertyStore().GetOwnStateProperties(state).Set<float>("TintGradient", FLOAT_EDITOR_TINT_GRADIENT);
    }
    // The strips are made last, after the state properties are in place.
    MakeChildren();
}

void FloatAnimatableEditorWidget::MakeChildren()
{
    const std::string& name = GetName();
    const WidgetClassDefaults& groupDefaults = *FindWidgetClassDefaults("GroupWidget");
    // Order of creation: legend docked top, timeline bottom, range key left, graph filling, with a
    // 10-unit right margin on the graph.
    NamedProperties legend = DockedStripProperties(DOCKING_STYLE_TOP, Vector2(100.0f, 20.0f));
    m_legend = AddEditorStrip(*this, new LegendWidget(name + "Legend", this), legend);
    NamedProperties timeline = DockedStripProperties(DOCKING_STYLE_BOTTOM, Vector2(100.0f, 20.0f));
    m_timelineGroup =
        AddEditorStrip(*this, new GroupWidget(name + "Timeline", groupDefaults, this, UI_WIDGET_TYPE_GROUP), timeline);
    NamedProperties rangeKey = DockedStripProperties(DOCKING_STYLE_LEFT, Vector2(32.0f, 10.0f));
    m_rangeKeyGroup =
        AddEditorStrip(*this, new GroupWidget(name + "RangeKey", groupDefaults, this, UI_WIDGET_TYPE_GROUP), rangeKey);
    NamedProperties graph = DockedStripProperties(DOCKING_STYLE_FILL, Vector2(100.0f, 10.0f));
    graph.Set<float>("ExteriorMarginRight", 10.0f);
    m_graphGroup =
        AddEditorStrip(*this, new GroupWidget(name + "Graph", groupDefaults, this, UI_WIDGET_TYPE_GROUP), graph);
}

void FloatAnimatableEditorWidget::DataSourceCallback(const std::string& name, DataSource* dataSource)
{
    // Binding happens only for this name, compared case-insensitively, and only for an
    // AnimatableDataSource. The base callback runs in every case.
    if (CompareStringsCaseInsensitive(name, "DataSource") == 0) {
        if (auto* source = dynamic_cast<AnimatableDataSource*>(dataSource)) {
            BindAnimatable(source->m_animatable);
        }
    }
    BaseWidget::DataSourceCallback(name, dataSource);
}

void FloatAnimatableEditorWidget::FloatCallback(const std::string& name, float /*value*/)
{
    // The new value is not used; only the stale flag is raised.
    if (name == "KeyFrameRangeFloatMin" || name == "KeyFrameRangeFloatMax" || name == "KeyFrameTimelineFloatMax") {
        m_marksStale = true;
    }
}

Animatable<FloatInterval>* FloatAnimatableEditorWidget::GetFloatIntervalAnimatable() const
{
    // Null both when no animatable is bound and when it holds another value type.
    return dynamic_cast<Animatable<FloatInterval>*>(m_animatable);
}

FloatInterval FloatAnimatableEditorWidget::GetFloatIntervalForFrameIndex(int frame) const
{
    Animatable<FloatInterval>* animatable = GetFloatIntervalAnimatable();
    // Without a FloatInterval animatable every frame reads as (0,0).
    return animatable ? animatable->GetValueAtIndex(frame, nullptr, 0) : FloatInterval(0.0f, 0.0f);
}

void FloatAnimatableEditorWidget::RebuildKeyFrameMarks()
{
    // With nothing bound the old marks and the stale flag are left as they are.
    if (!m_animatable) {
        return;
    }
    // The ids are looked up once, on the first call.
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameRangeFloatMax");
    static const PropertyId s_timelineMaxId = GetPropertyId("KeyFrameTimelineFloatMax");
    KeyFrameMarkSpace space;
    space.graph = m_graphGroup->GetAnimatedBounds();
    space.rangeMin = ReadProperty<float>(s_rangeMinId);
    space.rangeMax = ReadProperty<float>(s_rangeMaxId);
    space.timelineEnd = GetTimeAxisEnd(ReadProperty<float>(s_timelineMaxId));

    // One mark per key frame: its index, its time and its (min,max) range, placed in the space
    // filled in above.
    const int frames = GetNumberOfKeyFrames();
    m_keyFrameMarks.clear();
    m_keyFrameMarks.reserve(static_cast<size_t>(frames));
    for (int frame = 0; frame < frames; ++frame) {
        m_keyFrameMarks.push_back(MakeKeyFrameMark(frame, m_animatable->GetTimeAtIndex(frame),
                                                   ToRange(GetFloatIntervalForFrameIndex(frame)), space));
    }
    // The flag is cleared only after a full rebuild.
    m_marksStale = false;
}

void FloatAnimatableEditorWidget::FireChangedEvent()
{
    FireWidgetEventWithPointer("KeyFrameChangedEvent", "", NamedProperties());
}

void FloatAnimatableEditorWidget::OnAnimatableChanged()
{
    RebuildKeyFrameMarks();
    FireChangedEvent();
}

bool FloatAnimatableEditorWidget::AddKeyFrameAtPointer(const Vector2& point)
{
    const AABB2 graph = m_graphGroup->GetAnimatedBounds();
    // A click while a key frame is hovered, or on a graph with no area, adds nothing.
    if (m_hoveredKeyFrame != -1 || !HasGraphArea(graph)) {
        return false;
    }
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameRangeFloatMax");
    const Vector2 fraction = GetGraphFractionAt(graph, point);
    const float rangeMin = ReadProperty<float>(s_rangeMinId);
    const float rangeMax = ReadProperty<float>(s_rangeMaxId);
    // The y fraction is inverted: with range 0..1, fraction.y 0.25 gives 0 + 1 * 0.75 = 0.75.
    const float value = rangeMin + (rangeMax - rangeMin) * (1.0f - fraction.y);
    if (!GetDataSource()) {
        // With no data source yet, the path is applied to fetch one before the animatable is
        // looked up.
        ApplyDataSourcePath();
    }
    Animatable<FloatInterval>* animatable = GetFloatIntervalAnimatable();
    if (!animatable) {
        return false;
    }
    // The new frame's interval starts with both ends at the value, at the pointer's time fraction.
    animatable->InsertKeyFrame(FloatInterval(value, value), fraction.x, false);
    OnAnimatableChanged();
    return true;
}

bool FloatAnimatableEditorWidget::DragKeyFrame(const Vector2& delta)
{
    const AABB2 graph = m_graphGroup->GetAnimatedBounds();
    if (m_hoveredKeyFrame < 0 || !m_animatable || !HasGraphArea(graph)) {
        return false;
    }
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameRangeFloatMax");
    static const PropertyId s_timelineMaxId = GetPropertyId("KeyFrameTimelineFloatMax");
    const Vector2 size = graph.GetSize();
    const float rangeMin = ReadProperty<float>(s_rangeMinId);
    const float rangeMax = ReadProperty<float>(s_rangeMaxId);
    const float timelineMax = ReadProperty<float>(s_timelineMaxId);
    // Because of the absolute value, the sign comes only from delta.y: with range 0..1, delta.y 10
    // and a graph 100 high, the step is 0.1.
    const float valueStep = std::abs(rangeMax - rangeMin) * delta.y / size.y;
    const int frame = m_hoveredKeyFrame;
    const double time = GetDraggedTime(delta.x, size.x, timelineMax);
    // The frame's range is read and shifted before its time is set.
    const Vector2 range =
        ShiftKeyFrameRange(ToRange(GetFloatIntervalForFrameIndex(frame)), valueStep, rangeMin, rangeMax);
    // The time is set even when the value set below fails; a change to either one rebuilds the
    // marks and fires the event.
    const bool moved = m_animatable->SetTimeAtIndex(frame, time);
    Animatable<FloatInterval>* animatable = GetFloatIntervalAnimatable();
    const bool changed = animatable && animatable->SetValueAtIndex(frame, FloatInterval(range.x, range.y));
    if (moved || changed) {
        OnAnimatableChanged();
    }
    return moved || changed;
}

bool FloatAnimatableEditorWidget::AdjustKeyFrameRange(float fraction)
{
    Animatable<FloatInterval>* animatable = GetFloatIntervalAnimatable();
    if (m_hoveredKeyFrame < 0 || !animatable) {
        return false;
    }
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameRangeFloatMax");
    const float rangeMin = ReadProperty<float>(s_rangeMinId);
    const float rangeMax = ReadProperty<float>(s_rangeMaxId);
    // With range 0..10 and fraction 0.01 the step is 0.1; a negative fraction narrows.
    const float step = std::abs(rangeMax - rangeMin) * fraction;
    const Vector2 range =
        WidenKeyFrameRange(ToRange(GetFloatIntervalForFrameIndex(m_hoveredKeyFrame)), step, rangeMin, rangeMax);
    const bool changed = animatable->SetValueAtIndex(m_hoveredKeyFrame, FloatInterval(range.x, range.y));
    if (changed) {
        OnAnimatableChanged();
    }
    return changed;
}

bool FloatAnimatableEditorWidget::DeleteHoveredKeyFrame()
{
    if (m_hoveredKeyFrame < 0 || !GetFloatIntervalAnimatable()) {
        return false;
    }
    m_animatable->RemoveKeyFrame(m_hoveredKeyFrame);
    // The hovered index is reset before the rebuild, since after removal it could name another
    // frame or lie past the end.
    m_hoveredKeyFrame = -1;
    OnAnimatableChanged();
    return true;
}

bool FloatAnimatableEditorWidget::HandleKeyFrameAction(HoveredKeyFrameAction action)
{
    if (action == HoveredKeyFrameAction::WIDEN || action == HoveredKeyFrameAction::NARROW) {
        // Wheel actions count as handled even when the range did not change; every other action
        // returns false.
        AdjustKeyFrameRange(action == HoveredKeyFrameAction::WIDEN ? FLOAT_EDITOR_WHEEL_SHARE
                                                                   : -FLOAT_EDITOR_WHEEL_SHARE);
        return true;
    }
    return false;
}

bool FloatAnimatableEditorWidget::Draw()
{
    static const PropertyId s_renderBackgroundId = GetPropertyId("KeyFrameRenderBackground");
    static const PropertyId s_rangeMinId = GetPropertyId("KeyFrameRangeFloatMin");
    static const PropertyId s_rangeMaxId = GetPropertyId("KeyFrameRangeFloatMax");
    AABB2 graph;
    // Without a renderer nothing is drawn and Draw returns false.
    VornRendererInterface* renderer = BeginGraphDrawing(graph, s_renderBackgroundId);
    if (!renderer) {
        return false;
    }
    // The painter reads its division lines from the "KeyFrame" properties for this graph.
    const KeyFrameGraphPainter painter(
        *renderer, renderer->FindFont(FLOAT_EDITOR_FONT_NAME), graph,
        KeyFrameGraphPainter::ReadDivisionLinesOf(*this, "KeyFrame", graph, m_lineReports));

    painter.DrawBackgroundOf(*this, "KeyFrame");
    KeyFrameGraphPainter::ScaleLabels labels;
    // The value labels start 2 units right of the widget's left edge and are right-aligned.
    labels.x = GetAnimatedBounds().minX + FLOAT_EDITOR_LABEL_INSET;
    labels.alignment = HALIGN_RIGHT;
    labels.format = FLOAT_EDITOR_LABEL_FORMAT;
    painter.DrawScale(ReadProperty<float>(s_rangeMinId), ReadProperty<float>(s_rangeMaxId), labels);
    // Drawing order: background, scale, key frames, and the overlay division lines on top.
    DrawKeyFrames(painter);
    painter.DrawOverlayDivisionLines();
    return true;
}

void FloatAnimatableEditorWidget::DrawKeyFrames(const KeyFrameGraphPainter& painter) const
{
    // Nothing is drawn without an animatable or before marks exist; back() below relies on this
    // check.
    if (!m_animatable || m_keyFrameMarks.empty()) {
        return;
    }
    static const PropertyId s_timelineMaxId = GetPropertyId("KeyFrameTimelineFloatMax");
    VornRendererInterface& renderer = *VornRendererInterface::GetCurrentInstance();
    for (size_t index = 0; index < m_keyFrameMarks.size(); ++index) {
        const KeyFrameMark& mark = m_keyFrameMarks[index];
        painter.DrawTimeLine(mark, mark.highlighted ? FLOAT_EDITOR_YELLOW : FLOAT_EDITOR_WHITE);
        // Each mark after the first gets a band from the previous mark, so N marks give N-1 bands.
        if (index > 0) {
            painter.DrawSegment(m_keyFrameMarks[index - 1], mark, FLOAT_EDITOR_BAND);
        }
        const bool hovered = mark.index == m_hoveredKeyFrame;
        // The box of the hovered frame is filled yellow, the others in the marker colour.
        renderer.DrawRect(mark.markerBox, hovered ? FLOAT_EDITOR_YELLOW : FLOAT_EDITOR_MARKER, true, 0.0f, 1.0f, 0);
    }
    // The tail runs from the last mark toward the timeline's maximum.
    painter.DrawTail(m_keyFrameMarks.back(), ReadProperty<float>(s_timelineMaxId), FLOAT_EDITOR_BAND);
}
