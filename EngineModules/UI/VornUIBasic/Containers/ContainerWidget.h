#pragma once
// The base of every widget that holds children made at run time (windows, groups, layout widgets, menus
// and the other containers). Besides the internal children of BaseWidget it keeps an ordered list of
// external children, the widgets the factory hangs under it, and owns them: the last is the topmost. It
// knows which of them last claimed the pointer focus, can keep them in Z order, deletes them by name
// pattern or all at once, and passes its visibility, enabling and scaling on to them.
//
// No factory type makes a bare container; GroupWidget is the plain one.
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <string>

class ContainerWidget : public BaseWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    ContainerWidget(const std::string& name, const WidgetClassDefaults& classDefaults, BaseWidget* parent,
                    UIWidgetType type);

    bool CanFinishHiding() const override;
    bool IsSelectedOrActivated() const override;
    void GetAllChildren(WidgetList& out) const override;
    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    void Update() override;
    // The external children, topmost first: the focused child keeps the focus while it is only focused or
    // while it still takes the pointer; the first child that takes it claims the focus. A virtual container
    // never takes the pointer itself.
    bool HandlePointerMoveEvent(const Vector2& point) override;
    void ScaleSizeAndOffset(float scaleX, float scaleY) override;
    // The focused child first; without one the visible children, topmost first; keys also go to the
    // children that take them without the focus. What no child takes a virtual container leaves alone.
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;
    void RemoveChild(BaseWidget* child) override;
    bool ListsChild(const BaseWidget& child) const override;
    void ClearFocusedChild(BaseWidget* child) override;
    void SetPropertiesOnChildren(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined) override;
    std::string DumpChildren() const override;

    virtual bool HasChild(const BaseWidget* child) const;
    // Matches the child's visibility and enabling to the container's, then lays the children out.
    virtual void InitializeDynamicChild(BaseWidget* child);
    // Appends the child, which answers to this container as its parent from now on, and hands it the
    // expression context; a child already listed is not added again. A class that refuses a child fails a
    // check before it is listed; whoever made the child then deletes it.
    virtual void AddDynamicChild(BaseWidget* child);
    // Deletes the external children whose lower-case names contain the lower-case pattern; all of them for
    // an empty pattern. Parts of a composite stay unless the container itself is being deleted.
    virtual void DeleteChildren(const std::string& namePattern);
    virtual void SyncChildState(BaseWidget* child);
    virtual bool SetFocusedChild(BaseWidget* child);
    // Stable: children of equal Z keep their order; the highest Z ends last, on top.
    virtual void SortChildrenOnZ();
    // Key down, key repeat, key up and character events.
    virtual bool IsKeyboardEventKind(int kind) const;

    const WidgetList& GetExternalChildren() const { return m_externalChildren; }
    BaseWidget* GetFocusedChild() const { return m_focusedChild; }
    bool AreChildrenSortedOnZ() const { return m_childrenSortedOnZ; }

protected:
    ~ContainerWidget() override;
    bool IsVirtual() const;
    // The focused child lets go of the focus and is forgotten.
    void DropFocusedChild();
    void PrepareForDeletion() override;

    WidgetList m_externalChildren;
    BaseWidget* m_focusedChild = nullptr;
    bool m_childrenSortedOnZ = false;

private:
    bool OfferPointerToFocusedChild(const Vector2& local);
    void PrintPointerTrace(const char* format, const std::string& message, bool transformed) const;
};
