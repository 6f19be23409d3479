/*
 * Lays the gallery's children out in a horizontal row of slots around an enlarged centre slot and
 * moves them one slot at a time, left or right, by arrow key or by click and drag. Property, child
 * and size changes set m_layoutNeeded; the next Update then runs LayOutSlots, which builds one
 * slot per item, and ResetItems, which puts the first item in the centre and the rest after it. A
 * shift is held as a direction, a remaining distance and the distance travelled within the current
 * interval. Each frame turns elapsed time, or pointer movement while dragging, into travel, and
 * CompleteSteps moves every item on by one slot for each whole interval. Each GalleryItem blends
 * its child's offset, scale and alpha between its current and target slot, and ApplyItemDepth
 * restacks the children so the item heading for the centre is on top and is the only one enabled.
 */
#include "UI/VornUIBasic/Containers/GalleryWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// The constructor looks the class defaults up by this name and dereferences the result, so the
// class must be registered before any gallery is built.
constexpr const char* GALLERY_CLASS_NAME = "GalleryWidget";
constexpr const char* CLICK_AND_DRAG_THRESHOLD_DESCRIPTION =
    "Sets the threshold in virtual units before the scrollable region detects it as a click and drag action.";

// GalleryMaxSeparationBetweenChildren, GalleryDragThreshold and GalleryGlideDecayRate are registered for the
// layouts and the property editor; the gallery reads none of them.
constexpr UIPropertyRow GALLERY_PROPERTIES[] = {
    {"Gallery", "GalleryShiftTimeInMS", PROPERTY_TYPE_INT, "500", 0, 0},
    {"Gallery", "GalleryMinSeparationBetweenChildren", PROPERTY_TYPE_FLOAT, "10.0", 0, CALLBACK_FLOAT},
    {"Gallery", "GalleryMaxSeparationBetweenChildren", PROPERTY_TYPE_FLOAT, "10.0", 0, 0},
    {"Gallery", "GalleryMaxNumberOfVisibleSlots", PROPERTY_TYPE_INT, "0", 0, CALLBACK_INT},
    {"Gallery", "GalleryDragThreshold", PROPERTY_TYPE_FLOAT, "10.0", 0, 0, CLICK_AND_DRAG_THRESHOLD_DESCRIPTION},
    {"Gallery", "GalleryItemSize", PROPERTY_TYPE_VECTOR2, "0,0", 0, CALLBACK_VECTOR},
    {"Gallery", "GalleryCenteredWidgetScaleFactor", PROPERTY_TYPE_VECTOR2, "1.2,1.2", 0, CALLBACK_VECTOR},
    {"Gallery", "GalleryIsCyclical", PROPERTY_TYPE_BOOL, "true", 0, CALLBACK_BOOL},
    {"Gallery", "GallerySupportsClickAndDrag", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"Gallery", "GalleryGlideDecayRate", PROPERTY_TYPE_FLOAT, "0.05", 0, 0},
    {"Gallery", "GalleryClickAndDragMovementThreshold", PROPERTY_TYPE_FLOAT, "5.0", 0, 0,
     CLICK_AND_DRAG_THRESHOLD_DESCRIPTION},
    {"Gallery", "GalleryDebugSlots", PROPERTY_TYPE_BOOL, "false", 0, CALLBACK_BOOL,
     "Turns on slot visual debugging for the GalleryWidget"},
    {"Gallery", "GalleryIntervalDistance", PROPERTY_TYPE_FLOAT, "0.0", 0, 0},
    {"Gallery", "GalleryItemCenteredEvent", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_TO_FIRE, 0},
    {"Gallery", "GalleryScaleModifier", PROPERTY_TYPE_FLOAT, "0.95", 0, CALLBACK_FLOAT},
};

// The names the debug messages give the directions, by GalleryShiftDirection.
constexpr const char* SHIFT_DIRECTION_NAMES[] = {"none", "left", "right"};

// Items more than this many slots apart jump (wrap) rather than glide, hidden on the way.
constexpr int MAX_VISIBLE_SLOT_JUMP = 2;
// An interval this short or shorter never completes a step: no shift is made over it.
constexpr float MIN_INTERVAL_DISTANCE = 1.0f;
constexpr Rgba DEBUG_SLOT_COLOR{255, 255, 255, 255};
constexpr Rgba DEBUG_HOVERED_SLOT_COLOR{255, 0, 0, 255};
constexpr const char* NEGATIVE_VISIBLE_SLOTS_MESSAGE =
    "ERROR: Gallery %s: GalleryMaxNumberOfVisibleSlots %d is negative; showing all items\n";

// Property names reach the callbacks in any case, so they are matched without regard to case.
bool IsName(const std::string& name, const char* expected)
{
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

const char* DirectionName(GalleryShiftDirection direction)
{
    return SHIFT_DIRECTION_NAMES[direction];
}

// No direction stays no direction, so flipping an idle shift leaves it idle.
GalleryShiftDirection Opposite(GalleryShiftDirection direction)
{
    if (direction == GALLERY_SHIFT_NONE) {
        return GALLERY_SHIFT_NONE;
    }
    return direction == GALLERY_SHIFT_LEFT ? GALLERY_SHIFT_RIGHT : GALLERY_SHIFT_LEFT;
}

// Linear: progress 0 gives from and 1 gives to; from (0,0) to (100,40) at 0.25 gives (25,10).
Vector2 Blend(const Vector2& from, const Vector2& to, float progress)
{
    return from * (1.0f - progress) + to * progress;
}

// The distance between neighbouring slots on one side of the centre, for that side's slot count.
float ComputeSideStep(int count, float space, float itemWidth, float minSeparation)
{
    // When every slot fits with its minimum separation, the room is split evenly into count+1
    // gaps: count 2, space 300, width 100 and separation 10 give 220 < 300, so the step is
    // (300-200)/3, about 33.3.
    if (static_cast<float>(count) * (itemWidth + minSeparation) < space) {
        return (space - static_cast<float>(count) * itemWidth) / static_cast<float>(count + 1);
    }
    if (count == 1) {
        return minSeparation; // one slot and too little room: no spread to divide
    }
    // Otherwise the slots overlap: what is left after one separation at each end and one item is
    // shared among count-1 gaps, never less than the separation. Count 3 with space 300 gives
    // (300-20-100)/2 = 90.
    const float step = (space - 2.0f * minSeparation - itemWidth) / static_cast<float>(count - 1);
    return step > minSeparation ? step : minSeparation;
}

// The properties an item's place is made of, each hashed once.
struct GalleryPlaceIds
{
    PropertyId offset = GetPropertyId("Offset");
    PropertyId scaleX = GetPropertyId("ScaleX");
    PropertyId scaleY = GetPropertyId("ScaleY");
    PropertyId baseAlpha = GetPropertyId("BaseAlpha");
};

const GalleryPlaceIds& GetGalleryPlaceIds()
{
    // Built on first use, so each name is hashed once for all galleries.
    static const GalleryPlaceIds s_ids;
    return s_ids;
}

} // namespace

bool GalleryItemPlace::operator==(const GalleryItemPlace& other) const
{
    // Exact comparison: Place rewrites the child only when a value has changed at all.
    return offset == other.offset && scale == other.scale && alpha == other.alpha;
}

// Offset, scale and alpha go straight into the child's own values and the child moves to its new bounds,
// its subtree with it: none of them needs the processing of a property set (Offset's is a layout of the
// child and of the whole gallery), and a frame of a shift thus lays nothing out. A child already in place
// is left alone.
void GalleryItem::Place(const GalleryItemPlace& place)
{
    // ResetItems clears placed, so a reset always writes the values even when they equal the last
    // ones.
    if (placed && place == lastPlace) {
        return;
    }
    const GalleryPlaceIds& ids = GetGalleryPlaceIds();
    NamedProperties& own = m_childWidget->GetPropertyStore().GetOwnProperties();
    own.SetValueByHash<Vector2>(ids.offset, place.offset);
    own.SetValueByHash<float>(ids.scaleX, place.scale.x);
    own.SetValueByHash<float>(ids.scaleY, place.scale.y);
    own.SetValueByHash<float>(ids.baseAlpha, place.alpha);
    m_childWidget->MoveBounds(m_childWidget->ComputeBounds(nullptr));
    lastPlace = place;
    placed = true;
}

void GalleryItem::Update(float progress)
{
    VORN_ASSERT_AS(m_childWidget, "m_childWidget", "GalleryItem::Update", "NULL child widget");
    // An item that is not moving, or that lacks either slot, is left where it stands.
    if (!moving || currentSlot < 0 || targetSlot < 0) {
        return;
    }
    const GallerySlot& from = (*slots)[currentSlot];
    const GallerySlot& to = (*slots)[targetSlot];
    // With 5 slots, a move from 4 to 0 differs by 4 and jumps hidden across the row; with 3 slots,
    // 2 to 0 differs by only 2, so that item glides across the centre instead.
    const bool wraps = std::abs(currentSlot - targetSlot) > MAX_VISIBLE_SLOT_JUMP;
    // moveStarted limits the hiding to the first frame of a move, so the property set is sent
    // once.
    if (!moveStarted && wraps) {
        NamedProperties hidden;
        hidden.Set<bool>("AbleToBeVisible", false);
        m_childWidget->SetProperties(hidden, false);
    }
    moveStarted = true;
    Place({Blend(from.position, to.position, progress), Blend(from.scale, to.scale, progress),
           from.alpha * (1.0f - progress) + to.alpha * progress});
    // At full progress the move ends: a wrapped item is shown again in its new slot, and the
    // target becomes its current slot.
    if (progress >= 1.0f) {
        if (wraps) {
            NamedProperties shown;
            shown.Set<bool>("AbleToBeVisible", true);
            m_childWidget->SetProperties(shown, false);
        }
        currentSlot = targetSlot;
        moving = false;
        moveStarted = false;
    }
}

WidgetClassDefaults& GalleryWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    // The gallery's rows are registered after the container's, then Virtual and Transparent are
    // set on the defaults.
    ContainerWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : GALLERY_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<bool>("Virtual", false);
    record.defaults.Set<bool>("Transparent", true);
    return record;
}

GalleryWidget::GalleryWidget(const std::string& name, BaseWidget* parent)
    : ContainerWidget(name, *FindWidgetClassDefaults(GALLERY_CLASS_NAME), parent, UI_WIDGET_TYPE_GALLERY)
{}

void GalleryWidget::DebugPrint(const char* format, ...) const
{
    if (!m_debugSlots) {
        return;
    }
    // Longer messages are cut off to fit the buffer.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    ConsolePrintf("%s", text);
}

bool GalleryWidget::IsSelectedOrActivated() const
{
    // Any drag state (pressed, dragging or gliding) counts as selected, so the gallery stays
    // selected from the press until the glide ends.
    return m_dragState != CLICK_AND_DRAG_IDLE || ContainerWidget::IsSelectedOrActivated();
}

void GalleryWidget::BoolCallback(const std::string& name, bool value, const std::string& extension)
{
    if (IsName(name, "GalleryDebugSlots")) {
        // The slots are laid out again even though the debug flag changes no slot.
        m_layoutNeeded = true;
        m_debugSlots = value;
    } else if (IsName(name, "GalleryIsCyclical")) {
        m_layoutNeeded = true;
    } else if (IsName(name, "DelayChildCreationUntilShown")) {
        // Of the bool properties, only this one is passed on to the container.
        ContainerWidget::BoolCallback(name, value, extension);
    }
}

void GalleryWidget::VectorCallback(const std::string& name, const Vector2& /*value*/)
{
    // The two sizes that shape the slots trigger a new layout; any other vector property is
    // ignored here.
    if (IsName(name, "GalleryCenteredWidgetScaleFactor") || IsName(name, "GalleryItemSize")) {
        m_layoutNeeded = true;
    }
}

void GalleryWidget::FloatCallback(const std::string& name, float /*value*/)
{
    if (IsName(name, "GalleryMinSeparationBetweenChildren") || IsName(name, "GalleryScaleModifier")) {
        m_layoutNeeded = true;
    }
}

void GalleryWidget::IntCallback(const std::string& name, int value)
{
    if (IsName(name, "GalleryMaxNumberOfVisibleSlots")) {
        m_layoutNeeded = true;
    } else if (IsName(name, "DataSourceIndex")) {
        // Of the int properties, only this one is passed on to the container.
        ContainerWidget::IntCallback(name, value);
    }
}

Vector2 GalleryWidget::GetItemSize() const
{
    static const PropertyId s_itemSizeId = GetPropertyId("GalleryItemSize");
    const Vector2 size = ReadProperty<Vector2>(s_itemSizeId);
    // An item size of (0,0) falls back to the first item's current size; with no items, (0,0) is
    // returned and LayOutSlots keeps waiting.
    if (size == Vector2(0, 0) && !m_items.empty()) {
        return m_items.front().m_childWidget->GetBounds().GetSize();
    }
    return size;
}

float GalleryWidget::GetIntervalDistance() const
{
    static const PropertyId s_intervalId = GetPropertyId("GalleryIntervalDistance");
    const float interval = ReadProperty<float>(s_intervalId);
    // An interval of 0 falls back to the first item's width, so by default a step is one item
    // wide; with no items it stays 0 and no shift can start.
    if (interval == 0.0f && !m_items.empty()) {
        return m_items.front().m_childWidget->GetBounds().GetSize().x;
    }
    return interval;
}

// 0 shows every item, as does a count of more than there are; a negative count (which would leave a side
// with no slots to divide its room among) shows every item too, after a red line.
int GalleryWidget::GetVisibleSlotCount(int requested, int itemCount) const
{
    if (requested < 0) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, NEGATIVE_VISIBLE_SLOTS_MESSAGE, GetName().c_str(), requested);
    }
    return requested <= 0 || requested > itemCount ? itemCount : requested;
}

// Waits, with the layout still needed, until there are items, a width and an item size.
void GalleryWidget::LayOutSlots()
{
    static const PropertyId s_visibleId = GetPropertyId("GalleryMaxNumberOfVisibleSlots");
    static const PropertyId s_centredScaleId = GetPropertyId("GalleryCenteredWidgetScaleFactor");
    static const PropertyId s_separationId = GetPropertyId("GalleryMinSeparationBetweenChildren");
    static const PropertyId s_scaleModifierId = GetPropertyId("GalleryScaleModifier");
    const int count = static_cast<int>(m_items.size());
    const Vector2 size = GetBounds().GetSize();
    const Vector2 item = GetItemSize();
    if (count == 0 || size.x == 0.0f || item == Vector2(0, 0)) {
        return;
    }
    // With 5 items and all visible, the centre is slot 2 with 2 slots on each side; with 4 items
    // it is slot 2 with 2 on the left and 1 on the right.
    const int visible = GetVisibleSlotCount(ReadProperty<int>(s_visibleId), count);
    m_centreSlot = count / 2;
    const int leftCount = visible / 2;
    const int rightCount = visible - leftCount - 1;
    const Vector2 centre = size * 0.5f;
    const Vector2 centredScale = ReadProperty<Vector2>(s_centredScaleId);
    const Vector2 centred(item.x * centredScale.x, item.y * centredScale.y);
    const float separation = ReadProperty<float>(s_separationId);
    const float scaleModifier = ReadProperty<float>(s_scaleModifierId);
    // This is the room on one side of the centred item: width 800, item 100 and centred scale 1.2
    // give 800 - (400 + 60) = 340.
    const float space = size.x - (centre.x + centred.x / 2.0f);
    const float rightStep = ComputeSideStep(rightCount, space, item.x, separation);
    const float leftStep = ComputeSideStep(leftCount, space, item.x, separation);

    // The slots are rebuilt from scratch, one per item, so a slot index is also a position in the
    // row.
    m_slots.assign(count, GallerySlot());
    for (int i = 0; i < count; ++i) {
        GallerySlot& slot = m_slots[i];
        slot.index = i;
        if (i == m_centreSlot) {
            const Vector2 min(centre.x - centred.x / 2.0f, centre.y - centred.y / 2.0f);
            slot.bounds = AABB2(min, min + centred);
            slot.position = Vector2(centre.x - item.x / 2.0f, centre.y - item.y / 2.0f);
            slot.scale = centredScale;
        } else {
            // k counts from 0 for the neighbours of the centre: slot 4 with centre 2 gives k = 1.
            const int k = std::abs(i - m_centreSlot) - 1;
            const bool right = i > m_centreSlot;
            const int sideCount = right ? rightCount : leftCount;
            // Surplus slots stack on the outermost position of their side.
            const float j = static_cast<float>(k < sideCount ? k : sideCount - 1);
            const float x = right ? (centre.x + centred.x / 2.0f) + separation + j * rightStep
                                  : (centre.x - centred.x / 2.0f) - separation - item.x - j * leftStep;
            slot.position = Vector2(x, centre.y - item.y / 2.0f);
            slot.bounds = AABB2(slot.position, slot.position + item);
            // The neighbours keep full scale and each further slot shrinks by the modifier: 0.95
            // gives 1, then 0.95, then 0.9025.
            const float scale = std::pow(scaleModifier, static_cast<float>(k));
            slot.scale = Vector2(scale, scale);
        }
        slot.size = slot.bounds.GetSize();
        slot.alpha = 1.0f;
    }
    ResetItems();
    m_layoutNeeded = false;
}

void GalleryWidget::ResetItems()
{
    const int count = static_cast<int>(m_items.size());
    for (int index = 0; index < count; ++index) {
        GalleryItem& item = m_items[index];
        // Item i goes to slot (centre + i) mod count: with 5 items and centre 2, items 0 to 4 land
        // in slots 2, 3, 4, 0 and 1.
        const int slot = (m_centreSlot + index) % count;
        item.slots = &m_slots;
        item.currentSlot = slot;
        item.targetSlot = slot;
        // With the current and target slots equal, a move at progress 1 places the child at once
        // and ends the move.
        item.moving = true;
        item.moveStarted = false;
        item.placed = false;
        item.Update(1.0f);
    }
    ApplyItemDepth();
    FireItemCenteredEvent();
}

// Depth follows the target slot, so an item heading for the centre is raised and enabled as soon
// as its move begins.
void GalleryWidget::ApplyItemDepth()
{
    const float count = static_cast<float>(m_items.size());
    for (GalleryItem& item : m_items) {
        const int distance = std::abs(item.targetSlot - m_centreSlot);
        NamedProperties properties;
        // With 5 items, the centre gets Z 1, the neighbours 0.8 and the next slots out 0.6; only
        // distance 0 is enabled.
        properties.Set<float>("Z", 1.0f - static_cast<float>(distance) / count);
        properties.Set<bool>("Enabled", distance == 0);
        item.m_childWidget->SetProperties(properties, false);
    }
    // The stable sort keeps the centred child last, on top.
    SortChildrenOnZ();
}

// The event carries the centred item's expression, under both names.
void GalleryWidget::FireItemCenteredEvent()
{
    // The centred item is found by its current slot, so during a move the event names the item
    // that has already arrived.
    const auto centred = std::find_if(m_items.begin(), m_items.end(),
                                      [this](const GalleryItem& item) { return item.currentSlot == m_centreSlot; });
    if (centred == m_items.end()) {
        return;
    }
    NamedProperties args;
    args.Set<VornExpression>("Expression", centred->m_childWidget->GetExpressionContext());
    args.Set<VornExpression>("ExpressionArgument", centred->m_childWidget->GetExpressionContext());
    FireWidgetEventWithPointer("GalleryItemCenteredEvent", "", args);
}

void GalleryWidget::AssignTargets(GalleryShiftDirection direction)
{
    if (direction == GALLERY_SHIFT_NONE) {
        return;
    }
    const int last = static_cast<int>(m_slots.size()) - 1;
    for (GalleryItem& item : m_items) {
        // One slot per step; moving off either end wraps round, so with 5 slots slot 0 moving left
        // goes to slot 4.
        int target = item.currentSlot + (direction == GALLERY_SHIFT_LEFT ? -1 : 1);
        if (target < 0) {
            target = last;
        } else if (target > last) {
            target = 0;
        }
        item.targetSlot = target;
        item.moving = true;
        item.moveStarted = false;
    }
    ApplyItemDepth();
}

void GalleryWidget::RequestShift(GalleryShiftDirection direction, float distance)
{
    const float interval = GetIntervalDistance();
    // A shift needs a real distance, a direction and an interval longer than the minimum;
    // otherwise the request is dropped.
    if (distance == 0.0f || direction == GALLERY_SHIFT_NONE || interval <= MIN_INTERVAL_DISTANCE) {
        return;
    }
    // Requests in the current direction, such as repeated keys or drag movement, add to the
    // distance still to go.
    if (direction == m_shiftDirection) {
        m_shiftRemaining += distance;
    } else if (m_shiftRemaining > interval) {
        DebugPrint("Pruning shift %s because of a shift %s\n", DirectionName(m_shiftDirection),
                   DirectionName(direction));
        m_shiftRemaining = interval;
    } else if (m_shiftRemaining > 0.0f) {
        ReverseShift();
    } else if (m_shiftDirection == GALLERY_SHIFT_NONE) {
        m_shiftDirection = direction;
        m_shiftRemaining += distance;
        AssignTargets(direction);
        DebugPrint("Starting shift %s\n", DirectionName(direction));
    }
}

// The items head back from where they stand, so the reversal goes on from the same visible positions.
void GalleryWidget::ReverseShift()
{
    if (m_shiftDirection == GALLERY_SHIFT_NONE) {
        return;
    }
    // Interval 100 and 30 travelled from A to B: the items snap to B, travel becomes 70 and the
    // targets turn back to A, so 70% of the way from B to A is the same 30% from A.
    m_shiftProgress = 1.0f;
    UpdateItems(1.0f);
    m_shiftTravelled = GetIntervalDistance() - m_shiftTravelled;
    const GalleryShiftDirection opposite = Opposite(m_shiftDirection);
    DebugPrint("Reversing shift from %s to %s: %f left of %f total\n", DirectionName(m_shiftDirection),
               DirectionName(opposite), m_shiftTravelled, m_shiftRemaining);
    m_shiftDirection = opposite;
    AssignTargets(opposite);
}

// A gallery that grows with its children sizes itself again around where they now stand.
void GalleryWidget::UpdateItems(float progress)
{
    // A grow-only or grow-and-shrink gallery marks its layout dirty after every frame of movement.
    static const PropertyId s_behaviorId = GetPropertyId("ChildResizeBehavior");
    for (GalleryItem& item : m_items) {
        item.Update(progress);
    }
    const UIChildResizeBehavior behavior = ReadProperty<UIChildResizeBehavior>(s_behaviorId);
    if (behavior == CHILD_RESIZE_GROW_ONLY || behavior == CHILD_RESIZE_GROW_AND_SHRINK) {
        MarkLayoutDirty();
    }
}

void GalleryWidget::StopShift()
{
    // Clearing all three values returns the gallery to idle, so the next request starts a fresh
    // shift.
    m_shiftDirection = GALLERY_SHIFT_NONE;
    m_shiftTravelled = 0.0f;
    m_shiftRemaining = 0.0f;
}

// A shift time of 0 or less completes the step at once.
void GalleryWidget::UpdateShift(int milliseconds)
{
    static const PropertyId s_shiftTimeId = GetPropertyId("GalleryShiftTimeInMS");
    if (m_shiftRemaining == 0.0f) {
        return;
    }
    const float interval = GetIntervalDistance();
    if (interval <= MIN_INTERVAL_DISTANCE) {
        StopShift();
        return;
    }
    if (m_dragState == CLICK_AND_DRAG_IDLE) {
        const int shiftTime = ReadProperty<int>(s_shiftTimeId);
        // Time drives the shift only when no drag is in progress: shift time 500 ms, a 16 ms frame
        // and interval 200 add 6.4, so a step takes about 31 frames.
        m_shiftTravelled =
            shiftTime > 0
                ? m_shiftTravelled + (static_cast<float>(milliseconds) / static_cast<float>(shiftTime)) * interval
                : std::max(m_shiftTravelled, interval);
    } else if (m_dragState == CLICK_AND_DRAG_GLIDING) {
        m_dragState = CLICK_AND_DRAG_IDLE;
        if (m_shiftTravelled < interval / 2.0f) {
            ReverseShift();
        }
    }
    CompleteSteps(interval);
    if (m_shiftRemaining == 0.0f) {
        return;
    }
    // After CompleteSteps the travel is below one interval, so this frame places the items part of
    // the way to their targets.
    m_shiftProgress = m_shiftTravelled / interval;
    UpdateItems(m_shiftProgress);
    if (m_shiftProgress >= 1.0f) {
        FireItemCenteredEvent();
    }
}

void GalleryWidget::CompleteSteps(float interval)
{
    // A long drag or frame can complete several steps at once; each one snaps the items to their
    // targets and announces the newly centred item.
    while (m_shiftTravelled >= interval) {
        m_shiftTravelled -= interval;
        m_shiftRemaining -= interval;
        m_shiftProgress = 1.0f;
        UpdateItems(1.0f);
        FireItemCenteredEvent();
        DebugPrint("Shifting %s completed an interval( %f remaining to shift)\n", DirectionName(m_shiftDirection),
                   m_shiftRemaining);
        // A remainder of one unit or less ends the shift, so rounding leftovers do not start
        // another step.
        if (m_shiftRemaining <= 1.0f) {
            DebugPrint("Stopped shifting %s\n", DirectionName(m_shiftDirection));
            StopShift();
            return;
        }
        // A remainder under half an interval turns the direction, so the next step runs the other
        // way.
        if (m_shiftRemaining < interval / 2.0f) {
            m_shiftDirection = Opposite(m_shiftDirection);
        }
        AssignTargets(m_shiftDirection);
    }
}

void GalleryWidget::Update()
{
    if (m_layoutNeeded) {
        // The layout runs before the shift, so a frame moves items across slots that are current.
        LayOutSlots();
    }
    // The clock's last frame time in seconds becomes whole milliseconds: 0.0167 becomes 16.
    UpdateShift(static_cast<int>(GetClock().m_lastDelta * 1000.0));
    ContainerWidget::Update();
}

void GalleryWidget::UpdateDebug()
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!m_debugSlots || !renderer) {
        return;
    }
    BitmapFont* font = renderer->FindFont("MainFont");
    const Vector2 origin = GetBounds().GetMin();
    for (const GallerySlot& slot : m_slots) {
        const Rgba color = slot.index == m_hoveredSlot ? DEBUG_HOVERED_SLOT_COLOR : DEBUG_SLOT_COLOR;
        // Slot bounds are local to the gallery, so each rectangle is drawn moved by the gallery's
        // minimum corner; the hovered slot is drawn in red.
        renderer->DrawRect(slot.bounds + origin, color, false, 0.0f, 2.0f, 0);
        if (font) {
            renderer->DrawText(font, origin + slot.position + Vector2(0.0f, -10.0f), Stringf("%d", slot.index), 12.0f,
                               color, static_cast<VerticalAlignment>(2), static_cast<HorizontalAlignment>(2));
        }
    }
}

// Arrow keys shift by one interval; a press may start a drag and still reaches the children.
bool GalleryWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    static const PropertyId s_supportsId = GetPropertyId("GallerySupportsClickAndDrag");
    // Taken before the event changes the state: while a drag is in progress, events the gallery
    // does not take never reach the children.
    const bool wasDragging = m_dragState == CLICK_AND_DRAG_DRAGGING;
    if (HasFocus()) {
        if (key == KEY_LEFT_MOUSE_BUTTON && ReadProperty<bool>(s_supportsId)) {
            // A left press on a focused gallery is recorded as a possible drag; it still falls
            // through to the children, so a plain click reaches them.
            if (kind == INPUT_EVENT_KEYDOWN && TakesNewPress(m_dragState)) {
                m_dragState = CLICK_AND_DRAG_PRESSED;
                m_dragPosition = GetContext().GetFrame().pointerPosition;
                BeginPointerGesture();
                DebugPrint("Starting ButtonDownButNotDragging: Setting marked pointer position: %3.1f,%3.1f\n",
                           m_dragPosition.x, m_dragPosition.y);
            } else if (kind == INPUT_EVENT_KEYUP) {
                // Letting go after a real drag starts the glide and keeps the release from the
                // children, so a drag never clicks an item.
                if (m_dragState == CLICK_AND_DRAG_DRAGGING) {
                    SetState(UI_STATE_FOCUSED);
                    m_dragState = CLICK_AND_DRAG_GLIDING;
                    EndPointerGesture();
                    handledBy = this;
                    DebugPrint("Stopping Dragging:: %3.1f\n", m_shiftTravelled);
                    return true;
                }
                // A release without a drag clears the press and passes on to the children as a
                // click.
                m_dragState = CLICK_AND_DRAG_IDLE;
                m_shiftProgress = 1.0f;
                EndPointerGesture();
            }
        }
        if ((kind == INPUT_EVENT_KEYDOWN || kind == INPUT_EVENT_KEYREPEAT) && (key == KEY_LEFT || key == KEY_RIGHT)) {
            // Arrow keys start from zero progress and ask for one interval each; a key repeat in
            // the same direction adds another interval.
            m_shiftProgress = 0.0f;
            RequestShift(key == KEY_LEFT ? GALLERY_SHIFT_LEFT : GALLERY_SHIFT_RIGHT, GetIntervalDistance());
            return true;
        }
    }
    if (wasDragging) {
        return false;
    }
    return ContainerWidget::HandleInputEvent(kind, key, handledBy, extra);
}

// Only horizontal movement drags the row.
bool GalleryWidget::HandlePointerMoveEvent(const Vector2& point)
{
    static const PropertyId s_thresholdId = GetPropertyId("GalleryClickAndDragMovementThreshold");
    if (m_dragState == CLICK_AND_DRAG_PRESSED) {
        // A press turns into a drag only once the pointer passes the threshold from the press
        // point; before that the move also reaches the children.
        if (IsPastDragThreshold(m_dragPosition, point, ReadProperty<float>(s_thresholdId))) {
            m_dragPosition = point;
            m_dragState = CLICK_AND_DRAG_DRAGGING;
            SetState(UI_STATE_SELECTED);
            DebugPrint("Starting Dragging: Setting marked pointer position: %f,%f\n", point.x, point.y);
            return true;
        }
    } else if (m_dragState == CLICK_AND_DRAG_DRAGGING) {
        const float dx = point.x - m_dragPosition.x;
        m_dragPosition = point;
        // Each horizontal move both adds to the remaining distance and moves the items by the same
        // amount, so the row follows the pointer.
        RequestShift(dx < 0.0f ? GALLERY_SHIFT_LEFT : GALLERY_SHIFT_RIGHT, std::fabs(dx));
        m_shiftTravelled += std::fabs(dx);
        return true;
    }
    UpdateHoveredSlot(point);
    return ContainerWidget::HandlePointerMoveEvent(point);
}

void GalleryWidget::UpdateHoveredSlot(const Vector2& point)
{
    // The slots are local to the gallery, so the point is made local before testing.
    const Vector2 local = point - GetBounds().GetMin();
    const int count = static_cast<int>(m_slots.size());
    // A hovered index beyond the current slots, or a slot the point has left, is cleared before
    // the search.
    if (m_hoveredSlot >= count || (m_hoveredSlot >= 0 && !m_slots[m_hoveredSlot].bounds.IsPointInside(local))) {
        m_hoveredSlot = -1;
    }
    for (const GallerySlot& slot : m_slots) {
        if (slot.bounds.IsPointInside(local)) {
            m_hoveredSlot = slot.index;
            break;
        }
    }
}

void GalleryWidget::OnPointerGestureEnded()
{
    // A gesture ended from outside cancels a press or drag, but a glide is left for UpdateShift to
    // finish.
    if (m_dragState != CLICK_AND_DRAG_GLIDING) {
        m_dragState = CLICK_AND_DRAG_IDLE;
    }
}

void GalleryWidget::RemoveChild(BaseWidget* child)
{
    // The item goes before the container forgets the child, and the slots are rebuilt on the next
    // Update.
    std::erase_if(m_items, [child](const GalleryItem& item) { return item.m_childWidget.LeadsTo(child); });
    m_layoutNeeded = true;
    ContainerWidget::RemoveChild(child);
}

void GalleryWidget::AddDynamicChild(BaseWidget* child)
{
    // A child already listed gets no second item; either way the slots are rebuilt on the next
    // Update.
    if (!HasChild(child)) {
        GalleryItem item;
        item.m_childWidget = child;
        item.slots = &m_slots;
        m_items.push_back(item);
    }
    m_layoutNeeded = true;
    ContainerWidget::AddDynamicChild(child);
}

// The container removes each deleted child through RemoveChild, which takes its item out of the row.
void GalleryWidget::DeleteChildren(const std::string& namePattern)
{
    m_layoutNeeded = true;
    ContainerWidget::DeleteChildren(namePattern);
}
