/*
 * Keeps texture bookkeeping. Each Texture adds its pointer to a process-wide set on construction
 * and removes it on destruction. CreateFromImage and the destructor move the static memory total
 * up and down by the texture's size.
 */
#include "Renderer/Texture.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Media/Image.h"
#include "Core/Text/StringUtilities.h"

namespace {

constexpr double BYTES_PER_TEXEL = 4.0;
constexpr double BYTES_PER_MEGABYTE = 1048576.0;
constexpr Rgba DUMP_INFO_COLOR{128, 128, 0};

} // namespace

float Texture::s_totalMemoryMB = 0.0f;

Texture::Texture()
{
    GetLiveTextures().insert(this);
}

Texture::~Texture()
{
    // A texture never given an image is 0x0 and takes off nothing.
    s_totalMemoryMB -= GetMemoryMBOfSize(m_width, m_height);
    GetLiveTextures().erase(this);
}

void Texture::CreateFromImage(Image* image, int /*wrapMode*/, int /*magnificationFilter*/, int /*minificationFilter*/,
                              int /*unused*/)
{
    if (image) {
        m_width = image->GetWidth();
        m_height = image->GetHeight();
        m_pixelFormat = image->GetFormat();
        m_name = image->GetResourceName();
    }
    // Added even when the image is null, using the size the texture already has (0x0 for a new
    // one).
    s_totalMemoryMB += GetMemoryMB();
}

void Texture::DumpInfo()
{
    ConsolePrintfColored(DUMP_INFO_COLOR, "TEXTUREDUMP BASE: %d,%d %s\n", m_width, m_height, m_name.c_str());
}

float Texture::GetMemoryMB()
{
    return GetMemoryMBOfSize(m_width, m_height);
}

bool Texture::IsLiveTexture(const Texture* texture)
{
    return GetLiveTextures().count(texture) > 0;
}

// Built on first use and never destroyed, so textures that outlive static destruction still find it.
std::unordered_set<const Texture*>& Texture::GetLiveTextures()
{
    static auto* textures = new std::unordered_set<const Texture*>;
    return *textures;
}

// In double precision, so sizes whose byte count passes the int range still count right.
float Texture::GetMemoryMBOfSize(int width, int height)
{
    // 1024x1024 gives 4194304 bytes / 1048576 = 4 MB. At 32768x32768 the byte count 4294967296
    // exceeds the int range.
    return static_cast<float>(static_cast<double>(width) * height * BYTES_PER_TEXEL / BYTES_PER_MEGABYTE);
}

template <>
void GetTypeNameAndValueString<Texture*>(Texture* const& value, std::string* typeName, std::string& valueText)
{
    if (typeName) {
        *typeName = Texture::RESOURCE_TYPE_NAME;
    }
    // A null texture reports 0x0 rather than being dereferenced.
    IntVector2 size = value ? value->GetDimensions() : IntVector2(0, 0);
    valueText = Stringf("Unknown texture name; size is %dx%d", size.x, size.y);
}
