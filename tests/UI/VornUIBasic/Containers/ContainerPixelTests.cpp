// A tab view and a rollup drawn by the OpenGL renderer on the test window and read back: only the active
// page shows, and a rolled-down rollup's scrolling content shows inside its region and nowhere below it.
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Containers/RollupWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Containers/TabViewWidget.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetRootOnWindow.h"

#include <gtest/gtest.h>

namespace {

// Pure primary colours keep the three tab pages and the rollup's block apart from each other and
// from BACKGROUND when pixels are compared within a small tolerance.
constexpr Rgba CONTAINER_PIXEL_RED{255, 0, 0, 255};
constexpr Rgba CONTAINER_PIXEL_GREEN{0, 255, 0, 255};
constexpr Rgba CONTAINER_PIXEL_BLUE{0, 0, 255, 255};

class ContainersOnWindow : public WidgetRootOnWindow
{
protected:
    // A solid block of the colour, given to the container as a dynamic child.
    static PlainWidget* AddBlock(ContainerWidget& container, const Vector2& size, const Vector2& offset,
                                 const Rgba& color)
    {
        // The block is parented to the container before AddDynamicChild, its look is set in one
        // batch, and only then is it initialised as a dynamic child.
        auto* block = new PlainWidget("Block", &container);
        container.AddDynamicChild(block);
        NamedProperties properties;
        properties.Set<Vector2>("Size", size);
        properties.Set<Vector2>("Offset", offset);
        properties.Set<Rgba>("BaseColor", color);
        // With no tint gradient and no border, every pixel inside the block is exactly its base
        // colour.
        properties.Set<float>("TintGradient", 0.0f);
        properties.Set<int>("BorderThickness", 0);
        block->SetProperties(properties, false);
        container.InitializeDynamicChild(block);
        return block;
    }

    void DrawFrames()
    {
        // Two updates run before the clear and the render, and the framebuffer is read back last
        // so that PixelAt reports this frame.
        m_root->Update();
        m_root->Update();
        m_renderer.Clear(BACKGROUND);
        m_root->Render();
        ReadPixels();
    }

    testing::AssertionResult ShowsAt(int x, int y, const Rgba& color)
    {
        // IsColorNear accepts a difference of 3, and the coordinates are appended so that a
        // failure names the pixel.
        return IsColorNear(PixelAt(x, y), color, 3) << " at (" << x << ", " << y << ")";
    }

    ConsoleCapture m_console;
};

} // namespace

TEST_F(ContainersOnWindow, ATabViewDrawsOnlyItsActivePage)
{
    auto* tabs = new TabViewWidget("Tabs", m_root.get());
    m_root->AddInternalChild(tabs);
    SetOne<Vector2>(*tabs, "Size", Vector2(200, 100));
    SetOne<Vector2>(*tabs, "Offset", Vector2(100, 100));
    // Being transparent, the view draws nothing of its own, so only the active page's colour can
    // show inside it.
    SetOne<bool>(*tabs, "Transparent", true);
    tabs->Show();
    AABB2 window = m_root->GetBounds();
    tabs->SetParentBounds(window);
    const Rgba colors[] = {CONTAINER_PIXEL_RED, CONTAINER_PIXEL_GREEN, CONTAINER_PIXEL_BLUE};
    for (const Rgba& color : colors) {
        AddBlock(*tabs, Vector2(200, 100), Vector2(0, 0), color);
    }

    // The order 0, 2, 1 switches both forward and back, so a page left showing by an earlier
    // switch would fail. The view spans x 100 to 300 and y 100 to 200: (200, 150) is its middle,
    // (110, 190) is near a corner, and (200, 250) lies below it.
    for (int active : {0, 2, 1}) {
        tabs->SetActiveTab(active);
        DrawFrames();
        EXPECT_TRUE(ShowsAt(200, 150, colors[active])) << active;
        EXPECT_TRUE(ShowsAt(110, 190, colors[active])) << active;
        EXPECT_TRUE(ShowsAt(200, 250, BACKGROUND)) << active;
    }
}

TEST_F(ContainersOnWindow, ARolledDownRollupShowsItsScrollingContentClippedToItsRegion)
{
    auto* rollup = new RollupWidget("Fold", m_root.get());
    m_root->AddInternalChild(rollup);
    SetOne<Vector2>(*rollup, "Size", Vector2(200, 200));
    SetOne<Vector2>(*rollup, "Offset", Vector2(100, 50));
    rollup->Show();
    AABB2 window = m_root->GetBounds();
    rollup->SetParentBounds(window);
    SetOne<Vector2>(*rollup->GetTitleBar(), "Size", Vector2(200, 20));
    SetOne<Vector2>(*rollup->GetButton(), "Size", Vector2(200, 20));
    // With internal scrolling the region is 100 high, while the block added next is 300 high, so
    // only its top third can show.
    SetOne<bool>(*rollup, "RollupIsInternallyScrolling", true);
    SetOne<Vector2>(*rollup->GetRegion(), "Size", Vector2(200, 100));
    AddBlock(*rollup, Vector2(150, 300), Vector2(0, 0), CONTAINER_PIXEL_GREEN);

    // The title bar from 50 to 70, the region 100 high below it.
    DrawFrames();
    // (140, 120) lies where the region will be once it is rolled down; while rolled up, nothing is
    // drawn there.
    EXPECT_TRUE(ShowsAt(140, 120, BACKGROUND)) << "rolled up: nothing shows";

    rollup->SetRolledUp(false);
    DrawFrames();
    const AABB2 shown = rollup->GetRegion()->GetBounds();
    ASSERT_EQ(shown, AABB2(100, 70, 300, 170));
    const int x = 140;
    EXPECT_TRUE(ShowsAt(x, static_cast<int>(shown.minY) + 30, CONTAINER_PIXEL_GREEN));
    // The block runs from y 70 to 370, so y 190, 20 below the region's bottom at 170, is still
    // inside the block yet must show the background.
    EXPECT_TRUE(ShowsAt(x, static_cast<int>(shown.maxY) + 20, BACKGROUND)) << "the block's rest is clipped";
}
