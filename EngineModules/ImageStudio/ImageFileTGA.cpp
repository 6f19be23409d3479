#include "ImageStudio/ImageFileTGA.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Media/Image.h"
#include "Core/Text/StringUtilities.h"

#include <cerrno>
#include <cstring>

namespace {

const char* const FAILED_TO_LOAD_CAPTION = "Failed to load TGA";

// The first 12 bytes of every file this reader takes: no image ID, no colour map, image type 2
// (uncompressed true colour), empty colour-map fields and the origin at (0,0).
constexpr unsigned char UNCOMPRESSED_TRUE_COLOR_HEADER[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr size_t FIXED_HEADER_SIZE = sizeof(UNCOMPRESSED_TRUE_COLOR_HEADER);
// Then width and height (little-endian 16-bit), bits per pixel and the image descriptor.
constexpr size_t HEADER_SIZE = 18;
constexpr size_t WIDTH_OFFSET = 12;
constexpr size_t HEIGHT_OFFSET = 14;
constexpr size_t BITS_PER_PIXEL_OFFSET = 16;
constexpr size_t DESCRIPTOR_OFFSET = 17;

// Where each output channel comes from in a stored pixel: the file keeps blue, green, red, alpha.
constexpr int STORED_CHANNEL_OF_OUTPUT_CHANNEL[] = {2, 1, 0, 3};

uint16_t ReadLittleEndian16(const unsigned char* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// The format whose pixels have that many bytes; IMAGE_FORMAT_NONE when none has.
int GetImageFormatWithBytesPerPixel(int bytesPerPixel)
{
    for (int format = IMAGE_FORMAT_RGB; format <= IMAGE_FORMAT_LUMINANCE_ALPHA; ++format) {
        if (GetBytesPerPixelOfImageFormat(format) == bytesPerPixel) {
            return format;
        }
    }
    return IMAGE_FORMAT_NONE;
}

// The size of an open file, or 0 when it cannot be told (a read then finds the file short).
uint64_t GetFileSize(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return 0;
    }
    long size = std::ftell(file);
    std::rewind(file);
    return size < 0 ? 0 : static_cast<uint64_t>(size);
}

} // namespace

std::unique_ptr<Image> ImageFileTGA::ReadImage()
{
    if (m_path.path.empty()) {
        VORN_ERROR("Couldn't load TGA", "Couldn't load TGA image from file; no filename specified!");
    }
    ReadFile();
    auto image =
        std::make_unique<Image>(IntVector2(m_width, m_height), GetImageFormatWithBytesPerPixel(m_bytesPerPixel));
    ConvertPixels(*image);
    m_pixelData.reset();
    return image;
}

ImageFileTGA::FileHandle ImageFileTGA::OpenFile() const
{
    FileHandle file(std::fopen(m_path.GetFileSystemPath().c_str(), "rb"));
    if (!file) {
        int errorCode = errno;
        VORN_ERROR(FAILED_TO_LOAD_CAPTION, Stringf("Failed to load TGA image \"%s\" (error code #%d)",
                                                   m_path.GetFilePath().c_str(), errorCode));
    }
    return file;
}

void ImageFileTGA::ReadFile()
{
    FileHandle file = OpenFile();
    uint64_t fileSize = GetFileSize(file.get());
    ReadHeader(file.get());
    ReadPixelData(file.get(), fileSize);
}

void ImageFileTGA::ReadHeader(std::FILE* file)
{
    unsigned char header[HEADER_SIZE];
    size_t bytesRead = std::fread(header, 1, HEADER_SIZE, file);
    if (bytesRead < FIXED_HEADER_SIZE) {
        ReportTruncatedFile(bytesRead, HEADER_SIZE);
    }
    if (std::memcmp(header, UNCOMPRESSED_TRUE_COLOR_HEADER, FIXED_HEADER_SIZE) != 0) {
        VORN_ERROR("TGA tgaFile invalid!", Stringf("Targa image '%s' is not valid.  Probably because it is RLE "
                                                   "compressed and we don't support it!.",
                                                   m_path.GetFilePath().c_str()));
    }
    if (bytesRead < HEADER_SIZE) {
        ReportTruncatedFile(bytesRead, HEADER_SIZE);
    }
    m_width = ReadLittleEndian16(header + WIDTH_OFFSET);
    m_height = ReadLittleEndian16(header + HEIGHT_OFFSET);
    m_bitsPerPixel = header[BITS_PER_PIXEL_OFFSET];
    m_imageDescriptor = header[DESCRIPTOR_OFFSET];
    m_bytesPerPixel = m_bitsPerPixel / 8;
    m_pixelCount = static_cast<uint64_t>(m_width) * m_height;
    m_dataSize = m_pixelCount * static_cast<uint64_t>(m_bytesPerPixel);
}

// The header's sizes are checked against the file before anything is allocated, so a lying header can
// neither make the reader allocate what the file does not hold nor leave pixels unread.
void ImageFileTGA::ReadPixelData(std::FILE* file, uint64_t fileSize)
{
    uint64_t bytesNeeded = HEADER_SIZE + m_dataSize;
    if (fileSize < bytesNeeded) {
        ReportTruncatedFile(fileSize, bytesNeeded);
    }
    m_pixelData = std::make_unique_for_overwrite<unsigned char[]>(m_dataSize);
    size_t bytesRead = std::fread(m_pixelData.get(), 1, m_dataSize, file);
    if (bytesRead != m_dataSize) {
        ReportTruncatedFile(HEADER_SIZE + bytesRead, bytesNeeded);
    }
}

void ImageFileTGA::ReportTruncatedFile(uint64_t bytesInFile, uint64_t bytesNeeded) const
{
    VORN_ERROR(FAILED_TO_LOAD_CAPTION,
               Stringf("Targa image '%s' is truncated: it holds %llu bytes where its header needs %llu.",
                       m_path.GetFilePath().c_str(), static_cast<unsigned long long>(bytesInFile),
                       static_cast<unsigned long long>(bytesNeeded)));
}

void ImageFileTGA::ConvertPixels(Image& image) const
{
    if (image.GetFormat() == IMAGE_FORMAT_NONE) {
        VORN_ERROR("asdf", "asdf");
    }
    if (m_bytesPerPixel < 3) {
        VORN_ERROR("TGA format not supported",
                   Stringf("Sorry, Vorn does not yet support %d bytes-per-pixel TGA formats", m_bytesPerPixel));
    }
    const unsigned char* stored = m_pixelData.get();
    unsigned char* converted = image.GetPixels();
    for (uint64_t pixel = 0; pixel < m_pixelCount; ++pixel) {
        for (int channel = 0; channel < m_bytesPerPixel; ++channel) {
            converted[channel] = stored[STORED_CHANNEL_OF_OUTPUT_CHANNEL[channel]];
        }
        stored += m_bytesPerPixel;
        converted += m_bytesPerPixel;
    }
}
