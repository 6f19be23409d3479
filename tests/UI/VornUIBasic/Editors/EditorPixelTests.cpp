// The float editor, the colour editor and the colour picker drawn by the OpenGL renderer on the test window
// and read back: the float editor's bands between and after its key frames over the black graph, with its
// markers on top; the colour editor's band blending one key frame's colour into the next; the picker's hue
// strips running from red at the top to black at the bottom, and its saturation bar from white to black.
// The window-pixel projection makes widget units pixels.
#include "Motion/Animation/Animatable.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"
#include "UI/VornUIBasic/Editors/ColorAnimatableEditorWidget.h"
#include "UI/VornUIBasic/Editors/ColorPickerWidget.h"
#include "UI/VornUIBasic/Editors/FloatAnimatableEditorWidget.h"
#include "UI/VornUIBasic/Widgets/TextPixelSupport.h"

#include <gtest/gtest.h>

namespace {

class EditorWidgetsOnWindow : public TextWidgetsOnWindowBase
{
protected:
    template <typename Editor> Editor* AddEditor(Editor* editor, const AABB2& bounds)
    {
        m_root->AddInternalChild(editor);
        SetOne<Vector2>(*editor, "Size", bounds.GetSize());
        editor->Show();
        Place(*editor, m_root->GetBounds(), bounds);
        editor->Update();
        editor->Update();
        return editor;
    }

    testing::AssertionResult EditorColorIs(int x, int y, const Rgba& color, int tolerance)
    {
        testing::AssertionResult result = IsColorNear(PixelAt(x, y), color, tolerance);
        return result << " at (" << x << ", " << y << ")";
    }
};

// The band colour (70, 45, 68) at alpha 200 over the black graph.
constexpr Rgba BAND_ON_BLACK{55, 35, 53, 255};
constexpr Rgba KEY_FRAME_MARKER{100, 14, 39, 255};

} // namespace

TEST_F(EditorWidgetsOnWindow, TheFloatEditorJoinsItsKeyFramesWithBandsUnderTheirMarkers)
{
    // The graph: (52, 40) to (310, 200), 258 by 160. Key frame 0 spans y 120-160 at x 52, key frame 1
    // y 80-120 at x 181, and its tail runs on to the right edge.
    Animatable<FloatInterval> sizes(FloatInterval(0.25f, 0.5f));
    sizes.AppendKeyFrame(FloatInterval(0.5f, 0.75f), 0.5, false);
    auto* editor = AddEditor(new FloatAnimatableEditorWidget("Sizes", m_root.get()), AABB2(20, 20, 320, 220));
    SetOne<DataSource*>(*editor, "DataSource", new AnimatableDataSource(&sizes));
    RenderAndRead();
    ASSERT_EQ(editor->GetGraphGroup().GetAnimatedBounds(), AABB2(52, 40, 310, 200));
    EXPECT_TRUE(EditorColorIs(116, 110, BAND_ON_BLACK, 10)) << "the band between the key frames";
    EXPECT_TRUE(EditorColorIs(250, 110, BAND_ON_BLACK, 10)) << "the tail";
    EXPECT_TRUE(EditorColorIs(180, 110, KEY_FRAME_MARKER, 6)) << "key frame 1's marker, left of where the tail starts";
    EXPECT_TRUE(EditorColorIs(116, 170, Rgba(0, 0, 0, 255), 4)) << "the graph below the band";
    EXPECT_TRUE(EditorColorIs(250, 150, Rgba(0, 0, 0, 255), 4)) << "the graph below the tail";
    SetOne<DataSource*>(*editor, "DataSource", nullptr);
}

TEST_F(EditorWidgetsOnWindow, ThePickersHueStripsRunFromColourToBlackAndItsSaturationBarFromWhite)
{
    // At 300 by 350 from (330, 20) the graph is (405, 120) to (555, 270) and the saturation bar
    // (573.75, 95) to (592.5, 295).
    auto* picker = AddEditor(new ColorPickerWidget("Picker", m_root.get()), AABB2(330, 20, 630, 370));
    RenderAndRead();
    ASSERT_EQ(picker->GetGraphBounds(), AABB2(405, 120, 555, 270));
    EXPECT_TRUE(EditorColorIs(407, 122, Rgba(253, 15, 0, 255), 16)) << "red at the top of the first strip";
    EXPECT_TRUE(EditorColorIs(480, 122, Rgba(0, 255, 230, 255), 24)) << "cyan half way along";
    EXPECT_TRUE(EditorColorIs(407, 267, Rgba(5, 0, 0, 255), 8)) << "black at the bottom";
    EXPECT_TRUE(EditorColorIs(583, 100, Rgba(248, 248, 248, 255), 10)) << "the saturation bar's white top";
    EXPECT_TRUE(EditorColorIs(583, 195, Rgba(128, 128, 128, 255), 10)) << "its grey middle";
    EXPECT_TRUE(EditorColorIs(583, 290, Rgba(6, 6, 6, 255), 10)) << "its black bottom";
}

TEST_F(EditorWidgetsOnWindow, TheColourEditorsBandBlendsRedIntoBlueBetweenItsKeyFrames)
{
    // The graph: (52, 260) to (310, 420). Key frame 0 (red) stands at its left edge and key frame 1 (blue) at
    // its right, time 1; the band between them covers the middle half of the height, y 300 to 380, and
    // shades from one colour to the other along the time axis.
    Animatable<Rgba> tints(Rgba(255, 0, 0, 255));
    tints.AppendKeyFrame(Rgba(0, 0, 255, 255), 1.0, false);
    auto* editor = AddEditor(new ColorAnimatableEditorWidget("Tints", m_root.get()), AABB2(20, 240, 320, 440));
    SetOne<DataSource*>(*editor, "DataSource", new AnimatableDataSource(&tints));
    RenderAndRead();
    ASSERT_EQ(editor->GetGraphGroup().GetAnimatedBounds(), AABB2(52, 260, 310, 420));
    struct Shade
    {
        float along;
        Rgba color;
    };
    const Shade shades[] = {{0.1f, {230, 0, 26, 255}},
                            {0.25f, {191, 0, 64, 255}},
                            {0.5f, {128, 0, 128, 255}},
                            {0.75f, {64, 0, 191, 255}},
                            {0.9f, {26, 0, 230, 255}}};
    for (const Shade& shade : shades) {
        const int x = static_cast<int>(52.0f + 258.0f * shade.along);
        EXPECT_TRUE(EditorColorIs(x, 340, shade.color, 12)) << shade.along << " of the way";
    }
    EXPECT_TRUE(EditorColorIs(181, 290, Rgba(0, 0, 0, 255), 4)) << "the graph above the band";
    EXPECT_TRUE(EditorColorIs(181, 390, Rgba(0, 0, 0, 255), 4)) << "the graph below the band";
    SetOne<DataSource*>(*editor, "DataSource", nullptr);
}
