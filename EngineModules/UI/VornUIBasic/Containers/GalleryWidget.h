#pragma once
// A carousel. Its dynamic children, the items, stand in a row of slots centred in the gallery: the centre
// slot shows its item enlarged, the slots to each side show theirs smaller (and deeper in Z) the farther
// they stand, and only the centred item is enabled. The arrow keys and a horizontal drag shift the whole
// row one slot at a time; each item glides to its neighbouring slot, one leaving an end of the row wraps to
// the other end (hidden while it jumps more than two slots), and each completed step announces the item
// that came to the centre.
//
// Times are milliseconds of the gallery's clock; positions are in the gallery's own coordinates.
#include "Core/Math/AABB2.h"
#include "Core/Math/Vector2.h"
#include "UI/VornUIBasic/Containers/ClickAndDragState.h"
#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>
#include <vector>

enum GalleryShiftDirection
{
    GALLERY_SHIFT_NONE = 0,
    // Every item moves to the slot with the next lower index.
    GALLERY_SHIFT_LEFT = 1,
    GALLERY_SHIFT_RIGHT = 2
};

// One place in the row, rebuilt by each layout.
struct GallerySlot
{
    int index = 0;
    // What the item fills (hit test, debug outline).
    AABB2 bounds;
    // The item's Offset here: the top-left of the unscaled item, which its scale enlarges about its centre.
    Vector2 position;
    Vector2 size;
    Vector2 scale;
    float alpha = 1.0f;
};

// Where an item's child stands and how it looks there.
struct GalleryItemPlace
{
    bool operator==(const GalleryItemPlace& other) const;

    Vector2 offset;
    Vector2 scale;
    float alpha = 1.0f;
};

// One child of the gallery and where it stands; the container owns the child.
struct GalleryItem
{
    // Places the child between its current and target slots (progress 0 to 1); at 1 it has arrived.
    void Update(float progress);
    void Place(const GalleryItemPlace& place);

    WidgetLink<BaseWidget> m_childWidget;
    const std::vector<GallerySlot>* slots = nullptr;
    int currentSlot = -1;
    int targetSlot = -1;
    bool moving = false;
    bool moveStarted = false;
    // The place last given to the child, while placed.
    GalleryItemPlace lastPlace;
    bool placed = false;
};

class GalleryWidget : public ContainerWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    GalleryWidget(const std::string& name, BaseWidget* parent);

    // While a press or drag is under way.
    bool IsSelectedOrActivated() const override;
    void BoolCallback(const std::string& name, bool value, const std::string& extension) override;
    void VectorCallback(const std::string& name, const Vector2& value) override;
    void FloatCallback(const std::string& name, float value) override;
    void IntCallback(const std::string& name, int value) override;
    // The layout when needed, the shift by the frame's milliseconds, then the container's update.
    void Update() override;
    // The slots' outlines and numbers while GalleryDebugSlots is on.
    void UpdateDebug() override;
    bool HandlePointerMoveEvent(const Vector2& point) override;
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;
    void RemoveChild(BaseWidget* child) override;
    void AddDynamicChild(BaseWidget* child) override;
    // Only the items whose children go leave the row.
    void DeleteChildren(const std::string& namePattern) override;

    void LayOutSlots();
    void ResetItems();
    void ApplyItemDepth();
    void AssignTargets(GalleryShiftDirection direction);
    void RequestShift(GalleryShiftDirection direction, float distance);
    void ReverseShift();
    void UpdateShift(int milliseconds);
    void FireItemCenteredEvent();
    Vector2 GetItemSize() const;
    float GetIntervalDistance() const;

    const std::vector<GallerySlot>& GetSlots() const { return m_slots; }
    const std::vector<GalleryItem>& GetItems() const { return m_items; }
    int GetCentreSlot() const { return m_centreSlot; }
    bool IsLayoutNeeded() const { return m_layoutNeeded; }
    GalleryShiftDirection GetShiftDirection() const { return m_shiftDirection; }
    float GetShiftRemaining() const { return m_shiftRemaining; }
    float GetShiftTravelled() const { return m_shiftTravelled; }
    ClickAndDragState GetDragState() const { return m_dragState; }

protected:
    ~GalleryWidget() override = default;
    // A press or drag ends (BaseWidget::BeginPointerGesture); the settling a release started goes on.
    void OnPointerGestureEnded() override;

private:
    int GetVisibleSlotCount(int requested, int itemCount) const;
    void CompleteSteps(float interval);
    void UpdateItems(float progress);
    void StopShift();
    void UpdateHoveredSlot(const Vector2& point);
    void DebugPrint(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    ClickAndDragState m_dragState = CLICK_AND_DRAG_IDLE;
    Vector2 m_dragPosition;
    bool m_layoutNeeded = false;
    std::vector<GallerySlot> m_slots;
    std::vector<GalleryItem> m_items;
    int m_centreSlot = 0;
    int m_hoveredSlot = -1;
    float m_shiftProgress = 0.0f;
    GalleryShiftDirection m_shiftDirection = GALLERY_SHIFT_NONE;
    float m_shiftRemaining = 0.0f;
    float m_shiftTravelled = 0.0f;
    bool m_debugSlots = false;
};
