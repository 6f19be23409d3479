// The label's class, its font, its events and its layout: resizing to the text and word wrap.
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Media/BitmapFont.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/WidgetEventValues.h"

#include <algorithm>
#include <cmath>

namespace {

// Logged when the parent refuses the size ResizeToFitText asks for; the arguments are the label's
// name and its text.
constexpr const char* RESIZE_DENIED_MESSAGE = "Resizing Label %s '%s' DENIED.\n";
// Used twice: as the class default descriptor's font and as the font looked up by name in the
// renderer when a label's descriptor has none.
constexpr const char* DEFAULT_FONT_NAME = "MainFont";
// Matches the "20" default of the FontHeight row.
constexpr int DEFAULT_FONT_HEIGHT = 20;

// The label's own properties, after the base table. The cursor colour's definition keeps white as its
// default text; the class default is yellow (below).
constexpr UIPropertyRow LABEL_PROPERTIES[] = {
    {"Label", "Label", PROPERTY_TYPE_STRING, "", PROPERTY_AFFECTS_LAYOUT, 0},
    {"Label", "FontDescriptor", PROPERTY_TYPE_FONT, "", PROPERTY_AFFECTS_LAYOUT, 0},
    {"Label", "FontName", PROPERTY_TYPE_STRING, "MainFont", PROPERTY_AFFECTS_FONT, 0},
    {"Label", "FontHeight", PROPERTY_TYPE_FLOAT, "20", PROPERTY_AFFECTS_FONT, 0},
    {"Label", "FontBold", PROPERTY_TYPE_BOOL, "false", PROPERTY_AFFECTS_FONT, 0},
    {"Label", "FontColor", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"Label", "FontAlpha", PROPERTY_TYPE_FLOAT, "1", 0, 0},
    {"Label", "Shadowed", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"Label", "ShadowColor", PROPERTY_TYPE_RGBA, "0,0,0,150", 0, 0},
    {"Label", "ShadowAlpha", PROPERTY_TYPE_FLOAT, "1", 0, 0},
    {"Label", "ShadowOffset", PROPERTY_TYPE_VECTOR2, "1,1", PROPERTY_AFFECTS_LAYOUT, 0},
    {"Label", "TextOffset", PROPERTY_TYPE_VECTOR2, "0,0", PROPERTY_AFFECTS_LAYOUT, 0},
    {"Label", "TextAlignmentOffset", PROPERTY_TYPE_VECTOR2, "0,0", PROPERTY_AFFECTS_LAYOUT, 0},
    {"Label", "VerticalTextAlignment", PROPERTY_TYPE_VERTICAL_ALIGNMENT, "Center", PROPERTY_AFFECTS_LAYOUT, 0},
    {"Label", "HorizontalTextAlignment", PROPERTY_TYPE_HORIZONTAL_ALIGNMENT, "Left", PROPERTY_AFFECTS_LAYOUT, 0},
    {"Label", "Editable", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Label", "CursorPosition", PROPERTY_TYPE_INT, "0", 0, 0},
    {"Label", "CursorColor", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"Label", "CursorWidth", PROPERTY_TYPE_FLOAT, "2", 0, 0},
    {"Label", "CursorBlinkSecondsVisible", PROPERTY_TYPE_FLOAT, "0.4", 0, 0},
    {"Label", "CursorBlinkSecondsInvisible", PROPERTY_TYPE_FLOAT, "0.1", 0, 0},
    {"Label", "AlwaysShowCursor", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Label", "RenderBackground", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Label", "ResizeToFitText", PROPERTY_TYPE_BOOL, "false", PROPERTY_AFFECTS_LAYOUT, 0},
    {"Label", "ResizeVerticallyToFitText", PROPERTY_TYPE_BOOL, "false", PROPERTY_AFFECTS_LAYOUT, 0},
    {"Label", "LabelTextPadding", PROPERTY_TYPE_FLOAT, "3", PROPERTY_AFFECTS_LAYOUT, 0},
    {"Label", "SetDefaultLabelEvent", PROPERTY_TYPE_STRING, "", 0, CALLBACK_SUBSCRIBE},
    {"Label", "SetLabelTextEvent", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
    {"Label", "MaskContents", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Label", "TextDrawMode", PROPERTY_TYPE_TEXT_DRAW_MODE, "Shrink", PROPERTY_AFFECTS_LAYOUT, 0},
};

// One class default for one state: the property name and the colour it takes in that state.
struct StateDefault
{
    UIState state;
    const char* name;
    Rgba color;
};

// Yellow text on focused and selected owners, dark grey on disabled ones.
constexpr StateDefault LABEL_STATE_COLORS[] = {
    {UI_STATE_FOCUSED, "FontColor", Rgba(255, 255, 0, 255)},  {UI_STATE_FOCUSED, "CursorColor", Rgba(255, 255, 255)},
    {UI_STATE_SELECTED, "FontColor", Rgba(255, 255, 0, 255)}, {UI_STATE_SELECTED, "CursorColor", Rgba(255, 255, 255)},
    {UI_STATE_DISABLED, "FontColor", Rgba(40, 40, 40, 255)},  {UI_STATE_DISABLED, "ShadowColor", Rgba(140, 140, 140)},
};
// States whose ShadowAlpha class default is 1, whatever the base ShadowAlpha is.
constexpr UIState FULL_SHADOW_STATES[] = {UI_STATE_FOCUSED, UI_STATE_SELECTED};

// The bytes that separate words; bytes of 128 and above are never whitespace.
bool IsWrapWhitespace(char character)
{
    switch (character) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
        return true;
    default:
        return false;
    }
}

// Only LF and CR end a line; tab, vertical tab and form feed merely separate words.
bool IsLineBreak(char character)
{
    return character == '\n' || character == '\r';
}

// A descriptor owned by shared pointers: the property sets that store it share it from then on.
std::shared_ptr<FontDescriptor> MakeSharedDescriptor(const std::string& name, float height, bool bold, bool resolve)
{
    // The height is rounded to the nearest integer: 19.6 becomes floor(20.1) = 20, while 19.4
    // becomes floor(19.9) = 19.
    return std::make_shared<FontDescriptor>(name, static_cast<int>(std::floor(height + 0.5f)), bold, false, resolve);
}

} // namespace

// The base class registers its properties first, and the label's rows are then added to the same
// record, which is returned so that callers can chain.
WidgetClassDefaults& LabelWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    BaseWidget::RegisterClassDefaults(className, record);
    // Rows go under className, not "LabelWidget", so a class that embeds a label can register the
    // label's properties under its own name.
    for (const UIPropertyRow& row : LABEL_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    // Made while the class is registered, before fonts are loaded: its font stays null, and each label
    // makes its own descriptor when it is constructed.
    const std::shared_ptr<FontDescriptor> defaultFont =
        MakeSharedDescriptor(DEFAULT_FONT_NAME, static_cast<float>(DEFAULT_FONT_HEIGHT), false, false);
    record.defaults.Set<FontDescriptor*>("FontDescriptor", defaultFont.get());
    // Replaces the white default text of the CursorColor row for the class as a whole.
    record.defaults.Set<Rgba>("CursorColor", Rgba(255, 255, 0, 255));
    record.defaults.Set<int>("BorderThickness", 0);
    // Several entries share a state, and each adds one more named colour to that state's defaults.
    for (const StateDefault& color : LABEL_STATE_COLORS) {
        record.stateDefaults[color.state].Set<Rgba>(color.name, color.color);
    }
    for (UIState state : FULL_SHADOW_STATES) {
        record.stateDefaults[state].Set<float>("ShadowAlpha", 1.0f);
    }
    return record;
}

// The class defaults must already be registered under "LabelWidget", because the result of the
// lookup is dereferenced without a check.
LabelWidget::LabelWidget(const std::string& name, BaseWidget* parent)
    : BaseWidget(name, *FindWidgetClassDefaults("LabelWidget"), parent, UI_WIDGET_TYPE_LABEL)
{
    // The descriptor is built at once from the inherited font properties, so that the first layout
    // already has a font.
    UpdateFontDescriptor();
}

// Unlike the class default, the descriptor is asked to resolve its font as it is made; it replaces
// whatever descriptor the label held before.
void LabelWidget::StoreFontDescriptor(const std::string& fontName, float height, bool bold)
{
    const std::shared_ptr<FontDescriptor> descriptor = MakeSharedDescriptor(fontName, height, bold, true);
    GetPlainOwnProperties().Set<FontDescriptor*>("FontDescriptor", descriptor.get());
}

void LabelWidget::UpdateFontDescriptor()
{
    static const PropertyId s_boldId = GetPropertyId("FontBold");
    static const PropertyId s_heightId = GetPropertyId("FontHeight");
    static const PropertyId s_nameId = GetPropertyId("FontName");
    // Each call reads all three font properties, so a change to any one of them rebuilds the whole
    // descriptor.
    StoreFontDescriptor(ReadProperty<std::string>(s_nameId), ReadProperty<float>(s_heightId),
                        ReadProperty<bool>(s_boldId));
}

bool LabelWidget::HandlePointerMoveEvent(const Vector2& point)
{
    Vector2 local;
    // When the point cannot be mapped into the label's space, the stored pointer position keeps
    // its old value.
    if (MapPointFromParent(point, local)) {
        SetLocalPointerPosition(local);
    }
    return false;
}

void LabelWidget::ScaleSizeAndOffset(float scaleX, float scaleY)
{
    static const PropertyId s_textOffsetId = GetPropertyId("TextOffset");
    static const PropertyId s_heightId = GetPropertyId("FontHeight");
    static const PropertyId s_nameId = GetPropertyId("FontName");
    static const PropertyId s_boldId = GetPropertyId("FontBold");
    // The base scales the box first; the text offset and the font are then scaled here.
    BaseWidget::ScaleSizeAndOffset(scaleX, scaleY);
    const Vector2 textOffset = ReadProperty<Vector2>(s_textOffsetId);
    // Scaled per axis: with scales (2, 0.5), an offset of (4, 2) becomes (8, 1).
    GetPlainOwnProperties().Set<Vector2>("TextOffset", Vector2(textOffset.x * scaleX, textOffset.y * scaleY));
    const float scaledHeight = ReadProperty<float>(s_heightId) * scaleY;
    // The font follows only the vertical scale: a height of 20 with scaleY 1.5 becomes 30, and the
    // descriptor is rebuilt at 30.
    GetPlainOwnProperties().Set<float>("FontHeight", scaledHeight);
    StoreFontDescriptor(ReadProperty<std::string>(s_nameId), scaledHeight, ReadProperty<bool>(s_boldId));
    // The new font height changes the text extents, so the size to fit must be worked out again.
    MarkLayoutDirty();
}

// A further name registers a further event; the earlier ones stay. An empty name, as a data file may give,
// registers nothing.
void LabelWidget::StringCallback(const std::string& name, const std::string& value, const std::string& extension)
{
    // The match ignores case, so "setlabeltextevent" is caught here too; every other name goes to
    // the base class.
    if (CompareStringsCaseInsensitive(name, "SetLabelTextEvent") == 0) {
        if (!value.empty()) {
            RegisterEvent<LabelWidget>(value, this, &LabelWidget::OnSetLabelTextEvent, "");
        }
        // Returns even for an empty value, so the base class never sees this name.
        return;
    }
    BaseWidget::StringCallback(name, value, extension);
}

// When the arguments carry no "Label" value, the text stays as it was.
void LabelWidget::OnSetLabelTextEvent(NamedProperties& args)
{
    std::string text;
    if (FindWidgetEventValue(args, "Label", text)) {
        // Written straight into the plain store, with no property processing.
        GetPlainOwnProperties().Set<std::string>("Label", text);
    }
}

void LabelWidget::LayOutChildren()
{
    // Clean layout and font mean there is nothing to recompute.
    if (GetFlags().layoutDirty || GetFlags().fontDirty) {
        ResizeToFitText();
    }
}

void LabelWidget::SetPropertiesOnChildren(NamedProperties& /*incoming*/, NamedProperties& /*target*/,
                                          bool /*acceptUndefined*/)
{
    // The arguments are ignored; whatever the incoming set changed is acted on through the label's
    // own resize.
    ResizeToFitText();
}

// Layout pending stays set: SetBounds clears it once the parent has placed the label.
void LabelWidget::ResizeToFitText()
{
    static const PropertyId s_resizeId = GetPropertyId("ResizeToFitText");
    static const PropertyId s_resizeVerticallyId = GetPropertyId("ResizeVerticallyToFitText");
    static const PropertyId s_labelId = GetPropertyId("Label");
    static const PropertyId s_descriptorId = GetPropertyId("FontDescriptor");
    static const PropertyId s_heightId = GetPropertyId("FontHeight");
    static const PropertyId s_sizeId = GetPropertyId("Size");
    static const PropertyId s_minSizeId = GetPropertyId("MinSize");
    static const PropertyId s_marginLeftId = GetPropertyId("ExteriorMarginLeft");
    static const PropertyId s_marginRightId = GetPropertyId("ExteriorMarginRight");
    static const PropertyId s_marginTopId = GetPropertyId("ExteriorMarginTop");
    static const PropertyId s_marginBottomId = GetPropertyId("ExteriorMarginBottom");
    static const PropertyId s_paddingId = GetPropertyId("LabelTextPadding");
    // A dirty font is rebuilt even when no resize follows; the flag is cleared before the rebuild.
    if (GetFlags().fontDirty) {
        ClearFontDirty();
        UpdateFontDescriptor();
    }
    // With no parent there is no one to ask for a new size.
    if (!GetFlags().layoutDirty || !GetParent()) {
        return;
    }
    const bool resize = ReadProperty<bool>(s_resizeId);
    const bool wrap = ReadProperty<bool>(s_resizeVerticallyId);
    // With neither flag set, the label keeps whatever size its parent gives it.
    if (!resize && !wrap) {
        return;
    }
    const std::string text = ReadProperty<std::string>(s_labelId);
    const FontDescriptor* descriptor = ReadProperty<FontDescriptor*>(s_descriptorId);
    const float fontHeight = ReadProperty<float>(s_heightId);
    // The animated bounds win over the Size property whenever the two differ, so the label works
    // from the size it is actually shown at.
    Vector2 current = ReadProperty<Vector2>(s_sizeId);
    const Vector2 boundsSize = GetAnimatedBounds().GetSize();
    if (boundsSize != current) {
        current = boundsSize;
    }
    if (current.x == 0.0f && current.y == 0.0f) {
        MarkLayoutDirty(); // not laid out yet: the next pass tries again
        return;
    }
    const Vector2 minSize = ReadProperty<Vector2>(s_minSizeId);
    const float marginLeft = ReadProperty<float>(s_marginLeftId);
    const float marginRight = ReadProperty<float>(s_marginRightId);
    const float marginTop = ReadProperty<float>(s_marginTopId);
    const float marginBottom = ReadProperty<float>(s_marginBottomId);
    const float padding = ReadProperty<float>(s_paddingId);
    // The class default descriptor holds no font; in that case the renderer's default font is
    // looked up by name instead.
    BitmapFont* font = descriptor ? descriptor->GetFont() : nullptr;
    if (!font) {
        VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
        font = renderer ? renderer->FindFont(DEFAULT_FONT_NAME) : nullptr;
    }
    // With no font at all nothing is measured, and the layout stays dirty.
    if (!font) {
        return;
    }
    // The width of the whole text on a single line.
    const float textWidth = CalcTextExtents(text, *font, fontHeight).x;
    Vector2 size;
    // Wrapping happens only when the text is wider than the current box and vertical resizing is
    // on; the width is then kept and the margins are left out of the wrap width.
    if (current.x < textWidth && wrap) {
        WrapText(text, *font, fontHeight, current.x - marginLeft - marginRight);
        // Example: 3 lines at a font height of 20, with top and bottom margins of 2, give a height
        // of 3 × 20 + 2 + 2 = 64.
        size = Vector2(current.x, static_cast<float>(m_lines.size()) * fontHeight + marginTop + marginBottom);
    } else {
        m_lines.clear();
        // Example: a text 100 wide with side margins of 4 and a padding of 3 gives 100 + 4 + 4 + 6
        // = 114 wide; a height of 20 with margins of 2 gives 24 high.
        size = Vector2(textWidth + marginLeft + marginRight + 2.0f * padding, fontHeight + marginTop + marginBottom);
    }
    // MinSize is a floor on each axis separately.
    size.x = std::max(size.x, minSize.x);
    size.y = std::max(size.y, minSize.y);
    // The parent is asked only when the size really changes; if it refuses, m_lines still holds
    // the lines just computed.
    if (size != current && !GetParent()->ChildResizeRequest(this, size)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, RESIZE_DENIED_MESSAGE, GetName().c_str(), text.c_str());
    }
}

// Each line takes words while it stays narrower than the width; a word too wide for any line stands alone.
// A line break ends a line (a blank line is an empty line) and none of its bytes stays in the line.
void LabelWidget::WrapText(const std::string& text, const BitmapFont& font, float fontHeight, float availableWidth)
{
    // Marks "no position found" for both kinds of break.
    constexpr size_t NONE = std::string::npos;
    m_lines.clear();
    size_t lineStart = 0;
    // Text left after MAX_WRAPPED_LINES lines is dropped; a trailing line break adds no empty last
    // line, since lineStart then reaches the end.
    while (static_cast<int>(m_lines.size()) < MAX_WRAPPED_LINES && lineStart < text.size()) {
        // The last space-like byte whose preceding text still fitted; reset for every line.
        size_t acceptedBreak = NONE;
        size_t scan = lineStart;
        // Each pass of the inner loop extends the candidate by one more word, until it is emitted
        // or overflows.
        for (;;) {
            size_t lineEnd = text.size();
            size_t next = text.size();
            size_t pendingBreak = NONE;
            bool endedByBreak = false;
            const auto found = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(scan), text.end(),
                                            [](char character) { return IsWrapWhitespace(character); });
            if (found != text.end()) {
                // The candidate ends before the whitespace byte, and the next line would begin
                // just after it.
                pendingBreak = lineEnd = static_cast<size_t>(found - text.begin());
                next = pendingBreak + 1;
                endedByBreak = IsLineBreak(text[pendingBreak]);
                // CR LF and LF CR are one break.
                if (endedByBreak && next < text.size() && IsLineBreak(text[next]) && text[next] != text[pendingBreak]) {
                    ++next;
                }
            }
            const std::string candidate = text.substr(lineStart, lineEnd - lineStart);
            // The test is strict: a candidate exactly as wide as the space available does not fit.
            if (CalcTextExtents(candidate, font, fontHeight).x < availableWidth) {
                // The candidate fits and ends at a plain space, so its end is remembered and a
                // longer candidate is tried.
                if (!endedByBreak && pendingBreak != NONE) {
                    acceptedBreak = pendingBreak;
                    scan = pendingBreak + 1;
                    continue;
                }
                // The candidate fits and ends at a line break or at the end of the text, so it
                // becomes a line as it is.
                m_lines.push_back(candidate);
                lineStart = next;
            } else if (acceptedBreak != NONE) {
                m_lines.push_back(text.substr(lineStart, acceptedBreak - lineStart));
                // The space itself is skipped, so it appears in neither line.
                lineStart = acceptedBreak + 1;
            } else {
                // Not even the first word fits: it stands alone on its line and is wider than the
                // space available.
                m_lines.push_back(candidate);
                lineStart = next;
            }
            // Every path that reaches here has added exactly one line.
            break;
        }
    }
}
