/*
 * Builds a tile material from one XML element: attributes and child names are checked first, then
 * the name and flag list are read, the Trigger children go into a shared trigger table, and each
 * child is passed in document order to ReadChild, which fills the image, property and health-bar
 * fields.
 */
#include "gamecode/World/QuillonTileMaterial.h"

#include "gamecode/World/ObjectElements.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

namespace {

constexpr const char* ALLOWED_ATTRIBUTES = "flags";
constexpr const char* REQUIRED_ATTRIBUTES = "name";
// Trigger is listed so that validation accepts it, though ReadChild ignores it; ReadTriggers reads
// those children.
constexpr const char* ALLOWED_CHILDREN = "Properties,BaseImage,OverlayImage,TopImage,Trigger,HealthBar";
constexpr const char* DEFAULT_NAME = "Unnamed Material";

struct ImageElement
{
    const char* name;
    // A member pointer, so that one loop in ReadChild can fill whichever of the three images the
    // element names.
    SpriteReference QuillonTileMaterial::*image;
};
constexpr ImageElement IMAGE_ELEMENTS[] = {
    {"BaseImage", &QuillonTileMaterial::m_baseImage},
    {"OverlayImage", &QuillonTileMaterial::m_overlayImage},
    {"TopImage", &QuillonTileMaterial::m_topImage},
};

} // namespace

QuillonTileMaterial::QuillonTileMaterial(const XMLNode& element, const VornPath& file,
                                         const std::vector<SpriteSheet>& sheets)
{
    ValidateXMLAttributes(element, ALLOWED_ATTRIBUTES, file, REQUIRED_ATTRIBUTES);
    ValidateXMLChildElements(element, ALLOWED_CHILDREN, file);
    GetXMLAttributeAsString("name", m_name, element, DEFAULT_NAME);
    m_flags.ApplyFlagList(GetXMLText(element, "flags"));
    m_triggers = ReadTriggers(element, file);
    // Later elements of one name override earlier ones.
    for (int i = 0; i < element.GetChildCount(); ++i) {
        ReadChild(element.GetChildNode(i), file, sheets);
    }
}

void QuillonTileMaterial::ReadChild(const XMLNode& child, const VornPath& file, const std::vector<SpriteSheet>& sheets)
{
    for (const ImageElement& image : IMAGE_ELEMENTS) {
        // Every entry is checked, not only up to the first match; the names are distinct, so at
        // most one image is read per child.
        if (IsElementNamed(child, image.name)) {
            ReadSpriteReference(file, sheets, child, this->*image.image);
        }
    }
    if (IsElementNamed(child, "Properties")) {
        ReadStringProperties(child, file, m_materialProperties);
    } else if (IsElementNamed(child, "HealthBar")) {
        m_healthBarStyle = ReadHealthBarStyle(child, file);
    }
}

AABB2 QuillonTileMaterial::GetBounds() const
{
    VORN_ERROR("", "");
}
