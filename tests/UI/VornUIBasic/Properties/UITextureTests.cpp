// Texture-valued table outputs and properties with a renderer on the test window: the textures are the
// renderer's own, loaded when the table file is read.
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Controls/SpinnerWidget.h"
#include "UI/VornUIBasic/Properties/LookupTable.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "Renderer/TextureTestSupport.h"
#include "UI/VornUIBasic/UITestSupport.h"

#include <gtest/gtest.h>

// Reading the table file decodes its two images right away, as the counter on m_imageLoader shows.
// Later lookups through m_renderer return those same textures without another decode, which is why
// the count is unchanged at the end.
TEST_F(TexturesOnWindow, ATextureTableLoadsItsTexturesWhenItIsRead)
{
    int decodedBefore = m_imageLoader.decodedImageCount;
    std::string path = "LookupTables/TextureOutputs.xml";
    LoadLookupTableSet(LoadUIDataFile(path), UIDataFile(path));
    EXPECT_EQ(m_imageLoader.decodedImageCount, decodedBefore + 2);

    auto* table = dynamic_cast<LookupTable<int, Texture*>*>(FindLookupTable("IconByLevel"));
    ASSERT_NE(table, nullptr);
    Texture* grey = m_renderer.GetOrLoadTextureByDataPath("images/real/grey-2x2.png", nullptr, 1, 1);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->GetDimensions(), IntVector2(2, 2));
    // Equality here is pointer identity: the table output is the renderer's own texture instance,
    // not a copy.
    EXPECT_EQ(table->Evaluate(1, nullptr), grey);
    Texture* palette = table->Evaluate(7, nullptr);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette, m_renderer.GetOrLoadTextureByDataPath("images/real/gtk-logo-palette.png", nullptr, 1, 1));
    // The third condition's output is null, and the two decodes are all there are.
    EXPECT_EQ(table->m_conditions[2].m_outputValue, nullptr);
    EXPECT_EQ(m_imageLoader.decodedImageCount, decodedBefore + 2);
}

// With a renderer, the text turns into the renderer's own texture pointer. A path that cannot be
// loaded is still accepted, but it stores null and replaces the texture held before.
TEST_F(TexturesOnWindow, ATexturePropertySetFromTextHoldsTheRenderersTexture)
{
    NamedProperties target;
    ASSERT_TRUE(SetWidgetPropertyFromString("OverlayTexture", "images/real/gtk-logo-rgb.png", target));
    Texture* texture = nullptr;
    ASSERT_EQ(target.Get("OverlayTexture", texture), PROPERTY_FETCH_OK);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, m_renderer.GetOrLoadTextureByDataPath("images/real/gtk-logo-rgb.png", nullptr, 1, 1));
    ASSERT_TRUE(SetWidgetPropertyFromString("OverlayTexture", "images/real/no-such-image.png", target));
    ASSERT_EQ(target.Get("OverlayTexture", texture), PROPERTY_FETCH_OK);
    EXPECT_EQ(texture, nullptr);
}

// A layout names a texture by its path: a widget that hands its textures on to its parts gets the loaded
// texture in its callback, not the path.
TEST_F(TexturesOnWindow, ATextureNamedForACallbackPropertyReachesTheCallbackLoaded)
{
    // The paths are set as plain strings, the form a layout gives. The checks then expect each
    // part button's OverlayTexture to be the renderer's loaded texture.
    WidgetPointer<SpinnerWidget> spinner(new SpinnerWidget("Volume", nullptr));
    NamedProperties properties;
    properties.Set<std::string>("IncreaseTexture", "images/real/grey-2x2.png");
    properties.Set<std::string>("DecreaseTexture", "images/real/gtk-logo-rgb.png");
    spinner->SetProperties(properties, false);
    Texture* grey = m_renderer.GetOrLoadTextureByDataPath("images/real/grey-2x2.png", nullptr, 1, 1);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(Resolve<Texture*>(spinner->GetIncreaseButton(), "OverlayTexture"), grey);
    EXPECT_EQ(Resolve<Texture*>(spinner->GetDecreaseButton(), "OverlayTexture"),
              m_renderer.GetOrLoadTextureByDataPath("images/real/gtk-logo-rgb.png", nullptr, 1, 1));
}
