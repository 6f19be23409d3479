#include "UI/VornUIBasic/Containers/LayoutWidget.h"

#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

#include <algorithm>

namespace {

constexpr UIPropertyRow LAYOUT_PROPERTIES[] = {
    {"Layout", "LayoutAlgorithm", PROPERTY_TYPE_LAYOUT_ALGORITHM, "LeftToRight", 0, 0},
    // Children per row or column: 0 as many as fit, negative never wrap.
    {"Layout", "LayoutRequiredStrideCount", PROPERTY_TYPE_INT, "0", 0, 0},
    // Space between neighbours and between lines.
    {"Layout", "LayoutChildPadding", PROPERTY_TYPE_VECTOR2, "10,10", 0, 0},
};

constexpr const char* LAYOUT_CLASS_NAME = "LayoutWidget";

// One axis of a vector by index: 0 is x, 1 is y.
float& Axis(Vector2& vector, int axis)
{
    return axis == 0 ? vector.x : vector.y;
}

float Axis(const Vector2& vector, int axis)
{
    return axis == 0 ? vector.x : vector.y;
}

// Whether the child opens a new line: after the stride's count, or, with no stride, when its far edge would
// pass the interior less half a padding.
bool OpensNewLine(int stride, int childrenInLine, float cursor, float size, float interiorSize, float halfPadding)
{
    if (stride >= 1) {
        return childrenInLine > stride;
    }
    if (stride == 0) {
        return cursor + size > interiorSize - halfPadding;
    }
    return false;
}

} // namespace

WidgetClassDefaults& LayoutWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ContainerWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : LAYOUT_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<bool>("Transparent", true);
    return record;
}

LayoutWidget::LayoutWidget(const std::string& name, BaseWidget* parent)
    : ContainerWidget(name, *FindWidgetClassDefaults(LAYOUT_CLASS_NAME), parent, UI_WIDGET_TYPE_LAYOUT)
{}

// The first child of each line starts half a padding from the interior's edge along the line; neighbours
// and lines are a whole padding apart, and a line is as thick as its thickest child.
void LayoutWidget::LayOutChildren()
{
    static const PropertyId s_algorithmId = GetPropertyId("LayoutAlgorithm");
    static const PropertyId s_strideId = GetPropertyId("LayoutRequiredStrideCount");
    static const PropertyId s_paddingId = GetPropertyId("LayoutChildPadding");
    static const PropertyId s_sizeId = GetPropertyId("Size");
    const UILayoutAlgorithm algorithm = ReadProperty<UILayoutAlgorithm>(s_algorithmId);
    if (algorithm == LAYOUT_ALGORITHM_FREE) {
        BaseWidget::LayOutChildren();
        return;
    }
    const int primary = algorithm == LAYOUT_ALGORITHM_TOP_TO_BOTTOM ? 1 : 0;
    const int secondary = 1 - primary;
    const int stride = ReadProperty<int>(s_strideId);
    const Vector2 padding = ReadProperty<Vector2>(s_paddingId);
    const Vector2 half = padding * 0.5f;
    const AABB2 interior = ComputeInteriorBounds(GetBounds());
    const Vector2 interiorSize = interior.GetSize();
    Vector2 cursor = half;
    Vector2 lineMax;
    int childrenInLine = 0;
    WidgetList children;
    GetAllChildren(children);
    ForEachLiveWidget(children, [&](BaseWidget& child) {
        Vector2 size;
        child.GetProperty<Vector2>(s_sizeId, &size);
        AABB2 parentBounds = interior;
        child.SetParentBounds(parentBounds);
        ++childrenInLine;
        if (OpensNewLine(stride, childrenInLine, Axis(cursor, primary), Axis(size, primary),
                         Axis(interiorSize, primary), Axis(half, primary))) {
            Axis(cursor, primary) = Axis(half, primary);
            Axis(cursor, secondary) += Axis(lineMax, secondary) + Axis(padding, secondary);
            lineMax = Vector2();
            childrenInLine = 1;
        }
        const Vector2 position = cursor;
        Axis(cursor, primary) += Axis(size, primary) + Axis(padding, primary);
        lineMax.x = std::max(lineMax.x, size.x);
        lineMax.y = std::max(lineMax.y, size.y);
        NamedProperties offset;
        offset.Set<Vector2>("Offset", position);
        child.SetProperties(offset, false);
    });
}
