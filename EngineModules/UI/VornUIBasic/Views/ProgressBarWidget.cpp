/*
 * Draws a progress bar: a strip between two fractions of the widget's width, filled up to the
 * current value's share of a min–max range, with up to three marker boxes and a percentage text.
 * Draw takes a snapshot each frame in a fixed order: the style from properties (ReadBarStyle),
 * then the values (ReadValues: the properties, overwritten by any statistics a bound data source
 * answers), then the rectangles (ComputeGeometry). DrawBar and DrawPercentage then paint from
 * these without reading properties again. Layout sizes the label to fit left of the strip, and
 * ProgressBarShowLabel switches the label's visibility through BoolCallback.
 */
#include "UI/VornUIBasic/Views/ProgressBarWidget.h"

#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/DataSources/DataSourceBinding.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

namespace {

constexpr const char* PROGRESS_BAR_CLASS_NAME = "ProgressBarWidget";
// Prints the percentage rounded to a whole number and followed by a percent sign, so 42.6 becomes
// "43%".
constexpr const char* PERCENTAGE_FORMAT = "%.0f%%";
constexpr Rgba FOCUSED_PROGRESS_LABEL_COLOR{255, 255, 0, 255};
constexpr Rgba PROGRESS_WHITE{255, 255, 255, 255};
// The label takes this share of the strip before the bar.
constexpr float PROGRESS_LABEL_SHARE = 0.95f;
// Above this fraction the text lies centred over the fill.
constexpr float TEXT_OVER_FILL_FRACTION = 0.8f;
// The text starts this far right of the fill's end, or this far left of an inverted fill's start.
constexpr float TEXT_GAP_AFTER_FILL = 2.0f;
constexpr float TEXT_GAP_BEFORE_INVERTED_FILL = 20.0f;

// Each row is registered for the class by RegisterClassDefaults. Only ProgressBarShowLabel carries
// CALLBACK_BOOL, the one name BoolCallback acts on for this class. The begin and end fraction
// defaults match those in BarStyle.
constexpr UIPropertyRow PROGRESS_BAR_PROPERTIES[] = {
    {"ProgressBar", "ProgressCurrentFloatValue", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"ProgressBar", "ProgressMinFloatValue", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"ProgressBar", "ProgressMaxFloatValue", PROPERTY_TYPE_FLOAT, "1", 0, 0},
    {"ProgressBar", "ProgressBarBeginFraction", PROPERTY_TYPE_FLOAT, "0.4", 0, 0},
    {"ProgressBar", "ProgressBarEndFraction", PROPERTY_TYPE_FLOAT, "0.9", 0, 0},
    {"ProgressBar", "ProgressBarHasVerticalOrientation", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"ProgressBar", "ProgressValueFontHeight", PROPERTY_TYPE_FLOAT, "12", 0, 0},
    {"ProgressBar", "ProgressValueFontName", PROPERTY_TYPE_STRING, "MainFont", 0, 0},
    {"ProgressBar", "ProgressValueFontColor", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"ProgressBar", "ProgressValueFontColorOverForeground", PROPERTY_TYPE_RGBA, "0,0,128,255", 0, 0},
    {"ProgressBar", "ProgressValueFontShadowColor", PROPERTY_TYPE_RGBA, "0,0,0,50", 0, 0},
    {"ProgressBar", "ProgressBarBackgroundTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"ProgressBar", "ProgressBarBackgroundColorTop", PROPERTY_TYPE_RGBA, "0,0,0,255", 0, 0},
    {"ProgressBar", "ProgressBarBackgroundColorBottom", PROPERTY_TYPE_RGBA, "80,40,20,255", 0, 0},
    {"ProgressBar", "ProgressBarForegroundTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"ProgressBar", "ProgressBarForegroundColorTop", PROPERTY_TYPE_RGBA, "255,255,0,255", 0, 0},
    {"ProgressBar", "ProgressBarForegroundColorBottom", PROPERTY_TYPE_RGBA, "255,128,0,255", 0, 0},
    {"ProgressBar", "ProgressBarBackgroundTintGradient", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"ProgressBar", "ProgressBarForegroundTintGradient", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"ProgressBar", "ProgressRenderBackground", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"ProgressBar", "ProgressBarShowLabel", PROPERTY_TYPE_BOOL, "true", 0, CALLBACK_BOOL},
    {"ProgressBar", "ProgressBarLowestColorTop", PROPERTY_TYPE_RGBA, "0,0,255,255", 0, 0},
    {"ProgressBar", "ProgressBarLowestColorBottom", PROPERTY_TYPE_RGBA, "0,0,128,255", 0, 0},
    {"ProgressBar", "ProgressBarAverageColorTop", PROPERTY_TYPE_RGBA, "255,0,0,255", 0, 0},
    {"ProgressBar", "ProgressBarAverageColorBottom", PROPERTY_TYPE_RGBA, "128,0,0,255", 0, 0},
    {"ProgressBar", "ProgressBarHighestColorTop", PROPERTY_TYPE_RGBA, "0,255,0,255", 0, 0},
    {"ProgressBar", "ProgressBarHighestColorBottom", PROPERTY_TYPE_RGBA, "0,128,0,255", 0, 0},
    {"ProgressBar", "ProgressBarMarkerWidth", PROPERTY_TYPE_FLOAT, "4", 0, 0},
    {"ProgressBar", "ProgressBarInverted", PROPERTY_TYPE_BOOL, "false", 0, 0},
};

// The statistics a bound bar reads, in order, and where each goes: the value, the range, the markers.
enum ProgressSlot
{
    // The order must match PROGRESS_STATISTICS and the slots array in ReadValues. LOW, AVERAGE and
    // HIGH must stay last and consecutive, because a slot's marker index is its value minus
    // PROGRESS_SLOT_LOW.
    PROGRESS_SLOT_CURRENT,
    PROGRESS_SLOT_MAX,
    PROGRESS_SLOT_MIN,
    PROGRESS_SLOT_LOW,
    PROGRESS_SLOT_AVERAGE,
    PROGRESS_SLOT_HIGH
};
// Indexed by ProgressSlot; note that MAX comes before MIN.
constexpr DataSourceStatistic PROGRESS_STATISTICS[] = {DATA_STATISTIC_CURRENT, DATA_STATISTIC_MAX,
                                                       DATA_STATISTIC_MIN,     DATA_STATISTIC_LOW,
                                                       DATA_STATISTIC_AVERAGE, DATA_STATISTIC_HIGH};

// Index 0, 1 and 2 are the low, average and high markers, the same order as
// ProgressValues::markers and BarGeometry::markers.
constexpr const char* MARKER_TOP_COLORS[3] = {"ProgressBarLowestColorTop", "ProgressBarAverageColorTop",
                                              "ProgressBarHighestColorTop"};
constexpr const char* MARKER_BOTTOM_COLORS[3] = {"ProgressBarLowestColorBottom", "ProgressBarAverageColorBottom",
                                                 "ProgressBarHighestColorBottom"};

bool IsName(const std::string& name, const char* expected)
{
    // Case-insensitive, so a property name spelled with other capitals still matches.
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

// A filled quad whose top corners take one colour and bottom corners the other.
void DrawShadedQuad(VornRendererInterface& renderer, const AABB2& box, const Rgba& top, const Rgba& bottom)
{
    // The two corners at minY take the top colour and the two at maxY the bottom colour.
    renderer.DrawQuad(Vector2(box.minX, box.minY), Vector2(box.maxX, box.minY), Vector2(box.maxX, box.maxY),
                      Vector2(box.minX, box.maxY), top, top, bottom, bottom, true, 1.0f, 0);
}

float Clamped(float value, float min, float max)
{
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

} // namespace

float ProgressValues::FractionOf(float value) const
{
    // Equal bounds would divide by zero, so they give 0. Otherwise the value is clamped first:
    // with min 0 and max 200, a value of 50 gives 0.25, and 250 gives 1.
    if (max == min) {
        return 0.0f;
    }
    return (Clamped(value, min, max) - min) / (max - min);
}

// One frame's reading of the style properties; ReadBarStyle overwrites every field, so the
// initialisers only matter for a default-built style.
struct ProgressBarWidget::BarStyle
{
    float beginFraction = 0.4f;
    float endFraction = 0.9f;
    bool vertical = false;
    bool inverted = false;
    float markerWidth = 4.0f;
    Texture* backgroundTexture = nullptr;
    Texture* foregroundTexture = nullptr;
    Rgba backgroundTop;
    Rgba backgroundBottom;
    Rgba foregroundTop;
    Rgba foregroundBottom;
    Rgba markerTops[3];
    Rgba markerBottoms[3];
    bool showLabel = true;
    std::string fontName;
    float fontHeight = 12.0f;
    Rgba fontColor;
    Rgba fontColorOverFill;
    Rgba shadowColor;
};

// The rectangles of one frame in the bounds' coordinates. bar is the strip between the two
// fractions, fill is the part of it for the current value, and textBox is where the percentage
// goes while it lies beside the fill. markers are indexed low, average, high.
struct ProgressBarWidget::BarGeometry
{
    AABB2 bar;
    AABB2 fill;
    AABB2 textBox;
    AABB2 markers[3];
    bool hasMarker[3] = {false, false, false};
};

WidgetClassDefaults& ProgressBarWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    // Base defaults are registered first, so the rows and the BorderThickness override that follow
    // take precedence.
    ActivatableWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : PROGRESS_BAR_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<int>("BorderThickness", 0);
    return record;
}

ProgressBarWidget::ProgressBarWidget(const std::string& name, BaseWidget* parent)
    : LabelledActivatableWidget(name, parent, *FindWidgetClassDefaults(PROGRESS_BAR_CLASS_NAME),
                                UI_WIDGET_TYPE_PROGRESS_BAR, "ProgressLabel")
{
    // Set only in the focused state's own properties, so the label keeps its normal colour in
    // other states.
    GetLabel()
        .GetPropertyStore()
        .GetOwnStateProperties(UI_STATE_FOCUSED)
        .Set<Rgba>("FontColor", FOCUSED_PROGRESS_LABEL_COLOR);
}

void ProgressBarWidget::BoolCallback(const std::string& name, bool value, const std::string& extension)
{
    if (IsName(name, "ProgressBarShowLabel")) {
        NamedProperties visibility;
        visibility.Set<bool>("AbleToBeVisible", value);
        GetLabel().SetProperties(visibility, false);
    } else if (IsName(name, "DelayChildCreationUntilShown")) {
        BaseWidget::BoolCallback(name, value, extension);
    }
}

void ProgressBarWidget::LayOutChildren()
{
    static const PropertyId s_verticalId = GetPropertyId("ProgressBarHasVerticalOrientation");
    static const PropertyId s_beginId = GetPropertyId("ProgressBarBeginFraction");
    static const PropertyId s_sizeId = GetPropertyId("Size");
    // A vertical bar leaves the label's size as it is. For a horizontal bar with Size 300 by 20
    // and begin fraction 0.4, the label is 0.4 × 0.95 × 300 = 114 wide, ending 6 units before the
    // strip starts at 120.
    if (!ReadProperty<bool>(s_verticalId)) {
        Vector2 size;
        GetProperty<Vector2>(s_sizeId, &size, false);
        const float width = ReadProperty<float>(s_beginId) * PROGRESS_LABEL_SHARE * size.x;
        GetLabel().GetPlainStore().Set<Vector2>("Size", Vector2(width, size.y));
        AABB2 bounds = GetBounds();
        GetLabel().SetParentBounds(bounds);
    }
    BaseWidget::LayOutChildren();
}

ProgressValues ProgressBarWidget::ReadValues() const
{
    static const PropertyId s_currentId = GetPropertyId("ProgressCurrentFloatValue");
    static const PropertyId s_minId = GetPropertyId("ProgressMinFloatValue");
    static const PropertyId s_maxId = GetPropertyId("ProgressMaxFloatValue");
    ProgressValues values;
    values.current = ReadProperty<float>(s_currentId);
    values.min = ReadProperty<float>(s_minId);
    values.max = ReadProperty<float>(s_maxId);
    const DataSourceBinding binding = GetDataSourceBinding(*this);
    // Unbound, the three properties are the whole answer and no marker is set.
    if (!binding) {
        return values;
    }
    // Filled in ProgressSlot order, so slot k writes to slots[k].
    float* slots[] = {&values.current,    &values.max,        &values.min,
                      &values.markers[0], &values.markers[1], &values.markers[2]};
    for (int slot = PROGRESS_SLOT_CURRENT; slot <= PROGRESS_SLOT_HIGH; ++slot) {
        const DataSourceStatistic statistic = PROGRESS_STATISTICS[slot];
        int count = 0;
        // A statistic the source lacks, or has no values for, leaves the property value (or the
        // marker's 0) in place.
        if (!binding.source->GetValueCount(statistic, &count) || count == 0) {
            continue;
        }
        // Only the three marker slots record whether the source answered, and a marker is drawn
        // only then.
        const bool answered = binding.source->GetValueAsFloat(binding.valueIndex, slots[slot], statistic, 0);
        if (slot >= PROGRESS_SLOT_LOW && answered) {
            values.hasMarker[slot - PROGRESS_SLOT_LOW] = true;
        }
    }
    return values;
}

ProgressBarWidget::BarStyle ProgressBarWidget::ReadBarStyle() const
{
    static const PropertyId s_beginId = GetPropertyId("ProgressBarBeginFraction");
    static const PropertyId s_endId = GetPropertyId("ProgressBarEndFraction");
    static const PropertyId s_verticalId = GetPropertyId("ProgressBarHasVerticalOrientation");
    static const PropertyId s_invertedId = GetPropertyId("ProgressBarInverted");
    static const PropertyId s_markerWidthId = GetPropertyId("ProgressBarMarkerWidth");
    static const PropertyId s_backgroundTextureId = GetPropertyId("ProgressBarBackgroundTexture");
    static const PropertyId s_foregroundTextureId = GetPropertyId("ProgressBarForegroundTexture");
    static const PropertyId s_backgroundTopId = GetPropertyId("ProgressBarBackgroundColorTop");
    static const PropertyId s_backgroundBottomId = GetPropertyId("ProgressBarBackgroundColorBottom");
    static const PropertyId s_foregroundTopId = GetPropertyId("ProgressBarForegroundColorTop");
    static const PropertyId s_foregroundBottomId = GetPropertyId("ProgressBarForegroundColorBottom");
    static const PropertyId s_showLabelId = GetPropertyId("ProgressBarShowLabel");
    static const PropertyId s_fontNameId = GetPropertyId("ProgressValueFontName");
    static const PropertyId s_fontHeightId = GetPropertyId("ProgressValueFontHeight");
    static const PropertyId s_fontColorId = GetPropertyId("ProgressValueFontColor");
    static const PropertyId s_overColorId = GetPropertyId("ProgressValueFontColorOverForeground");
    static const PropertyId s_shadowColorId = GetPropertyId("ProgressValueFontShadowColor");
    BarStyle style;
    style.beginFraction = ReadProperty<float>(s_beginId);
    style.endFraction = ReadProperty<float>(s_endId);
    style.vertical = ReadProperty<bool>(s_verticalId);
    style.inverted = ReadProperty<bool>(s_invertedId);
    style.markerWidth = ReadProperty<float>(s_markerWidthId);
    GetProperty<Texture*>(s_backgroundTextureId, &style.backgroundTexture, false);
    GetProperty<Texture*>(s_foregroundTextureId, &style.foregroundTexture, false);
    style.backgroundTop = ReadProperty<Rgba>(s_backgroundTopId);
    style.backgroundBottom = ReadProperty<Rgba>(s_backgroundBottomId);
    style.foregroundTop = ReadProperty<Rgba>(s_foregroundTopId);
    style.foregroundBottom = ReadProperty<Rgba>(s_foregroundBottomId);
    // Built once on the first call, like the other static ids here.
    static const PropertyId s_markerTopIds[3] = {
        GetPropertyId(MARKER_TOP_COLORS[0]), GetPropertyId(MARKER_TOP_COLORS[1]), GetPropertyId(MARKER_TOP_COLORS[2])};
    static const PropertyId s_markerBottomIds[3] = {GetPropertyId(MARKER_BOTTOM_COLORS[0]),
                                                    GetPropertyId(MARKER_BOTTOM_COLORS[1]),
                                                    GetPropertyId(MARKER_BOTTOM_COLORS[2])};
    for (int marker = 0; marker < 3; ++marker) {
        style.markerTops[marker] = ReadProperty<Rgba>(s_markerTopIds[marker]);
        style.markerBottoms[marker] = ReadProperty<Rgba>(s_markerBottomIds[marker]);
    }
    style.showLabel = ReadProperty<bool>(s_showLabelId);
    style.fontName = ReadProperty<std::string>(s_fontNameId);
    style.fontHeight = ReadProperty<float>(s_fontHeightId);
    style.fontColor = ReadProperty<Rgba>(s_fontColorId);
    style.fontColorOverFill = ReadProperty<Rgba>(s_overColorId);
    style.shadowColor = ReadProperty<Rgba>(s_shadowColorId);
    return style;
}

// Bar, fill and text box start as the whole bounds; only a horizontal bar narrows them.
ProgressBarWidget::BarGeometry ProgressBarWidget::ComputeGeometry(const AABB2& bounds, const BarStyle& style,
                                                                  const ProgressValues& values) const
{
    // Marker boxes start empty and only the horizontal path below computes them.
    BarGeometry geometry{bounds, bounds, bounds, {}, {}};
    for (int marker = 0; marker < 3; ++marker) {
        geometry.hasMarker[marker] = values.hasMarker[marker];
    }
    // A vertical bar keeps bar, fill and text box as the whole bounds, so the fill covers the
    // bounds whatever the value.
    if (style.vertical) {
        return geometry;
    }
    const float width = bounds.GetSize().x;
    // With bounds from 0 to 300 and fractions 0.4 and 0.9, the bar runs from 120 to 270 (150
    // wide). A current fraction of 0.5 gives a fill of 75.
    geometry.bar.minX = bounds.minX + width * style.beginFraction;
    geometry.bar.maxX = bounds.maxX - width * (1.0f - style.endFraction);
    const float barWidth = geometry.bar.GetSize().x;
    const float fillWidth = barWidth * values.FractionOf(values.current);
    geometry.fill = geometry.bar;
    if (style.inverted) {
        // Inverted fills grow from the bar's right end. In the example the fill runs from 195 to
        // 270 and the text box starts at 175; uninverted, the fill runs from 120 to 195 and the
        // text starts at 197. The text box keeps the bounds' maxX either way.
        geometry.fill.minX = geometry.bar.maxX - fillWidth;
        geometry.textBox.minX = geometry.fill.minX - TEXT_GAP_BEFORE_INVERTED_FILL;
    } else {
        geometry.fill.maxX = geometry.bar.minX + fillWidth;
        geometry.textBox.minX = geometry.fill.maxX + TEXT_GAP_AFTER_FILL;
    }
    for (int marker = 0; marker < 3; ++marker) {
        // Markers are measured from bar.minX even when the fill is inverted. A marker fraction of
        // 0.2 in a 150-wide bar starting at 120 centres at 150, giving a box from 148 to 152 with
        // the default width of 4.
        const float centre = geometry.bar.minX + barWidth * values.FractionOf(values.markers[marker]);
        geometry.markers[marker] = AABB2(centre - style.markerWidth * 0.5f, geometry.bar.minY,
                                         centre + style.markerWidth * 0.5f, geometry.bar.maxY);
    }
    return geometry;
}

bool ProgressBarWidget::Draw()
{
    static const PropertyId s_renderBackgroundId = GetPropertyId("ProgressRenderBackground");
    // Checked before any drawing; DrawBar and DrawPercentage dereference the current renderer
    // without checking it again.
    if (!VornRendererInterface::GetCurrentInstance()) {
        return false;
    }
    // The base appearance is drawn beneath the bar only when ProgressRenderBackground is set; by
    // default it is false.
    if (ReadProperty<bool>(s_renderBackgroundId)) {
        BaseWidget::Draw();
    }
    const BarStyle style = ReadBarStyle();
    const ProgressValues values = ReadValues();
    // Animated bounds are used, so the bar follows any running animation of the widget.
    const BarGeometry geometry = ComputeGeometry(GetAnimatedBounds(), style, values);
    // The same fraction that sized the fill drives the texture cut and the text.
    const float fraction = values.FractionOf(values.current);
    DrawBar(geometry, style, fraction);
    DrawPercentage(geometry, style, fraction);
    return true;
}

// The background, the fill (a texture is cut at the fraction, not squeezed), then the markers present.
void ProgressBarWidget::DrawBar(const BarGeometry& geometry, const BarStyle& style, float fraction) const
{
    VornRendererInterface& renderer = *VornRendererInterface::GetCurrentInstance();
    if (style.backgroundTexture) {
        // The whole background texture is stretched over the bar, tinted white.
        renderer.DrawTexturedRect(style.backgroundTexture, geometry.bar.GetMin(), geometry.bar.GetMax(), PROGRESS_WHITE,
                                  Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0);
    } else {
        DrawShadedQuad(renderer, geometry.bar, style.backgroundTop, style.backgroundBottom);
    }
    if (style.foregroundTexture) {
        // Texture coordinates run from 0 to the fraction, so at 0.5 the left half of the texture
        // fills the left half-sized fill without squeezing. An inverted fill shows that same left
        // part.
        renderer.DrawTexturedRect(style.foregroundTexture, geometry.fill.GetMin(), geometry.fill.GetMax(),
                                  PROGRESS_WHITE, Vector2(0.0f, 0.0f), Vector2(fraction, 1.0f), 0);
    } else {
        DrawShadedQuad(renderer, geometry.fill, style.foregroundTop, style.foregroundBottom);
    }
    // Drawn after the fill, so markers lie on top of it.
    for (int marker = 0; marker < 3; ++marker) {
        if (geometry.hasMarker[marker]) {
            DrawShadedQuad(renderer, geometry.markers[marker], style.markerTops[marker], style.markerBottoms[marker]);
        }
    }
}

// Shadow first, one unit right and down; over the fill (past 0.8) the text is centred in the bar.
void ProgressBarWidget::DrawPercentage(const BarGeometry& geometry, const BarStyle& style, float fraction) const
{
    VornRendererInterface& renderer = *VornRendererInterface::GetCurrentInstance();
    BitmapFont* font = renderer.FindFont(style.fontName);
    // No text is drawn when the font is not found, even if the label is enabled.
    if (!font || !style.showLabel) {
        return;
    }
    // A fraction of 0.875 prints as "88%".
    const std::string text = Stringf(PERCENTAGE_FORMAT, static_cast<double>(fraction * 100.0f));
    // The test is strict: at exactly 0.8 the text is left-aligned in the text box after the fill
    // in the normal colour. At 0.85 it is centred on the whole bar in the over-fill colour.
    const bool overFill = fraction > TEXT_OVER_FILL_FRACTION;
    const AABB2 box = overFill ? geometry.bar : geometry.textBox;
    const HorizontalAlignment alignment = overFill ? HALIGN_CENTER : HALIGN_LEFT;
    const AABB2 shadowBox(box.minX + 1.0f, box.minY + 1.0f, box.maxX + 1.0f, box.maxY + 1.0f);
    renderer.DrawTextInBox(font, shadowBox, text, style.fontHeight, style.shadowColor, VALIGN_CENTER, alignment,
                           TEXT_DRAW_SHRINK, -1, nullptr);
    renderer.DrawTextInBox(font, box, text, style.fontHeight, overFill ? style.fontColorOverFill : style.fontColor,
                           VALIGN_CENTER, alignment, TEXT_DRAW_SHRINK, -1, nullptr);
}

void ProgressBarWidget::RenderChildren()
{
    // The label is rendered after the other children, and only while visible, so it is drawn over
    // them.
    BaseWidget::RenderChildren();
    if (GetLabel().IsVisible()) {
        GetLabel().Render();
    }
}
