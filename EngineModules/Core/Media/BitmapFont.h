#pragma once
// One bitmap font: a glyph for each of the 256 byte values, each a rectangle on one of the font's glyph
// sheets (textures) and three spacings that are fractions of the text height. Text is laid out on one
// line: every glyph quad is as tall as the text, and the pen advances by the glyph's spacings times that
// height. A font comes from a ".FontDef" resource stream (text or binary form) or from an XML data file
// whose root is "BitmapFont"; the renderer's font registry owns the fonts it loads.
//
// The type lives in the core, beside the renderer's interface that hands it out, because modules that do
// not link the renderer (the console, the sound overlay) measure and lay out text with it.
//
// Sheet indices stay those of the file: a sheet whose image fails to load leaves an empty place in the
// sheet list instead of moving the later sheets down, so every glyph keeps its own sheet, and a glyph whose
// sheet is missing (or lies past the list) draws nothing but still takes its place on the line.
#include "Core/Math/Vector2.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ResourceStream;
class Texture;
class VornPath;
class VornRendererInterface;
class XMLNode;

// One byte value's picture and spacings. A glyph never described draws nothing and advances the pen by
// half the text height.
struct BitmapFontGlyph
{
    unsigned char character = 0;     // the byte value; set by the XML form only
    signed char sheet = -1;          // negative: the character has no picture
    Vector2 textureMins{0.0f, 0.0f}; // top-left corner on the sheet, v counted from the image's first row
    Vector2 textureMaxs{1.0f, 1.0f};
    float aSpacing = 0.0f; // before the glyph
    float bSpacing = 0.5f; // the glyph quad's width
    float cSpacing = 0.0f; // after the glyph
};

class BitmapFont
{
public:
    static constexpr int GLYPH_COUNT = 256;
    // A glyph's sheet is a signed byte, so no glyph can name a sheet past this many.
    static constexpr int MAX_TEXTURE_SHEETS = 128;
    static constexpr const char* XML_ROOT_ELEMENT = "BitmapFont";

    // The values of the ".FontDef" form in order; the file's own reading errors are raised by the stream.
    // A file that ends early (binary) keeps the glyphs read so far, with a red line naming the first glyph
    // it lacks.
    static std::unique_ptr<BitmapFont> CreateFromResourceStream(ResourceStream& stream);
    // The "BitmapFont" element and its "Character" children, validated against their allowed names.
    static std::unique_ptr<BitmapFont> CreateFromXML(const XMLNode& root, const VornPath& file);

    // Loads sheet i from "folder/virtualName_LOCALE_ii.png" through the renderer, for each sheet the font
    // names. A sheet that cannot be loaded stays an empty place in the list.
    void LoadTextureSheets(const std::string& folder, VornRendererInterface& renderer);

    const BitmapFontGlyph& GetGlyph(unsigned char character) const { return m_glyphs[character]; }
    BitmapFontGlyph& GetGlyph(unsigned char character) { return m_glyphs[character]; }
    // Null for a glyph without a picture, a sheet that did not load or a sheet the font does not have.
    Texture* GetSheetTexture(int sheet) const;
    const std::vector<Texture*>& GetSheets() const { return m_sheets; }
    // The sheet file of the index: "folder/virtualName_LOCALE_ii.png".
    std::string GetSheetPath(const std::string& folder, int sheet) const;

    const std::string& GetName() const { return m_name; }
    const std::string& GetFamily() const { return m_family; }
    const std::string& GetVirtualName() const { return m_virtualName; }
    const std::string& GetLocale() const { return m_locale; }
    int GetEncoding() const { return m_encoding; }
    int GetNumTextureSheets() const { return m_numTextureSheets; }
    float GetPixelHeight() const { return m_pixelHeight; }
    bool IsTTF() const { return m_isTTF; }
    bool IsItalics() const { return m_isItalics; }
    bool IsBold() const { return m_isBold; }
    bool IsFullyQualified() const { return m_isFullyQualified; }

    void SetVirtualName(const std::string& virtualName) { m_virtualName = virtualName; }
    void SetNumTextureSheets(int count) { m_numTextureSheets = count; }

private:
    bool ReadGlyphEntry(ResourceStream& stream, int character);
    void ReadXMLCharacter(const XMLNode& element);
    // Reports every glyph whose sheet the font does not have.
    void ReportGlyphsOutsideTheirSheets(const std::string& fileName) const;
    int GetSheetCountToLoad(const std::string& fileName) const;

    std::string m_name;        // XML only; a ".FontDef" font is registered under the caller's name
    std::string m_family;      // XML only; the name when not given
    std::string m_virtualName; // in the sheets' file names; the registry key of XML fonts
    std::string m_locale = "EN";
    int m_encoding = 0;
    int m_numTextureSheets = -1; // -1: no sheets
    float m_pixelHeight = 1.0f;
    bool m_isTTF = false;
    bool m_isItalics = false;
    bool m_isBold = false;
    bool m_isFullyQualified = false;
    std::array<BitmapFontGlyph, GLYPH_COUNT> m_glyphs;
    std::vector<Texture*> m_sheets; // in sheet order; null where a sheet did not load
};

// x: height times the sum of A + B + C over every byte of the text; y: the height. The empty text is
// (0, height).
Vector2 CalcTextExtents(const std::string& text, const BitmapFont& font, float height);
