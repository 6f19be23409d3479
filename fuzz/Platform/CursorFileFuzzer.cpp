// The ".cur" cursor decoder on arbitrary bytes: an image of the size the file gives, every pixel read from
// within the file, or a refusal with the reason.
#include "fuzz/support/FuzzSupport.h"

#include "Platform/PlatformCursorFile.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        std::vector<uint8_t> bytes(data, data + size);
        CursorImage image;
        std::string errorText;
        if (DecodeCursorFile(bytes, image, errorText) &&
            image.rgbaPixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
            ReportFinding("a decoded cursor's pixels do not fill its size");
        }
    });
}
