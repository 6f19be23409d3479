/*
 * Chooses an image reader from a fixed table by the path's extension, builds a fresh reader for
 * that one load, and names the image it returns after the path. The first matching entry wins, so
 * a path reaches at most one reader.
 */
#include "ImageStudio/VornImageStudioBasic_LibPNG.h"

#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Media/Image.h"
#include "ImageStudio/ImageFilePNG.h"
#include "ImageStudio/ImageFileTGA.h"

namespace {

std::unique_ptr<Image> ReadPNG(const VornPath& path)
{
    return ImageFilePNG(path).ReadImage();
}

std::unique_ptr<Image> ReadTGA(const VornPath& path)
{
    return ImageFileTGA(path).ReadImage();
}

struct ImageReaderByExtension
{
    const char* extension;
    std::unique_ptr<Image> (*read)(const VornPath& path);
};

// Walked in order; extensions compare without regard to case.
constexpr ImageReaderByExtension IMAGE_READERS[] = {
    {".png", ReadPNG},
    {".tga", ReadTGA},
    {".targa", ReadTGA},
};

// Null when no reader takes the extension or the reader gives no image.
std::unique_ptr<Image> ReadImageByExtension(const VornPath& path)
{
    for (const ImageReaderByExtension& reader : IMAGE_READERS) {
        if (path.HasExtension(reader.extension)) {
            // The reader's result is returned as it is, so a null image ends the search instead of
            // trying later entries.
            return reader.read(path);
        }
    }
    return nullptr;
}

} // namespace

std::unique_ptr<Image> VornImageStudioBasic_LibPNG::LoadImage(const VornPath& path)
{
    std::unique_ptr<Image> image = ReadImageByExtension(path);
    if (!image) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "ERROR: NULL Image.  Unable to set resource name.\n");
        return nullptr;
    }
    // Reached only with an image, so every image returned carries its path as resource name.
    image->SetResourceName(path.GetFilePath());
    return image;
}
