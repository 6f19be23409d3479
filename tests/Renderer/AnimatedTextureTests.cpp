// Animated textures on the test window: definitions from their stream and XML files, the frame shown at
// clock times moved by hand, looping, release, reload, and definitions that give nothing to show.
#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Time/Clock.h"
#include "Core/VornCore.h"
#include "ImageStudio/ImageTestSupport.h"
#include "Renderer/AnimatedTexture.h"
#include "Renderer/AnimatedTextureDefinition.h"
#include "Renderer/TextureLoading.h"
#include "TextureTestSupport.h"
#include "support/VornFailure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Counts calls to OnReloaded; the reload test registers it for the definition's reload event and
// expects exactly one call.
class ReloadCounter : public EventRecipient
{
public:
    void OnReloaded(NamedProperties& /*args*/) { ++count; }
    int count = 0;
};

// The definition's frame that should show and the frame that does, compared by their drawn pixels.
class AnimatedTexturesOnWindow : public TexturesOnWindow
{
protected:
    // The path may give a plain texture or nothing, and then the cast yields null. EXPECT_NE
    // records the failure but still returns, so each caller asserts on the result before using it.
    AnimatedTexture* RequestAnimation(const std::string& path, Clock* clock)
    {
        Texture* texture = GetOrLoadTextureByDataPath(path, clock, TEXTURE_FILTER_NEAREST, TEXTURE_FILTER_NEAREST);
        auto* animated = dynamic_cast<AnimatedTexture*>(texture);
        EXPECT_NE(animated, nullptr) << path;
        return animated;
    }

    // Draws both textures at the same size side by side on a cleared background, then reads back
    // the window. It is true only when the animated side drew something other than the background
    // and every pixel matches exactly (tolerance 0). Without the first condition, two textures
    // that both draw nothing would count as the same.
    bool ShowsTheSamePixelsAs(Texture* animated, Texture* frame)
    {
        m_renderer.Clear(BACKGROUND);
        DrawTextureAt(animated, 10, 10, FRAME_SIZE);
        DrawTextureAt(frame, 100, 10, FRAME_SIZE);
        ReadPixels();
        std::vector<Rgba> shown = PixelsOf(10, 10, FRAME_SIZE);
        bool isAnythingShown = std::any_of(shown.begin(), shown.end(),
                                           [](const Rgba& pixel) { return !IsColorNear(pixel, BACKGROUND, 0); });
        std::vector<Rgba> expected = PixelsOf(100, 10, FRAME_SIZE);
        return isAnythingShown && std::equal(shown.begin(), shown.end(), expected.begin(),
                                             [](const Rgba& a, const Rgba& b) { return IsColorNear(a, b, 0); });
    }

    // At x = 10 and x = 100, two 48-pixel squares do not overlap, since 10 + 48 = 58.
    static constexpr IntVector2 FRAME_SIZE{48, 48};
};

// The bytes of a binary resource stream: the magic, then raw little-endian values.
class BinaryStreamBytes
{
public:
    BinaryStreamBytes() : m_bytes("\x01\x42\x2A\xFF", 4) {}
    // The values are copied from memory, so they come out little-endian only on a little-endian
    // host.
    BinaryStreamBytes& Int(int32_t value) { return Raw(&value, sizeof(value)); }
    BinaryStreamBytes& Float(float value) { return Raw(&value, sizeof(value)); }
    BinaryStreamBytes& Bool(bool value)
    {
        m_bytes.push_back(value ? '\x01' : '\x00');
        return *this;
    }
    // A string is written as a 32-bit length followed by its bytes, with no terminator.
    BinaryStreamBytes& String(const std::string& text)
    {
        Int(static_cast<int32_t>(text.size()));
        m_bytes += text;
        return *this;
    }
    const std::string& GetBytes() const { return m_bytes; }

private:
    BinaryStreamBytes& Raw(const void* value, size_t size)
    {
        m_bytes.append(static_cast<const char*>(value), size);
        return *this;
    }
    std::string m_bytes;
};

} // namespace

// Four frames a second over eight frames: two seconds a run. Past the end the clock is set back by whole
// runs: at 2.1 s it reads 0.1 s again.
TEST_F(AnimatedTexturesOnWindow, ShowsTheFrameOfTheClockTimeAndLoops)
{
    Clock parent;
    AnimatedTexture* animated = RequestAnimation("Renderer/Animations/Cycle.AnimTextureDefinition", &parent);
    ASSERT_NE(animated, nullptr);
    const std::vector<Texture*>& frames = animated->GetDefinition()->GetFrames();
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_DOUBLE_EQ(animated->GetDuration(), 2.0);
    // The definition lists the same image as frames 1 and 5, so both hold one texture pointer. The
    // duration of 2.0 is 8 frames at 4 a second.
    EXPECT_EQ(frames[1], FindTextureByName("images/real/gtk-logo-rgb.png"));
    EXPECT_EQ(frames[5], frames[1]);

    // Each step adds parentStep to the parent clock. Frames come from the own time times 4: 0.3
    // gives frame 1, 0.8 frame 3, 1.3 frame 5. Adding 0.8 reaches 2.1, which wraps to 0.1 and
    // frame 0; adding 0.45 then gives 0.55 and frame 2.
    const struct
    {
        double parentStep;
        double ownTimeAfter;
        size_t frame;
    } steps[] = {{0.0, 0.0, 0}, {0.3, 0.3, 1}, {0.5, 0.8, 3}, {0.5, 1.3, 5}, {0.8, 0.1, 0}, {0.45, 0.55, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.ownTimeAfter);
        parent.Update(step.parentStep);
        EXPECT_EQ(animated->GetCurrentFrameTexture(), frames[step.frame]);
        // The times are sums of decimal steps, so they are compared within 1e-9 instead of
        // exactly.
        EXPECT_NEAR(animated->GetClock().m_time, step.ownTimeAfter, 1e-9);
        EXPECT_TRUE(ShowsTheSamePixelsAs(animated, frames[step.frame]));
    }
    // Frames 0 and 1 look different, so the pixels above tell the frames apart.
    EXPECT_FALSE(ShowsTheSamePixelsAs(frames[0], frames[1]));
    ReleaseAnimatedTexture(animated);
}

TEST_F(AnimatedTexturesOnWindow, PausingTheParentClockHoldsTheFrame)
{
    Clock parent;
    AnimatedTexture* animated = RequestAnimation("Renderer/Animations/Cycle.AnimTextureDefinition", &parent);
    ASSERT_NE(animated, nullptr);
    parent.Update(0.3);
    Texture* shown = animated->GetCurrentFrameTexture();
    // The pause flag is set directly, so the following Update must not advance the animation's
    // clock.
    parent.m_paused = true;
    parent.Update(0.5);
    EXPECT_EQ(animated->GetCurrentFrameTexture(), shown);
    ReleaseAnimatedTexture(animated);
}

TEST_F(AnimatedTexturesOnWindow, EachRequestMakesANewTextureUnderTheNextUniqueName)
{
    Clock parent;
    AnimatedTexture* first = RequestAnimation("Renderer/Animations/Cycle.AnimTextureDefinition", &parent);
    AnimatedTexture* second = RequestAnimation("animation:Cycle", &parent);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // A unique name is "Cycle" followed by a number; the next request for the same definition,
    // here by the "animation:" form, gets that number plus one.
    int firstNumber = std::stoi(first->GetUniqueName().substr(std::strlen("Cycle")));
    EXPECT_EQ(second->GetUniqueName(), Stringf("Cycle%d", firstNumber + 1));
    EXPECT_EQ(FindTextureByName(first->GetUniqueName()), first);
    // The animated texture has no image of its own, so it reports no size and no memory.
    EXPECT_EQ(first->GetDimensions(), IntVector2(0, 0));
    EXPECT_EQ(first->GetMemoryMB(), 0.0f);

    std::string secondName = second->GetUniqueName();
    ReleaseAnimatedTexture(second);
    // Releasing removes only that texture's name; the other request stays registered.
    EXPECT_EQ(FindTextureByName(secondName), nullptr);
    EXPECT_EQ(FindTextureByName(first->GetUniqueName()), first);
    // A second release finds nothing to release and says so; it must not touch the destroyed texture.
    m_console.Clear();
    ReleaseAnimatedTexture(second);
    // The repeated release logs exactly one red line.
    EXPECT_EQ(GetRedLines(m_console).size(), 1u);
    ReleaseAnimatedTexture(first);
}

TEST_F(AnimatedTexturesOnWindow, ReleasingAPlainTextureLeavesItRegistered)
{
    // A plain image is loaded with no clock and filters of 0.
    Texture* plain = GetOrLoadTextureByDataPath("images/real/grey-2x2.png", nullptr, 0, 0);
    ASSERT_NE(plain, nullptr);
    // Neither a plain texture nor null is released, and neither logs a red line.
    ReleaseAnimatedTexture(plain);
    ReleaseAnimatedTexture(nullptr);
    EXPECT_EQ(FindTextureByName("images/real/grey-2x2.png"), plain);
    EXPECT_TRUE(GetRedLines(m_console).empty());
}

// A definition without frames shows nothing, and its clock keeps running: it has no run to loop over, so
// the clock is not set to the remainder of a division by zero.
TEST_F(AnimatedTexturesOnWindow, ADefinitionWithoutFramesShowsNothingAndLeavesTheClockAlone)
{
    Clock parent;
    AnimatedTexture* animated = RequestAnimation("Renderer/Animations/Empty.AnimTextureDefinition", &parent);
    ASSERT_NE(animated, nullptr);
    EXPECT_TRUE(m_console.Contains("WARNING: Animated texture definition \"Empty\" has no frames"));
    parent.Update(1.25);
    EXPECT_EQ(animated->GetCurrentFrameTexture(), nullptr);
    EXPECT_DOUBLE_EQ(animated->GetClock().m_time, 1.25);
    EXPECT_FALSE(std::isnan(animated->GetClock().m_time));
    DrawTextureAt(animated, 10, 10, FRAME_SIZE);
    ReadPixels();
    // (30, 30) lies inside the 48-pixel square drawn at (10, 10).
    EXPECT_TRUE(IsColorNear(PixelAt(30, 30), BACKGROUND, 0));
    ReleaseAnimatedTexture(animated);
}

// The listed frame comes first, then the folder's ".tga" files by name; the three the loader refuses are
// missing, each with its red line.
TEST_F(AnimatedTexturesOnWindow, StreamFormAppendsTheMatchingFilesAfterTheListedFrames)
{
    Clock parent;
    AnimatedTexture* animated =
        RequestAnimation("Renderer/Animations/ListedAndMatching.AnimTextureDefinition", &parent);
    ASSERT_NE(animated, nullptr);
    Texture* bgr = FindTextureByName("images/made/bgr-24bit.tga");
    Texture* bgra = FindTextureByName("images/made/bgra-32bit.tga");
    ASSERT_NE(bgr, nullptr);
    ASSERT_NE(bgra, nullptr);
    // bgr appears twice: once as the listed frame and once among the matching files.
    EXPECT_EQ(animated->GetDefinition()->GetFrames(), (std::vector<Texture*>{bgr, bgr, bgra}));
    for (const char* refused : {"images/made/bits-4.tga", "images/made/bits-40.tga", "images/made/grey-8bit.tga"}) {
        EXPECT_TRUE(
            m_console.Contains(Stringf("Error loading animated texture frame image from file \"%s\"\n", refused)));
    }
    ReleaseAnimatedTexture(animated);
}

TEST_F(AnimatedTexturesOnWindow, XMLFormReadsItsImagesOrEveryMatchingFile)
{
    Clock parent;
    AnimatedTexture* pulse = RequestAnimation("Renderer/Animations/Pulse.AnimatedTexture.xml", &parent);
    AnimatedTexture* matching = RequestAnimation("Renderer/Animations/Matching.AnimatedTexture.xml", &parent);
    ASSERT_NE(pulse, nullptr);
    ASSERT_NE(matching, nullptr);
    EXPECT_EQ(pulse->GetDefinition()->GetFrames(),
              (std::vector<Texture*>{FindTextureByName("images/real/gtk-logo-rgb.png"),
                                     FindTextureByName("images/real/grey-2x2.png")}));
    EXPECT_DOUBLE_EQ(pulse->GetDuration(), 1.0);
    EXPECT_EQ(matching->GetDefinition()->GetFrames(),
              (std::vector<Texture*>{FindTextureByName("images/made/grey-1bit.png"),
                                     FindTextureByName("images/made/grey-trns.png")}));
    EXPECT_EQ(matching->GetDefinition()->GetFramesPerSecond(), 3.0f);
    EXPECT_EQ(matching->GetDefinition()->GetMagnificationFilterType(), 1);
    // Pulse has two frames over 1.0 second, so 2 a second; at 0.6 s that is frame 1, the grey
    // image.
    parent.Update(0.6);
    EXPECT_TRUE(ShowsTheSamePixelsAs(pulse, FindTextureByName("images/real/grey-2x2.png")));
    ReleaseAnimatedTexture(pulse);
    ReleaseAnimatedTexture(matching);
}

TEST_F(AnimatedTexturesOnWindow, ReloadReadsTheXMLFileAgainAndFiresItsEventOnce)
{
    Clock parent;
    AnimatedTexture* pulse = RequestAnimation("Renderer/Animations/Pulse.AnimatedTexture.xml", &parent);
    ASSERT_NE(pulse, nullptr);
    AnimatedTextureDefinition* definition = pulse->GetDefinition();
    std::vector<Texture*> framesBefore = definition->GetFrames();
    ReloadCounter counter;
    // The event name is the definition's name followed by "AnimatedTextureReloaded", and the
    // counter must be at 1 after one Reload.
    VornEventSystem::GetInstance().RegisterEvent("Pulse.AnimatedTextureReloaded", &counter, &ReloadCounter::OnReloaded);
    EXPECT_TRUE(definition->Reload());
    EXPECT_EQ(counter.count, 1);
    // Reloading gives the same texture pointers and keeps the file path it was read from.
    EXPECT_EQ(definition->GetFrames(), framesBefore);
    EXPECT_EQ(definition->GetAnimatedTextureFile().path, "Renderer/Animations/Pulse.AnimatedTexture.xml");
    ReleaseAnimatedTexture(pulse);
}

TEST_F(AnimatedTexturesOnWindow, ReloadOfAStreamDefinitionIsAFailedCheck)
{
    Clock parent;
    AnimatedTexture* cycle = RequestAnimation("Renderer/Animations/Cycle.AnimTextureDefinition", &parent);
    ASSERT_NE(cycle, nullptr);
    // Reloading a definition read from a stream fails its check; CatchVornFailure returns the
    // caption and the message with the failed condition's line.
    VornException failure = CatchVornFailure([&] { cycle->GetDefinition()->Reload(); });
    EXPECT_EQ(failure.m_caption, "AnimatedTextureDefinition::Reload");
    EXPECT_EQ(failure.m_message,
              "ERROR: Cannot reload an AnimatedTexture that wasn't loaded from an XML file: Cycle\n" +
                  ConditionLine("!m_animatedTextureFile.IsEmpty()"));
    ReleaseAnimatedTexture(cycle);
}

// The file loads, but what it defines is not under the name the path looks for: no animated texture, and
// the path is tried as an image, which it is not.
TEST_F(AnimatedTexturesOnWindow, ADefinitionFileNamedOtherwiseThanItsDefinitionGivesNoAnimation)
{
    Clock parent;
    m_console.Clear();
    // The file defines "SomethingElse", not "Misnamed", so the name lookup fails and the path is
    // then tried as an image.
    EXPECT_EQ(GetOrLoadTextureByDataPath("Renderer/Animations/Misnamed.AnimTextureDefinition", &parent, 0, 0), nullptr);
    std::vector<std::string> red = GetRedLines(m_console);
    EXPECT_NE(std::find(red.begin(), red.end(), "ERROR: Failed to find an animated texture named \"Misnamed\"!\n"),
              red.end());
    // The image attempt's error is the last red line.
    EXPECT_EQ(red.back(), "Unable to create image, so unable to create texture.\n");
    EXPECT_NE(AnimatedTextureDefinition::FindResource("SomethingElse"), nullptr);
}

TEST_F(AnimatedTexturesOnWindow, AnUnknownDefinitionNameGivesNoAnimation)
{
    Clock parent;
    // The prefix is written "Animation:" here and "animation:" in an earlier test; both reach the
    // definition lookup, as the first red line names NoSuchAnimation.
    EXPECT_EQ(GetOrLoadTextureByDataPath("Animation:NoSuchAnimation", &parent, 0, 0), nullptr);
    std::vector<std::string> red = GetRedLines(m_console);
    ASSERT_GE(red.size(), 2u);
    // The count in the message comes from GetResourceCount, so the expected text holds however
    // many definitions other tests have registered.
    EXPECT_EQ(red[0], "ERROR: AnimatedTextureDefinition::FindAnimatedTextureDefinitionByName() failed for name "
                      "\"NoSuchAnimation\" (" +
                          std::to_string(AnimatedTextureDefinition::GetResourceCount()) +
                          " global, 0 contextual registered splines total)\n");
    EXPECT_EQ(red[1], "ERROR: Failed to find an animated texture named \"NoSuchAnimation\"!\n");
    // A failed request leaves no child clock on the parent.
    EXPECT_TRUE(parent.GetChildren().empty());
}

TEST(AnimatedTextureDefinitionFiles, TheRootElementAnimatedTextureHasAStaticLoader)
{
    // The loader is found by the lowercase, case-insensitive hash of the root element's name.
    EXPECT_NE(XMLFileLoaderRegistration::FindLoader(HashedCaseInsensitiveString("animatedtexture")), nullptr);
}

// A binary file that claims far more frame names than it holds stops reading at its end, rather than trying
// two billion empty names.
TEST(AnimatedTextureDefinitionFiles, ABinaryFileCutInItsFrameNamesKeepsTheNamesItHolds)
{
    ConsoleCapture console;
    TemporaryFolder folder;
    BinaryStreamBytes bytes;
    // Name, folder and extension come first, then an int, a bool and the 5.0 frames a second.
    bytes.String("Truncated").String("images/real").String("png").Int(0).Bool(false).Float(5.0f);
    // Three zero ints and then a frame-name count of 2000000000, with the stream ending right
    // after it.
    bytes.Int(0).Int(0).Int(0).Int(2000000000);
    folder.AddFile("Truncated.AnimTextureDefinition", bytes.GetBytes());

    EXPECT_TRUE(LoadAnimatedTextureDefinitionFile(
        VornPath(PATH_KIND_AS_IS, folder.GetPath("Truncated.AnimTextureDefinition"))));
    AnimatedTextureDefinition* definition = AnimatedTextureDefinition::FindResource("Truncated");
    ASSERT_NE(definition, nullptr);
    // The definition is still registered with its frame rate, and no frames.
    EXPECT_TRUE(definition->GetFrames().empty());
    EXPECT_EQ(definition->GetFramesPerSecond(), 5.0f);
    EXPECT_TRUE(console.Contains("ends after 0 of its 2000000000 frame names.\n"));
}

TEST(AnimatedTextureDefinitionFiles, LoadsEveryDefinitionFileOfTheFolder)
{
    ConsoleCapture console;
    TemporaryFolder folder;
    folder.AddFile("data/Anims/First.AnimTextureDefinition", R"({ "First" "" "png" 0 false 1.0 0 0 0 0 })");
    // The lowercase extension is still loaded, while the .txt file with the same text is skipped.
    folder.AddFile("data/Anims/Second.animtexturedefinition", R"({ "Second" "" "png" 0 false 2.0 0 0 0 0 })");
    folder.AddFile("data/Anims/Ignored.txt", R"({ "Ignored" "" "png" 0 false 2.0 0 0 0 0 })");
    // Relative to the new working folder, "Anims" is found under the "data" folder.
    WorkingFolderChange workingFolder(folder.GetPath());
    LoadAnimatedTextureDefinitionFiles("Anims");
    EXPECT_NE(AnimatedTextureDefinition::FindResource("First"), nullptr);
    ASSERT_NE(AnimatedTextureDefinition::FindResource("Second"), nullptr);
    EXPECT_EQ(AnimatedTextureDefinition::FindResource("Second")->GetFramesPerSecond(), 2.0f);
    EXPECT_EQ(AnimatedTextureDefinition::FindResource("Ignored"), nullptr);
    // A missing file makes the single-file load return false.
    EXPECT_FALSE(LoadAnimatedTextureDefinitionFile(VornPath(PATH_KIND_DATA, "Anims/Missing.AnimTextureDefinition")));
}
