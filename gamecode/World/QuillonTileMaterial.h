#pragma once
// A kind of tile a game defines in its tile-material files: its name, images, flags, string properties
// (which carry the blocking and climbing rules), health-bar style and triggers. The game keeps its materials
// by value in load order.
#include "gamecode/Sprites/SpriteSheet.h"
#include "gamecode/World/QuillonObject.h"

#include <vector>

class VornPath;
class XMLNode;

class QuillonTileMaterial : public QuillonObject
{
public:
    QuillonTileMaterial(const XMLNode& element, const VornPath& file, const std::vector<SpriteSheet>& sheets);

    // A material has no place in the world: asking for its bounds is an error.
    AABB2 GetBounds() const override;

    SpriteReference m_baseImage;
    SpriteReference m_overlayImage;
    SpriteReference m_topImage; // drawn above the entities
    NamedProperties m_materialProperties;

private:
    void ReadChild(const XMLNode& child, const VornPath& file, const std::vector<SpriteSheet>& sheets);
};
