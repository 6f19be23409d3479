#pragma once
// Sprite sheets and sprite references. A sheet is an image cut into a grid of equal cells; a reference (the
// BaseImage, OverlayImage and TopImage elements of entity types and tile materials) picks one cell of one
// sheet, with a tint, a blend mode and a colour shift for the shaders. A reference is resolved once, when
// its element is read, to a texture and a box of texture coordinates, and is a plain value afterwards.
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"

#include <string>
#include <vector>

class Texture;
class VornPath;
class XMLNode;

struct SpriteSheet
{
    std::string name;
    IntVector2 spriteArray{1, 1}; // cells across and down
    Vector2 cellSize{1.0f, 1.0f}; // one cell in texture coordinates, the whole image being 1 by 1
    Texture* texture = nullptr;   // none for an empty image text; textures belong to their registry
};

struct SpriteReference
{
    Texture* texture = nullptr;
    Vector2 textureMin{0.0f, 0.0f};
    Vector2 textureMax{1.0f, 1.0f};
    BlendFactor sourceFactor = BLEND_SRC_ALPHA;
    BlendFactor destinationFactor = BLEND_ONE_MINUS_SRC_ALPHA;
    Rgba tint = Rgba::WHITE;
    int colorShift = 0;
};

// Each side of a cell's box moves inwards by this much, so neighbouring cells never bleed into a sprite.
constexpr float SPRITE_CELL_INSET = 1.0f / 8192.0f;

// Reads a SpriteSheet element of the game in that folder; its image comes from the game's SpriteSheets
// folder, or with the prefix "global:" from Global/SpriteSheets, through the current renderer (none
// without one). An image the renderer cannot load is a data error of the file, naming sheet and image.
SpriteSheet ReadSpriteSheet(const XMLNode& element, const VornPath& file, const std::string& gameFolder);
// Fills the reference from the element; a null element changes nothing. A tint or colour shift that is
// absent resets it (to white, to 0); a sheet of no such name leaves texture and box alone.
void ReadSpriteReference(const VornPath& file, const std::vector<SpriteSheet>& sheets, const XMLNode& element,
                         SpriteReference& reference);
// One textured rectangle in the current projection with the reference's blend factors; nothing, and the
// blend factors untouched, for a reference without a texture.
void DrawSpriteReference(const SpriteReference& reference, const AABB2& rectangle);
