// The window's geometry without a window: the letterboxed viewport, the virtual screen and the units per
// pixel, the 16:10 fitting of windowed mode, the placement of a new window on the desktop, and what a
// resize does. Expected values are worked out by hand from the rules.
#include "Application/ApplicationWindowProperties.h"
#include "Application/VornApplicationBasic_SDL.h"
#include "Application/WindowRects.h"
#include "ApplicationTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Absolute tolerance for float comparisons, wide enough for expected values written to four
// decimals such as 117.3333.
constexpr float TOLERANCE = 0.001f;

// Compares each edge separately, so a failure names the edge that is off.
void ExpectBoxNear(const AABB2& actual, const AABB2& expected)
{
    EXPECT_NEAR(actual.minX, expected.minX, TOLERANCE);
    EXPECT_NEAR(actual.minY, expected.minY, TOLERANCE);
    EXPECT_NEAR(actual.maxX, expected.maxX, TOLERANCE);
    EXPECT_NEAR(actual.maxY, expected.maxY, TOLERANCE);
}

void ExpectVectorNear(const Vector2& actual, const Vector2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
}

// Describes the window only: the base class's CreateAppWindow creates no platform window.
void DescribeWindow(VornApplicationBasic_SDL& application, const IntVector2& size)
{
    application.VornApplicationBasic::CreateAppWindow(size, 0, 0);
}

// One letterbox expectation: the client size to describe, an optional virtual size, and then the
// viewport in client pixels, the virtual screen, the virtual units per client pixel and the
// viewport size in whole pixels.
struct LetterboxCase
{
    const char* name;
    IntVector2 clientSize;
    std::optional<Vector2> virtualSize; // the default 1024 wide at 1.6 when absent
    AABB2 viewport;
    AABB2 virtualScreen;
    Vector2 unitsPerPixel;
    IntVector2 viewportSize;
};

// 1024 / (1024 / 768) = 768; 1.6 * 880 would not fit 1408, so a 4:3 box in a 16:10 area is as high as the
// area and 880 * 4 / 3 = 1173.33 wide, starting at (1408 - 1173.33) / 2.
const LetterboxCase LETTERBOX_CASES[] = {
    {"4:3 virtual screen in a 16:10 client area",
     {1408, 880},
     Vector2(1024.0f, 768.0f),
     AABB2(117.3333f, 0.0f, 1290.6667f, 880.0f),
     AABB2(0.0f, 0.0f, 1024.0f, 768.0f),
     Vector2(1024.0f / 1173.3333f, 768.0f / 880.0f),
     {1173, 880}},
    {"default 16:10 virtual screen in a 4:3 client area",
     {1024, 768},
     std::nullopt,
     AABB2(0.0f, 64.0f, 1024.0f, 704.0f),
     AABB2(0.0f, 0.0f, 1024.0f, 640.0f),
     Vector2(1.0f, 1.0f),
     {1024, 640}},
    {"equal ratios fill the client area",
     {1280, 800},
     std::nullopt,
     AABB2(0.0f, 0.0f, 1280.0f, 800.0f),
     AABB2(0.0f, 0.0f, 1024.0f, 640.0f),
     Vector2(0.8f, 0.8f),
     {1280, 800}},
    {"odd size: 1023 / 1.6 = 639.375 high, centred on 383.5",
     {1023, 767},
     std::nullopt,
     AABB2(0.0f, 63.8125f, 1023.0f, 703.1875f),
     AABB2(0.0f, 0.0f, 1024.0f, 640.0f),
     Vector2(1024.0f / 1023.0f, 640.0f / 639.375f),
     {1023, 639}},
    {"tall client area: 600 * 3 / 4 = 450 high, centred on 500",
     {600, 1000},
     Vector2(1024.0f, 768.0f),
     AABB2(0.0f, 275.0f, 600.0f, 725.0f),
     AABB2(0.0f, 0.0f, 1024.0f, 768.0f),
     Vector2(1024.0f / 600.0f, 768.0f / 450.0f),
     {600, 450}},
    {"one pixel",
     {1, 1},
     std::nullopt,
     AABB2(0.0f, 0.1875f, 1.0f, 0.8125f),
     AABB2(0.0f, 0.0f, 1024.0f, 640.0f),
     Vector2(1024.0f, 1024.0f),
     {1, 0}},
    // 1023.5 / 512 = 1.999 is narrower than 1000 / 500, so the box is as high as the area and
    // 1.999 * 500 = 999.51 wide.
    {"virtual width rounds half up: 1023.5 -> 1024, ratio 1023.5 / 512",
     {1000, 500},
     Vector2(1023.5f, 512.0f),
     AABB2(0.2441f, 0.0f, 999.7559f, 500.0f),
     AABB2(0.0f, 0.0f, 1024.0f, 512.2501f),
     Vector2(1024.0f / 999.5117f, 512.2501f / 500.0f),
     {999, 500}},
};

} // namespace

// A fresh application per case keeps earlier sizes from leaking in. Worked case: the default 1024
// x 640 screen in a 1024 x 768 area is as wide as the area and 1024 / 1.6 = 640 high, starting at
// (768 - 640) / 2 = 64, at one unit per pixel; a 1 x 1 area gives a box 0.625 high from 0.1875,
// 1024 / 1 = 640 / 0.625 = 1024 units per pixel, and a whole-pixel height of 0.
TEST(WindowGeometry, LetterboxesTheVirtualScreenInTheClientArea)
{
    for (const LetterboxCase& testCase : LETTERBOX_CASES) {
        SCOPED_TRACE(testCase.name);
        VornApplicationBasic_SDL application;
        DescribeWindow(application, testCase.clientSize);
        // Only some cases set a size. In the rounding case, 1023.5 x 512 becomes a screen 1024
        // wide whose height follows the ratio, 1024 * 512 / 1023.5 = 512.25, and the viewport is
        // 999.51 wide starting at (1000 - 999.51) / 2 = 0.244.
        if (testCase.virtualSize) {
            application.SetVirtualScreenSize(*testCase.virtualSize);
        }
        ExpectBoxNear(application.GetViewportBounds(), testCase.viewport);
        ExpectBoxNear(application.GetVirtualScreenBounds(), testCase.virtualScreen);
        ExpectVectorNear(application.GetVirtualUnitsPerPixel(), testCase.unitsPerPixel);
        // The whole-pixel size truncates the box: 1173.33 gives 1173, 639.375 gives 639 and 999.51
        // gives 999.
        EXPECT_EQ(application.GetViewportSize(), testCase.viewportSize);
    }
}

TEST(WindowGeometry, AnAspectRatioSetAloneKeepsTheVirtualWidth)
{
    VornApplicationBasic_SDL application;
    DescribeWindow(application, {1200, 600});
    // Setting only the ratio keeps the 1024 width and derives the height, 1024 / 2 = 512, which
    // fills a 2:1 area whole.
    application.SetVirtualScreenAspectRatio(2.0f);
    // 2:1 in 2:1: the whole area; 1024 wide, 512 high.
    ExpectBoxNear(application.GetViewportBounds(), AABB2(0.0f, 0.0f, 1200.0f, 600.0f));
    ExpectBoxNear(application.GetVirtualScreenBounds(), AABB2(0.0f, 0.0f, 1024.0f, 512.0f));
    EXPECT_EQ(application.GetVirtualScreenSize(), IntVector2(1024, 512));
}

// Each change brings the width, the height or the ratio to 0; the expected values are those of the
// 1280 x 800 window before the change, the full area at 1024 / 1280 = 0.8 units per pixel.
TEST(WindowGeometry, SizesWithoutAreaOrRatioKeepTheLastValidGeometry)
{
    // A plain function pointer is enough because none of the lambdas captures anything.
    struct Change
    {
        const char* name;
        void (*apply)(VornApplicationBasic_SDL&);
    };
    const Change changes[] = {
        {"minimised: no client area", [](VornApplicationBasic_SDL& a) { a.SetWindowSize(Vector2(0.0f, 0.0f)); }},
        {"no height", [](VornApplicationBasic_SDL& a) { a.SetWindowSize(Vector2(1280.0f, 0.0f)); }},
        {"no width", [](VornApplicationBasic_SDL& a) { a.SetWindowSize(Vector2(0.0f, 800.0f)); }},
        {"virtual height 0 gives ratio 0",
         [](VornApplicationBasic_SDL& a) { a.SetVirtualScreenSize(Vector2(1024.0f, 0.0f)); }},
        {"ratio 0", [](VornApplicationBasic_SDL& a) { a.SetVirtualScreenAspectRatio(0.0f); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        VornApplicationBasic_SDL application;
        DescribeWindow(application, {1280, 800});
        change.apply(application);
        ExpectBoxNear(application.GetViewportBounds(), AABB2(0.0f, 0.0f, 1280.0f, 800.0f));
        ExpectBoxNear(application.GetVirtualScreenBounds(), AABB2(0.0f, 0.0f, 1024.0f, 640.0f));
        ExpectVectorNear(application.GetVirtualUnitsPerPixel(), Vector2(0.8f, 0.8f));
    }
}

// After a size with no area the next valid size is followed again: 640.9 x 400.9 truncates to 640
// x 400, a 16:10 area filled whole at 1024 / 640 = 1.6 units per pixel.
TEST(WindowGeometry, TheGeometryFollowsAgainOnceTheWindowHasAnAreaAgain)
{
    VornApplicationBasic_SDL application;
    DescribeWindow(application, {1280, 800});
    application.SetWindowSize(Vector2(0.0f, 0.0f));
    application.SetWindowSize(Vector2(640.9f, 400.9f)); // truncated to 640 x 400
    ExpectBoxNear(application.GetViewportBounds(), AABB2(0.0f, 0.0f, 640.0f, 400.0f));
    ExpectVectorNear(application.GetVirtualUnitsPerPixel(), Vector2(1.6f, 1.6f));
}

// With no described window, even a virtual size that was set yields an empty viewport and a 0 x 0
// virtual size, while the units per pixel stay at 1 each way.
TEST(WindowGeometry, WithoutADescribedWindowTheGeometryIsEmpty)
{
    VornApplicationBasic_SDL application;
    application.SetVirtualScreenSize(Vector2(1024.0f, 768.0f));
    EXPECT_EQ(application.GetViewportBounds(), AABB2::ZERO_TO_ZERO);
    EXPECT_EQ(application.GetVirtualScreenSize(), IntVector2(0, 0));
    EXPECT_EQ(application.GetVirtualUnitsPerPixel(), Vector2(1.0f, 1.0f));
    EXPECT_TRUE(application.IsWindowed());
}

// A size wider than 1.6 keeps its height and becomes height * 16 / 10 wide; any other, 1.6 exactly
// included, keeps its width and becomes width * 10 / 16 high, in integer arithmetic that truncates
// toward zero, as -50 * 16 / 10 = -80 shows.
TEST(FitSizeTo16By10, ShortensTheSideThatIsTooLong)
{
    struct Case
    {
        IntVector2 size;
        IntVector2 expected;
    };
    const Case cases[] = {
        {{1720, 880}, {1408, 880}}, // a 1920 x 1080 desktop less 200: wider, 880 * 16 / 10
        {{1080, 824}, {1080, 675}}, // a 1280 x 1024 desktop less 200: taller, 1080 * 10 / 16 = 675
        {{1600, 1000}, {1600, 1000}},
        {{17, 10}, {16, 10}},     // 1.7 is wider; 160 / 10
        {{7, 5}, {7, 4}},         // 1.4 is taller; 70 / 16 = 4.375 truncated
        {{1001, 0}, {1001, 625}}, // no height counts as taller; 10010 / 16 = 625.6 truncated
        {{0, 0}, {0, 0}},
        {{-100, -50}, {-80, -50}}, // a desktop smaller than the margin; truncated toward zero
    };
    for (const Case& testCase : cases) {
        // The trace is built from the two numbers because these cases carry no name.
        SCOPED_TRACE(testing::Message() << testCase.size.x << " x " << testCase.size.y);
        EXPECT_EQ(FitSizeTo16By10(testCase.size), testCase.expected);
    }
}

// The client rectangle is centred on the desktop with truncated halves, the frame adds the borders
// around it, and a frame leaving the desktop is moved back, top and left last so they win. Worked
// case: 1000 x 1040 centres at top 540 - 520 = 20, the 40 below makes the frame end at 1100, 20
// past 1080, so both rectangles move up 20.
TEST(ComputeCenteredWindowRects, CentresTheClientAreaAndKeepsTheFrameOnTheDesktop)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        FrameBorders borders;
        ScreenRect client;
        ScreenRect window;
    };
    // A 1920 x 1080 desktop at the origin, whose centre is (960, 540).
    const ScreenRect desktop{0, 0, 1920, 1080};
    const Case cases[] = {
        {"centred: 960 - 704, 540 - 440", 1408, 880, {30, 5, 5, 5}, {256, 100, 1664, 980}, {251, 70, 1669, 985}},
        {"no frame, odd size: halves truncate", 1001, 501, {}, {460, 290, 1461, 791}, {460, 290, 1461, 791}},
        // The frame (-45,-90)-(1965,1145) moves up 65, left 45, then down 155 and right 90: the top-left wins.
        {"larger than the desktop", 2000, 1200, {30, 5, 5, 5}, {5, 30, 2005, 1230}, {0, 0, 2010, 1235}},
        {"frame reaching below the bottom moves up",
         1000,
         1040,
         {0, 0, 40, 0},
         {460, 0, 1460, 1040},
         {460, 0, 1460, 1080}},
        {"frame reaching above the top moves down, past the bottom",
         1900,
         1060,
         {30, 5, 5, 5},
         {10, 30, 1910, 1090},
         {5, 0, 1915, 1095}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WindowRects rects = ComputeCenteredWindowRects(desktop, testCase.width, testCase.height, testCase.borders);
        EXPECT_EQ(rects.client.left, testCase.client.left);
        EXPECT_EQ(rects.client.top, testCase.client.top);
        EXPECT_EQ(rects.client.right, testCase.client.right);
        EXPECT_EQ(rects.client.bottom, testCase.client.bottom);
        EXPECT_EQ(rects.window.left, testCase.window.left);
        EXPECT_EQ(rects.window.top, testCase.window.top);
        EXPECT_EQ(rects.window.right, testCase.window.right);
        EXPECT_EQ(rects.window.bottom, testCase.window.bottom);
    }
}

// The renderer records each viewport size it is given; the watcher reads the viewport from inside
// the ScreenResizedEvent handler, so seeing the old 1280 x 800 box shows the event fires before
// the geometry changes.
TEST(OnWindowResized, FiresScreenResizedEventBeforeTheGeometryFollows)
{
    ViewportRecordingRenderer renderer;
    VornApplicationBasic_SDL application;
    DescribeWindow(application, {1280, 800});
    application.OnWindowResized(1280, 800); // the client rectangle is empty until the first resize

    ApplicationEventRecorder recorder;
    struct ViewportWatcher : EventRecipient
    {
        VornApplicationBasic_SDL* application = nullptr;
        AABB2 viewportSeen;
        void OnResized(NamedProperties&) { viewportSeen = application->GetViewportBounds(); }
    } watcher;
    watcher.application = &application;
    RegisterEvent("ScreenResizedEvent", &watcher, &ViewportWatcher::OnResized);

    // From 1280 x 800 to 1024 x 768: the deltas are 1024 - 1280 = -256 and 768 - 800 = -32, the
    // old ratio 1280 / 800 = 1.6 and the new one 4:3.
    application.OnWindowResized(1024, 768);

    NamedProperties args = recorder.LatestArgumentsOf("ScreenResizedEvent");
    int oldWidth = 0, oldHeight = 0, width = 0, height = 0, deltaX = 0, deltaY = 0;
    float oldRatio = 0.0f, ratio = 0.0f;
    EXPECT_EQ(args.Get("OldWidth", oldWidth), PROPERTY_FETCH_OK);
    args.Get("OldHeight", oldHeight);
    args.Get("OldRatio", oldRatio);
    args.Get("Width", width);
    args.Get("Height", height);
    EXPECT_EQ(args.Get("Ratio", ratio), PROPERTY_FETCH_OK);
    args.Get("DeltaX", deltaX);
    args.Get("DeltaY", deltaY);
    EXPECT_EQ(oldWidth, 1280);
    EXPECT_EQ(oldHeight, 800);
    EXPECT_FLOAT_EQ(oldRatio, 1.6f);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    EXPECT_FLOAT_EQ(ratio, 1024.0f / 768.0f);
    EXPECT_EQ(deltaX, -256);
    EXPECT_EQ(deltaY, -32);

    ExpectBoxNear(watcher.viewportSeen, AABB2(0.0f, 0.0f, 1280.0f, 800.0f));
    // Afterwards the default 16:10 screen is letterboxed in 4:3, 640 high from 64, and the
    // renderer has had two viewport sizes, one per resize.
    ExpectBoxNear(application.GetViewportBounds(), AABB2(0.0f, 64.0f, 1024.0f, 704.0f));
    EXPECT_EQ(application.GetClientSize(), IntVector2(1024, 768));
    ASSERT_EQ(renderer.viewportSizes.size(), 2u);
    EXPECT_EQ(renderer.viewportSizes.back(), IntVector2(1024, 768));
}

// Before the first resize the client size is 0 x 0, so the old ratio is reported as 0 and the
// width delta is the whole 640 - 0.
TEST(OnWindowResized, TheFirstResizeFromNothingReportsAnOldRatioOf0)
{
    ApplicationEventRecorder recorder;
    VornApplicationBasic_SDL application;
    DescribeWindow(application, {640, 400});
    application.OnWindowResized(640, 400);
    float oldRatio = -1.0f;
    int deltaX = 0;
    NamedProperties args = recorder.LatestArgumentsOf("ScreenResizedEvent");
    args.Get("OldRatio", oldRatio);
    args.Get("DeltaX", deltaX);
    EXPECT_EQ(oldRatio, 0.0f);
    EXPECT_EQ(deltaX, 640);
}

// Clearing the firings after the first resize leaves only what the later calls fire; a size with
// no area, even when only the height is 0, fires nothing and keeps the client size, the viewport
// and 0.8 units per pixel.
TEST(OnWindowResized, AMinimisedWindowChangesNothingAndFiresNothing)
{
    ApplicationEventRecorder recorder;
    VornApplicationBasic_SDL application;
    DescribeWindow(application, {1280, 800});
    application.OnWindowResized(1280, 800);
    recorder.firings.clear();

    application.OnWindowResized(0, 0);
    application.OnWindowResized(1280, 0);

    EXPECT_EQ(recorder.CountOf("ScreenResizedEvent"), 0);
    EXPECT_EQ(application.GetClientSize(), IntVector2(1280, 800));
    ExpectBoxNear(application.GetViewportBounds(), AABB2(0.0f, 0.0f, 1280.0f, 800.0f));
    ExpectVectorNear(application.GetVirtualUnitsPerPixel(), Vector2(0.8f, 0.8f));
}
