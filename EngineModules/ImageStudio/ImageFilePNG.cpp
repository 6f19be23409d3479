#include "ImageStudio/ImageFilePNG.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Media/Image.h"
#include "Core/Text/StringUtilities.h"

#include <png.h>

#include <cerrno>
#include <climits>
#include <csetjmp>

namespace {

const char* const FAILED_TO_OPEN_FORMAT = "Failed to open PNG image \"%s\" (error code #%d)";
const char* const UNABLE_TO_READ_FORMAT = "ERROR: Unable to read PNG from file: %s\n";
const char* const PNG_ERROR_CAPTION = "PNG Error";

constexpr size_t PNG_SIGNATURE_SIZE = 8;

// The engine keeps sizes in ints, and no texture comes near this; a header promising more is refused
// before anything is allocated for it.
constexpr size_t MAX_DECODED_IMAGE_BYTES = INT_MAX;
const char* const TOO_LARGE_MESSAGE = "Image is too large to load";
const char* const UNEXPECTED_ROWS_MESSAGE = "Decoded rows do not match the image format";

struct ImageFormatOfColorType
{
    int colorType;
    int format;
};

// The colour types that remain after the transformations.
constexpr ImageFormatOfColorType IMAGE_FORMAT_OF_COLOR_TYPE[] = {
    {PNG_COLOR_TYPE_GRAY, IMAGE_FORMAT_LUMINANCE},
    {PNG_COLOR_TYPE_RGB, IMAGE_FORMAT_RGB},
    {PNG_COLOR_TYPE_GRAY_ALPHA, IMAGE_FORMAT_LUMINANCE_ALPHA},
    {PNG_COLOR_TYPE_RGB_ALPHA, IMAGE_FORMAT_RGBA},
};

void ReportLibpngComplaint(png_structp png, const char* caption, const char* format, const char* complaint) noexcept
{
    const ImageFilePNG* reader = static_cast<const ImageFilePNG*>(png_get_error_ptr(png));
    ReportSystemError(caption, Stringf(format, complaint, reader->GetFilePath().c_str()));
}

// libpng must not return from an error: after the report, jump back to the reader's error return. This
// frame holds nothing with a destructor.
[[noreturn]] void HandleLibpngError(png_structp png, png_const_charp complaint)
{
    ReportLibpngComplaint(png, "LibPNG Error", "ImageLoaderPNG : Encountered libpng error: '%s' while reading %s\n",
                          complaint);
    png_longjmp(png, 1);
}

void HandleLibpngWarning(png_structp png, png_const_charp complaint)
{
    ReportLibpngComplaint(png, "LibPNG Warning", "ImageLoaderPNG : Encountered libpng warning: '%s' while reading %s\n",
                          complaint);
}

} // namespace

ImageFilePNG::ImageFilePNG(const VornPath& path) : m_path(path) {}

ImageFilePNG::~ImageFilePNG()
{
    if (m_png) {
        png_destroy_read_struct(&m_png, &m_info, &m_endInfo);
    }
}

std::unique_ptr<Image> ImageFilePNG::ReadImage()
{
    if (m_path.path.empty()) {
        VORN_ERROR("ImageFilePNG Error", "ImageFilePNG: Missing path to image.\n");
    }
    if (!VerifyFileOpens()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Unable to verify image file at %s\n", GetFilePath().c_str());
        return ReportUnreadableFile();
    }
    if (!OpenFile()) {
        return ReportUnreadableFile();
    }
    CreateLibpngStructures();
    CheckSignature();
    if (!DecodeUnderErrorReturn()) {
        return ReportUnreadableFile();
    }
    return std::move(m_image);
}

bool ImageFilePNG::VerifyFileOpens() const
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(m_path.GetFileSystemPath().c_str(), "rb"));
    if (!file) {
        int errorCode = errno;
        ReportSystemMessage(Stringf(FAILED_TO_OPEN_FORMAT, GetFilePath().c_str(), errorCode), "Failed to verify PNG",
                            __FILE_NAME__, __LINE__);
        return false;
    }
    return true;
}

bool ImageFilePNG::OpenFile()
{
    m_file.reset(std::fopen(m_path.GetFileSystemPath().c_str(), "rb"));
    if (!m_file) {
        int errorCode = errno;
        ReportSystemMessage(Stringf(FAILED_TO_OPEN_FORMAT, GetFilePath().c_str(), errorCode), "Failed to open PNG",
                            __FILE_NAME__, __LINE__);
        return false;
    }
    return true;
}

void ImageFilePNG::CreateLibpngStructures()
{
    m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, HandleLibpngError, HandleLibpngWarning);
    if (!m_png) {
        VORN_ERROR(PNG_ERROR_CAPTION, Stringf("ImageFilePNG : failed to create PNG read struct while reading %s\n",
                                              GetFilePath().c_str()));
    }
    m_info = png_create_info_struct(m_png);
    if (!m_info) {
        VORN_ERROR(PNG_ERROR_CAPTION,
                   Stringf("ImageFilePNG : failed to create info struct while reading %s\n", GetFilePath().c_str()));
    }
    m_endInfo = png_create_info_struct(m_png);
    if (!m_endInfo) {
        VORN_ERROR(PNG_ERROR_CAPTION, Stringf("ImageLoaderPNG : failed to create end-info struct while reading %s\n",
                                              GetFilePath().c_str()));
    }
}

// A file shorter than the signature is no PNG either.
void ImageFilePNG::CheckSignature()
{
    png_byte signature[PNG_SIGNATURE_SIZE];
    size_t bytesRead = std::fread(signature, 1, PNG_SIGNATURE_SIZE, m_file.get());
    if (bytesRead != PNG_SIGNATURE_SIZE || png_sig_cmp(signature, 0, PNG_SIGNATURE_SIZE) != 0) {
        VORN_ERROR(PNG_ERROR_CAPTION, Stringf("ImageFilePNG : %s has an invalid PNG header\n", GetFilePath().c_str()));
    }
}

// Every libpng call that can fail runs below this function: HandleLibpngError jumps back to the setjmp
// here. No frame between the two holds an object with a destructor (the image and the row pointers are
// members), so the jump skips no clean-up; the reader's destructor frees the libpng structures and the file.
bool ImageFilePNG::DecodeUnderErrorReturn()
{
    if (setjmp(png_jmpbuf(m_png))) {
        return false;
    }
    png_init_io(m_png, m_file.get());
    png_set_sig_bytes(m_png, PNG_SIGNATURE_SIZE);
    SkipUnusedChunks();
    png_read_info(m_png, m_info);
    ReadHeader();
    SetTransformations();
    png_read_update_info(m_png, m_info);
    ReadHeader();
    ChooseFormat();
    PrepareImageRows();
    png_read_image(m_png, m_rowPointers.data());
    png_read_end(m_png, m_endInfo);
    return true;
}

// Only the pixels are read: every chunk but the header, palette, transparency, data and end is stepped over
// unread. libpng would otherwise allocate whatever size a text or metadata chunk claims, gigabytes for a
// few bytes of file, and only warn that the chunk is too large.
void ImageFilePNG::SkipUnusedChunks()
{
    constexpr int ALL_CHUNKS_BUT_THE_PIXELS = -1;
    png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, nullptr, ALL_CHUNKS_BUT_THE_PIXELS);
}

void ImageFilePNG::ReadHeader()
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_get_IHDR(m_png, m_info, &width, &height, &m_bitDepth, &m_colorType, nullptr, nullptr, nullptr);
    m_width = width;
    m_height = height;
    m_rowSize = png_get_rowbytes(m_png, m_info);
    m_channelCount = png_get_channels(m_png, m_info);
}

// Interlace handling is asked for before the update, as png_read_image needs it for interlaced files
// (without it libpng fixes it up itself, with a warning).
void ImageFilePNG::SetTransformations()
{
    if (m_bitDepth == 16) {
        png_set_strip_16(m_png);
    }
    if (m_colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_expand(m_png);
    }
    if (m_bitDepth < 8) {
        png_set_expand(m_png);
    }
    if (png_get_valid(m_png, m_info, PNG_INFO_tRNS)) {
        png_set_expand(m_png);
    }
    png_set_interlace_handling(m_png);
}

void ImageFilePNG::ChooseFormat()
{
    for (const ImageFormatOfColorType& entry : IMAGE_FORMAT_OF_COLOR_TYPE) {
        if (entry.colorType == m_colorType) {
            m_format = entry.format;
            return;
        }
    }
    VORN_ERROR("ImageFilePNG",
               Stringf("ImageFilePNG : %s has unknown color type %d\n", GetFilePath().c_str(), m_colorType));
}

// The header's size is checked before the image is allocated, so a file that lies about its size cannot
// make the reader allocate more than any real image needs; libpng finds the missing rows.
void ImageFilePNG::PrepareImageRows()
{
    if (m_height > 0 && m_rowSize > MAX_DECODED_IMAGE_BYTES / m_height) {
        png_error(m_png, TOO_LARGE_MESSAGE);
    }
    size_t imageRowSize = static_cast<size_t>(m_width) * GetBytesPerPixelOfImageFormat(m_format);
    if (m_rowSize != imageRowSize || m_channelCount != GetBytesPerPixelOfImageFormat(m_format)) {
        png_error(m_png, UNEXPECTED_ROWS_MESSAGE);
    }
    m_image = std::make_unique<Image>(IntVector2(static_cast<int>(m_width), static_cast<int>(m_height)), m_format);
    m_rowPointers.resize(m_height);
    for (unsigned int row = 0; row < m_height; ++row) {
        m_rowPointers[row] = m_image->GetRow(static_cast<int>(row));
    }
}

std::unique_ptr<Image> ImageFilePNG::ReportUnreadableFile() const
{
    ConsolePrintfColored(ConsoleColors::ERROR_RED, UNABLE_TO_READ_FORMAT, GetFilePath().c_str());
    return nullptr;
}
