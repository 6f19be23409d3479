/*
 * Builds a bitmap font from a resource stream or an XML element, filling a per-character glyph
 * table, then loads and hands out the texture sheets the glyphs point into. Both builders end by
 * reporting glyphs whose sheet lies past the usable count. GetSheetCountToLoad clamps that count
 * to 0..MAX_TEXTURE_SHEETS, and the same count sizes the list LoadTextureSheets fills.
 * CalcTextExtents scales the sum of each character's A, B and C spacing by the height.
 */
#include "Core/Media/BitmapFont.h"

#include "Core/Files/ResourceStream.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/StringToValue.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <algorithm>

namespace {

// Glyph sheets are magnified and minified linearly (the texture filter code 1 for both).
constexpr int LINEAR_TEXTURE_FILTER = 1;

constexpr const char* XML_ATTRIBUTES =
    "bold,encoding,family,fullyQualified,italics,locale,numTextureSheets,pixelHeight,ttf,virtual";
constexpr const char* XML_REQUIRED_ATTRIBUTES = "name";
constexpr const char* CHARACTER_ELEMENT = "Character";

// The int of an attribute (or a child element of that name); the default when there is none.
int GetXMLAttributeAsIntValue(const char* name, const XMLNode& element, int defaultValue)
{
    // An empty text, whether the attribute is missing or written empty, gives the default.
    std::string text = GetXMLValue(element, name);
    if (text.empty()) {
        return defaultValue;
    }
    int value = defaultValue;
    // Text that is present but not a number still overwrites value through TextToInt, so the
    // default covers only the empty case.
    StringToValue(text, value);
    return value;
}

} // namespace

std::unique_ptr<BitmapFont> BitmapFont::CreateFromResourceStream(ResourceStream& stream)
{
    auto font = std::make_unique<BitmapFont>();
    // The stream carries no field names, so these reads must stay in this order: virtual name,
    // locale, encoding byte, sheet count, pixel height.
    font->m_virtualName = stream.ReadString();
    font->m_locale = stream.ReadString();
    unsigned char encoding = 0;
    stream.ReadByte(encoding);
    font->m_encoding = encoding;
    stream.ReadInt(font->m_numTextureSheets);
    stream.ReadFloat(font->m_pixelHeight);
    const std::string fileName = stream.GetPath().GetFilePath();
    // The first short record stops the loop, and that glyph and every one after it keep their
    // defaults.
    for (int character = 0; character < GLYPH_COUNT; ++character) {
        if (!font->ReadGlyphEntry(stream, character)) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED,
                                 "ERROR: Font definition \"%s\" ends early: the glyphs from character %d on are "
                                 "left undescribed.\n",
                                 fileName.c_str(), character);
            break;
        }
    }
    // This runs even after an early end, so a file that stops short still has its sheets checked.
    font->ReportGlyphsOutsideTheirSheets(fileName);
    return font;
}

// { has-picture [sheet box A B C] }, the braces in the text form only. False when the data ended (binary
// reads past the end are silent): the glyph keeps its defaults rather than half a record.
bool BitmapFont::ReadGlyphEntry(ResourceStream& stream, int character)
{
    // Only the text format wraps each glyph in braces; binary records start with the flag.
    const bool isText = stream.GetFormat() == RESOURCE_STREAM_FORMAT_TEXT;
    if (isText) {
        stream.ReadExpectedToken('{');
    }
    BitmapFontGlyph glyph;
    if (stream.ReadBool()) {
        unsigned char sheet = 0;
        stream.ReadByte(sheet);
        // The byte is taken as signed, so 255 reads as sheet -1.
        glyph.sheet = static_cast<signed char>(sheet);
        AABB2 box = stream.ReadAABB2();
        glyph.textureMins = box.GetMin();
        glyph.textureMaxs = box.GetMax();
        stream.ReadFloat(glyph.aSpacing);
        stream.ReadFloat(glyph.bSpacing);
        stream.ReadFloat(glyph.cSpacing);
    }
    if (isText) {
        stream.ReadExpectedToken('}');
    }
    // A single state check covers every read above, the braces of the text form included.
    if (stream.GetReadState() != RESOURCE_STREAM_READ_OK) {
        return false;
    }
    m_glyphs[static_cast<size_t>(character)] = glyph;
    return true;
}

std::unique_ptr<BitmapFont> BitmapFont::CreateFromXML(const XMLNode& root, const VornPath& file)
{
    ValidateXMLAttributes(root, XML_ATTRIBUTES, file, XML_REQUIRED_ATTRIBUTES);
    ValidateXMLChildElements(root, CHARACTER_ELEMENT, file);
    auto font = std::make_unique<BitmapFont>();
    GetXMLAttributeAsString("name", font->m_name, root, "");
    // family and virtual fall back to name, so name must be read first.
    GetXMLAttributeAsString("family", font->m_family, root, font->m_name);
    GetXMLAttributeAsString("virtual", font->m_virtualName, root, font->m_name);
    GetXMLAttributeAsString("locale", font->m_locale, root, "EN");
    // An absent count gives -1, which GetSheetCountToLoad clamps to 0, so every glyph on sheet 0
    // or higher is then reported.
    font->m_numTextureSheets = GetXMLAttributeAsIntValue("numTextureSheets", root, -1);
    font->m_pixelHeight = GetXMLAttributeAsFloat("pixelHeight", root, 1.0f);
    font->m_isTTF = GetXMLAttributeAsBool("ttf", root, false);
    font->m_isBold = GetXMLAttributeAsBool("bold", root, false);
    font->m_isItalics = GetXMLAttributeAsBool("italics", root, false);
    font->m_isFullyQualified = GetXMLAttributeAsBool("fullyQualified", root, false);
    font->m_encoding = GetXMLAttributeAsIntValue("encoding", root, 0);
    int index = 0;
    XMLNode character;
    while (GetNextXMLChildElement(index, CHARACTER_ELEMENT, character, root)) {
        character.SetUsed(true);
        font->ReadXMLCharacter(character);
    }
    font->ReportGlyphsOutsideTheirSheets(file.GetFilePath());
    return font;
}

// A character without a sheet (-1, or a value whose low byte is 255) keeps every other default, B's half
// height included: its other values are not read.
void BitmapFont::ReadXMLCharacter(const XMLNode& element)
{
    // The -1 default sends a character without ascii into the error branch; valid codes run from 0
    // to GLYPH_COUNT - 1.
    int ascii = GetXMLAttributeAsIntValue("ascii", element, -1);
    if (ascii < 0 || ascii >= GLYPH_COUNT) {
        ConsolePrintf("Invalid ASCII index %d\n", ascii);
        return;
    }
    BitmapFontGlyph& glyph = m_glyphs[static_cast<size_t>(ascii)];
    // This is set before the sheet test, so a character without a sheet still records its code.
    glyph.character = static_cast<unsigned char>(ascii);
    // Only the low byte survives: 255 and 511 become -1, and 256 becomes sheet 0.
    glyph.sheet = static_cast<signed char>(GetXMLAttributeAsIntValue("textureSheet", element, -1));
    if (glyph.sheet == -1) {
        return;
    }
    glyph.textureMins = GetXMLAttributeAsVector2("textureMins", element, Vector2(0.0f, 0.0f));
    // Missing coordinates cover the whole sheet, from 0,0 to 1,1.
    glyph.textureMaxs = GetXMLAttributeAsVector2("textureMaxs", element, Vector2(1.0f, 1.0f));
    glyph.aSpacing = GetXMLAttributeAsFloat("A-spacing", element, 0.0f);
    glyph.bSpacing = GetXMLAttributeAsFloat("B-spacing", element, 0.0f);
    glyph.cSpacing = GetXMLAttributeAsFloat("C-spacing", element, 0.0f);
}

// Such a glyph would otherwise index past the sheet list; it draws nothing, and the file is named here.
void BitmapFont::ReportGlyphsOutsideTheirSheets(const std::string& fileName) const
{
    // Glyphs with a negative sheet pass this test and are not reported; GetSheetTexture returns
    // null for them.
    const int sheetCount = GetSheetCountToLoad(fileName);
    for (const BitmapFontGlyph& glyph : m_glyphs) {
        if (glyph.sheet >= sheetCount) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED,
                                 "ERROR: Font \"%s\": character %d is on glyph sheet %d, but the font has %d "
                                 "sheet(s); it draws nothing.\n",
                                 fileName.c_str(), static_cast<int>(&glyph - m_glyphs.data()), glyph.sheet, sheetCount);
        }
    }
}

// A corrupt count must not send the loader after millions of files: no glyph can use more than the first
// MAX_TEXTURE_SHEETS sheets.
int BitmapFont::GetSheetCountToLoad(const std::string& fileName) const
{
    // An empty name silences the warning; LoadTextureSheets passes one so that the same warning is
    // not repeated at load time.
    if (m_numTextureSheets > MAX_TEXTURE_SHEETS && !fileName.empty()) {
        ConsolePrintfColored(ConsoleColors::WARNING,
                             "WARNING: Font \"%s\" names %d glyph sheets; only the first %d can be used.\n",
                             fileName.c_str(), m_numTextureSheets, MAX_TEXTURE_SHEETS);
    }
    // Example: -1 gives 0 sheets, and any count above the limit gives MAX_TEXTURE_SHEETS.
    return std::clamp(m_numTextureSheets, 0, MAX_TEXTURE_SHEETS);
}

void BitmapFont::LoadTextureSheets(const std::string& folder, VornRendererInterface& renderer)
{
    // assign replaces any earlier list, so loading twice starts over, and each slot is null until
    // its load returns.
    m_sheets.assign(static_cast<size_t>(GetSheetCountToLoad("")), nullptr);
    for (size_t sheet = 0; sheet < m_sheets.size(); ++sheet) {
        m_sheets[sheet] = renderer.GetOrLoadTextureByDataPath(GetSheetPath(folder, static_cast<int>(sheet)), nullptr,
                                                              LINEAR_TEXTURE_FILTER, LINEAR_TEXTURE_FILTER);
    }
}

Texture* BitmapFont::GetSheetTexture(int sheet) const
{
    if (sheet < 0 || sheet >= static_cast<int>(m_sheets.size())) {
        return nullptr;
    }
    return m_sheets[static_cast<size_t>(sheet)];
}

std::string BitmapFont::GetSheetPath(const std::string& folder, int sheet) const
{
    // Example: folder "Data/Fonts", virtual name "Title", locale "en" and sheet 3 give
    // "Data/Fonts/Title_EN_03.png".
    return Stringf("%s/%s_%s_%02d.png", folder.c_str(), m_virtualName.c_str(), ToUpperCase(m_locale).c_str(), sheet);
}

Vector2 CalcTextExtents(const std::string& text, const BitmapFont& font, float height)
{
    float spacings = 0.0f;
    for (char character : text) {
        // The cast keeps bytes above 127 at 128-255 instead of turning them negative.
        const BitmapFontGlyph& glyph = font.GetGlyph(static_cast<unsigned char>(character));
        spacings += glyph.aSpacing + glyph.bSpacing + glyph.cSpacing;
    }
    // Spacings are in units of height: two glyphs whose A, B and C spacings sum to 0.5 each, at
    // height 20, measure 20 by 20.
    return Vector2(height * spacings, height);
}
