// Textures from image files drawn on the test window: the pixels against the images', the registry's
// sharing by path, the "alias:" and animated forms of a path, and every way loading can fail.
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlias.h"
#include "Core/Xml/XMLNode.h"
#include "ImageStudio/ImageTestSupport.h"
#include "Renderer/TextureLoading.h"
#include "Renderer/Texture_OpenGL.h"
#include "TextureTestSupport.h"

namespace {

// Text of the red line the texture loader prints last whenever it gives null; tests compare whole
// lines against it, so the trailing newline must match too.
constexpr const char* UNABLE_TO_CREATE_TEXTURE = "Unable to create image, so unable to create texture.\n";

// One image for the first test: its file, the pixel format its texture must report, and the window
// pixel where its top-left texel is drawn.
struct DrawnImageCase
{
    const char* path;
    int format;
    int x;
    int y;
};

// One file of each layout, drawn one texel to a pixel with nearest filtering.
const DrawnImageCase DRAWN_IMAGES[] = {
    {"images/real/gtk-logo-rgb.png", IMAGE_FORMAT_RGB, 20, 20},
    {"images/real/gtk-logo-rgba.png", IMAGE_FORMAT_RGBA, 100, 20},
    {"images/real/gtk-logo-grey-alpha.png", IMAGE_FORMAT_LUMINANCE_ALPHA, 180, 20},
    {"images/real/grey-2x2.png", IMAGE_FORMAT_LUMINANCE, 260, 20},
};

// Counts captured lines that contain the text anywhere, so a line holding it twice still counts
// once.
int CountLinesWith(const ConsoleCapture& console, const std::string& text)
{
    int count = 0;
    for (const CapturedConsoleLine& line : console.lines) {
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

} // namespace

TEST_F(TexturesOnWindow, DrawsEveryImageLayoutTexelForTexel)
{
    // All four images are drawn before a single ReadPixels, so one read-back serves every case
    // checked below.
    for (const DrawnImageCase& drawn : DRAWN_IMAGES) {
        Texture* texture =
            GetOrLoadTextureByDataPath(drawn.path, nullptr, TEXTURE_FILTER_NEAREST, TEXTURE_FILTER_NEAREST);
        // An ASSERT inside the loop ends the whole test at the first failed load, before
        // DrawTextureAt could be handed a null texture.
        ASSERT_NE(texture, nullptr) << drawn.path;
        EXPECT_EQ(texture->GetPixelFormat(), drawn.format) << drawn.path;
        // Drawing at the texture's own dimensions maps one texel to one pixel, so with nearest
        // filtering each pixel can be compared with its texel.
        DrawTextureAt(texture, drawn.x, drawn.y, texture->GetDimensions());
    }
    ReadPixels();
    for (const DrawnImageCase& drawn : DRAWN_IMAGES) {
        SCOPED_TRACE(drawn.path);
        std::unique_ptr<Image> image = LoadImageOf(drawn.path);
        ASSERT_NE(image, nullptr);
        int mismatches = 0;
        for (int y = 0; y < image->GetHeight(); ++y) {
            for (int x = 0; x < image->GetWidth(); ++x) {
                // The expected colour is the texel put through GetBlendedImagePixel with
                // BACKGROUND, so images with alpha are compared as they land on the cleared
                // window.
                Rgba expected = GetBlendedImagePixel(*image, x, y, BACKGROUND);
                mismatches += IsColorNear(PixelAt(drawn.x + x, drawn.y + y), expected, 1) ? 0 : 1;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
    // Two pixels of the RGB logo as a decoder without libpng reads them (tests/data/images/README).
    EXPECT_TRUE(IsColorNear(PixelAt(20 + 22, 20 + 3), Rgba(54, 54, 54), 0));
    // The RGB logo was drawn at (20, 20), so texel (22, 3) is read at pixel (42, 23); a tolerance
    // of 0 pins the exact decoded values.
    EXPECT_TRUE(IsColorNear(PixelAt(20 + 36, 20 + 21), Rgba(127, 231, 25), 0));
}

TEST_F(TexturesOnWindow, SamePathInAnyLetterCaseGivesOneTextureDecodedOnce)
{
    const std::string path = "images/real/gtk-logo-palette.png";
    // Counts are taken first, so the test holds even when earlier tests have left textures
    // registered.
    int registeredBefore = Texture::GetResourceCount();
    float memoryBefore = Texture::GetTotalMemoryMB();

    Texture* first = GetOrLoadTextureByDataPath(path, nullptr, TEXTURE_FILTER_LINEAR, TEXTURE_FILTER_LINEAR);
    ASSERT_NE(first, nullptr);
    // The upper-case path finds the same texture even with filter arguments of 0 instead of the
    // first call's.
    EXPECT_EQ(GetOrLoadTextureByDataPath("IMAGES/Real/GTK-LOGO-PALETTE.PNG", nullptr, 0, 0), first);
    // The "global:" prefix reaches the same registry entry.
    EXPECT_EQ(m_renderer.GetOrLoadTextureByDataPath("global:" + path, nullptr, 1, 1), first);
    EXPECT_EQ(FindTextureByName(path), first);

    // Four lookups, one decode.
    EXPECT_EQ(m_imageLoader.decodedImageCount, 1);
    EXPECT_EQ(Texture::GetResourceCount(), registeredBefore + 1);
    EXPECT_EQ(first->GetDimensions(), IntVector2(48, 48));
    // The registered name carries a "data/" prefix, while lookups use the path without it.
    EXPECT_EQ(first->GetName(), "data/" + path);
    // 48 x 48 texels of four bytes each: 9216 bytes, 9/1024 MB.
    EXPECT_FLOAT_EQ(first->GetMemoryMB(), 9.0f / 1024.0f);
    EXPECT_FLOAT_EQ(Texture::GetTotalMemoryMB(), memoryBefore + 9.0f / 1024.0f);
}

// A file the image loader finds malformed costs its texture, not the program: its complaint becomes a red
// line.
TEST_F(TexturesOnWindow, PathsWithoutReadableImagesGiveNullWithTheRedLineEveryTime)
{
    const struct
    {
        const char* path;
        // Marks files that exist but that the image loader rejects; only these add an "Unable to
        // read image" complaint, while a missing file or an unknown alias gives the red line
        // alone.
        bool isMalformed;
    } cases[] = {{"images/real/no-such-file.png", false},
                 {"images/broken/not-a-png.png", true},
                 {"images/broken/zero-size.tga", true},
                 {"images/made/bits-40.tga", true},
                 {"alias:NoSuchTextureAlias", false}};
    int registeredBefore = Texture::GetResourceCount();
    for (const auto& unreadable : cases) {
        SCOPED_TRACE(unreadable.path);
        // The second attempt checks that a failure is not cached: the same messages must come
        // back.
        for (int attempt = 0; attempt < 2; ++attempt) {
            m_console.Clear();
            EXPECT_EQ(GetOrLoadTextureByDataPath(unreadable.path, nullptr, 0, 0), nullptr);
            std::vector<std::string> red = GetRedLines(m_console);
            ASSERT_FALSE(red.empty());
            // Other red lines may come first; only the last one is pinned.
            EXPECT_EQ(red.back(), UNABLE_TO_CREATE_TEXTURE);
            std::string complaint = Stringf("ERROR: Unable to read image data/%s: ", unreadable.path);
            EXPECT_EQ(CountLinesWith(m_console, complaint), unreadable.isMalformed ? 1 : 0);
        }
    }
    // No failing path registers anything, not even the alias name.
    EXPECT_EQ(Texture::GetResourceCount(), registeredBefore);
    EXPECT_EQ(FindTextureByName("alias:NoSuchTextureAlias"), nullptr);
}

TEST_F(TexturesOnWindow, CreationDisabledLoadsNothingNewButStillFindsLoadedTextures)
{
    Texture* loaded = GetOrLoadTextureByDataPath("images/real/grey-2x2.png", nullptr, 0, 0);
    ASSERT_NE(loaded, nullptr);
    m_console.Clear();
    // While creation is disabled, a path that is not yet loaded gives null and exactly one red
    // line, but a path that is already registered is still returned.
    m_renderer.SetTextureCreationDisabled(true);
    Texture* refused = GetOrLoadTextureByDataPath("images/real/gtk-logo-24bpp.tga", nullptr, 0, 0);
    Texture* found = GetOrLoadTextureByDataPath("images/real/grey-2x2.png", nullptr, 0, 0);
    // Creation is turned back on before the checks, so the renderer can load again for the last
    // line even if an expectation fails.
    m_renderer.SetTextureCreationDisabled(false);

    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(found, loaded);
    EXPECT_EQ(GetRedLines(m_console), std::vector<std::string>{UNABLE_TO_CREATE_TEXTURE});
    // The refusal was not remembered: with creation enabled, the same path now loads.
    EXPECT_NE(GetOrLoadTextureByDataPath("images/real/gtk-logo-24bpp.tga", nullptr, 0, 0), nullptr);
}

TEST(TextureLoading, WithoutAnImageLoaderModuleGivesNullWithTheRedLine)
{
    ConsoleCapture console;
    // A plain TEST has no fixture, so no image loader module is present; this assert guards that
    // premise.
    ASSERT_EQ(VornImageStudioInterface::GetCurrentInstance(), nullptr);
    EXPECT_EQ(GetOrLoadTextureByDataPath("images/real/never-loaded.png", nullptr, 0, 0), nullptr);
    EXPECT_EQ(GetRedLines(console), std::vector<std::string>{UNABLE_TO_CREATE_TEXTURE});
}

TEST_F(TexturesOnWindow, AliasNamesResolveToTheTexturesOfTheirEntries)
{
    // The type attribute is matched in any letter case, "texture" and "Texture" alike. The alias
    // without preload="false" gets its texture loaded by LoadAliases itself, as the checks below
    // show.
    const char* const layout = R"(<Layout>
        <Alias name="PreloadedLogo" type="texture"><Entry name="images/real/gtk-logo-32bpp.tga"/></Alias>
        <Alias name="LazyLogo" type="Texture" preload="false">
            <Entry name="images/real/pngtest-interlaced.png"/>
        </Alias>
    </Layout>)";
    XMLNode root = XMLNode::ParseString(layout, nullptr);
    // The returned owner is what RemoveAliasesForOwner takes at the end to drop both aliases.
    int owner = VornAlias::LoadAliases(root, VornPath(PATH_KIND_AS_IS, "inline layout"));

    Texture* preloaded = FindTextureByName("images/real/gtk-logo-32bpp.tga");
    EXPECT_NE(preloaded, nullptr);
    EXPECT_EQ(FindTextureByName("images/real/pngtest-interlaced.png"), nullptr);
    // Only the preloaded entry has been decoded so far.
    EXPECT_EQ(m_imageLoader.decodedImageCount, 1);

    EXPECT_EQ(GetOrLoadTextureByDataPath("alias:PreloadedLogo", nullptr, 0, 0), preloaded);
    // Both the "alias:" prefix and the alias name are matched in any letter case; the first use
    // loads the entry and registers it under the entry's path.
    Texture* lazy = GetOrLoadTextureByDataPath("ALIAS:lazylogo", nullptr, 0, 0);
    EXPECT_NE(lazy, nullptr);
    EXPECT_EQ(FindTextureByName("images/real/pngtest-interlaced.png"), lazy);
    VornAlias::RemoveAliasesForOwner(owner);
    XMLNode::DeleteNodeContent(root);
}

// Without a clock an animated form is loaded as a plain image, which its name is not.
TEST_F(TexturesOnWindow, AnimatedFormsWithoutAClockAreTriedAsImages)
{
    // Covers the "animation:" prefix and the two animated file endings, each written in a mixed
    // letter case; every call passes a null clock.
    const char* const paths[] = {"Animation:Cycle", "animation:NoSuchDefinition",
                                 "Renderer/Animations/Cycle.ANIMTEXTUREDEFINITION",
                                 "Renderer/Animations/Pulse.animatedTEXTURE.xml"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        m_console.Clear();
        EXPECT_EQ(GetOrLoadTextureByDataPath(path, nullptr, 0, 0), nullptr);
        // Exactly one clock complaint, naming the path as it was given.
        EXPECT_EQ(CountLinesWith(m_console, Stringf("GetOrLoadTextureByDataPath called for animated texture %s, but no "
                                                    "clock specified!\n",
                                                    path)),
                  1);
        // After the complaint, the path is loaded as an image, which fails with the usual red line
        // last.
        EXPECT_EQ(GetRedLines(m_console).back(), UNABLE_TO_CREATE_TEXTURE);
    }
}

// Textures outlive the renderer, but their OpenGL textures belong to its context: its shut-down releases them,
// and the next renderer uploads each again from its file when it first draws it.
TEST_F(TexturesOnWindow, ARenderersShutdownReleasesTheOpenGLTexturesAndTheNextRendererUploadsThemAgain)
{
    const std::string path = "images/real/gtk-logo-rgba.png";
    std::unique_ptr<Image> image = LoadImageOf(path);
    ASSERT_NE(image, nullptr);
    // Reads the window again on each call, so the same check serves before the shut-down and after
    // the restart.
    auto countMismatches = [&] {
        ReadPixels();
        int mismatches = 0;
        for (int y = 0; y < image->GetHeight(); ++y) {
            for (int x = 0; x < image->GetWidth(); ++x) {
                Rgba expected = GetBlendedImagePixel(*image, x, y, BACKGROUND);
                mismatches += IsColorNear(PixelAt(30 + x, 40 + y), expected, 1) ? 0 : 1;
            }
        }
        return mismatches;
    };
    // The dynamic_cast reaches the OpenGL name and upload state; the ASSERT also stops the test if
    // the texture is not an OpenGL one.
    auto* texture = dynamic_cast<Texture_OpenGL*>(
        GetOrLoadTextureByDataPath(path, nullptr, TEXTURE_FILTER_NEAREST, TEXTURE_FILTER_NEAREST));
    ASSERT_NE(texture, nullptr);
    DrawTextureAt(texture, 30, 40, texture->GetDimensions());
    EXPECT_EQ(countMismatches(), 0);

    ShutdownRenderer();
    // The Texture object survives the shut-down but holds no OpenGL name and is flagged for
    // upload.
    EXPECT_EQ(texture->GetOpenGLName(), Texture_OpenGL::NO_OPENGL_NAME);
    EXPECT_TRUE(texture->NeedsUpload());

    // The new renderer gets the same setup as the first one, window-pixel projection and a
    // background clear, so the draw below lands texel for pixel as before.
    StartRendererIn(GetRepositoryRoot());
    m_renderer.SetWindowPixelProjection();
    m_renderer.Clear(BACKGROUND);
    int decodedBefore = m_imageLoader.decodedImageCount;
    // The registry still hands back the same object rather than creating a new one.
    EXPECT_EQ(GetOrLoadTextureByDataPath(path, nullptr, TEXTURE_FILTER_NEAREST, TEXTURE_FILTER_NEAREST), texture);
    DrawTextureAt(texture, 30, 40, texture->GetDimensions());
    EXPECT_EQ(countMismatches(), 0);
    EXPECT_NE(texture->GetOpenGLName(), Texture_OpenGL::NO_OPENGL_NAME);
    EXPECT_FALSE(texture->NeedsUpload());
    // The upload on first draw decodes the file once more.
    EXPECT_EQ(m_imageLoader.decodedImageCount, decodedBefore + 1);
}

// A texture made from an image in memory has no file to read again: after the shut-down it draws nothing
// rather than whatever texture of the new context took its old name.
TEST_F(TexturesOnWindow, ATextureMadeFromAnImageInMemoryDrawsNothingAfterTheShutdown)
{
    std::unique_ptr<Image> image = LoadImageOf("images/real/gtk-logo-rgb.png");
    ASSERT_NE(image, nullptr);
    // This texture is owned here through the unique_ptr and is built from memory, not from a path.
    std::unique_ptr<Texture> texture =
        CreateTextureFromImage(image.get(), TEXTURE_FILTER_NEAREST, TEXTURE_FILTER_NEAREST);
    auto* openGLTexture = dynamic_cast<Texture_OpenGL*>(texture.get());
    ASSERT_NE(openGLTexture->GetOpenGLName(), Texture_OpenGL::NO_OPENGL_NAME);
    ShutdownRenderer();
    EXPECT_EQ(openGLTexture->GetOpenGLName(), Texture_OpenGL::NO_OPENGL_NAME);
    // Unlike a texture loaded from a file, it is not flagged for upload, having nothing to reload
    // from.
    EXPECT_FALSE(openGLTexture->NeedsUpload());

    StartRendererIn(GetRepositoryRoot());
    m_renderer.SetWindowPixelProjection();
    m_renderer.Clear(BACKGROUND);
    DrawTextureAt(texture.get(), 30, 40, texture->GetDimensions());
    ReadPixels();
    // A pixel inside where the image would land must still be exactly the background colour.
    EXPECT_TRUE(IsColorNear(PixelAt(30 + 20, 40 + 20), BACKGROUND, 0));
}
