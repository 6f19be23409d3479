/*
 * Checks the image studio that sits around the readers. While an instance lives it is the current
 * image loader. It picks PNG or TGA reading by extension in any letter case, refuses other names
 * with the null-image line, and names each image after its path. RenamedImages copies real image
 * files under new names into a temporary folder, so only the name, not the content, decides each
 * outcome.
 */
#include "ImageStudio/VornImageStudioBasic_LibPNG.h"

#include "Core/Properties/NamedProperties.h"
#include "ImageStudio/ImageTestSupport.h"
#include "support/ConsoleCapture.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ImageStudios = VornCollectedClassInterface<VornImageStudioInterface>;

// A folder holding copies of real image files under other names, so that only the name decides.
class RenamedImages
{
public:
    // Creates any subfolders in the name, then copies the data file there; copy_file with default
    // options reports an error if the target already exists, so each name may be added only once.
    void Add(const std::string& source, const std::string& name) const
    {
        std::filesystem::create_directories(std::filesystem::path(m_folder.GetPath(name)).parent_path());
        std::filesystem::copy_file(GetImageDataPath(source).GetFilePath(), m_folder.GetPath(name));
    }
    VornPath GetPath(const std::string& name) const { return VornPath(PATH_KIND_AS_IS, m_folder.GetPath(name)); }
    const std::string& GetFolder() const { return m_folder.GetPath(); }

private:
    TemporaryFolder m_folder;
};

} // namespace

// The inner block destroys the studio before the live-instance count is checked; ApplySettings and
// LoadXMLFile both return false, the latter even for an existing image file.
TEST(VornImageStudioBasic, IsTheCurrentImageLoaderWhileItLives)
{
    {
        VornImageStudioBasic_LibPNG imageStudio;
        EXPECT_EQ(ImageStudios::GetCurrentInstance(), &imageStudio);
        EXPECT_EQ(imageStudio.GetModuleName(), "");
        NamedProperties settings;
        EXPECT_FALSE(imageStudio.ApplySettings(settings));
        EXPECT_FALSE(imageStudio.LoadXMLFile(GetImageDataPath("real/gtk-logo-rgb.png")));
    }
    EXPECT_EQ(ImageStudios::GetLiveInstanceCount(), 0);
}

TEST(VornImageStudioBasic, ChoosesTheReaderByExtensionInAnyLetterCaseAndNamesTheImage)
{
    RenamedImages files;
    files.Add("real/gtk-logo-rgb.png", "logo.PNG");
    files.Add("made/bgr-24bit.tga", "pixels.TarGA");
    files.Add("made/bgr-24bit.tga", "pixels.Tga");
    struct Case
    {
        const char* name;
        IntVector2 size;
    };
    // Both TGA spellings, in mixed case, reach the TGA reader; the 2 x 1 size is that of
    // bgr-24bit.tga, and 48 x 48 is the PNG's.
    const Case cases[] = {
        {"logo.PNG", IntVector2(48, 48)}, {"pixels.TarGA", IntVector2(2, 1)}, {"pixels.Tga", IntVector2(2, 1)}};
    VornImageStudioBasic_LibPNG imageStudio;
    for (const Case& loaded : cases) {
        SCOPED_TRACE(loaded.name);
        std::unique_ptr<Image> image = imageStudio.LoadImage(files.GetPath(loaded.name));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetSize(), loaded.size);
        // The resource name is the full file path the image was loaded from.
        EXPECT_EQ(image->GetResourceName(), files.GetPath(loaded.name).GetFilePath());
    }
}

TEST(VornImageStudioBasic, RefusesEveryOtherExtensionWithTheNullImageLine)
{
    RenamedImages files;
    // PNG content under each name: other image extensions, no extension, .png followed by another
    // suffix, and a bare name equal to png must all be refused.
    const char* const names[] = {"logo.bmp", "logo.jpg", "logo.jpeg", "logo", "logo.png.bak", "png"};
    for (const char* name : names) {
        files.Add("real/gtk-logo-rgb.png", name);
    }
    VornImageStudioBasic_LibPNG imageStudio;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ConsoleCapture console;
        EXPECT_EQ(imageStudio.LoadImage(files.GetPath(name)), nullptr);
        // Exactly one console line, and it is the red null-image line.
        EXPECT_EQ(GetRedLines(console), std::vector<std::string>{NULL_IMAGE_LINE});
        EXPECT_EQ(console.lines.size(), 1u);
    }
}

// The name to open is resolved against the disk, but the image is named as the path was written.
TEST(VornImageStudioBasic, NamesTheImageAfterTheDataPathAsWritten)
{
    RenamedImages files;
    files.Add("real/grey-2x2.png", "data/Images/grey.png");
    // The folder on disk is data/Images/grey.png while the path asks for images/GREY.png under the
    // data folder, so the file is found only by resolving the name against the disk, yet the
    // resource name keeps the letters as written.
    WorkingFolderChange workingFolder(files.GetFolder());

    std::unique_ptr<Image> image = VornImageStudioBasic_LibPNG().LoadImage(VornPath(PATH_KIND_DATA, "images/GREY.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetResourceName(), "data/images/GREY.png");
    EXPECT_EQ(image->GetSize(), IntVector2(2, 2));
}
