/*
 * Draws a stacked bar from a bound data source: each Current value becomes a segment whose length
 * is its share of a total, the legend lists the values' names and formatted values, and a label
 * shows the total. Construction hangs three internal parts under the widget, a graph group, a
 * total label and a legend, and LayOutChildren sizes them from the height on each layout pass.
 * Update fills the legend the first time it finds the widget bound. Each Draw reads the values
 * afresh, rewrites the legend values and the total text, then draws the segments. One format,
 * checked to take exactly one real number, formats the legend values and any summed total.
 */
#include "UI/VornUIBasic/Views/StackedBarWidget.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/DataSources/DataSourceBinding.h"
#include "UI/VornUIBasic/DataSources/ValueFormat.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Views/LegendWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* STACKED_BAR_CLASS_NAME = "StackedBarWidget";
constexpr const char* DEFAULT_VALUE_FORMAT = "%4.2f";
constexpr const char* TOTAL_LABEL_FORMAT = "Total: %s";
// Takes the widget name, the refused format and the fallback, in that order, which is the order
// GetValueFormat passes them.
constexpr const char* REFUSED_FORMAT_MESSAGE = "WARNING: StackedBarWidget \"%s\": StackedBarTotalFormatString \"%s\" "
                                               "is not a format of one real number; \"%s\" is used.\n";
// The conversion letters a total format may use, handed to IsSingleConversionFormat.
constexpr const char* REAL_CONVERSIONS = "fFeEgG";
constexpr Rgba STACKED_BAR_WHITE{255, 255, 255, 255};
// Passed as the tint gradient of every segment and of the white remainder.
constexpr float SEGMENT_TINT_GRADIENT = 0.5f;

// Segment colours by index; GetSegmentColor wraps past the end, so segment 12 takes the first
// entry again.
constexpr Rgba STACKED_BAR_PALETTE[] = {
    {205, 102, 153, 255}, {255, 127, 102, 255}, {255, 204, 102, 255}, {102, 255, 127, 255},
    {230, 255, 102, 255}, {153, 255, 102, 255}, {102, 255, 204, 255}, {102, 230, 255, 255},
    {102, 153, 255, 255}, {127, 102, 255, 255}, {204, 102, 255, 255}, {255, 102, 230, 255},
};

// RegisterClassDefaults registers each row for this class, and the fourth field is the default as
// text. Only StackedBarLegendVerticalPercentage carries PROPERTY_AFFECTS_LAYOUT, and it is the one
// LayOutChildren reads.
constexpr UIPropertyRow STACKED_BAR_PROPERTIES[] = {
    {"StackedBar", "StackedBarHasVerticalOrientation", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"StackedBar", "StackedBarBackgroundTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"StackedBar", "StackedBarBackgroundColor", PROPERTY_TYPE_RGBA, "0,0,255,255", 0, 0},
    {"StackedBar", "StackedBarForegroundTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"StackedBar", "StackedBarForegroundColor", PROPERTY_TYPE_RGBA, "0,255,255,255", 0, 0},
    {"StackedBar", "StackedBarOverlayTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"StackedBar", "StackedBarOverlayColor", PROPERTY_TYPE_RGBA, "255,255,255,0", 0, 0},
    {"StackedBar", "StackedBarBackgroundTintGradient", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"StackedBar", "StackedBarForegroundTintGradient", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"StackedBar", "StackedBarOverlayTintGradient", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    // Registered once, as the bool its class default always was, so the property editor can read it.
    {"StackedBar", "StackedBarDisplayTotal", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"StackedBar", "StackedBarDisplayLegend", PROPERTY_TYPE_FLOAT, "0.9", 0, 0},
    {"StackedBar", "StackedBarRenderBackground", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"StackedBar", "StackedBarTotalLabelStyle", PROPERTY_TYPE_STRING, "StackBarTotalLabelStyle", 0, 0},
    {"StackedBar", "StackedBarLegendHeight", PROPERTY_TYPE_FLOAT, "15", 0, 0},
    {"StackedBar", "StackedBarTotalFormatString", PROPERTY_TYPE_STRING, "", 0, 0},
    {"StackedBar", "StackedBarValueDivider", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"StackedBar", "StackedBarLegendVerticalPercentage", PROPERTY_TYPE_FLOAT, "0.5", PROPERTY_AFFECTS_LAYOUT, 0},
};

// Built with a fresh set of its properties and hung under the bar as an internal child.
template <typename Widget> Widget* AddStackedBarPart(BaseWidget& bar, Widget* part, NamedProperties& properties)
{
    // The properties are applied before the part is attached, so it joins the bar already sized
    // and docked.
    part->SetProperties(properties, false);
    bar.AddInternalChild(part);
    // Returned as given, so the constructor can keep it in a WidgetLink member.
    return part;
}

// Sets only Size, through a fresh property set built for this one call.
void SetPartSize(BaseWidget& part, const Vector2& size)
{
    NamedProperties properties;
    properties.Set<Vector2>("Size", size);
    part.SetProperties(properties, false);
}

} // namespace

// Delegates to IsSingleConversionFormat with the real conversions f F e E g G, and the check
// itself is that function's.
bool IsOneRealNumberFormat(const std::string& format)
{
    return IsSingleConversionFormat(format, REAL_CONVERSIONS);
}

// Formats in two passes: snprintf into no buffer returns the length the text needs, then a buffer
// one byte longer takes the text and its terminator, and the resize drops the terminator. A length
// of 0, or a negative error result, gives an empty string. Example: "%4.2f" with 3.14159 measures
// 4, writes "3.14" into 5 bytes and returns 4 characters.
std::string FormatOneRealNumber(const std::string& format, double value)
{
    const int length = std::snprintf(nullptr, 0, format.c_str(), value);
    if (length <= 0) {
        return std::string();
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), value);
    text.resize(static_cast<size_t>(length));
    return text;
}

// The base defaults are registered first, then the rows, then BorderThickness 0, which is set
// after the base so that this value is the one the class keeps.
WidgetClassDefaults& StackedBarWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    BaseWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : STACKED_BAR_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<int>("BorderThickness", 0);
    return record;
}

// Builds the three internal parts in the order graph group, total label, legend, each named after
// the widget, then copies the palette into m_palette.
StackedBarWidget::StackedBarWidget(const std::string& name, BaseWidget* parent)
    : BaseWidget(name, *FindWidgetClassDefaults(STACKED_BAR_CLASS_NAME), parent, UI_WIDGET_TYPE_STACKED_BAR)
{
    NamedProperties graph;
    graph.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_BOTTOM);
    graph.Set<Vector2>("Size", Vector2(100.0f, 10.0f));
    auto* graphGroup =
        new GroupWidget(name + "GraphGroup", *FindWidgetClassDefaults("GroupWidget"), this, UI_WIDGET_TYPE_GROUP);
    // INTERNAL_CHILD_FOLLOWS_STATE is added to the flags the group already has, not put in their
    // place.
    graphGroup->SetInternalChildFlags(graphGroup->GetInternalChildFlags() | INTERNAL_CHILD_FOLLOWS_STATE);
    m_graphGroup = AddStackedBarPart(*this, graphGroup, graph);

    NamedProperties total;
    // Placeholder text until DrawBar writes "Total: " and the total. With ResizeToFitText off, the
    // label stays at the size LayOutChildren gives it.
    total.Set<std::string>("Label", "Total:");
    total.Set<Vector2>("Size", Vector2(120.0f, 10.0f));
    total.Set<bool>("ResizeToFitText", false);
    total.Set<Rgba>("FontColor", STACKED_BAR_WHITE);
    total.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_RIGHT);
    m_totalLabel = AddStackedBarPart(*this, new LabelWidget(name + "TotalLabel", this), total);

    NamedProperties legend;
    legend.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    legend.Set<Vector2>("Size", Vector2(100.0f, 20.0f));
    m_legend = AddStackedBarPart(*this, new LegendWidget(name + "Legend", this), legend);

    m_palette.assign(std::begin(STACKED_BAR_PALETTE), std::end(STACKED_BAR_PALETTE));
}

// Wraps by modulo over the palette's twelve entries, so index 13 gives entry 1.
const Rgba& StackedBarWidget::GetSegmentColor(int index) const
{
    return m_palette[static_cast<size_t>(index) % m_palette.size()];
}

// The legend is tried on every update until FillLegend finds a binding.
void StackedBarWidget::Update()
{
    if (!m_legendFilled) {
        FillLegend();
    }
    BaseWidget::Update();
}

// Once bound, the legend is filled once, also when the source gives no count.
void StackedBarWidget::FillLegend()
{
    const DataSourceBinding binding = GetDataSourceBinding(*this);
    // When unbound, this returns without setting m_legendFilled, so the next update tries again.
    if (!binding) {
        return;
    }
    // The count is written straight into m_segmentCount. Each entry starts with the value text "0"
    // and takes the source's name, and DrawBar later overwrites the values by the same index.
    if (binding.source->GetValueCount(DATA_STATISTIC_CURRENT, &m_segmentCount)) {
        for (int index = 0; index < m_segmentCount; ++index) {
            const std::string name = binding.source->GetSourceName(binding.valueIndex, DATA_STATISTIC_CURRENT, index);
            m_legend->AddEntry("0", name, GetSegmentColor(index));
        }
    }
    m_legendFilled = true;
}

// Splits the animated height: the legend and the total label each get
// StackedBarLegendVerticalPercentage of it, and the graph group gets the rest. Example: height 40
// with share 0.5 gives 20 to each part; share 0.25 gives the legend and label 10 and the group 30.
void StackedBarWidget::LayOutChildren()
{
    // The id is looked up once, on the first call, and kept for every later call; the other static
    // ids here work the same way.
    static const PropertyId s_shareId = GetPropertyId("StackedBarLegendVerticalPercentage");
    const float height = GetAnimatedBounds().GetSize().y;
    const float legendHeight = height * ReadProperty<float>(s_shareId);
    SetPartSize(*m_legend, Vector2(20.0f, legendHeight));
    SetPartSize(*m_graphGroup, Vector2(100.0f, height - legendHeight));
    SetPartSize(*m_totalLabel, Vector2(120.0f, legendHeight));
    // The base layout runs after the sizes are set, so docking places the parts at their new
    // sizes.
    BaseWidget::LayOutChildren();
}

std::string StackedBarWidget::GetValueFormat()
{
    static const PropertyId s_formatId = GetPropertyId("StackedBarTotalFormatString");
    const std::string format = ReadProperty<std::string>(s_formatId);
    // An empty property falls back without a word; only a non-empty format that fails the check is
    // reported.
    if (format.empty()) {
        return DEFAULT_VALUE_FORMAT;
    }
    if (IsOneRealNumberFormat(format)) {
        return format;
    }
    // The format is compared only with the last refused one. A bad format is reported once while
    // it stays, and again if it comes back after a different refused format.
    if (format != m_refusedFormat) {
        m_refusedFormat = format;
        ConsolePrintfColored(ConsoleColors::WARNING, REFUSED_FORMAT_MESSAGE, GetName().c_str(), format.c_str(),
                             DEFAULT_VALUE_FORMAT);
    }
    return DEFAULT_VALUE_FORMAT;
}

bool StackedBarWidget::Draw()
{
    static const PropertyId s_renderBackgroundId = GetPropertyId("StackedBarRenderBackground");
    static const PropertyId s_verticalId = GetPropertyId("StackedBarHasVerticalOrientation");
    // The base draw runs only when StackedBarRenderBackground is set, and its default is false.
    if (ReadProperty<bool>(s_renderBackgroundId)) {
        BaseWidget::Draw();
    }
    // A vertical bar draws nothing of its own, so no values are read and the legend and the total
    // keep their last texts.
    if (!ReadProperty<bool>(s_verticalId)) {
        DrawBar();
    }
    return true;
}

// The values and their texts, the total and its label, then the segments; with a total of 0 (or none) no
// segment is drawn and the bar is all white, as without a data source.
void StackedBarWidget::DrawBar()
{
    static const PropertyId s_dividerId = GetPropertyId("StackedBarValueDivider");
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    // Without a renderer nothing is read either, so the legend and the total text are not
    // refreshed.
    if (!renderer) {
        return;
    }
    const std::string format = GetValueFormat();
    const float divider = ReadProperty<float>(s_dividerId);
    // A divider of 0 means no division; divider 1000 turns 2500 into 2.5, which the default format
    // shows as "2.50". The divider changes the texts only, not the segment lengths.
    auto formatted = [&](float value) {
        return FormatOneRealNumber(format, static_cast<double>(divider != 0.0f ? value / divider : value));
    };
    float total = 0.0f;
    std::vector<float> values;
    if (const DataSourceBinding binding = GetDataSourceBinding(*this)) {
        std::string totalText;
        int count = 0;
        // When the source counts Max values and has an entry, the first one is taken as the total,
        // both as a number and as its own text, and totalGiven then follows whether the number
        // could be read.
        bool totalGiven = binding.source->GetValueCount(DATA_STATISTIC_MAX, &count);
        if (totalGiven && count != 0) {
            totalGiven = binding.source->GetValueAsFloat(binding.valueIndex, &total, DATA_STATISTIC_MAX, 0);
            binding.source->GetValueAsString(binding.valueIndex, &totalText, DATA_STATISTIC_MAX, 0);
        }
        // count is reused here. A failed Current count leaves values empty, so nothing is summed
        // or drawn, and a negative count is held to 0.
        if (binding.source->GetValueCount(DATA_STATISTIC_CURRENT, &count)) {
            values.assign(static_cast<size_t>(std::max(count, 0)), 0.0f);
        }
        for (size_t index = 0; index < values.size(); ++index) {
            const int sourceIndex = static_cast<int>(index);
            binding.source->GetValueAsFloat(binding.valueIndex, &values[index], DATA_STATISTIC_CURRENT, sourceIndex);
            // Legend entries are addressed by source index, which matches the order FillLegend
            // added them in.
            m_legend->SetEntryValue(formatted(values[index]), sourceIndex);
            if (!totalGiven) {
                total += values[index];
            }
        }
        // A summed total is formatted like the values, while a given total keeps the source's own
        // text.
        if (!totalGiven) {
            totalText = formatted(total);
        }
        m_totalLabel->GetPlainStore().Set<std::string>("Label", Stringf(TOTAL_LABEL_FORMAT, totalText.c_str()));
    }
    const AABB2 bounds = GetAnimatedBounds();
    const Vector2 size = bounds.GetSize();
    // The bar spans the middle 90% of the width, starting 5% in from each side, and the strip from
    // 30% to 5% of the height below maxY. Example: width 200 gives a length of 180, running from
    // minX+10 to maxX-10.
    const float left = bounds.minX + 0.05f * size.x;
    const float right = bounds.maxX - 0.05f * size.x;
    const float length = 0.9f * size.x;
    const float top = bounds.maxY - 0.3f * size.y;
    const float bottom = bounds.maxY - 0.05f * size.y;
    float x = left;
    // A total that is zero, infinite or NaN ends the loop before the first division and leaves x
    // at left.
    const bool divisible = total != 0.0f && std::isfinite(total);
    for (size_t index = 0; divisible && index < values.size(); ++index) {
        // Each segment's length is its share of the bar: values 1 and 3 with a total of 4 on a
        // length of 180 give widths 45 and 135.
        const float width = values[index] / total * length;
        renderer->DrawRect(AABB2(x, top, x + width, bottom), GetSegmentColor(static_cast<int>(index)), true,
                           SEGMENT_TINT_GRADIENT, 1.0f, 0);
        x += width;
    }
    // Whatever the segments leave between x and right is filled white: the whole bar when no
    // segment was drawn, and nothing when the segments reach right exactly.
    if (x != right) {
        renderer->DrawRect(AABB2(x, top, right, bottom), STACKED_BAR_WHITE, true, SEGMENT_TINT_GRADIENT, 1.0f, 0);
    }
}
