/*
 * Looks up widgets by handle in the current UIContext's registry and routes every deletion, by
 * WidgetPointer or by handle, through BaseWidget::Destroy.
 */
#include "UI/VornUIBasic/Widgets/WidgetRegistry.h"

#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

BaseWidget* WidgetRegistry::Find(UIHandle handle) const
{
    // A handle of -1 answers null without touching the map.
    if (handle == UI_HANDLE_NONE) {
        return nullptr;
    }
    auto found = m_byHandle.find(handle);
    return found == m_byHandle.end() ? nullptr : found->second;
}

BaseWidget* FindLiveWidgetByHandle(UIHandle handle)
{
    return UIContext::Get().GetWidgets().Find(handle);
}

void WidgetDestroyer::operator()(BaseWidget* widget) const
{
    BaseWidget::Destroy(widget);
}

void DestroyLiveWidget(UIHandle handle)
{
    BaseWidget::Destroy(FindLiveWidgetByHandle(handle));
}
