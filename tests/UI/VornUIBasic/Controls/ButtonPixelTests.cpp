// A button drawn in the main font on the window and read back: its label's text is white while the button
// is idle and yellow while it holds the focus, centred in the button less the label's padding of 3.
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Widgets/TextPixelSupport.h"

#include <gtest/gtest.h>

namespace {

class ButtonWidgetsOnWindow : public TextWidgetsOnWindowBase
{
};

} // namespace

TEST_F(ButtonWidgetsOnWindow, AFocusedButtonsTextIsYellow)
{
    auto* button = new ButtonWidget("Ok", m_root.get(), ClassDefaultsOf("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
    m_root->AddInternalChild(button);
    NamedProperties properties;
    properties.Set<std::string>("Label", "OK");
    properties.Set<float>("FontHeight", FONT_HEIGHT);
    properties.Set<Vector2>("Size", Vector2(200.0f, 50.0f));
    properties.Set<Vector2>("Offset", Vector2(100.0f, 100.0f));
    button->SetProperties(properties, false);
    button->Show();
    AABB2 parentRect(0.0f, 0.0f, 640.0f, 480.0f);
    button->SetParentBounds(parentRect);
    button->GrabFocus();
    button->Update(); // lays the button and its label out
    ASSERT_EQ(button->GetBounds(), AABB2(100.0f, 100.0f, 300.0f, 150.0f));
    ASSERT_EQ(button->GetLabel()->GetBounds(), button->GetBounds());
    ASSERT_TRUE(button->HasFocus());
    RenderAndRead();

    const float width = TextWidth("OK", FONT_HEIGHT);
    const Vector2 pen((103.0f + 297.0f - width) / 2.0f, (100.0f + 150.0f - FONT_HEIGHT) / 2.0f);
    const std::vector<AABB2> quads = GlyphQuads("OK", pen, FONT_HEIGHT);
    for (const AABB2& quad : quads) {
        EXPECT_GT(CountPixels(quad, YELLOW, 8), 20);
        EXPECT_EQ(CountPixels(quad, WHITE, 60), 0);
    }

    button->ReleaseFocus();
    m_renderer.Clear(BACKGROUND);
    RenderAndRead();
    for (const AABB2& quad : quads) {
        EXPECT_GT(CountPixels(quad, WHITE, 8), 20);
        EXPECT_EQ(CountPixels(quad, YELLOW, 60), 0);
    }
}
