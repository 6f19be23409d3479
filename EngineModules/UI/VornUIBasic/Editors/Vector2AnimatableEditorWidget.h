#pragma once
// The animatable editor: the key frames of one animatable shown as a graph over time, one dimension of
// the value at a time, edited in place so that the effect or animation owning the animatable shows each
// change at once. The animatable arrives through the widget's data source, an AnimatableDataSource
// (usually from DataSourcePath "effect:..."); the editor only uses it.
//
// Its four children are plain boxes in its own child list, docked: a strip on top (the dimension, "Source"
// and "Edit" buttons sit just above the graph), one at the bottom for the timeline, one on the left for the
// values, and the graph filling the rest; all geometry is taken from the graph's animated bounds.
//
// The marks (one per key frame and dimension) are the geometry that input and drawing share; they go stale
// when the bounds, the range or timeline properties or the binding change, and are rebuilt before use.
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/FloatInterval.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/IntVector3.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector2Interval.h"
#include "Motion/Animation/Animatable.h"
#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Editors/KeyFrameGraphPainter.h"
#include "UI/VornUIBasic/Editors/KeyFrameMark.h"
#include "UI/VornUIBasic/Views/DivisionLines.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>
#include <variant>
#include <vector>

class BasicWidget;
class VornRendererInterface;

// The bound animatable seen as its value type: at most one type at a time, none for a type the editor
// does not edit.
using EditedAnimatable =
    std::variant<std::monostate, Animatable<float>*, Animatable<FloatInterval>*, Animatable<Vector2>*,
                 Animatable<Vector2Interval>*, Animatable<int>*, Animatable<IntVector2>*, Animatable<IntVector3>*>;

class Vector2AnimatableEditorWidget : public ContainerWidget
{
public:
    struct DimensionButton
    {
        int dimension = 0;
        AABB2 bounds;
        Vector2 centre;
        char label = '?';
        Rgba color;
    };

    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    Vector2AnimatableEditorWidget(const std::string& name, BaseWidget* parent);

    void SetBounds(const AABB2& bounds) override;
    // Binds to the animatable of an AnimatableDataSource, then stores the data source as every widget does.
    void DataSourceCallback(const std::string& name, DataSource* dataSource) override;
    // The range and timeline properties make the marks stale.
    void FloatCallback(const std::string& name, float value) override;
    // Hovers key frames while idle and drags the pressed one; the open edit panel takes the pointer instead.
    bool HandlePointerMoveEvent(const Vector2& point) override;
    // The dimension keys, "S" (edit the source) and "M" (the edit panel); on the empty graph a click adds a
    // key frame; on a hovered key frame the left button presses and releases it, the right button, backspace
    // and the full stop delete it and the wheel widens or narrows its range. The rest goes to the children.
    // A press or drag ends at any left release it hears, over a button or off the graph too, and at whatever
    // else ends the pointer gesture (the pointer leaving the editor takes its focus; a release it never
    // hears; BaseWidget::BeginPointerGesture). An open edit panel is no gesture and stays.
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;
    // The graph with its scale, a curve per dimension (the current one on top), the hovered value and the
    // buttons. False, drawing nothing, for a graph under 10 by 10 or without a renderer.
    bool Draw() override;

    // 1 when nothing (or an animatable of another type) is bound.
    int GetNumberOfDimensions() const;
    bool IsValidDimensionIndex(int dimension) const;
    // 0 when nothing is bound.
    int GetNumberOfKeyFrames() const;
    // (min, max) of the key frame in the dimension; (0, 0) when nothing is bound. A dimension the type does
    // not have, or a key frame it lacks, is a failed check.
    Vector2 GetValueRangeForFrameIndex(int frame, int dimension) const;
    // A single-valued component takes the range's min, an interval both; integers truncate toward zero.
    // True when the stored value changed.
    bool SetValueRangeForFrameIndex(const Vector2& range, int frame, int dimension);
    // To the nearest multiple of KeyFrameEditorSnapMin when that is positive.
    float SnapValue(float value) const;
    void RebuildKeyFrameMarks();
    void LayOutDimensionButtons();
    // Full alpha for the current dimension, 100 for the others.
    Rgba GetDimensionColor(int dimension) const;
    Rgba GetDimensionCurveColor(int dimension) const;
    void FireChangedEvent();

    // At the pointer's share of the graph's width as the time and its height as the value, with nothing
    // hovered; false, after a red line, when no animatable of an edited type is bound.
    bool AddKeyFrameAtPointer(const Vector2& point);
    // By the pointer's travel since the anchor (anchor minus pointer): later to the right, higher upward.
    bool DragKeyFrame(const Vector2& delta);
    // Widens (a positive fraction of the value range) or narrows the hovered key frame's range.
    bool AdjustKeyFrameRange(float fraction);
    bool DeleteHoveredKeyFrame();
    // Fires KeyFrameEditorEditSourceEvent with the animatable; true when the property names an event.
    bool FireEditSourceEvent();
    // Opens the panel of the "AnimatableEditPanel" definition over the editor, with the key-frame list;
    // while it is open the graph rests. False, staying idle, without the definition or a panel made of it.
    bool OpenEditPanel();
    // Fills the list widget "KeyFrameList<handle>" with a "KeyFrameDataPanel" per key frame holding a
    // "KeyFrameDimensionEditLine" per dimension, after telling the old list to go.
    void BuildKeyFrameList();

    // The panel's events, named after the editor's handle; each reads the entered text and the sender's
    // expression, and does nothing without them.
    void OnMinChanged(NamedProperties& args);
    void OnMaxChanged(NamedProperties& args);
    void OnGridChanged(NamedProperties& args);
    void OnEditPanelClosed(NamedProperties& args);
    void OnTimeChanged(NamedProperties& args);
    void OnDataChanged(NamedProperties& args);
    void OnFrameRemoved(NamedProperties& args);

    AnimatableBase* GetAnimatable() const { return m_animatable; }
    const EditedAnimatable& GetEditedAnimatable() const { return m_edited; }
    const std::vector<std::vector<KeyFrameMark>>& GetKeyFrameMarks() const { return m_keyFrameMarks; }
    const std::vector<DimensionButton>& GetDimensionButtons() const { return m_dimensionButtons; }
    const AABB2& GetSourceButtonBounds() const { return m_sourceButtonBounds; }
    const AABB2& GetEditButtonBounds() const { return m_editButtonBounds; }
    bool AreMarksStale() const { return m_marksStale; }
    int GetHoveredKeyFrame() const { return m_hoveredKeyFrame; }
    int GetInteractionMode() const { return m_interactionMode; }
    int GetCurrentDimension() const { return m_currentDimension; }
    int GetEditPanelHandle() const { return m_editPanelHandle; }
    BasicWidget& GetTopGroup() const { return *m_topGroup; }
    BasicWidget& GetValueAreaGroup() const { return *m_valueAreaGroup; }
    BasicWidget& GetTimelineAreaGroup() const { return *m_timelineAreaGroup; }
    BasicWidget& GetGraphGroup() const { return *m_graphGroup; }

protected:
    ~Vector2AnimatableEditorWidget() override = default;
    void OnPointerGestureEnded() override;

private:
    // What an input event did: went on, was consumed, or was consumed naming the editor as its taker.
    enum class InputOutcome
    {
        PASSED_ON,
        CONSUMED,
        TAKEN
    };

    // A text drawn after the curves and the lines over them.
    struct QueuedText
    {
        Vector2 point;
        std::string text;
        Rgba color;
    };

    void MakeChildren();
    // Marks of another count than the animatable's key frames (rebinding, another editor's change) are
    // rebuilt, and a hovered key frame or a dimension the animatable lacks is dropped.
    void SyncMarksWithAnimatable();
    bool TrackPointer(const Vector2& point);
    void UpdateHoveredKeyFrame(const Vector2& point);
    void ClearHoveredKeyFrame();
    bool HandleCommandKey(int key);
    InputOutcome HandleInputOffKeyFrames(int kind, int key, const Vector2& point);
    InputOutcome HandleInputOnKeyFrame(int kind, int key, const Vector2& point);
    // Rebuilds the marks and tells the listeners, after each change of the animatable.
    void OnAnimatableChanged();
    // The per-instance event name of the format with the editor's handle.
    std::string MakeEventName(const char* format) const;
    // The entered text's leading number into one of the editor's float properties, with no callback.
    bool StoreEnteredNumber(NamedProperties& args, const char* propertyName);

    // Drawing (Vector2AnimatableEditorWidgetDrawing.cpp).
    void DrawScale(const KeyFrameGraphPainter& painter, const AABB2& graph) const;
    void DrawCurves(const KeyFrameGraphPainter& painter, const AABB2& graph, std::vector<QueuedText>& valueTexts) const;
    void DrawDimensionCurve(const KeyFrameGraphPainter& painter, const AABB2& graph, int dimension,
                            std::vector<QueuedText>& valueTexts) const;
    void DrawButtons(VornRendererInterface& renderer, const KeyFrameGraphPainter& painter) const;
    void DrawTextButton(VornRendererInterface& renderer, const KeyFrameGraphPainter& painter, const AABB2& bounds,
                        const std::string& text) const;
    BasicWidget* MakeChild(const std::string& suffix, UIDockingStyle docking, const Vector2& size, float marginRight);
    // Grows the range properties to hold every key frame and sets the snap from the range.
    void GrowValueRange(KeyFrameMarkSpace& space);
    KeyFrameMark ComputeKeyFrameMark(int frame, int dimension, const KeyFrameMarkSpace& space) const;

    WidgetLink<BasicWidget> m_topGroup;
    WidgetLink<BasicWidget> m_valueAreaGroup;
    WidgetLink<BasicWidget> m_timelineAreaGroup;
    WidgetLink<BasicWidget> m_graphGroup;
    AABB2 m_sourceButtonBounds;
    AABB2 m_editButtonBounds;
    std::vector<std::vector<KeyFrameMark>> m_keyFrameMarks;
    int m_hoveredKeyFrame = -1;
    bool m_marksStale = true;
    int m_interactionMode = EDITOR_MODE_IDLE;
    Vector2 m_dragAnchor;
    DivisionLineReports m_lineReports;
    int m_currentDimension = 0;
    std::vector<DimensionButton> m_dimensionButtons;
    int m_editPanelHandle = -1;
    AnimatableBase* m_animatable = nullptr;
    EditedAnimatable m_edited;
};
