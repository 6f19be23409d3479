/*
 * Builds a plain box from the BasicWidget class defaults, then gives it a fully transparent white
 * base colour and a zero-thick border.
 */
#include "UI/VornUIBasic/Widgets/BasicWidget.h"

#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"

BasicWidget::BasicWidget(const std::string& name, BaseWidget* parent)
    : BaseWidget(name, *FindWidgetClassDefaults("BasicWidget"), parent, UI_WIDGET_TYPE_BASIC)
{
    GetPlainOwnProperties().Set<Rgba>("BaseColor", Rgba(255, 255, 255, 0));
    GetPlainOwnProperties().Set<int>("BorderThickness", 0);
}
