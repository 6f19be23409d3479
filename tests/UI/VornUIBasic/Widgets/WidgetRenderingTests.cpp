// Render and Draw through a renderer that writes its calls down: the render matrices and their inverses,
// clipping and culling, the render events, and the rectangles each layer asks for.
#include "Core/Math/RgbaInterval.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Matrix4 = LibMatrix::tmat4<float>;

// A plain widget inside the screen, shown, flat blue without shading or border, its parent's rectangle
// its own bounds.
class WidgetRendering : public testing::Test
{
protected:
    // These frame flags live in the shared UIContext, so tests that change them are restored here.
    // Every test must also leave the frame's clip stack, the renderer's clip depth and its matrix
    // depth balanced.
    void TearDown() override
    {
        UIContext::Get().GetFrame().renderingEnabled = true;
        UIContext::Get().GetFrame().verboseDump = false;
        EXPECT_TRUE(UIContext::Get().GetFrame().clipStack.empty());
        EXPECT_EQ(m_renderer.GetClipRectDepth(), 0);
        EXPECT_EQ(m_renderer.matrixDepth, 0);
    }

    // Using the bounds as the parent's rectangle too means neither culling nor clipping against
    // the parent cuts the widget unless a test sets another rectangle.
    static PlainWidget* Prepare(PlainWidget* widget, const AABB2& bounds)
    {
        SetOne<Rgba>(*widget, "BaseColor", Rgba(0, 0, 255, 255));
        SetOne<float>(*widget, "TintGradient", 0.0f);
        SetOne<int>(*widget, "BorderThickness", 0);
        widget->Show();
        AABB2 parentRect = bounds;
        widget->SetParentBounds(parentRect);
        widget->SetBounds(bounds);
        return widget;
    }

    PlainWidget* MakeWidget(const AABB2& bounds, const std::string& name = "Widget")
    {
        // Top-level widgets are held in m_owned and destroyed with the fixture; children made by
        // AddChild are not held there.
        m_owned.emplace_back(new PlainWidget(name));
        return Prepare(m_owned.back().get(), bounds);
    }

    PlainWidget* AddChild(BaseWidget& parent, const AABB2& bounds, const std::string& name = "Child")
    {
        auto* child = new PlainWidget(name, &parent);
        parent.AddInternalChild(child);
        return Prepare(child, bounds);
    }

    // rfind(prefix, 0) == 0 is a starts-with test that keeps the recorded order. "Rect" also
    // matches "Rect4" calls, but not "Textured" ones.
    std::vector<std::string> Calls(const char* prefix) const
    {
        std::vector<std::string> found;
        std::copy_if(m_renderer.calls.begin(), m_renderer.calls.end(), std::back_inserter(found),
                     [prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; });
        return found;
    }

    ConsoleCapture m_console;
    RecordingRenderer m_renderer;
    std::vector<WidgetPointer<PlainWidget>> m_owned;
};

Vector2 Apply(const Matrix4& matrix, const Vector2& point)
{
    return TransformPoint(point, matrix);
}

void ExpectNear(const Vector2& actual, const Vector2& expected)
{
    // The tolerance absorbs float error from the rotation and inverse products.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

TEST_F(WidgetRendering, AWidgetWithoutTransformLeavesTheMatrixStackAloneAndKeepsIdentityMatrices)
{
    PlainWidget* widget = MakeWidget(AABB2(10.0f, 10.0f, 60.0f, 40.0f));
    widget->Render();
    // A widget with no scale, rotation or matrix pushes nothing on the renderer's matrix stack,
    // and its four matrices are left as the identity.
    EXPECT_TRUE(Calls("PushMatrix").empty());
    EXPECT_TRUE(Calls("MultMatrix").empty());
    const WidgetRenderTransforms& transforms = widget->GetRenderTransforms();
    for (const Matrix4* matrix :
         {&transforms.local, &transforms.localInverse, &transforms.world, &transforms.worldInverse}) {
        EXPECT_EQ(*matrix, Matrix4());
    }
}

TEST_F(WidgetRendering, AnIdentityMatrixSetOnTheWidgetCountsAsATransform)
{
    PlainWidget* widget = MakeWidget(AABB2(10.0f, 10.0f, 60.0f, 40.0f));
    // It is the presence of the matrix property, not its value, that turns on the push, multiply
    // and pop.
    SetOne<Matrix4>(*widget, "TransformMatrix", Matrix4());
    widget->Render();
    EXPECT_EQ(Calls("PushMatrix").size(), 1u);
    EXPECT_EQ(Calls("MultMatrix").size(), 1u);
    EXPECT_EQ(Calls("PopMatrix").size(), 1u);
    // The matrix goes on before anything is drawn, and comes off after.
    EXPECT_EQ(m_renderer.calls.front(), "PushMatrix");
    EXPECT_EQ(m_renderer.calls.back(), "PopMatrix");
}

TEST_F(WidgetRendering, ScaleIsAboutThePivotAndTheInverseMapsBack)
{
    PlainWidget* widget = MakeWidget(AABB2(0.0f, 0.0f, 100.0f, 100.0f));
    SetOne<float>(*widget, "ScaleX", 2.0f);
    // Scale is about the centre x of 50, so x = 100 maps to 50 + 2 * (100 - 50) = 150 and y is
    // unchanged. MapPointFromParent uses the inverse and takes 150 back to 100.
    widget->Render();
    const WidgetRenderTransforms& transforms = widget->GetRenderTransforms();
    ExpectNear(Apply(transforms.local, Vector2(100.0f, 50.0f)), Vector2(150.0f, 50.0f));
    ExpectNear(Apply(transforms.localInverse, Vector2(150.0f, 50.0f)), Vector2(100.0f, 50.0f));
    Vector2 local;
    ASSERT_TRUE(widget->MapPointFromParent(Vector2(150.0f, 50.0f), local));
    ExpectNear(local, Vector2(100.0f, 50.0f));
}

TEST_F(WidgetRendering, AChildsWorldMatricesComposeItsParentsAndItsOwn)
{
    // The parent turns 90 degrees about (50, 50); the child, scaled 2 about its centre (25, 25), is moved
    // by its matrix first: a point goes through the matrix, the child's scale, then the parent's turn. The
    // root's own matrices stay the identity.
    PlainWidget* root = MakeWidget(AABB2(0.0f, 0.0f, 300.0f, 300.0f), "Root");
    PlainWidget* parent = AddChild(*root, AABB2(0.0f, 0.0f, 100.0f, 100.0f), "Parent");
    SetOne<float>(*parent, "RotationDegrees", 90.0f);
    PlainWidget* child = AddChild(*parent, AABB2(0.0f, 0.0f, 50.0f, 50.0f));
    SetOne<float>(*child, "ScaleX", 2.0f);
    SetOne<float>(*child, "ScaleY", 2.0f);
    Matrix4 shift;
    shift.MakeTranslation(5.0f, 0.0f, 0.0f);
    SetOne<Matrix4>(*child, "TransformMatrix", shift);
    // Rendering from the root computes the world matrices of the whole subtree, which the child's
    // transforms are then read from.
    root->Render();

    // (10, 20) -> (15, 20) -> scaled about (25, 25): (5, 15) -> turned about (50, 50): (85, 5).
    const WidgetRenderTransforms& transforms = child->GetRenderTransforms();
    ExpectNear(Apply(transforms.world, Vector2(10.0f, 20.0f)), Vector2(85.0f, 5.0f));
    ExpectNear(Apply(transforms.worldInverse, Vector2(85.0f, 5.0f)), Vector2(10.0f, 20.0f));
    // Every step in the chain is invertible, so the world inverse is flagged as present.
    EXPECT_TRUE(transforms.hasWorldInverse);
}

TEST_F(WidgetRendering, AFlattenedWidgetHasNoInverseAndNothingMapsIntoItOrItsChildren)
{
    struct FlatCase
    {
        const char* property;
        float scale;
        bool singularMatrix;
    };
    // Three ways to flatten: ScaleX 0, ScaleY 0, or a matrix that scales y to 0 while the
    // properties leave the scale at 1.
    const FlatCase cases[] = {{"ScaleX", 0.0f, false}, {"ScaleY", 0.0f, false}, {"ScaleX", 1.0f, true}};
    for (const FlatCase& flat : cases) {
        SCOPED_TRACE(std::string(flat.property) + (flat.singularMatrix ? " with a singular matrix" : " 0"));
        PlainWidget* widget = MakeWidget(AABB2(0.0f, 0.0f, 100.0f, 100.0f));
        SetOne<float>(*widget, flat.property, flat.scale);
        if (flat.singularMatrix) {
            Matrix4 flattening;
            flattening.MakeScale(1.0f, 0.0f, 1.0f);
            SetOne<Matrix4>(*widget, "TransformMatrix", flattening);
        }
        PlainWidget* child = AddChild(*widget, AABB2(0.0f, 0.0f, 50.0f, 50.0f));
        widget->Render();

        // The sentinel (-7, -7) shows that a failed mapping leaves the output untouched.
        Vector2 local(-7.0f, -7.0f);
        EXPECT_FALSE(widget->MapPointFromParent(Vector2(50.0f, 50.0f), local));
        ExpectNear(local, Vector2(-7.0f, -7.0f));
        EXPECT_FALSE(widget->GetRenderTransforms().hasLocalInverse);
        EXPECT_FALSE(child->GetRenderTransforms().hasWorldInverse);
        // The child's own transform is fine: points of its parent still map into it.
        EXPECT_TRUE(child->MapPointFromParent(Vector2(5.0f, 5.0f), local));
        // Although the child has no world inverse, all 16 entries of the stored 4 by 4 matrix must
        // still be finite numbers, not NaN or infinity.
        for (int index = 0; index < 16; ++index) {
            EXPECT_TRUE(std::isfinite(child->GetRenderTransforms().worldInverse[index]));
        }
    }
}

TEST_F(WidgetRendering, AWidgetOutsideTheClipRectangleIsSkippedWithItsEventsAndChildren)
{
    EventRecorder recorder;
    recorder.Listen("Before");
    recorder.Listen("After");
    // The cases are built from the frame's current clip rectangle rather than fixed numbers.
    const AABB2 clip = UIContext::Get().GetFrame().clipRect;
    struct PlaceCase
    {
        const char* description;
        AABB2 bounds;
        bool renders;
    };
    // Lying 1 or 0.5 beyond the clip culls the widget, while a widget whose edge exactly touches
    // the clip edge still renders.
    const PlaceCase cases[] = {
        {"right of the clip", AABB2(clip.maxX + 1.0f, 0.0f, clip.maxX + 50.0f, 20.0f), false},
        {"above the clip", AABB2(0.0f, clip.minY - 30.0f, 40.0f, clip.minY - 0.5f), false},
        {"touching the right edge", AABB2(clip.maxX, 0.0f, clip.maxX + 50.0f, 20.0f), true},
        {"touching the bottom edge", AABB2(0.0f, clip.maxY, 40.0f, clip.maxY + 10.0f), true},
    };
    for (const PlaceCase& place : cases) {
        SCOPED_TRACE(place.description);
        recorder.firings.clear();
        m_renderer.calls.clear();
        PlainWidget* widget = MakeWidget(place.bounds);
        SetOne<std::string>(*widget, "PreRenderEventToFire", "Before");
        SetOne<std::string>(*widget, "PostRenderEventToFire", "After");
        // The child lies inside the screen: only its parent's culling keeps it from drawing.
        AddChild(*widget, AABB2(10.0f, 10.0f, 20.0f, 20.0f));
        widget->Render();
        const std::vector<std::string> expectedEvents =
            place.renders ? std::vector<std::string>{"Before", "After"} : std::vector<std::string>{};
        EXPECT_EQ(recorder.GetNames(), expectedEvents);
        // When the widget renders, there are two Rect calls, its own fill and its child's; when
        // culled, there are none, and no events fire.
        EXPECT_EQ(Calls("Rect").size(), place.renders ? 2u : 0u);
    }
}

TEST_F(WidgetRendering, ACulledClippedWidgetLeavesBothClipStacksAsTheyWere)
{
    // The parent's rectangle lies left of the widget's bounds: clipped to it, the widget is off screen.
    PlainWidget* widget = MakeWidget(AABB2(300.0f, 10.0f, 400.0f, 40.0f));
    AABB2 parentRect(0.0f, 0.0f, 100.0f, 100.0f);
    widget->SetParentBounds(parentRect);
    widget->SetBounds(AABB2(300.0f, 10.0f, 400.0f, 40.0f));
    SetOne<bool>(*widget, "IsClippedToParentBounds", true);
    const AABB2 clipBefore = UIContext::Get().GetFrame().clipRect;
    widget->Render();
    // Clipped to its parent's rectangle, the widget still pushes and pops that clip, but it draws
    // nothing between them. The frame's clip rectangle is restored afterwards.
    EXPECT_EQ(m_renderer.calls, (std::vector<std::string>{"PushClip (0,0)-(100,100)", "PopClip"}));
    EXPECT_EQ(UIContext::Get().GetFrame().clipRect, clipBefore);
}

TEST_F(WidgetRendering, AClippedChildNarrowsTheClipForItsSubtreeOnly)
{
    PlainWidget* parent = MakeWidget(AABB2(0.0f, 0.0f, 200.0f, 200.0f), "Parent");
    PlainWidget* child = AddChild(*parent, AABB2(0.0f, 0.0f, 300.0f, 300.0f));
    AABB2 childRect(20.0f, 30.0f, 120.0f, 130.0f);
    child->SetParentBounds(childRect);
    child->SetBounds(AABB2(0.0f, 0.0f, 300.0f, 300.0f));
    SetOne<bool>(*child, "IsClippedToParentBounds", true);
    // The grandchild lies outside the child's rectangle: culled there, though on the screen.
    AddChild(*child, AABB2(150.0f, 150.0f, 160.0f, 160.0f), "Grandchild");
    // The sibling has the same bounds as the grandchild, but its parent does not clip, so it
    // draws; that shows the narrowed clip ended with the child's subtree.
    PlainWidget* sibling = AddChild(*parent, AABB2(150.0f, 150.0f, 160.0f, 160.0f), "Sibling");
    (void)sibling;
    parent->Render();
    // Only the child clips, so this is the one push. The child's 300 by 300 fill still overlaps
    // its clip and is drawn, while the grandchild is culled.
    EXPECT_EQ(Calls("PushClip"), (std::vector<std::string>{"PushClip (20,30)-(120,130)"}));
    EXPECT_EQ(Calls("Rect"), (std::vector<std::string>{
                                 "Rect (0,0)-(200,200) 0,0,255,255 filled shade 0 width 1",
                                 "Rect (0,0)-(300,300) 0,0,255,255 filled shade 0 width 1",
                                 "Rect (150,150)-(160,160) 0,0,255,255 filled shade 0 width 1",
                             }));
}

TEST_F(WidgetRendering, HiddenAndTransparentWidgetsStillRenderTheirVisibleChildren)
{
    EventRecorder recorder;
    recorder.Listen("Before");
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "hidden");
        recorder.firings.clear();
        m_renderer.calls.clear();
        PlainWidget* widget = MakeWidget(AABB2(0.0f, 0.0f, 100.0f, 100.0f));
        SetOne<std::string>(*widget, "PreRenderEventToFire", "Before");
        AddChild(*widget, AABB2(10.0f, 10.0f, 20.0f, 20.0f));
        PlainWidget* hiddenChild = AddChild(*widget, AABB2(30.0f, 30.0f, 40.0f, 40.0f), "HiddenChild");
        // A hidden child stays undrawn even under a transparent parent, which is why only the
        // (10,10)-(20,20) child appears below.
        hiddenChild->SetState(UI_STATE_HIDDEN);
        if (transparent) {
            SetOne<bool>(*widget, "Transparent", true);
        } else {
            widget->SetState(UI_STATE_HIDDEN);
        }
        widget->Render();
        // Neither the hidden nor the transparent widget fires its pre-render event or draws its
        // own fill.
        EXPECT_TRUE(recorder.firings.empty());
        EXPECT_EQ(Calls("Rect"), (std::vector<std::string>{"Rect (10,10)-(20,20) 0,0,255,255 filled shade 0 width 1"}));
    }
}

TEST_F(WidgetRendering, WithRenderingDisabledTheEventsFireAndNothingIsDrawn)
{
    EventRecorder recorder;
    recorder.Listen("Before");
    recorder.Listen("After");
    PlainWidget* widget = MakeWidget(AABB2(0.0f, 0.0f, 100.0f, 100.0f));
    SetOne<std::string>(*widget, "PreRenderEventToFire", "Before");
    SetOne<std::string>(*widget, "PostRenderEventToFire", "After");
    UIContext::Get().GetFrame().renderingEnabled = false;
    widget->Render();
    EXPECT_EQ(recorder.GetNames(), (std::vector<std::string>{"Before", "After"}));
    // The events fire even though the renderer records no call at all, not even a blend or clip.
    EXPECT_TRUE(m_renderer.calls.empty());
}

TEST_F(WidgetRendering, DrawAsksForTheLayersOfEachLook)
{
    struct LookCase
    {
        const char* description;
        std::function<void(BaseWidget&)> setUp;
        std::vector<std::string> expected;
    };
    // Default blend pair; every look restores it after drawing, including after the last layer.
    const std::string reset = "Blend SRC_ALPHA ONE_MINUS_SRC_ALPHA";
    // With a width of 100, a left feather of 0.25 gives a band from 0 to 25 that runs from alpha 0
    // to 255. The middle from 25 to 100 is drawn with shade 0 despite TintGradient 0.5, and the
    // border outlines only the middle, in black by default. Two feathers of 0.5 meet at 50,
    // leaving no middle and no border despite a thickness of 2.
    const LookCase cases[] = {
        {"plain fill with the tint gradient and a border",
         [](BaseWidget& w) {
             SetOne<float>(w, "TintGradient", 0.5f);
             SetOne<int>(w, "BorderThickness", 3);
             SetOne<Rgba>(w, "BorderColor", Rgba(255, 0, 0, 255));
             // Only the border's destination factor changes, so its blend is the default source
             // SRC_ALPHA with ONE.
             SetOne<BlendFactor>(w, "BorderBlendFactorDst", BLEND_ONE);
         },
         {reset, "Rect (0,0)-(100,20) 0,0,255,255 filled shade 0.5 width 1", "Blend SRC_ALPHA ONE",
          "Rect (0,0)-(100,20) 255,0,0,255 outline shade 0 width 3", reset}},
        {"left feather: a band from clear, the middle without gradient, the border around the middle",
         [](BaseWidget& w) {
             SetOne<float>(w, "FeatherFractionLeft", 0.25f);
             SetOne<float>(w, "TintGradient", 0.5f);
             SetOne<int>(w, "BorderThickness", 1);
         },
         {reset, "Rect4 (0,0)-(25,20) 0,0,255,0 0,0,255,255 0,0,255,255 0,0,255,0 filled width 1", reset,
          "Rect (25,0)-(100,20) 0,0,255,255 filled shade 0 width 1", reset,
          "Rect (25,0)-(100,20) 0,0,0,255 outline shade 0 width 1", reset}},
        {"both feathers meeting: the bands only",
         [](BaseWidget& w) {
             SetOne<float>(w, "FeatherFractionLeft", 0.5f);
             SetOne<float>(w, "FeatherFractionRight", 0.5f);
             SetOne<int>(w, "BorderThickness", 2);
         },
         {reset, "Rect4 (0,0)-(50,20) 0,0,255,0 0,0,255,255 0,0,255,255 0,0,255,0 filled width 1", reset,
          "Rect4 (50,0)-(100,20) 0,0,255,255 0,0,255,0 0,0,255,0 0,0,255,255 filled width 1", reset}},
        {"colour interval from left to right",
         [](BaseWidget& w) {
             SetOne<bool>(w, "UseBaseColorInterval", true);
             SetOne<RgbaInterval>(w, "BaseColorInterval", RgbaInterval(Rgba(255, 0, 0), Rgba(0, 255, 0)));
         },
         {reset, "Rect4 (0,0)-(100,20) 255,0,0,255 0,255,0,255 0,255,0,255 255,0,0,255 filled width 0", reset}},
        {"negative border: none, and the blend still reset",
         [](BaseWidget& w) {
             // A negative thickness draws no outline, while the base colour's source factor ONE
             // still takes effect and the blend is reset afterwards.
             SetOne<int>(w, "BorderThickness", -2);
             SetOne<BlendFactor>(w, "BaseColorBlendFactorSrc", BLEND_ONE);
         },
         {"Blend ONE ONE_MINUS_SRC_ALPHA", "Rect (0,0)-(100,20) 0,0,255,255 filled shade 0 width 1", reset}},
    };
    for (const LookCase& look : cases) {
        SCOPED_TRACE(look.description);
        PlainWidget* widget = MakeWidget(AABB2(0.0f, 0.0f, 100.0f, 20.0f));
        look.setUp(*widget);
        m_renderer.calls.clear();
        // Draw answers true when a renderer is present.
        EXPECT_TRUE(widget->Draw());
        EXPECT_EQ(m_renderer.calls, look.expected);
    }
}

// With textures each layer blends by its own pair and the textures take their own tints; the base colour's
// pair is not the textured base's.
TEST_F(WidgetRendering, TexturedLayersBlendEachByTheirOwnFactorsAndTakeTheirOwnTints)
{
    // The recorder never looks into a texture: any address stands for one.
    static char s_textureStandIn;
    Texture* texture = reinterpret_cast<Texture*>(&s_textureStandIn);
    ProbePointer widget = MakeProbe("Textured");
    widget->Show();
    Place(*widget, AABB2(0.0f, 0.0f, 100.0f, 20.0f));
    // The values are written straight into the probe's own properties.
    NamedProperties& own = widget->OwnValues();
    own.Set<Texture*>("BaseTexture", texture);
    own.Set<Texture*>("OverlayTexture", texture);
    own.Set<int>("BorderThickness", 2);
    own.Set<Rgba>("Tint", Rgba(10, 20, 30, 255));
    own.Set<Rgba>("OverlayTint", Rgba(40, 50, 60, 255));
    own.Set<BlendFactor>("BaseColorBlendFactorSrc", BLEND_DST_COLOR);
    own.Set<BlendFactor>("BaseTextureBlendFactorSrc", BLEND_ONE);
    own.Set<BlendFactor>("BaseTextureBlendFactorDst", BLEND_ZERO);
    own.Set<BlendFactor>("OverlayTextureBlendFactorSrc", BLEND_DST_COLOR);
    own.Set<BlendFactor>("OverlayTextureBlendFactorDst", BLEND_ZERO);
    own.Set<BlendFactor>("BorderBlendFactorSrc", BLEND_ZERO);
    own.Set<BlendFactor>("BorderBlendFactorDst", BLEND_ONE);
    m_renderer.calls.clear();

    EXPECT_TRUE(widget->Draw());

    // The order is base texture, overlay, border, then reset. The DST_COLOR source set for the
    // base colour appears in no Blend call.
    EXPECT_EQ(Calls("Blend"), (std::vector<std::string>{"Blend ONE ZERO", "Blend DST_COLOR ZERO", "Blend ZERO ONE",
                                                        "Blend SRC_ALPHA ONE_MINUS_SRC_ALPHA"}));
    const std::vector<std::string> textured = Calls("Textured");
    ASSERT_EQ(textured.size(), 2u);
    // Only the prefix up to the tint is checked, so the texture layers are told apart by the Tint
    // and OverlayTint they carry.
    EXPECT_EQ(textured[0].rfind("Textured (0,0)-(100,20) 10,20,30,255 ", 0), 0u) << textured[0];
    EXPECT_EQ(textured[1].rfind("Textured (0,0)-(100,20) 40,50,60,255 ", 0), 0u) << textured[1];
    // The one Rect call is the border; with a base texture there is no separate plain-colour fill
    // Rect.
    EXPECT_EQ(Calls("Rect").size(), 1u);
}

TEST_F(WidgetRendering, ScissorTracesIndentByDepthAndAnUnmatchedPopNamesTheScreen)
{
    PlainWidget* parent = MakeWidget(AABB2(0.0f, 0.0f, 200.0f, 200.0f), "Parent");
    PlainWidget* child = AddChild(*parent, AABB2(0.0f, 0.0f, 50.0f, 50.0f));
    PlainWidget* grandchild = AddChild(*child, AABB2(0.0f, 0.0f, 50.0f, 50.0f), "Grandchild");
    AABB2 rect(1.0f, 2.0f, 30.5f, 40.0f);
    grandchild->SetParentBounds(rect);
    SetOne<bool>(*grandchild, "IsClippedToParentBounds", true);
    // Verbose dumping sends the scissor trace to the captured console, which is cleared first so
    // that only these three calls' lines are counted.
    UIContext::Get().GetFrame().verboseDump = true;
    m_console.Clear();

    // Judged by the recorded calls, only the pop with true reaches the renderer. The final pop has
    // no matching push, so its trace names the screen rectangle, and the clip rectangle falls back
    // to the screen.
    ASSERT_TRUE(grandchild->PushScissor(false));
    grandchild->PopScissor(true);
    grandchild->PopScissor(false);
    const int handle = grandchild->GetHandle();
    const std::string screen = Stringf("(0,0),(%g,%g)", double(UIContext::Get().GetFrame().screenRect.maxX),
                                       double(UIContext::Get().GetFrame().screenRect.maxY));
    ASSERT_EQ(m_console.lines.size(), 3u);
    EXPECT_EQ(m_console.lines[0].text,
              Stringf(" . . . BaseWidget PushScissor... (1,2),(30.5,40) (for #%d Grandchild)\n", handle));
    EXPECT_EQ(m_console.lines[1].text,
              Stringf(" . . . BaseWidget PopScissor and Renderer... (1,2),(30.5,40) (for #%d Grandchild)\n", handle));
    EXPECT_EQ(m_console.lines[2].text,
              Stringf(" . . . BaseWidget PopScissor ... %s (for #%d Grandchild)\n", screen.c_str(), handle));
    EXPECT_EQ(ColorText(m_console.lines[0].color), "128,128,255,255");
    EXPECT_EQ(UIContext::Get().GetFrame().clipRect, UIContext::Get().GetFrame().screenRect);
    EXPECT_EQ(m_renderer.calls, (std::vector<std::string>{"PopClip"}));
}

TEST(WidgetDrawing, WithoutARendererDrawAnswersFalseAndClippingStillKeepsItsStack)
{
    // No RecordingRenderer is constructed here, so Draw has no renderer to draw with.
    ConsoleCapture console;
    WidgetPointer<PlainWidget> widget(new PlainWidget("Alone"));
    AABB2 rect(0.0f, 0.0f, 10.0f, 10.0f);
    widget->SetParentBounds(rect);
    SetOne<bool>(*widget, "IsClippedToParentBounds", true);
    EXPECT_FALSE(widget->Draw());
    // Even without a renderer, a pushed scissor goes onto the frame's clip stack and narrows the
    // clip rectangle to the parent's rectangle; the matching pop empties the stack again.
    ASSERT_TRUE(widget->PushScissor(true));
    EXPECT_EQ(UIContext::Get().GetFrame().clipStack.size(), 1u);
    EXPECT_EQ(UIContext::Get().GetFrame().clipRect, rect);
    widget->PopScissor(true);
    EXPECT_TRUE(UIContext::Get().GetFrame().clipStack.empty());
}

// The module's frame end renders the root window's tree, and leaves the clip and matrix stacks balanced.
class UIModuleRendering : public UIModuleTest
{
protected:
    RecordingRenderer m_renderer;
};

TEST_F(UIModuleRendering, TheFrameEndDrawsTheShownWidgetsUnderTheRoot)
{
    BaseWidget* group = Find(Create(UI_WIDGET_TYPE_GROUP, "Box"));
    ASSERT_NE(group, nullptr);
    SetOne<bool>(*group, "Transparent", false);
    // An opaque fill in a colour no other widget uses, so its Rect can be counted exactly.
    SetOne<Rgba>(*group, "BaseColor", Rgba(1, 2, 3, 255));
    SetOne<bool>(*group, "IsClippedToParentBounds", true);
    group->Show();
    // BeginFrame and EndFrame together run the frame end, which renders the root window's tree.
    m_ui.BeginFrame();
    m_ui.EndFrame();
    const auto drawn = std::count_if(m_renderer.calls.begin(), m_renderer.calls.end(), [](const std::string& call) {
        return call.find(" 1,2,3,255 filled") != std::string::npos;
    });
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(UIContext::Get().GetFrame().clipStack.empty());
    EXPECT_EQ(m_renderer.GetClipRectDepth(), 0);
    EXPECT_EQ(m_renderer.matrixDepth, 0);
}
