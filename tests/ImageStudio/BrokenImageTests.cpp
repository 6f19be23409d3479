#include "ImageStudio/VornImageStudioBasic_LibPNG.h"

#include "ImageStudio/ImageTestSupport.h"
#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

enum BrokenFileOutcome
{
    // libpng's complaint is reported, the read is abandoned: red lines and no image.
    NO_IMAGE_AFTER_LIBPNG_ERROR,
    // A failed check (VornException) with the caption and message given.
    FAILED_CHECK
};

struct BrokenFileCase
{
    const char* file; // under tests/data/images/broken/
    BrokenFileOutcome outcome;
    const char* caption; // FAILED_CHECK
    // FAILED_CHECK: the message, %s for the file path. Otherwise text that the complaint holds: libpng's
    // own (1.6) or ours for a size the reader refuses.
    std::string messageFormat;
};

const char* const INVALID_PNG_HEADER = "ImageFilePNG : %s has an invalid PNG header\n";
const char* const TGA_NOT_VALID = "Targa image '%s' is not valid.  Probably because it is RLE compressed and we "
                                  "don't support it!.";
const char* const TGA_TRUNCATED = "Targa image '%%s' is truncated: it holds %llu bytes where its header needs %llu.";

std::string Truncated(unsigned long long bytesInFile, unsigned long long bytesNeeded)
{
    return Stringf(TGA_TRUNCATED, bytesInFile, bytesNeeded);
}

// The files and what each damages are listed in tests/data/images/README. Truncation sizes follow from the
// headers: 18 bytes of header, then width * height * bytes per pixel.
const BrokenFileCase BROKEN_FILES[] = {
    {"zero-size.png", FAILED_CHECK, "PNG Error", INVALID_PNG_HEADER},
    {"not-a-png.png", FAILED_CHECK, "PNG Error", INVALID_PNG_HEADER},
    {"signature-only.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "Read Error"},
    {"truncated-in-idat.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "Read Error"},
    {"bad-crc-ihdr.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "IHDR: CRC error"},
    {"bad-crc-idat.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "IDAT: CRC error"},
    {"lying-height.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "Not enough image data"},
    {"huge-size.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "Image is too large to load"},
    {"corrupt-deflate.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "IDAT: invalid block type"},
    {"real-garbage-after-signature.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "invalid chunk type"},
    {"real-truncated-after-header.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "Read Error"},
    {"real-lying-size.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "Image is too large to load"},
    {"real-one-byte-changed.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "bad adaptive filter value"},
    {"huge-text-chunk.png", NO_IMAGE_AFTER_LIBPNG_ERROR, nullptr, "Read Error"},
    {"zero-size.tga", FAILED_CHECK, "Failed to load TGA", Truncated(0, 18)},
    {"cut-in-header.tga", FAILED_CHECK, "Failed to load TGA", Truncated(15, 18)},
    {"truncated-pixels.tga", FAILED_CHECK, "Failed to load TGA", Truncated(18 + 48 * 47 * 3, 18 + 48 * 48 * 3)},
    {"lying-size.tga", FAILED_CHECK, "Failed to load TGA", Truncated(1018, 18 + 65535ull * 65535 * 3)},
    {"real-header-only-lying-size.tga", FAILED_CHECK, "Failed to load TGA", Truncated(18, 18 + 875 * 842 * 3)},
    {"real-colormapped-with-id.tga", FAILED_CHECK, "TGA tgaFile invalid!", TGA_NOT_VALID},
    {"real-rle-lying-size.tga", FAILED_CHECK, "TGA tgaFile invalid!", TGA_NOT_VALID},
};

void ExpectNoImageAfterLibpngError(const VornPath& path, const std::string& complaint)
{
    std::string filePath = path.GetFilePath();
    ConsoleCapture console;
    testing::internal::CaptureStderr(); // the error box, as text
    std::unique_ptr<Image> image = VornImageStudioBasic_LibPNG().LoadImage(path);
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(image, nullptr);
    EXPECT_TRUE(console.Contains("SYSTEM ERROR:  LibPNG Error\n"));
    EXPECT_TRUE(console.Contains("ImageLoaderPNG : Encountered libpng error: '"));
    EXPECT_TRUE(console.Contains(complaint + "' while reading " + filePath + "\n")) << console.GetAllText();
    std::vector<std::string> red = GetRedLines(console);
    ASSERT_GE(red.size(), 2u);
    EXPECT_EQ(red[red.size() - 2], Stringf("ERROR: Unable to read PNG from file: %s\n", filePath.c_str()));
    EXPECT_EQ(red[red.size() - 1], NULL_IMAGE_LINE);
}

void ExpectFailedCheck(const VornPath& path, const BrokenFileCase& broken)
{
    VornException failure = CatchVornFailure([&] { VornImageStudioBasic_LibPNG().LoadImage(path); });
    EXPECT_EQ(failure.m_caption, broken.caption);
    EXPECT_EQ(failure.m_message, Stringf(broken.messageFormat.c_str(), path.GetFilePath().c_str()));
}

// Far more than reading any of the test images takes, far less than the chunks that lie about their size.
constexpr rlim_t ADDRESS_SPACE_GROWTH_BYTES = rlim_t(256) << 20;

// From now on the process's address space may grow by that many bytes: an allocation beyond it fails.
void LimitAddressSpaceGrowth(rlim_t bytes)
{
    std::ifstream status("/proc/self/status");
    rlim_t currentKilobytes = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) {
            currentKilobytes = std::stoull(line.substr(7));
        }
    }
    rlimit limit{currentKilobytes * 1024 + bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}

} // namespace

// Every broken file ends in the loader's own report; none crashes, reads outside a buffer or leaks (the
// sanitizers watch each case).
TEST(BrokenImageFiles, EachEndsInItsReportWithoutAnImage)
{
    for (const BrokenFileCase& broken : BROKEN_FILES) {
        SCOPED_TRACE(broken.file);
        VornPath path = GetImageDataPath(std::string("broken/") + broken.file);
        if (broken.outcome == NO_IMAGE_AFTER_LIBPNG_ERROR) {
            ExpectNoImageAfterLibpngError(path, broken.messageFormat);
        } else {
            ExpectFailedCheck(path, broken);
        }
    }
}

// A chunk that claims gigabytes of text is skipped unread, not allocated: the reading is done in a child
// process whose address space may grow by a few hundred megabytes only, where an allocation of the claimed
// size ends the process.
TEST(BrokenImageFiles, AChunkClaimingGigabytesIsNotAllocated)
{
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    VornPath path = GetImageDataPath("broken/huge-text-chunk.png");
    EXPECT_EXIT(
        {
            LimitAddressSpaceGrowth(ADDRESS_SPACE_GROWTH_BYTES);
            ConsoleCapture console;
            bool refused = VornImageStudioBasic_LibPNG().LoadImage(path) == nullptr;
            std::_Exit(refused ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
