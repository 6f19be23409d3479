/*
 * Maps a current range inside a scroll range to a thumb rectangle in a channel, and maps a pointer
 * position back to a current range. The widget reads its five range properties through ids hashed
 * at construction, turns a focused left-button press into a pointer gesture, and on each pointer
 * move during that gesture writes the new range and fires the thumb-moved event. Drawing reads
 * textures and tints the same way and falls back to flat rectangles when a texture is missing. The
 * drag flag is private, so it is set only by StartDragAt and cleared only by
 * OnPointerGestureEnded.
 */
#include "UI/VornUIBasic/Controls/ThumbTrackWidget.h"

#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "UI/VornUIBasic/Context/UIContext.h"

#include <algorithm>

namespace {

// Along the axis: x for a horizontal track, y for a vertical one.
float AxisMin(const AABB2& box, bool horizontal)
{
    return horizontal ? box.minX : box.minY;
}

float AxisMax(const AABB2& box, bool horizontal)
{
    return horizontal ? box.maxX : box.maxY;
}

void SetAxisExtent(AABB2& box, bool horizontal, float min, float max)
{
    (horizontal ? box.minX : box.minY) = min;
    (horizontal ? box.maxX : box.maxY) = max;
}

// Across the axis the thumb is inset on each side, but never thinner than twice the unit around its centre.
void InsetAcross(AABB2& thumb, bool horizontal)
{
    float& low = horizontal ? thumb.minY : thumb.minX;
    float& high = horizontal ? thumb.maxY : thumb.maxX;
    const float centre = (low + high) * 0.5f;
    // With sides 10 and 30 (centre 20), the thumb becomes 12..28; with sides 0 and 4 (centre 2),
    // the clamps give 1..3, and a thumb from 0 to 1 widens to -0.5..1.5.
    const float insetLow = std::min(low + THUMB_CROSS_INSET, centre - 1.0f);
    const float insetHigh = std::max(high - THUMB_CROSS_INSET, centre + 1.0f);
    low = insetLow;
    high = insetHigh;
}

Rgba ReadTint(const BaseWidget& widget, PropertyId tintId, PropertyId alphaId)
{
    Rgba tint = widget.ReadProperty<Rgba>(tintId);
    tint.ScaleAlpha(widget.ReadProperty<float>(alphaId));
    return tint;
}

const Vector2 TEXTURE_MIN(0.0f, 0.0f);
const Vector2 TEXTURE_MAX(1.0f, 1.0f);
constexpr float FLAT = 0.0f;
constexpr float FILL_LINE_WIDTH = 1.0f;
constexpr float CHANNEL_OUTLINE_WIDTH = 2.0f;

} // namespace

AABB2 ComputeThumbBounds(const ThumbRanges& ranges, const AABB2& channel)
{
    AABB2 thumb = channel;
    const float range = ranges.scrollMax - ranges.scrollMin;
    // An empty or inverted scroll range gives the whole channel, without the cross inset.
    if (range <= 0.0f) {
        return thumb;
    }
    const bool horizontal = ranges.isHorizontal;
    const float low = AxisMin(channel, horizontal);
    const float length = AxisMax(channel, horizontal) - low;
    // For a channel 0..100 along the axis, scroll 0..10 and current 2..4, the thumb runs 20..40;
    // for current 3..3.2 the raw length 2 grows at its end to 30..35, which can reach past the
    // channel.
    const float start = low + length * ((ranges.currentMin - ranges.scrollMin) / range);
    float end = low + length * ((ranges.currentMax - ranges.scrollMin) / range);
    if (end - start < THUMB_MIN_LENGTH) {
        end = start + THUMB_MIN_LENGTH;
    }
    SetAxisExtent(thumb, horizontal, start, end);
    InsetAcross(thumb, horizontal);
    return thumb;
}

bool ComputeDraggedRange(const ThumbRanges& ranges, const AABB2& channel, const Vector2& point, float& newMin,
                         float& newMax)
{
    const bool horizontal = ranges.isHorizontal;
    const float low = AxisMin(channel, horizontal);
    const float high = AxisMax(channel, horizontal);
    // This guards the divisions by the channel length below.
    if (high - low == 0.0f) {
        return false;
    }
    const AABB2 thumb = ComputeThumbBounds(ranges, channel);
    // When the scroll range is empty, the thumb is the whole channel, so half is half the channel
    // and both fractions land on scrollMin.
    const float half = 0.5f * std::max(AxisMax(thumb, horizontal) - AxisMin(thumb, horizontal), THUMB_MIN_LENGTH);
    float centre = horizontal ? point.x : point.y;
    // The first test wins when the channel is shorter than the thumb.
    if (centre < low + half) {
        centre = low + half;
    } else if (centre > high - half) {
        centre = high - half;
    }
    const float startFraction = (centre - half - low) / (high - low);
    const float endFraction = (centre + half - low) / (high - low);
    const float range = ranges.scrollMax - ranges.scrollMin;
    newMin = ranges.scrollMin + range * startFraction;
    newMax = ranges.scrollMin + range * endFraction;
    return true;
}

ThumbTrackWidget::ThumbTrackIds::ThumbTrackIds(const ThumbTrackNames& names)
    : isHorizontal(GetPropertyId(names.isHorizontal)), scrollRangeMin(GetPropertyId(names.scrollRangeMin)),
      scrollRangeMax(GetPropertyId(names.scrollRangeMax)), currentRangeMin(GetPropertyId(names.currentRangeMin)),
      currentRangeMax(GetPropertyId(names.currentRangeMax)), channelTexture(GetPropertyId(names.channelTexture)),
      thumbTexture(GetPropertyId(names.thumbTexture)), channelTint(GetPropertyId(names.channelTint)),
      channelTintAlpha(GetPropertyId(names.channelTintAlpha)), thumbTint(GetPropertyId(names.thumbTint)),
      thumbTintAlpha(GetPropertyId(names.thumbTintAlpha))
{}

// m_names is a reference to the table passed in, so that table must live as long as the widget.
ThumbTrackWidget::ThumbTrackWidget(const std::string& name, const WidgetClassDefaults& classDefaults,
                                   BaseWidget* parent, UIWidgetType type, const ThumbTrackNames& names)
    : ActivatableWidget(name, classDefaults, parent, type), m_names(names), m_ids(names)
{}

ThumbRanges ThumbTrackWidget::ReadRanges() const
{
    ThumbRanges ranges;
    ranges.isHorizontal = ReadProperty<bool>(m_ids.isHorizontal);
    ranges.scrollMin = ReadProperty<float>(m_ids.scrollRangeMin);
    ranges.scrollMax = ReadProperty<float>(m_ids.scrollRangeMax);
    ranges.currentMin = ReadProperty<float>(m_ids.currentRangeMin);
    ranges.currentMax = ReadProperty<float>(m_ids.currentRangeMax);
    return ranges;
}

AABB2 ThumbTrackWidget::GetThumbBounds() const
{
    return ComputeThumbBounds(ReadRanges(), GetChannelBounds());
}

void ThumbTrackWidget::DragThumbTo(const Vector2& point)
{
    ThumbRanges moved = ReadRanges();
    if (!ComputeDraggedRange(moved, GetChannelBounds(), point, moved.currentMin, moved.currentMax)) {
        return;
    }
    // The properties are written by name, not by id.
    GetPlainOwnProperties().Set<float>(m_names.currentRangeMin, moved.currentMin);
    GetPlainOwnProperties().Set<float>(m_names.currentRangeMax, moved.currentMax);
    NamedProperties args;
    args.Set<float>(m_names.scrollRangeMin, moved.scrollMin);
    args.Set<float>(m_names.scrollRangeMax, moved.scrollMax);
    args.Set<float>(m_names.currentRangeMin, moved.currentMin);
    args.Set<float>(m_names.currentRangeMax, moved.currentMax);
    // This runs after the four range entries are set, so a subclass sees the moved ranges and can
    // add its own entries.
    AddThumbMovedArguments(moved, args);
    FireWidgetEventWithPointer(m_names.onThumbMovedEventName, "", args);
}

bool ThumbTrackWidget::HandlePointerMoveEvent(const Vector2& point)
{
    if (!m_isDraggingThumb) {
        return BaseWidget::HandlePointerMoveEvent(point);
    }
    // The offset is the thumb centre minus the press point, so a press at 50 on a thumb centred at
    // 55, followed by a move to 70, drags the centre to 75.
    DragThumbTo(point + m_thumbGrabOffset);
    return true;
}

bool ThumbTrackWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    bool handled = false;
    if (key == KEY_LEFT_MOUSE_BUTTON) {
        if (!m_isDraggingThumb && kind == INPUT_EVENT_KEYDOWN && HasFocus()) {
            // The press position comes from the context's current frame, not from the input event.
            handled = StartDragAt(GetContext().GetFrame().pointerPosition);
        } else if (m_isDraggingThumb && kind == INPUT_EVENT_KEYUP) {
            EndPointerGesture();
            handled = true;
        }
    }
    if (handled) {
        handledBy = this;
        return true;
    }
    // Every other key, kind or state, and a press that misses the channel, goes to the base class.
    return ActivatableWidget::HandleInputEvent(kind, key, handledBy, extra);
}

// A press on the thumb keeps where it was taken; one elsewhere in the channel takes it by its centre.
bool ThumbTrackWidget::StartDragAt(const Vector2& point)
{
    const AABB2 thumb = GetThumbBounds();
    // The thumb is tested first because it can lie outside the channel; a press on that part still
    // grabs it with its offset.
    if (thumb.IsPointInside(point)) {
        m_thumbGrabOffset = thumb.GetCenter() - point;
    } else if (GetChannelBounds().IsPointInside(point)) {
        m_thumbGrabOffset = Vector2();
    } else {
        return false;
    }
    m_isDraggingThumb = true;
    // The flag is set before the gesture starts, so a gesture ending right away still clears it.
    BeginPointerGesture();
    return true;
}

void ThumbTrackWidget::OnPointerGestureEnded()
{
    m_isDraggingThumb = false;
}

bool ThumbTrackWidget::DrawChannelAndThumb() const
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    // Without a renderer, nothing is drawn and the widget reports false.
    if (!renderer) {
        return false;
    }
    auto* channelTexture = ReadProperty<Texture*>(m_ids.channelTexture);
    auto* thumbTexture = ReadProperty<Texture*>(m_ids.thumbTexture);
    const Rgba channelTint = ReadTint(*this, m_ids.channelTint, m_ids.channelTintAlpha);
    const Rgba thumbTint = ReadTint(*this, m_ids.thumbTint, m_ids.thumbTintAlpha);
    const AABB2 channel = GetChannelBounds();
    if (channelTexture) {
        renderer->DrawTexturedRect(channelTexture, channel.GetMin(), channel.GetMax(), channelTint, TEXTURE_MIN,
                                   TEXTURE_MAX, 0);
    } else {
        Rgba fill = channelTint;
        // The alpha is halved by integer division, so 255 becomes 127.
        fill.a = static_cast<unsigned char>(fill.a / 2);
        renderer->DrawRect(channel, fill, true, FLAT, FILL_LINE_WIDTH, 0);
        renderer->DrawRect(channel, channelTint, false, FLAT, CHANNEL_OUTLINE_WIDTH, 0);
    }
    // The thumb is drawn after the channel so it lies on top; its bounds are recomputed from the
    // current properties.
    const AABB2 thumb = GetThumbBounds();
    if (thumbTexture) {
        renderer->DrawTexturedRect(thumbTexture, thumb.GetMin(), thumb.GetMax(), thumbTint, TEXTURE_MIN, TEXTURE_MAX,
                                   0);
    } else {
        renderer->DrawRect(thumb, thumbTint, true, FLAT, FILL_LINE_WIDTH, 0);
    }
    return true;
}
