/*
 * Reads sprite sheets and sprite references from XML and draws a single reference. ReadSpriteSheet
 * validates the element, loads the image through the current renderer and derives the cell size
 * from the grid. ReadSpriteReference then resolves a reference against sheets already read, found
 * by name without regard to case, into a texture and an inset box of texture coordinates, so
 * sheets must be read before any reference that names them. DrawSpriteReference sets the blend
 * factors and draws one textured rectangle.
 */
#include "gamecode/Sprites/SpriteSheet.h"

#include "gamecode/World/ObjectElements.h"

#include "Core/Files/VornPath.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <cstdio>

namespace {

constexpr const char* SHEET_ALLOWED_ATTRIBUTES = "spriteTexCoordSize";
constexpr const char* SHEET_REQUIRED_ATTRIBUTES = "name,image,spriteArray";
constexpr const char* REFERENCE_ALLOWED_ATTRIBUTES = "spriteSheet,spriteCoords,tint,blendMode,colorShift";
constexpr const char* DEFAULT_SHEET_NAME = "Unnamed Sprite Sheet";
constexpr const char* GLOBAL_IMAGE_PREFIX = "global:";
constexpr const char* GLOBAL_SHEET_FOLDER = "Global/SpriteSheets/";
constexpr const char* GAME_SHEET_FOLDER = "/SpriteSheets/";
constexpr const char* UNLOADABLE_IMAGE_MESSAGE = "ERROR: the image of sprite sheet \"%s\" could not be loaded from %s!";
constexpr const char* EMPTY_SPRITE_ARRAY_MESSAGE =
    "ERROR: spriteArray \"%s\" must have at least one cell across and one down!";
// The texture filter codes sheets load with: magnification 0, minification 1.
constexpr int SHEET_MAGNIFICATION_FILTER = 0;
constexpr int SHEET_MINIFICATION_FILTER = 1;

std::string GetSheetImagePath(const std::string& imageText, const std::string& gameFolder)
{
    // The prefix is matched without regard to case and removed: "Global:rocks.png" gives
    // "Global/SpriteSheets/rocks.png", and "rocks.png" in folder "Games/A" gives
    // "Games/A/SpriteSheets/rocks.png". A text shorter than the prefix compares unequal and is
    // taken as a game path.
    const size_t prefixLength = std::char_traits<char>::length(GLOBAL_IMAGE_PREFIX);
    if (CompareStringsCaseInsensitive(imageText.substr(0, prefixLength), GLOBAL_IMAGE_PREFIX) == 0) {
        return GLOBAL_SHEET_FOLDER + imageText.substr(prefixLength);
    }
    return gameFolder + GAME_SHEET_FOLDER + imageText;
}

// A sheet whose image cannot be loaded would leave every sprite of it invisible, and the game playing on: a
// data error of the sheet's file, as a tile of an unknown material is one of its map.
Texture* LoadSheetTexture(const XMLNode& element, const VornPath& file, const std::string& sheetName,
                          const std::string& gameFolder)
{
    // Without image text or a renderer the sheet gets no texture and no error is reported.
    const std::string imageText = GetXMLText(element, "image");
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (imageText.empty() || !renderer) {
        return nullptr;
    }
    const std::string imagePath = GetSheetImagePath(imageText, gameFolder);
    Texture* texture =
        renderer->GetOrLoadTextureByDataPath(imagePath, nullptr, SHEET_MAGNIFICATION_FILTER, SHEET_MINIFICATION_FILTER);
    if (!texture) {
        // The message shows the file path the data path resolves to, not the text written in the
        // sheet.
        const std::string shownPath = VornPath(PATH_KIND_DATA, imagePath).GetFilePath();
        ReportXMLElementError(file, element, Stringf(UNLOADABLE_IMAGE_MESSAGE, sheetName.c_str(), shownPath.c_str()));
    }
    return texture;
}

// A sheet of no cells across or down would have cells of infinite size.
IntVector2 ReadSpriteArray(const XMLNode& element, const VornPath& file)
{
    // An absent spriteArray counts as one cell each way; a value below 1 is reported but still
    // returned.
    IntVector2 spriteArray = GetXMLAttributeAsIntVector2("spriteArray", element, IntVector2(1, 1));
    if (spriteArray.x < 1 || spriteArray.y < 1) {
        ReportXMLElementError(file, element,
                              Stringf(EMPTY_SPRITE_ARRAY_MESSAGE, GetXMLText(element, "spriteArray").c_str()));
    }
    return spriteArray;
}

// "%d" of the text; a text that does not start with a number gives 0, as does no text.
int ReadColorShift(const XMLNode& element)
{
    const std::string text = GetXMLText(element, "colorShift");
    int colorShift = 0;
    // sscanf stops at the first character that cannot be part of the number, so "12abc" gives 12,
    // while "abc" gives 0.
    if (text.empty() || std::sscanf(text.c_str(), "%d", &colorShift) != 1) {
        return 0;
    }
    return colorShift;
}

const SpriteSheet* FindSheet(const std::vector<SpriteSheet>& sheets, const std::string& name)
{
    for (const SpriteSheet& sheet : sheets) {
        // When two sheets share a name, the first in the list wins.
        if (CompareStringsCaseInsensitive(sheet.name, name) == 0) {
            return &sheet;
        }
    }
    return nullptr;
}

void SetCellBox(const SpriteSheet& sheet, const IntVector2& cell, SpriteReference& reference)
{
    // Cell (2, 1) of a sheet 4 across and 2 down has a cell size of 0.25 by 0.5, so its box runs
    // from (0.5, 0.5) to (0.75, 1.0) before each side moves inwards by the inset.
    const Vector2 min(static_cast<float>(cell.x) * sheet.cellSize.x, static_cast<float>(cell.y) * sheet.cellSize.y);
    const Vector2 inset(SPRITE_CELL_INSET, SPRITE_CELL_INSET);
    reference.textureMin = min + inset;
    reference.textureMax = min + sheet.cellSize - inset;
}

} // namespace

SpriteSheet ReadSpriteSheet(const XMLNode& element, const VornPath& file, const std::string& gameFolder)
{
    ValidateXMLAttributes(element, SHEET_ALLOWED_ATTRIBUTES, file, SHEET_REQUIRED_ATTRIBUTES);
    SpriteSheet sheet;
    GetXMLAttributeAsString("name", sheet.name, element, DEFAULT_SHEET_NAME);
    sheet.texture = LoadSheetTexture(element, file, sheet.name, gameFolder);
    sheet.spriteArray = ReadSpriteArray(element, file);
    // Without spriteTexCoordSize the cells divide the whole image: 4 across and 2 down give 0.25
    // by 0.5.
    const Vector2 defaultCellSize(1.0f / static_cast<float>(sheet.spriteArray.x),
                                  1.0f / static_cast<float>(sheet.spriteArray.y));
    sheet.cellSize = GetXMLAttributeAsVector2("spriteTexCoordSize", element, defaultCellSize);
    return sheet;
}

void ReadSpriteReference(const VornPath& file, const std::vector<SpriteSheet>& sheets, const XMLNode& element,
                         SpriteReference& reference)
{
    if (element.IsEmpty()) {
        return;
    }
    ValidateXMLAttributes(element, REFERENCE_ALLOWED_ATTRIBUTES, file);
    // Tint and colour shift are set on every non-empty element; the blend factors change only when
    // blendMode is given.
    reference.tint = GetXMLAttributeAsRgba("tint", element, Rgba::WHITE);
    reference.colorShift = ReadColorShift(element);
    const std::string blendMode = GetXMLText(element, "blendMode");
    if (!blendMode.empty()) {
        ParseBlendMode(blendMode, reference.destinationFactor, reference.sourceFactor);
    }
    const std::string sheetName = GetXMLText(element, "spriteSheet");
    if (sheetName.empty()) {
        return;
    }
    // Cell coordinates default to (-1, -1), which keeps the reference's existing box while still
    // taking the sheet's texture.
    const IntVector2 cell = GetXMLAttributeAsIntVector2("spriteCoords", element, IntVector2(-1, -1));
    const SpriteSheet* sheet = FindSheet(sheets, sheetName);
    if (!sheet) {
        return;
    }
    reference.texture = sheet->texture;
    if (cell.x < 0 || cell.y < 0) {
        return;
    }
    SetCellBox(*sheet, cell, reference);
}

void DrawSpriteReference(const SpriteReference& reference, const AABB2& rectangle)
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!reference.texture || !renderer) {
        return;
    }
    renderer->SetBlendFunc(reference.sourceFactor, reference.destinationFactor);
    renderer->DrawTexturedRect(reference.texture, rectangle.GetMin(), rectangle.GetMax(), reference.tint,
                               reference.textureMin, reference.textureMax, reference.colorShift);
}
