#pragma once
// The registry of live widgets: each widget by its UI handle, from its construction until its deletion
// begins, beside the list of every live widget (oldest first) that BaseWidget's live-instance base keeps.
// Handles are unique, so a look-up here finds what a walk of that list would. The registry also knows the
// widgets whose deletion is under way, so that a handler of a dying widget's own events cannot delete it
// a second time. The UI's context holds the registry (Context/UIContext.h).
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class BaseWidget;

// A UI handle names a live widget; -1 names none, and 0 never names one.
using UIHandle = int;
constexpr UIHandle UI_HANDLE_NONE = -1;

class WidgetRegistry
{
public:
    void Add(UIHandle handle, BaseWidget& widget) { m_byHandle[handle] = &widget; }
    void Remove(UIHandle handle)
    {
        m_byHandle.erase(handle);
        ++s_removalCount;
    }
    // Null for -1 or a handle no live widget has.
    BaseWidget* Find(UIHandle handle) const;
    int GetCount() const { return static_cast<int>(m_byHandle.size()); }

    bool IsBeingDeleted(const BaseWidget* widget) const { return m_beingDeleted.count(widget) != 0; }
    // False when the widget's deletion is already under way; else it is from now on.
    bool BeginDeletion(const BaseWidget* widget) { return m_beingDeleted.insert(widget).second; }
    void EndDeletion(const BaseWidget* widget)
    {
        m_beingDeleted.erase(widget);
        ++m_deletionCount;
    }
    // Grows with every deletion: a holder of widget pointers looks its widgets up again only after it moved.
    unsigned GetDeletionCount() const { return m_deletionCount; }
    // Grows whenever a widget leaves any registry, which it does as its deletion begins: a widget link
    // (WidgetLink.h) looks its widget up again only after it moved.
    static unsigned GetRemovalCount() { return s_removalCount; }

private:
    std::unordered_map<UIHandle, BaseWidget*> m_byHandle;
    std::unordered_set<const BaseWidget*> m_beingDeleted;
    unsigned m_deletionCount = 0;
    static inline unsigned s_removalCount = 0;
};

// Taken before one of a widget's own events fires, whose handler may delete the widget; asked after it, so that
// nothing of a deleted widget is touched. The widget is looked up only when some deletion happened between.
class WidgetDeletionWatch
{
public:
    WidgetDeletionWatch(const WidgetRegistry& widgets, UIHandle handle, const BaseWidget* widget)
        : m_widgets(widgets), m_handle(handle), m_widget(widget), m_deletions(widgets.GetDeletionCount())
    {}
    bool HasBeenDeleted() const
    {
        return m_widgets.GetDeletionCount() != m_deletions && m_widgets.Find(m_handle) != m_widget;
    }

private:
    const WidgetRegistry& m_widgets;
    UIHandle m_handle;
    const BaseWidget* m_widget;
    unsigned m_deletions;
};

// For widgets held in a std::unique_ptr: deletes through BaseWidget::Destroy, the one way a widget dies.
struct WidgetDestroyer
{
    void operator()(BaseWidget* widget) const;
};
template <typename W> using WidgetPointer = std::unique_ptr<W, WidgetDestroyer>;

// The live widget with the handle in the current context; null for -1 or a handle no live widget has.
BaseWidget* FindLiveWidgetByHandle(UIHandle handle);

// Deletes the live widget with the handle, if there is one.
void DestroyLiveWidget(UIHandle handle);

// Runs a step of a new widget's making (joining its parent, taking its properties); when the step fails, the
// widget, if it still lives, is deleted before the failure goes on: a widget its parent refused, or that
// could not take its properties, never stays.
template <typename Step> void DestroyingTheWidgetOnFailure(UIHandle handle, Step&& step)
{
    try {
        step();
    } catch (...) {
        DestroyLiveWidget(handle);
        throw;
    }
}

// Calls the action on each widget of the list that is still alive when its turn comes. Walks over children
// go this way: a handler of an event fired on the way may delete a child that is still to come.
template <typename List, typename Action> void ForEachLiveWidget(const List& widgets, Action&& action)
{
    std::vector<UIHandle> handles;
    handles.reserve(widgets.size());
    for (const auto* widget : widgets) {
        handles.push_back(widget->GetHandle());
    }
    for (UIHandle handle : handles) {
        if (BaseWidget* widget = FindLiveWidgetByHandle(handle)) {
            action(*widget);
        }
    }
}

// Asks the widgets of the list from the last to the first, each that is still alive when its turn comes;
// the first that answers true ends the walk and is the result (null when none does).
template <typename List, typename Ask> BaseWidget* AskLiveWidgetsLastFirst(const List& widgets, Ask&& ask)
{
    std::vector<UIHandle> handles;
    handles.reserve(widgets.size());
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        handles.push_back((*it)->GetHandle());
    }
    for (UIHandle handle : handles) {
        BaseWidget* widget = FindLiveWidgetByHandle(handle);
        if (widget && ask(*widget)) {
            return widget;
        }
    }
    return nullptr;
}
