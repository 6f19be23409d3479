// Uncompressed TGA files on arbitrary bytes, decoded as the image loader does: an image of the size and
// layout the header gives, or a refusal with a message.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Media/Image.h"
#include "ImageStudio/ImageFileTGA.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        ImageFileTGA file(WriteInputFile(data, size, "Input.tga"));
        file.ReadImage();
    });
}
