// The renderer's own state without a window: the clip-rectangle stack's answers, the matrix stack's base,
// the queue of dynamic texture updates, the frame-rate colours and the operations that report errors.
// Before start-up every OpenGL call is a stand-in that does nothing, so none of this needs a display.
#include "Renderer/VornRendererBasic_OpenGL.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records each update run as "event:Note". While "First" runs, it queues another update, to show
// that updates queued during the run still run in the same frame.
class QueueRecordingRenderer : public VornRendererBasic_OpenGL
{
public:
    void ExecuteEnqueuedDynamicTextureUpdateRequest(DynamicTextureUpdateRequest& request) override
    {
        std::string note;
        // When the request carries no Note, note stays empty, giving "Second:".
        request.passBackProperties.Get("Note", note);
        executed.push_back(request.eventName + ":" + note);
        if (request.eventName == "First") {
            EnqueueDynamicTextureUpdate(nullptr, AABB2(), "QueuedByFirst", nullptr);
        }
    }

    std::vector<std::string> executed;
};

} // namespace

TEST(RendererClipStack, AnswersForTheTopRectangleWithEdgesInside)
{
    VornRendererBasic_OpenGL renderer;
    // With nothing pushed, every point is inside and every rectangle is visible, however far off.
    EXPECT_TRUE(renderer.IsPointInsideClipRect(Vector2(-1000, 1000)));
    EXPECT_TRUE(renderer.IsRectVisible(AABB2(5000.0f, 5000.0f, 6000.0f, 6000.0f)));

    renderer.PushClipRect(AABB2(0.0f, 0.0f, 100.0f, 50.0f), true);
    renderer.PushClipRect(AABB2(50.0f, 10.0f, 200.0f, 200.0f), true); // becomes (50,10)-(100,50)
    // The edges count as inside: the corners (50,10) and (100,50) are in, while 49.9 and 50.1 are
    // just out.
    const struct
    {
        Vector2 point;
        bool isInside;
    } points[] = {{{50, 10}, true}, {{100, 50}, true}, {{75, 30}, true}, {{49.9f, 30}, false}, {{75, 50.1f}, false}};
    for (const auto& probe : points) {
        EXPECT_EQ(renderer.IsPointInsideClipRect(probe.point), probe.isInside) << probe.point.x << "," << probe.point.y;
    }
    const struct
    {
        AABB2 rect;
        bool isVisible;
    } rects[] = {{AABB2(0.0f, 0.0f, 50.0f, 10.0f), true},     // touches the corner
                 {AABB2(100.0f, 20.0f, 120.0f, 30.0f), true}, // touches the right edge
                 {AABB2(0.0f, 0.0f, 49.0f, 60.0f), false},    {AABB2(101.0f, 0.0f, 120.0f, 60.0f), false},
                 {AABB2(60.0f, 0.0f, 70.0f, 9.0f), false},    {AABB2(60.0f, 51.0f, 70.0f, 60.0f), false}};
    for (const auto& probe : rects) {
        EXPECT_EQ(renderer.IsRectVisible(probe.rect), probe.isVisible)
            << probe.rect.minX << "," << probe.rect.minY << "-" << probe.rect.maxX << "," << probe.rect.maxY;
    }

    // Back to (0,0)-(100,50), where (10,10) lies inside although it was outside the popped
    // rectangle.
    renderer.PopClipRect();
    EXPECT_TRUE(renderer.IsPointInsideClipRect(Vector2(10, 10)));
    renderer.PopClipRect();
    renderer.PopClipRect(); // on an empty stack: only clipping is switched off
    EXPECT_EQ(renderer.GetClipRectDepth(), 0);
}

TEST(RendererClipStack, DisjointIntersectionLetsNoPointIn)
{
    VornRendererBasic_OpenGL renderer;
    renderer.PushClipRect(AABB2(0.0f, 0.0f, 10.0f, 10.0f), true);
    renderer.PushClipRect(AABB2(20.0f, 20.0f, 30.0f, 30.0f), true); // inverted: (20,20)-(10,10)
    // (10,10) lies on an edge of the first rectangle, and (25,25) inside the second, yet no point
    // passes the inverted rectangle.
    for (const Vector2& point : {Vector2(5, 5), Vector2(25, 25), Vector2(15, 15), Vector2(10, 10)}) {
        EXPECT_FALSE(renderer.IsPointInsideClipRect(point)) << point.x << "," << point.y;
    }
    // Without intersection the rectangle is pushed as it is.
    renderer.PushClipRect(AABB2(20.0f, 20.0f, 30.0f, 30.0f), false);
    EXPECT_TRUE(renderer.IsPointInsideClipRect(Vector2(25, 25)));
}

TEST(RendererMatrixStack, KeepsItsBaseMatrixWhenPoppedTooOften)
{
    VornRendererBasic_OpenGL renderer;
    renderer.PushMatrix();
    renderer.PushMatrix();
    // The base matrix plus the two pushes.
    EXPECT_EQ(renderer.GetMatrixStackDepth(), 3);
    // Only two of the five pops take effect.
    for (int pop = 0; pop < 5; ++pop) {
        renderer.PopMatrix();
    }
    EXPECT_EQ(renderer.GetMatrixStackDepth(), 1);

    // With transforms off the matrix operations do nothing.
    renderer.SetTransformsEnabled(false);
    EXPECT_FALSE(renderer.GetTransformsEnabled());
    // With transforms off, the push leaves the depth at 1.
    renderer.PushMatrix();
    EXPECT_EQ(renderer.GetMatrixStackDepth(), 1);
}

TEST(RendererDynamicTextureUpdates, RunOldestFirstIncludingThoseQueuedMeanwhile)
{
    QueueRecordingRenderer renderer;
    NamedProperties passBack;
    passBack.Set("Note", std::string("as queued"));
    renderer.EnqueueDynamicTextureUpdate(nullptr, AABB2(0.0f, 0.0f, 64.0f, 32.0f), "First", &passBack);
    // The expected "First:as queued" shows that the request keeps the Note it had when queued, not
    // the later change.
    passBack.Set("Note", std::string("changed afterwards"));
    renderer.EnqueueDynamicTextureUpdate(nullptr, AABB2(), "Second", nullptr);
    // Enqueuing runs nothing; updates wait for BeginFrame.
    EXPECT_TRUE(renderer.executed.empty());

    // Runs the queue oldest first, including "QueuedByFirst", which was added during the run.
    renderer.BeginFrame();
    EXPECT_EQ(renderer.executed, (std::vector<std::string>{"First:as queued", "Second:", "QueuedByFirst:"}));
    // The queue was emptied, so nothing runs again.
    renderer.BeginFrame();
    EXPECT_EQ(renderer.executed.size(), 3u);
}

TEST(RendererFPSOverlay, ColourStepsAtFourteenNineteenAndTwentyNine)
{
    const struct
    {
        double framesPerSecond;
        Rgba color;
    } cases[] = {{1.0, Rgba::RED},     {14.0, Rgba::RED},   {14.5, Rgba::ORANGE}, {19.0, Rgba::ORANGE},
                 {29.0, Rgba::YELLOW}, {29.5, Rgba::GREEN}, {30.0, Rgba::GREEN},  {62.0, Rgba::GREEN}};
    for (const auto& fpsCase : cases) {
        Rgba color = VornRendererBasic::GetFPSColor(fpsCase.framesPerSecond);
        // Only red, green and blue are compared; alpha is not.
        EXPECT_TRUE(color.r == fpsCase.color.r && color.g == fpsCase.color.g && color.b == fpsCase.color.b)
            << fpsCase.framesPerSecond;
    }
}

TEST(RendererErrors, ReportTheirCaptionAndMessage)
{
    VornRendererBasic_OpenGL renderer;
    // CatchVornFailure runs the call and returns the reported exception for its caption and
    // message to be checked.
    VornException unimplemented = CatchVornFailure([&] { renderer.TransformCoordinateSystem2dToMapRectAOntoRectB(); });
    EXPECT_EQ(unimplemented.m_caption, "Vorn Engine internal error");
    EXPECT_EQ(unimplemented.m_message,
              "VornRendererBasic::TransformCoordinateSystem2dToMapRectAOntoRectB() has not yet been implemented!");

    VornException withoutFont =
        CatchVornFailure([&] { renderer.Draw2dText(nullptr, Vector2(), "Hello", Rgba::WHITE); });
    EXPECT_EQ(withoutFont.m_caption, "Draw2dText without Font");
    EXPECT_EQ(
        withoutFont.m_message,
        "Tried to call Draw2dText without a font; you must either provide a non-NULL FontDescriptor, or pass NULL "
        "and have previously set a default font by calling SetDefaultFont() on the renderer!\n\n  print text "
        "was \"Hello\"");

    DynamicTextureUpdateRequest request;
    VornException withoutUpdates =
        CatchVornFailure([&] { renderer.VornRendererBasic::ExecuteEnqueuedDynamicTextureUpdateRequest(request); });
    EXPECT_EQ(withoutUpdates.m_caption, "VornRendererBasic::ExecuteEnqueuedDynamicTextureUpdateRequest");
    EXPECT_EQ(withoutUpdates.m_message,
              "Error: VornRendererBasic::ExecuteEnqueuedDynamicTextureUpdateRequest() does not appear\n to be "
              "implemented for platform \"Linux\"!");
}
