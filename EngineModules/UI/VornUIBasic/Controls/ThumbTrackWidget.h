#pragma once
// What the scrollbar and the slider share: a channel with a thumb that shows a current range inside a scroll
// range, and the drag that moves it. The two classes keep their ranges, textures and tints under properties
// of their own names; a ThumbTrackNames table tells the shared code which. A press on the thumb keeps the
// grab offset, a press elsewhere in the channel drags with none (the thumb's centre jumps to the pointer at
// the next move); every move while dragging writes the current range back without callbacks and fires the
// thumb-moved event.
#include "Core/Math/AABB2.h"
#include "Core/Math/Vector2.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"

#include <string>

// The property names one class keeps its thumb under.
struct ThumbTrackNames
{
    const char* isHorizontal;
    const char* scrollRangeMin;
    const char* scrollRangeMax;
    const char* currentRangeMin;
    const char* currentRangeMax;
    const char* onThumbMovedEventName;
    const char* channelTexture;
    const char* thumbTexture;
    const char* channelTint;
    const char* channelTintAlpha;
    const char* thumbTint;
    const char* thumbTintAlpha;
};

// The orientation and the two ranges, as one read of the properties gives them.
struct ThumbRanges
{
    bool isHorizontal = true;
    float scrollMin = 0.0f;
    float scrollMax = 1.0f;
    float currentMin = 0.0f;
    float currentMax = 1.0f;
};

// The shortest a thumb is drawn and dragged, and its inset across the channel.
constexpr float THUMB_MIN_LENGTH = 5.0f;
constexpr float THUMB_CROSS_INSET = 2.0f;

// The thumb inside the channel. The fractions are not clamped: a current range outside the scroll range
// places the thumb outside the channel.
AABB2 ComputeThumbBounds(const ThumbRanges& ranges, const AABB2& channel);
// The current range a thumb centred (along the axis) on the point shows, kept inside the channel. False,
// with the range untouched, for a channel of no length.
bool ComputeDraggedRange(const ThumbRanges& ranges, const AABB2& channel, const Vector2& point, float& newMin,
                         float& newMax);

class ThumbTrackWidget : public ActivatableWidget
{
public:
    ThumbTrackWidget(const std::string& name, const WidgetClassDefaults& classDefaults, BaseWidget* parent,
                     UIWidgetType type, const ThumbTrackNames& names);

    // While dragging the thumb follows the pointer and the move is taken.
    bool HandlePointerMoveEvent(const Vector2& point) override;
    // Starts a drag on a left-button press on the thumb or in the channel while focused; ends it on the release,
    // as whatever ends the pointer gesture does (BaseWidget::BeginPointerGesture).
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;

    virtual AABB2 GetChannelBounds() const = 0;
    ThumbRanges ReadRanges() const;
    AABB2 GetThumbBounds() const;
    // Writes the range the point gives and fires the thumb-moved event; nothing for a channel of no length.
    void DragThumbTo(const Vector2& point);

    bool IsDraggingThumb() const { return m_isDraggingThumb; }
    const Vector2& GetThumbGrabOffset() const { return m_thumbGrabOffset; }

protected:
    ~ThumbTrackWidget() override = default;
    void OnPointerGestureEnded() override;
    // What the thumb-moved event carries besides the two ranges (the slider's FloatValue).
    virtual void AddThumbMovedArguments(const ThumbRanges& /*moved*/, NamedProperties& /*args*/) const {}
    // The channel, textured or filled at half alpha and outlined, then the thumb. False without a renderer.
    bool DrawChannelAndThumb() const;
    const ThumbTrackNames& GetThumbTrackNames() const { return m_names; }

private:
    // The hashes of the names a class keeps its thumb under, taken once.
    struct ThumbTrackIds
    {
        explicit ThumbTrackIds(const ThumbTrackNames& names);
        PropertyId isHorizontal, scrollRangeMin, scrollRangeMax, currentRangeMin, currentRangeMax;
        PropertyId channelTexture, thumbTexture, channelTint, channelTintAlpha, thumbTint, thumbTintAlpha;
    };

    bool StartDragAt(const Vector2& point);

    const ThumbTrackNames& m_names;
    const ThumbTrackIds m_ids;
    bool m_isDraggingThumb = false;
    Vector2 m_thumbGrabOffset;
};
