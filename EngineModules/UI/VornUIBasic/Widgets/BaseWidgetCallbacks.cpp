// The ways values reach a widget besides its property sets: the base bodies of the typed property callbacks,
// which property application calls with the values of the properties whose definitions select them; the
// handlers of the events that properties subscribe the widget to.
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Debugging/WidgetDebugColors.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetEventValues.h"

namespace {

constexpr const char* PARAMETRIC_TRACKING_MESSAGE =
    "Parametric callback for property %s on widget %s (#%d), set to new value of %g\n";

bool NamesEqual(const std::string& a, const char* b)
{
    return ToLowerCase(a) == ToLowerCase(b);
}

} // namespace

void BaseWidget::SetPropertiesOnChildren(NamedProperties& incoming, NamedProperties& /*target*/, bool acceptUndefined)
{
    if (incoming.IsEmpty()) {
        return;
    }
    const WidgetList children = m_internalChildren;
    for (BaseWidget* child : children) {
        child->SetProperties(incoming, acceptUndefined);
    }
}

// ---- The base bodies of the typed callbacks ----

void BaseWidget::BoolCallback(const std::string& name, bool value, const std::string& /*extension*/)
{
    if (NamesEqual(name, "DelayChildCreationUntilShown")) {
        m_flags.delayChildCreationUntilShown = value;
    }
}

void BaseWidget::StringCallback(const std::string& name, const std::string& value, const std::string& extension)
{
    if (NamesEqual(name, "Name")) {
        m_name = value;
    } else if (NamesEqual(name, "SetVisibilityEvent")) {
        // An empty name, as a data file may give, registers nothing.
        if (!value.empty()) {
            RegisterEvent(value, this, &BaseWidget::OnSetVisibilityEvent, "");
        }
    } else if (NamesEqual(name, "BaseTextureName") || NamesEqual(name, "OverlayTextureName")) {
        if (VornRendererInterface::GetCurrentInstance()) {
            const char* textureProperty = NamesEqual(name, "BaseTextureName") ? "BaseTexture" : "OverlayTexture";
            m_propertyStore.GetOwnProperties().Set<Texture*>(textureProperty, GetOrLoadUITexture(value, m_clock.get()));
        }
    } else if (NamesEqual(name, "ExpressionVariable")) {
        m_expressionContext.SetVariableValue(extension, value, false, EMPTY_EXPRESSION);
        InheritExpressionContextToChildren();
    } else if (NamesEqual(name, "AddExpression")) {
        VornExpression added;
        added.ParseFormatString(value);
        m_expressionContext.Append(added);
        InheritExpressionContextToChildren();
    }
}

void BaseWidget::TextureNameCallback(const std::string&, const std::string&) {}
void BaseWidget::TextureCallback(const std::string&, Texture*) {}
void BaseWidget::TableHeaderCallback(const std::string&, TableHeader*) {}

void BaseWidget::VectorCallback(const std::string&, const Vector2&) {}
void BaseWidget::RgbaCallback(const std::string&, const Rgba&) {}
void BaseWidget::RgbaIntervalCallback(const std::string&, const RgbaInterval&) {}

void BaseWidget::ParametricCallback(const std::string& name, float value)
{
    if (IsTracked()) {
        ConsolePrintfColored(WIDGET_TRACKING_COLOR, PARAMETRIC_TRACKING_MESSAGE, name.c_str(), m_name.c_str(), m_handle,
                             static_cast<double>(value));
    }
    CheckForFinishedAnimations(true);
}

void BaseWidget::FloatCallback(const std::string&, float) {}

void BaseWidget::IntCallback(const std::string& name, int value)
{
    if (NamesEqual(name, "DataSourceIndex")) {
        m_dataSourceIndex = value;
    }
}

void BaseWidget::SetDataSourceIndexQuietly(int index)
{
    static const PropertyId s_indexId = GetPropertyId("DataSourceIndex");
    m_propertyStore.GetOwnProperties().SetValueByHash<int>(s_indexId, index);
    m_dataSourceIndex = index;
}

void BaseWidget::PropertyLineSetChangedCallback(const std::string&, PropertyLineSet*) {}

void BaseWidget::VornExpressionCallback(const std::string& name, const VornExpression& /*expression*/)
{
    if (NamesEqual(name, "Expression")) {
        InheritExpressionContextToChildren();
    }
}

// A null interface asks for one made from the expression context at the end of the call.
void BaseWidget::ObjectInterfaceCallback(const std::string& name, VornUIBasicObjectInterface* objectInterface)
{
    if (!NamesEqual(name, "ObjectInterface")) {
        return;
    }
    if (!objectInterface) {
        m_flags.objectInterfacePending = true;
        return;
    }
    m_objectInterface = objectInterface;
    objectInterface->m_owner = this;
}

void BaseWidget::DockingStyleCallback(const std::string&, UIDockingStyle) {}

void BaseWidget::RefreshObjectInterface()
{
    const std::string text = m_expressionContext.GetResolvedString();
    m_objectInterface = MakeObjectInterface(text);
    if (m_objectInterface) {
        m_objectInterface->m_owner = this;
    }
    m_flags.objectInterfacePending = false;
}

void BaseWidget::DebugPrint(const std::string& text)
{
    static const PropertyId s_colorId = GetPropertyId("DebugPrintColor");
    const Rgba color = ReadProperty<Rgba>(s_colorId);
    ConsolePrintfColored(color, "%s: %s\n", m_name.c_str(), ResolveExpressionText(text).c_str());
}

// ---- The handlers of subscribed events ----

void BaseWidget::OnSetVisibilityEvent(NamedProperties& args)
{
    bool visible = false;
    if (FindWidgetEventValue(args, "Visible", visible)) {
        SetVisibility(visible);
    }
}

// The line sets the widget holds for the event (OnEvent^E, then EventHandler^E); without them, the event's
// own arguments. An event whose name begins with '+' applies both sets and then its arguments.
void BaseWidget::OnSubscribedEvent(NamedProperties& args, const std::string& eventName, int /*handlerCount*/)
{
    NamedProperties copy(args);
    if (!copy.IsEmpty()) {
        MergeExpressionFromProperties(copy);
    }
    const bool appliesArgumentsAnyway = !eventName.empty() && eventName[0] == '+';
    bool handled = false;
    for (const char* prefix : {"OnEvent^", "EventHandler^"}) {
        if (handled) {
            break;
        }
        PropertyLineSet* lines = nullptr;
        if (GetProperty<PropertyLineSet*>(GetPropertyId(prefix + eventName), &lines, false) != PROPERTY_NOT_FOUND) {
            SetProperty(lines);
            handled = !appliesArgumentsAnyway;
        }
    }
    if (!handled && !args.IsEmpty()) {
        SetProperties(copy, true);
    }
}
