// Controls drawn by the OpenGL renderer on the test window and read back: the radio button's mark, set and
// unset, the check box's "X" in its set colour, and the splitter's panes and dividers with the developer
// features on.
#include "Core/VornCore.h"
#include "UI/VornUIBasic/Containers/SplitterWidget.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Controls/CheckBoxWidget.h"
#include "UI/VornUIBasic/Controls/RadioButtonWidget.h"
#include "UI/VornUIBasic/Widgets/TextPixelSupport.h"

#include <gtest/gtest.h>

namespace {

// Used as the check box's set font colour, so the X's pixels can be counted apart from everything
// else.
constexpr Rgba MARK_GREEN{0, 255, 0, 255};
// The colour the divider is expected to have while developer features are on.
constexpr Rgba DIVIDER_GREY{80, 80, 80, 255};

class ControlWidgetsOnWindow : public TextWidgetsOnWindowBase
{
protected:
    // Restores the developer-features flag read when the fixture was built, since the splitter
    // test switches it both ways.
    void TearDown() override
    {
        VornCore::SetDeveloperFeaturesOn(m_wereDeveloperFeaturesOn);
        TextWidgetsOnWindowBase::TearDown();
    }

    // Adds the widget under the root, gives it the size and offset of bounds, lays it out against
    // a 640 by 480 parent and updates it, so its bounds are final before any draw.
    template <typename W> W* Hang(W* widget, const AABB2& bounds)
    {
        m_root->AddInternalChild(widget);
        SetOne<Vector2>(*widget, "Size", bounds.GetSize());
        SetOne<Vector2>(*widget, "Offset", bounds.GetMin());
        widget->Show();
        AABB2 parentRect(0.0f, 0.0f, 640.0f, 480.0f);
        widget->SetParentBounds(parentRect);
        widget->Update();
        return widget;
    }

    void Redraw()
    {
        // Clearing first keeps pixels from the previous draw out of the next count.
        m_renderer.Clear(BACKGROUND);
        RenderAndRead();
    }

    bool m_wereDeveloperFeaturesOn = VornCore::AreDeveloperFeaturesOn();
};

} // namespace

// A button 50 high at (100, 100): the outline's square runs from 105 to 145, the set mark from 115 to 135.
TEST_F(ControlWidgetsOnWindow, ARadioButtonDrawsAnOutlinedSquareFilledWhileSet)
{
    auto* radio = Hang(new RadioButtonWidget("Choice", m_root.get()), AABB2(100.0f, 100.0f, 300.0f, 150.0f));
    // With no fill and no border, only the outline and the mark draw in white.
    SetOne<Rgba>(*radio, "BaseColor", Rgba(0, 0, 0, 0));
    SetOne<int>(*radio, "BorderThickness", 0);
    ASSERT_EQ(radio->GetBounds(), AABB2(100.0f, 100.0f, 300.0f, 150.0f));
    radio->SetIsSet(true);
    Redraw();
    const Rgba white(255, 255, 255, 255);
    EXPECT_GT(CountPixels(AABB2(103.0f, 115.0f, 107.0f, 135.0f), white, 8), 20) << "the outline's left edge";
    EXPECT_GT(CountPixels(AABB2(115.0f, 143.0f, 135.0f, 147.0f), white, 8), 20) << "the outline's bottom edge";
    // Strictly inside the 115–135 mark, all 18 by 18 pixels must be white; the strip from 109 to
    // 112 between the outline and the mark must be all background, 3 by 32.
    EXPECT_EQ(CountPixels(AABB2(116.0f, 116.0f, 134.0f, 134.0f), white, 8), 18 * 18) << "the set mark";
    EXPECT_EQ(CountPixels(AABB2(109.0f, 109.0f, 112.0f, 141.0f), BACKGROUND, 2), 3 * 32) << "between the two";

    radio->SetIsSet(false);
    Redraw();
    EXPECT_EQ(CountPixels(AABB2(116.0f, 116.0f, 134.0f, 134.0f), BACKGROUND, 2), 18 * 18);
    EXPECT_GT(CountPixels(AABB2(103.0f, 115.0f, 107.0f, 135.0f), white, 8), 20);
}

TEST_F(ControlWidgetsOnWindow, ACheckedCheckBoxShowsAnXInItsSetColour)
{
    auto* box = Hang(new CheckBoxWidget("Tick", m_root.get()), AABB2(100.0f, 100.0f, 300.0f, 150.0f));
    SetOne<float>(*box, "FontHeight", FONT_HEIGHT);
    SetOne<Rgba>(*box, "SetFontColor", MARK_GREEN);
    ButtonWidget* button = box->GetButton();
    // A 50-wide button docked right spans 250 to 300 across the 200-wide box.
    SetOne<Vector2>(*button, "Size", Vector2(50.0f, 50.0f));
    SetOne<Rgba>(*button, "BaseColor", Rgba(0, 0, 0, 0));
    box->Update();
    ASSERT_EQ(button->GetBounds(), AABB2(250.0f, 100.0f, 300.0f, 150.0f));

    SetOne<bool>(*box, "Value", true);
    Redraw();
    EXPECT_GT(CountPixels(button->GetBounds(), MARK_GREEN, 8), 5) << "the X's ink";
    // The label's part, from 100 to 250, holds no green.
    EXPECT_EQ(CountPixels(AABB2(100.0f, 100.0f, 250.0f, 150.0f), MARK_GREEN, 8), 0);

    SetOne<bool>(*box, "Value", false);
    Redraw();
    EXPECT_EQ(CountPixels(button->GetBounds(), MARK_GREEN, 8), 0);
}

// Width 203 at (100, 100): the divider covers 200 to 203, the panes' outlines are white at alpha 80.
TEST_F(ControlWidgetsOnWindow, ASplitterShowsItsDividerAndPaneOutlinesOnlyWithTheDeveloperFeatures)
{
    auto* splitter = Hang(new SplitterWidget("Split", m_root.get()), AABB2(100.0f, 100.0f, 303.0f, 150.0f));
    AddExternalProbe(*splitter, "Left");
    AddExternalProbe(*splitter, "Right");
    splitter->LayOutChildren();
    // The divider sits at 200 to 203, leaving 100 pixels of width on its left.
    ASSERT_EQ(splitter->GetDividerRects().front(), AABB2(200.0f, 100.0f, 203.0f, 150.0f));

    VornCore::SetDeveloperFeaturesOn(true);
    Redraw();
    // Inset by 2 from the top and the bottom, all 3 by 46 of the divider's pixels are grey.
    EXPECT_EQ(CountPixels(AABB2(200.0f, 102.0f, 203.0f, 148.0f), DIVIDER_GREY, 2), 3 * 46);
    EXPECT_EQ(CountPixels(AABB2(120.0f, 110.0f, 180.0f, 140.0f), BACKGROUND, 0), 60 * 30) << "inside a pane";
    // The outline blends white at alpha 80 over the background in each channel: a channel of 0
    // becomes 0 + 255 × 80 / 255 = 80.
    const Rgba outline(static_cast<unsigned char>(BACKGROUND.r + (255 - BACKGROUND.r) * 80 / 255),
                       static_cast<unsigned char>(BACKGROUND.g + (255 - BACKGROUND.g) * 80 / 255),
                       static_cast<unsigned char>(BACKGROUND.b + (255 - BACKGROUND.b) * 80 / 255));
    EXPECT_GT(CountPixels(AABB2(120.0f, 99.0f, 180.0f, 102.0f), outline, 6), 40) << "the left pane's top edge";

    VornCore::SetDeveloperFeaturesOn(false);
    Redraw();
    // With the features off nothing is drawn: all 203 by 50 pixels are background.
    EXPECT_EQ(CountPixels(AABB2(100.0f, 100.0f, 303.0f, 150.0f), BACKGROUND, 0), 203 * 50);
}
