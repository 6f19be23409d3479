#pragma once
// A container that places its children one after another, in rows (left to right) or columns (top to
// bottom), wrapping after a fixed number of children or when the next would not fit. With the algorithm
// Free it leaves its children to the ordinary docking and anchoring. It never changes its own size:
// children that do not fit overflow the interior.
#include "UI/VornUIBasic/Containers/ContainerWidget.h"

#include <string>

class LayoutWidget : public ContainerWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    LayoutWidget(const std::string& name, BaseWidget* parent);

    // Gives every child, visible or not, its place as its Offset; every pass recomputes all of them.
    void LayOutChildren() override;

protected:
    ~LayoutWidget() override = default;
};
