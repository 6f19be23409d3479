#include "UI/VornUIBasic/Context/UIContext.h"

#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/Editors/EditablePropertyRegistry.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

namespace {

// The one place the toolkit's state is reached from: the context in use, and the last handle given out,
// which outlives every context.
struct ContextSlot
{
    std::shared_ptr<UIContext> current;
    UIHandle lastHandle = 0;
};

ContextSlot& GetSlot()
{
    static ContextSlot slot;
    return slot;
}

} // namespace

UIContext& UIContext::Get()
{
    ContextSlot& slot = GetSlot();
    return slot.current ? *slot.current : StartNew(nullptr);
}

std::shared_ptr<UIContext> UIContext::Share()
{
    Get();
    return GetSlot().current;
}

UIContext* UIContext::GetIfAlive()
{
    return GetSlot().current.get();
}

// The context is current before its records are built: their builders register the property definitions
// into the current context.
UIContext& UIContext::StartNew(std::unique_ptr<Clock> uiClock)
{
    ContextSlot& slot = GetSlot();
    slot.current.reset(new UIContext(std::move(uiClock)));
    slot.current->RegisterClassDefaults();
    return *slot.current;
}

void UIContext::ReleaseCurrent()
{
    GetSlot().current.reset();
}

UIContext::UIContext(std::unique_ptr<Clock> uiClock)
    : m_uiClock(std::move(uiClock)), m_editableProperties(std::make_unique<EditablePropertyRegistry>())
{}

// Themes and layouts go in load order, before the records and definitions their lines were read against.
UIContext::~UIContext()
{
    for (std::unique_ptr<VornUIBasicTheme>& theme : m_themes) {
        theme.reset();
    }
    for (std::unique_ptr<VornUIBasicLayout>& layout : m_layouts) {
        layout.reset();
    }
}

void UIContext::RegisterClassDefaults()
{
    BuildEveryClassDefaults(m_classDefaults);
}

const WidgetClassDefaults* UIContext::FindClassDefaults(const std::string& className) const
{
    auto found = m_classDefaults.find(HashedCaseInsensitiveString(className));
    return found == m_classDefaults.end() ? nullptr : found->second.get();
}

UIHandle UIContext::GiveHandle()
{
    return ++GetSlot().lastHandle;
}

BaseWidget* UIContext::GetPointerGestureWidget() const
{
    return m_pointerGesture.Get();
}

void UIContext::SetPointerGestureWidget(BaseWidget* widget)
{
    m_pointerGesture = widget;
}

void UIContext::EndPointerGesture()
{
    if (BaseWidget* widget = m_pointerGesture.Get()) {
        widget->EndPointerGesture();
    }
}
