#pragma once
// A plain box: invisible and borderless until its properties give it a colour, a border or textures.
// Owners and data style it as a simple rectangle.
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <string>

class BasicWidget : public BaseWidget
{
public:
    BasicWidget(const std::string& name, BaseWidget* parent);

protected:
    ~BasicWidget() override = default;
};
