#pragma once
// The image loader the game module creates: PNG files through libpng, uncompressed true-colour TGA files
// through our own reader; every other extension is refused. It touches no platform service (the readers use
// the C library's files), so it is named after the library it runs on.
#include "ImageStudio/VornImageStudioBasic.h"

class VornImageStudioBasic_LibPNG : public VornImageStudioBasic
{
public:
    // ".png", ".tga" and ".targa" in any letter case choose the reader. A refused extension or a reader that
    // gives no image prints the red "NULL Image" line and gives null.
    std::unique_ptr<Image> LoadImage(const VornPath& path) override;
};
