// The renderer's fonts: LoadFont from ".FontDef" files under the data folder, FindFont by name in any letter
// case, the "BitmapFont" XML loader, the glyph sheets each font asks for, and descriptors that find their
// font once.
#include "Core/Files/VornPath.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLNode.h"

#include "FontTestSupport.h"
#include "support/ConsoleCapture.h"
#include "support/TemporaryFolder.h"
#include "support/VornFailure.h"
#include "support/XMLText.h"

#include <gtest/gtest.h>

namespace {

// A font definition of the text form: the header, glyph 'A' on the last sheet, every other byte undescribed.
std::string MakeFontDef(const std::string& virtualName, int sheetCount, float aWidth)
{
    std::string text = Stringf("\"%s\" \"de\" 0 %d 32\n", virtualName.c_str(), sheetCount);
    for (int character = 0; character < BitmapFont::GLYPH_COUNT; ++character) {
        text += character == 'A' ? Stringf("{ true %d AABB2[(0,0),(0.5,1)] 0 %g 0 }\n", sheetCount - 1, aWidth)
                                 : "{ false }\n";
    }
    return text;
}

// A data folder of its own, the working folder while the test runs.
class RendererFonts : public testing::Test
{
protected:
    RendererFonts() : m_workingFolder(m_folder.GetPath()) {}

    void AddDataFile(const std::string& path, const std::string& bytes) { m_folder.AddFile("data/" + path, bytes); }
    std::vector<std::string> GetRequestedPaths() const
    {
        std::vector<std::string> paths;
        for (const SheetRecordingRenderer::Request& request : m_renderer.requests) {
            paths.push_back(request.path);
        }
        return paths;
    }

    TemporaryFolder m_folder;
    WorkingFolderChange m_workingFolder;
    ConsoleCapture m_console;
    SheetRecordingRenderer m_renderer;
};

} // namespace

TEST_F(RendererFonts, LoadAFontDefinitionAndFindItInAnyLetterCase)
{
    AddDataFile("Global/Fonts/MainFont_EN.FontDef", MakeFontDef("Main", 2, 0.75f));
    BitmapFont* font = m_renderer.LoadFont("Global/Fonts", "MainFont", "EN");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGlyph('A').bSpacing, 0.75f);
    for (const char* name : {"MainFont", "mainfont", "MAINFONT"}) {
        EXPECT_EQ(m_renderer.FindFont(name), font) << name;
    }
    EXPECT_EQ(m_renderer.FindFont("Main"), nullptr); // registered under the caller's name, not the virtual one
    EXPECT_EQ(m_renderer.FindFont("Other"), nullptr);
}

// Each sheet from the font's folder, named after its virtual name and upper-cased locale, with linear
// filters and no clock.
TEST_F(RendererFonts, AskForEachSheetOfTheFont)
{
    AddDataFile("Global/Fonts/MainFont_EN.FontDef", MakeFontDef("Main", 3, 0.5f));
    BitmapFont* font = m_renderer.LoadFont("Global/Fonts", "MainFont", "EN");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetRequestedPaths(),
              (std::vector<std::string>{"Global/Fonts/Main_DE_00.png", "Global/Fonts/Main_DE_01.png",
                                        "Global/Fonts/Main_DE_02.png"}));
    for (const SheetRecordingRenderer::Request& request : m_renderer.requests) {
        EXPECT_EQ(request.clock, nullptr);
        EXPECT_EQ(request.magnificationFilter, 1);
        EXPECT_EQ(request.minificationFilter, 1);
    }
    EXPECT_EQ(font->GetSheetTexture(2), GetStandInTexture(2));
}

TEST_F(RendererFonts, LeaveTheRegistryAloneWhenTheFileIsMissing)
{
    EXPECT_EQ(m_renderer.LoadFont("Global/Fonts", "MainFont", "EN"), nullptr);
    EXPECT_EQ(m_renderer.FindFont("MainFont"), nullptr);
    EXPECT_TRUE(m_console.Contains("FAILED TO LOAD ResourceStream from file \"data/Global/Fonts/MainFont_EN.FontDef\""))
        << m_console.GetAllText();
}

// A later font of the same name takes its place in the registry; a descriptor that found the earlier one
// still draws with it.
TEST_F(RendererFonts, ReplaceAFontOfTheSameNameAndKeepTheEarlierOneAlive)
{
    AddDataFile("Fonts/Main_EN.FontDef", MakeFontDef("First", 1, 0.25f));
    AddDataFile("Fonts/Main_FR.FontDef", MakeFontDef("Second", 1, 0.75f));
    BitmapFont* first = m_renderer.LoadFont("Fonts", "Main", "EN");
    FontDescriptor earlier("Main", 18, false, false);
    BitmapFont* second = m_renderer.LoadFont("Fonts", "main", "FR");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(m_renderer.FindFont("MAIN"), second);
    ASSERT_EQ(earlier.GetFont(), first);
    EXPECT_EQ(earlier.GetFont()->GetGlyph('A').bSpacing, 0.25f);
}

TEST_F(RendererFonts, RegisterXMLFontsUnderTheirVirtualNameOnce)
{
    const VornPath file(PATH_KIND_DATA, "UI/Fonts/Small.Font.xml");
    XMLNode first = ParseXML("<BitmapFont name=\"Small\" virtual=\"SmallSans\" numTextureSheets=\"1\">"
                             "<Character ascii=\"65\" textureSheet=\"0\" B-spacing=\"0.25\"/></BitmapFont>");
    EXPECT_TRUE(VornRendererBasic::LoadBitmapFontXMLFile(first, file));
    BitmapFont* font = m_renderer.FindFont("smallsans");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetName(), "Small");
    EXPECT_EQ(m_renderer.FindFont("Small"), nullptr);
    EXPECT_EQ(GetRequestedPaths(), (std::vector<std::string>{"UI/Fonts/SmallSans_EN_00.png"}));
    EXPECT_TRUE(first.IsUsed());

    XMLNode second = ParseXML("<BitmapFont name=\"Other\" virtual=\"SMALLSANS\"/>");
    EXPECT_FALSE(VornRendererBasic::LoadBitmapFontXMLFile(second, file));
    EXPECT_EQ(m_renderer.FindFont("smallsans"), font);
    EXPECT_EQ(font->GetGlyph('A').bSpacing, 0.25f);
    EXPECT_EQ(m_console.GetAllText(), "Failed to load SMALLSANS because it was already loaded.\n");
}

TEST(FontDescriptorLookup, FindsItsFontOnceWhenMade)
{
    TemporaryFolder folder;
    folder.AddFile("data/Fonts/Main_EN.FontDef", MakeFontDef("Main", 1, 0.5f));
    WorkingFolderChange workingFolder(folder.GetPath());
    {
        FontDescriptor withoutRenderer("Main", 18, false, false);
        EXPECT_EQ(withoutRenderer.GetFont(), nullptr);
    }
    SheetRecordingRenderer renderer;
    FontDescriptor tooEarly("Main", 18, false, false);
    BitmapFont* font = renderer.LoadFont("Fonts", "Main", "EN");
    FontDescriptor inTime("MAIN", 10, true, true);
    EXPECT_EQ(tooEarly.GetFont(), nullptr); // never looked up again
    EXPECT_EQ(inTime.GetFont(), font);
    EXPECT_EQ(inTime.GetName(), "MAIN");
    EXPECT_EQ(inTime.GetHeight(), 10);
    EXPECT_TRUE(inTime.IsBold());
    EXPECT_TRUE(inTime.IsItalic());
}

// Without a descriptor and without a default font there is nothing to draw with.
TEST(Draw2dTextWithoutAFont, RaisesItsError)
{
    SheetRecordingRenderer renderer;
    ASSERT_EQ(renderer.GetDefaultFont(), nullptr);
    VornException failure =
        CatchVornFailure([&] { renderer.Draw2dText(nullptr, Vector2(0.0f, 0.0f), "hello", Rgba::WHITE); });
    EXPECT_EQ(failure.m_caption, "Draw2dText without Font");
    EXPECT_EQ(failure.m_message, "Tried to call Draw2dText without a font; you must either provide a non-NULL "
                                 "FontDescriptor, or pass NULL and have previously set a default font by calling "
                                 "SetDefaultFont() on the renderer!\n\n  print text was \"hello\"");
    FontDescriptor fontless("NoSuchFont", 18, false, false);
    renderer.Draw2dText(&fontless, Vector2(0.0f, 0.0f), "hello", Rgba::WHITE); // no font found: nothing drawn
}

// BitmapFont files need a basic renderer to hold their fonts.
TEST(BitmapFontXMLLoader, RefusesFilesWithoutARenderer)
{
    ConsoleCapture console;
    ASSERT_EQ(VornRendererInterface::GetLiveInstanceCount(), 0);
    EXPECT_FALSE(VornRendererBasic::LoadBitmapFontXMLFile(ParseXML("<BitmapFont name=\"Small\"/>"),
                                                          VornPath(PATH_KIND_DATA, "Fonts/Small.Font.xml")));
}
