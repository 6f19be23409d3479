#pragma once
// A link from one widget (or a holder such as the property editor) to another widget: the handle of the
// widget linked, followed through the UI context's registry, so that a link never reaches a widget that was
// deleted under it; it then answers null. A composite holds the parts it made this way, and so does every
// holder of a widget it does not own (a tab view's tabs, the widget the property editor edits).
//
// Following a link costs a registry look-up only after some widget left a registry since the link last
// looked: between deletions it answers the widget it found before.
#include "UI/VornUIBasic/Widgets/WidgetRegistry.h"

#include <vector>

template <typename W> class WidgetLink
{
public:
    WidgetLink() = default;
    // Implicit, so that a composite keeps a part it just made as it would a pointer.
    WidgetLink(W* widget) { Set(widget); }
    WidgetLink& operator=(W* widget)
    {
        Set(widget);
        return *this;
    }

    // Null for no widget, or one that was deleted. Handles are never given twice, so a widget found under
    // the handle is the one linked: the look-up only answers whether it still lives.
    W* Get() const
    {
        if (m_seenRemovals != WidgetRegistry::GetRemovalCount()) {
            if (m_widget && !FindLiveWidgetByHandle(m_handle)) {
                m_widget = nullptr;
            }
            m_seenRemovals = WidgetRegistry::GetRemovalCount();
        }
        return m_widget;
    }
    // For a part the holder knows to be alive (a composite's internal parts die only with it).
    W* operator->() const { return Get(); }
    W& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the link was made to that widget, alive or not (handles are never given twice): a holder
    // forgets a widget by it while the widget goes.
    template <typename Other> bool LeadsTo(const Other* widget) const
    {
        return widget && widget->GetHandle() == m_handle;
    }
    UIHandle GetHandle() const { return m_handle; }

private:
    void Set(W* widget)
    {
        m_handle = widget ? widget->GetHandle() : UI_HANDLE_NONE;
        m_widget = widget;
        m_seenRemovals = WidgetRegistry::GetRemovalCount();
    }

    UIHandle m_handle = UI_HANDLE_NONE;
    mutable W* m_widget = nullptr;
    mutable unsigned m_seenRemovals = 0;
};

// The widgets a list of links leads to, in its order; null where a widget is gone.
template <typename W> std::vector<W*> FollowLinks(const std::vector<WidgetLink<W>>& links)
{
    std::vector<W*> widgets;
    widgets.reserve(links.size());
    for (const WidgetLink<W>& link : links) {
        widgets.push_back(link.Get());
    }
    return widgets;
}

// The place of the link to the widget in the list (LeadsTo); the list's end when no link leads to it.
template <typename W, typename Other>
typename std::vector<WidgetLink<W>>::const_iterator FindLinkTo(const std::vector<WidgetLink<W>>& links,
                                                               const Other* widget)
{
    auto it = links.begin();
    while (it != links.end() && !it->LeadsTo(widget)) {
        ++it;
    }
    return it;
}
