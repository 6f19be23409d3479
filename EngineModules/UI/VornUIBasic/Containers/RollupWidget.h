#pragma once
// A group with a title bar and a content region that rolls up (hides) and down (shows) by a button in the
// title bar or by its toggle event. Everything placed in the rollup goes to the region, a plain group or,
// while RollupIsInternallyScrolling is on, a scrolling region; switching between them moves the content
// across in order. A focused rollup pressed on its title bar and pulled more than 10 units in one move comes
// free of its docking and alignment where it stands; where it would dock again it only reports. The press
// ends at the release, at the loss of focus (the pointer leaving the rollup) and at whatever else ends the
// pointer gesture (BaseWidget::BeginPointerGesture).
#include "Core/Math/Vector2.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>

class ButtonWidget;

class RollupWidget : public GroupWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    RollupWidget(const std::string& name, BaseWidget* parent);

    bool IsSelectedOrActivated() const override;
    void BoolCallback(const std::string& name, bool value, const std::string& extension) override;
    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    void PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines) override;
    bool HandlePointerMoveEvent(const Vector2& point) override;
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;
    void RemoveChild(BaseWidget* child) override;
    void InitializeDynamicChild(BaseWidget* child) override;
    void AddDynamicChild(BaseWidget* child) override;
    void DeleteChildren(const std::string& namePattern) override;

    // False when the rollup already was so.
    bool SetRolledUp(bool up);
    void SetInternalScrolling(bool on);
    void Undock();
    void OnInternalToggle(NamedProperties& args);

    bool IsRolledUp() const { return m_isRolledUp; }
    ButtonWidget* GetButton() const { return m_button.Get(); }
    GroupWidget* GetTitleBar() const { return m_titleBar.Get(); }
    ContainerWidget* GetRegion() const { return m_region.Get(); }
    int GetDragState() const { return m_dragState; }
    std::string GetToggleEventName() const;

protected:
    ~RollupWidget() override = default;
    void OnPointerGestureEnded() override;

private:
    // The new region takes the old one's content, in order, and the old one goes.
    void SetRegion(ContainerWidget* region);
    void MoveContent(ContainerWidget& from, ContainerWidget& to);
    ContainerWidget* MakeGroupRegion();
    bool HasFocusedState() const;
    void OnTitleBarPressed();
    bool OnLeftButtonReleased(BaseWidget*& handledBy);

    WidgetLink<ButtonWidget> m_button;
    WidgetLink<GroupWidget> m_titleBar;
    WidgetLink<ContainerWidget> m_region;
    int m_dragState = 0;
    Vector2 m_lastPointerPosition;
    bool m_isRolledUp = true;
};
