#pragma once
// One text in a box, drawn with a bitmap font: with a drop shadow, an optional background and border and
// a blinking text cursor, resizing its box to fit the text or wrapping the text into lines and growing
// downwards. It is the text of the whole toolkit: widgets that show text own one as an internal child named
// after themselves followed by "Label".
//
// What a label shows lives in its properties. Its font is a FontDescriptor property: the label makes a new
// descriptor whenever its font properties change, owned by shared pointers, so every property set that
// holds one keeps it alive.
#include "Core/Math/AABB2.h"
#include "Core/Math/Rgba.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <memory>
#include <string>
#include <vector>

class BitmapFont;
class FontDescriptor;

class LabelWidget : public BaseWidget
{
public:
    // A label wraps into at most this many lines.
    static constexpr int MAX_WRAPPED_LINES = 30;

    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    // The record is the class's own unless a widget embeds its label with another.
    LabelWidget(const std::string& name, BaseWidget* parent);

    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    // Resizes to the text when the layout or the font is out of date; a label has no children to place.
    void LayOutChildren() override;
    // Background, border, shadow, text and cursor.
    bool Draw() override;
    // Keeps the pointer's position and answers false: a label never takes the pointer, nor the focus by it.
    bool HandlePointerMoveEvent(const Vector2& point) override;
    void ScaleSizeAndOffset(float scaleX, float scaleY) override;
    // The incoming set has no children to go to: a change is acted on at once by resizing to the text.
    void SetPropertiesOnChildren(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined) override;

    // Sizes the label to its text (or wraps the text into lines) when its properties ask for it.
    void ResizeToFitText();
    // A new descriptor from FontName, FontHeight and FontBold, stored without any property processing.
    void UpdateFontDescriptor();

    // FontColor, ShadowColor and CursorColor with FontAlpha (and ShadowAlpha) applied, clamped to 0..255.
    Rgba GetFontColor() const;
    Rgba GetShadowColor() const;
    Rgba GetCursorColor() const;
    // Editable, and focused or always showing its cursor.
    bool ShouldShowCursor() const;

    // The wrapped lines; empty when the text is drawn as one block.
    const std::vector<std::string>& GetLines() const { return m_lines; }
    // The cursor blinks in a cycle counted from this time on the label's clock; editors set it as they edit.
    void SetCursorBlinkStartTime(double seconds) { m_cursorBlinkStartTime = seconds; }

    // For owners that hold their label outside the child lists: the parent it answers to, made after the
    // label (so that its clock stays the UI's).
    void SetOwner(BaseWidget* owner) { AttachToParent(owner); }
    // The label's own state-independent values, for owners to write into with no property processing.
    NamedProperties& GetPlainStore() { return GetPlainOwnProperties(); }

    void OnSetLabelTextEvent(NamedProperties& args);

protected:
    ~LabelWidget() override = default;

private:
    void StoreFontDescriptor(const std::string& fontName, float height, bool bold);
    // Fills m_lines from the text for the available width.
    void WrapText(const std::string& text, const BitmapFont& font, float fontHeight, float availableWidth);
    std::string GetDisplayedText() const;
    void DrawBackground(const AABB2& bounds) const;
    // What every text call of one draw shares: colours, offsets, alignments, mode, cursor.
    struct TextStyle;
    TextStyle ReadTextStyle() const;
    // The shadow, then the text, in the box; the cursor rectangle is updated when the text call reports one.
    void DrawTextWithShadow(BitmapFont& font, const TextStyle& style, const AABB2& box, const std::string& text,
                            float height, AABB2& cursorRectangle, bool& hasCursorRectangle) const;
    void DrawCursor(const AABB2& cursorRectangle) const;

    double m_cursorBlinkStartTime = 0.0;
    std::vector<std::string> m_lines;
};
