#pragma once
// A named picture in texture memory. Textures are made on demand from image files of the data folder and
// kept in the texture registry (ContextManagedResource<Texture>), so every user of a path shares one; see
// Renderer/TextureLoading.h. The platform subclass holds the graphics library's own texture.
//
// Every texture counts itself in the running total of texture memory that the frame-rate overlay shows:
// CreateFromImage adds GetMemoryMB, the destructor takes width x height x 4 bytes off again.
#include "Core/ContextManagedResource.h"
#include "Core/Math/IntVector2.h"
#include "Core/Properties/TypedProperty.h"

#include <string>
#include <unordered_set>

class Image;

// The texture filter codes of CreateFromImage and texture loading. Mipmap filters are accepted, but only
// level 0 is ever made.
enum TextureFilter
{
    TEXTURE_FILTER_NEAREST = 0,
    TEXTURE_FILTER_LINEAR = 1,
    TEXTURE_FILTER_NEAREST_MIPMAP_NEAREST = 2,
    TEXTURE_FILTER_NEAREST_MIPMAP_LINEAR = 3,
    TEXTURE_FILTER_LINEAR_MIPMAP_NEAREST = 4,
    TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR = 5
};

// The wrap codes of CreateFromImage: 1 repeats, every other code clamps.
enum TextureWrap
{
    TEXTURE_WRAP_CLAMP = 0,
    TEXTURE_WRAP_REPEAT = 1
};

class Texture : public ContextManagedResource<Texture>
{
public:
    static constexpr const char* RESOURCE_TYPE_NAME = "Texture";

    Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    virtual ~Texture();
    // Takes size, pixel format and name from the image (when there is one) and counts the texture in the
    // memory total. The last argument is not used.
    virtual void CreateFromImage(Image* image, int wrapMode, int magnificationFilter, int minificationFilter,
                                 int unused);
    virtual void DumpInfo();
    // Width x height x 4 bytes in megabytes, whatever the pixel format.
    virtual float GetMemoryMB();

    IntVector2 GetDimensions() const { return IntVector2(m_width, m_height); }
    int GetPixelFormat() const { return m_pixelFormat; }
    const std::string& GetName() const { return m_name; }

    // Megabytes of every texture made and not yet destroyed.
    static float GetTotalMemoryMB() { return s_totalMemoryMB; }
    // True while the pointer names a texture that has not been destroyed; asks nothing of the pointer
    // itself, so it is safe for any pointer.
    static bool IsLiveTexture(const Texture* texture);

protected:
    int m_width = 0;
    int m_height = 0;
    int m_pixelFormat = -1;
    std::string m_name;

private:
    static float GetMemoryMBOfSize(int width, int height);
    static std::unordered_set<const Texture*>& GetLiveTextures();

    static float s_totalMemoryMB;
};

// A texture-valued property's text: type "Texture", value "Unknown texture name; size is %dx%d" (0x0 for
// null).
template <>
void GetTypeNameAndValueString<Texture*>(Texture* const& value, std::string* typeName, std::string& valueText);
