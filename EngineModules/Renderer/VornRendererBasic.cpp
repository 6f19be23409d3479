/*
 * Holds the renderer's shared state, with no platform code of its own: a queue of dynamic texture
 * updates, the fonts it owns with a case-blind registry over them, a stack of clip rectangles, and
 * the frame-rate overlay's running average and spinner angle. EnqueueDynamicTextureUpdate fills
 * the queue and BeginFrame drains it, while EndFrame draws the developer overlays last. Fonts come
 * in through LoadFont or, for XML files, through the core's loader hook, and both paths end in
 * AddFontToRegistry, which may rebuild the start-up default font. Text drawing measures and aligns
 * a line, groups its glyph quads by sheet, and feeds them through a fixed vertex buffer in chunks.
 */
#include "Renderer/VornRendererBasic.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Files/ResourceStream.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "Renderer/AnimatedTexture.h"
#include "Renderer/AnimatedTextureDefinition.h"
#include "Renderer/TextLayout.h"
#include "Renderer/Texture.h"
#include "Renderer/TextureLoading.h"

#include <algorithm>
#include <cmath>

namespace {

// The time budget, in milliseconds, given with the profile indices of both BeginFrame and
// EndFrame.
constexpr int FRAME_STEP_BUDGET_MS = 2;
constexpr Rgba END_FRAME_PROFILE_COLOR{255, 80, 255, 255};

// The platform named by the report of a renderer without dynamic texture updates.
constexpr const char* PLATFORM_NAME = "Linux";

// The frame-rate overlay: the smoothing window, the spinner's step, size and place left of the right edge.
constexpr double FPS_SMOOTHING_SECONDS = 0.15;
constexpr double SPINNER_STEP_RADIANS = 0.2;
constexpr float SPINNER_RADIUS = 9.0f;
constexpr float SPINNER_LINE_WIDTH = 2.0f;
constexpr float FPS_ANCHOR_LEFT_OF_RIGHT_EDGE = 21.0f;
// With a 1280-wide viewport the anchor sits at x 1259 and the spinner's centre at (1271, 9), so a
// hand of radius 9 reaches x 1280 at most, exactly the right edge.
constexpr Vector2 SPINNER_OFFSET_FROM_ANCHOR{12.0f, 9.0f};

struct FPSColorStep
{
    double highestFramesPerSecond;
    Rgba color;
};
// Worked through GetFPSColor: 12 fps is red, 17 fps orange, 24 fps yellow, and anything above 29
// falls through to green.
constexpr FPSColorStep FPS_COLOR_STEPS[] = {{14.0, Rgba::RED}, {19.0, Rgba::ORANGE}, {29.0, Rgba::YELLOW}};

// The frame-rate overlay's text: its font, its lines' height and the shadow's offset.
constexpr const char* FPS_OVERLAY_FONT_NAME = "MainFont";
// Serves as the font descriptor's height, the drawn text height and the spacing between overlay
// lines.
constexpr int FPS_OVERLAY_TEXT_HEIGHT = 18;
constexpr Vector2 FPS_OVERLAY_SHADOW_OFFSET{1.0f, 1.0f};

// Folder, font name and variant; for example "Fonts", "Main" and "Bold" give
// "Fonts/Main_Bold.FontDef" under the data path.
constexpr const char* FONT_DEFINITION_PATH_FORMAT = "%s/%s_%s.FontDef";

struct TextureMemoryColorStep
{
    float lowestExceededMegabytes;
    Rgba color;
};
// Worked through GetTextureMemoryColor: 85 MB is orange, 120 MB red, and exactly 60 MB green,
// because each step needs the value to be strictly above it.
constexpr TextureMemoryColorStep TEXTURE_MEMORY_COLOR_STEPS[] = {
    {100.0f, Rgba::RED}, {80.0f, Rgba::ORANGE}, {60.0f, Rgba::YELLOW}};

// The texture inspector: a texture's alpha grows with the squared distance of the mouse from its square's
// centre, in cell areas, so it is transparent close by. Global textures are outlined in green.
constexpr float INSPECTOR_FADE_SCALE = 80.0f;
// alpha = d² / cellArea × 80 − 40, clamped to 0..255: the mouse at the centre gives 0, d² of one
// cell area gives 40, and full opacity comes at about 3.7 cell areas, roughly 1.9 cell sizes away.
constexpr float INSPECTOR_FADE_OFFSET = 40.0f;
constexpr Rgba GLOBAL_TEXTURE_OUTLINE = Rgba::GREEN;

// A single flag for the whole program rather than one per renderer: SetTextureCreationDisabled
// writes it and IsTextureCreationDisabled reads it.
bool g_isTextureCreationDisabled = false;

// May be null, for example before an application exists; every caller here checks the result
// before using it.
VornApplicationInterface* GetCurrentApplication()
{
    return VornCollectedClassInterface<VornApplicationInterface>::GetCurrentInstance();
}

// The colours of the corners (min.x, min.y), (max.x, min.y), (max.x, max.y), (min.x, max.y) of a shaded
// rectangle: a positive shade darkens towards the maximum corner, a negative one towards the minimum corner.
void GetShadedCornerColors(const Rgba& color, float shade, Rgba (&corners)[4])
{
    // Shade 0.4 keeps the minimum corner at full colour, scales the two mixed corners by 0.8 and
    // the maximum corner by 0.6; shade −0.4 reverses this, with 0.6 at the minimum and full colour
    // at the maximum.
    if (shade > 0.0f) {
        corners[0] = color;
        corners[1] = color.GetScaledRGB(1.0f - shade * 0.5f);
        corners[2] = color.GetScaledRGB(1.0f - shade);
        corners[3] = corners[1];
        return;
    }
    float darkening = -shade;
    corners[0] = color.GetScaledRGB(1.0f - darkening);
    corners[1] = color.GetScaledRGB(1.0f - darkening * 0.5f);
    corners[2] = color;
    corners[3] = corners[1];
}

} // namespace

// A free function so that code holding no renderer can read the shared flag.
bool IsTextureCreationDisabled()
{
    return g_isTextureCreationDisabled;
}

// Both buffers are sized once here; DrawGlyphQuadsInChunks derives its chunk length from their
// size, so a buffer smaller than one quad would draw nothing.
VornRendererBasic::VornRendererBasic()
    : m_textVertices(TEXT_VERTEX_BUFFER_SIZE), m_glyphBatchVertices(TEXT_VERTEX_BUFFER_SIZE)
{}

VornRendererBasic::~VornRendererBasic() = default;

void VornRendererBasic::Startup()
{
    // The renderer owns this descriptor; SetDefaultFont gets its address, and
    // RefreshStartupDefaultFont later compares against that address to tell whether anyone has
    // replaced the default.
    m_startupDefaultFont = std::make_unique<FontDescriptor>(DEFAULT_FONT_NAME, DEFAULT_FONT_HEIGHT, false, false);
    SetDefaultFont(m_startupDefaultFont.get());
    if (VornCore* core = VornCore::GetInstance()) {
        // From here on, font XML files found by the core reach LoadBitmapFontXMLFile, which then
        // passes them to whichever renderer is current.
        core->RegisterXMLFileLoader(BitmapFont::XML_ROOT_ELEMENT, &VornRendererBasic::LoadBitmapFontXMLFile);
    }
    LoadAnimatedTextureDefinitionFiles("");
}

void VornRendererBasic::BeginFrame()
{
    // A function-local static, so the profile index is requested only on the first call and is
    // then shared by every renderer instance.
    static const int s_profileIndex =
        VornProfilingSystem::GetInstance().GetProfileIndex(Rgba::MAGENTA, "Renderer.BeginFrame", FRAME_STEP_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    // An update's event handlers may queue more updates; they run in this frame too, after the others.
    while (!m_dynamicTextureUpdateQueue.empty()) {
        // The request is taken off the front before it runs, so no request runs twice, and the
        // loop only stops once requests queued during execution have run as well.
        DynamicTextureUpdateRequest request = std::move(m_dynamicTextureUpdateQueue.front());
        m_dynamicTextureUpdateQueue.pop_front();
        ExecuteEnqueuedDynamicTextureUpdateRequest(request);
    }
}

void VornRendererBasic::EndFrame()
{
    static const int s_profileIndex = VornProfilingSystem::GetInstance().GetProfileIndex(
        END_FRAME_PROFILE_COLOR, "Renderer.EndFrame", FRAME_STEP_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    RenderDebugOverlays();
}

// The caller does not own a plain texture; an animated one, made when a clock is given for an
// animated path, has to go back through ReleaseAnimatedTexture.
Texture* VornRendererBasic::GetOrLoadTextureByDataPath(const std::string& path, Clock* clock, int magnificationFilter,
                                                       int minificationFilter)
{
    return ::GetOrLoadTextureByDataPath(path, clock, magnificationFilter, minificationFilter);
}

IntVector2 VornRendererBasic::GetTextureDimensions(const Texture* texture)
{
    // A null texture measures 0 by 0 rather than failing.
    return texture ? texture->GetDimensions() : IntVector2(0, 0);
}

void VornRendererBasic::ReleaseAnimatedTexture(Texture* texture)
{
    ::ReleaseAnimatedTexture(texture);
}

void VornRendererBasic::SetTextureCreationDisabled(bool disabled)
{
    g_isTextureCreationDisabled = disabled;
}

// The request is only queued here; the next BeginFrame runs it, in the order requests were queued.
// A null passBackProperties leaves the request's own default value in place.
void VornRendererBasic::EnqueueDynamicTextureUpdate(Texture* texture, const AABB2& region, const std::string& eventName,
                                                    NamedProperties* passBackProperties)
{
    DynamicTextureUpdateRequest request;
    request.texture = texture;
    request.region = region;
    request.eventName = eventName;
    if (passBackProperties) {
        request.passBackProperties = *passBackProperties;
    }
    m_dynamicTextureUpdateQueue.push_back(std::move(request));
}

BitmapFont* VornRendererBasic::LoadFont(const std::string& folder, const std::string& fontName,
                                        const std::string& variant)
{
    // A missing file makes the stream invalid, and the call then returns null without printing
    // anything.
    VornPath path(PATH_KIND_DATA,
                  Stringf(FONT_DEFINITION_PATH_FORMAT, folder.c_str(), fontName.c_str(), variant.c_str()));
    ResourceStream stream(path);
    if (!stream.IsValid()) {
        return nullptr;
    }
    std::unique_ptr<BitmapFont> font = BitmapFont::CreateFromResourceStream(stream);
    // The sheets are loaded through this renderer before registration, so the font already has its
    // textures when a caller finds it.
    font->LoadTextureSheets(folder, *this);
    // The key is fontName without the variant, so a second variant loaded under the same name
    // replaces the registry entry; the earlier font stays alive in m_loadedFonts.
    return AddFontToRegistry(fontName, std::move(font));
}

BitmapFont* VornRendererBasic::AddFontToRegistry(const std::string& fontName, std::unique_ptr<BitmapFont> font)
{
    // The vector owns each font through a unique_ptr, so the raw pointers kept in the registry
    // stay valid when the vector grows.
    BitmapFont* added = m_loadedFonts.emplace_back(std::move(font)).get();
    // The key is lower-cased here and in FindFont alike, so "MainFont" and "mainfont" name the
    // same entry.
    m_fontRegistry[ToLowerCase(fontName)] = added;
    RefreshStartupDefaultFont();
    return added;
}

// The default font is asked for when the renderer starts, before any font can have been loaded, so on its
// own it would never find one: once a font of its name arrives, the start-up default is made again to find it.
// A default set by somebody else stays as it is.
void VornRendererBasic::RefreshStartupDefaultFont()
{
    // Returns early when there is no start-up descriptor, when someone else set the default, when
    // the descriptor already holds a font, or when this renderer has no font of the default name
    // yet.
    if (!m_startupDefaultFont || m_defaultFont != m_startupDefaultFont.get() || m_startupDefaultFont->GetFont() ||
        !FindFont(DEFAULT_FONT_NAME)) {
        return;
    }
    auto refreshed = std::make_unique<FontDescriptor>(DEFAULT_FONT_NAME, DEFAULT_FONT_HEIGHT, false, false);
    if (!refreshed->GetFont()) {
        return; // another renderer is the current one, whose registry the descriptor searched
    }
    m_startupDefaultFont = std::move(refreshed);
    SetDefaultFont(m_startupDefaultFont.get());
}

bool VornRendererBasic::LoadXMLFont(const XMLNode& root, const VornPath& file)
{
    std::unique_ptr<BitmapFont> font = BitmapFont::CreateFromXML(root, file);
    font->LoadTextureSheets(file.GetDirectory().path, *this);
    // The duplicate check runs after the sheets are loaded; on a duplicate, the new font and its
    // sheets are destroyed when the unique_ptr leaves scope, and the registry is left unchanged.
    if (FindFont(font->GetVirtualName())) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Failed to load %s because it was already loaded.\n",
                             font->GetVirtualName().c_str());
        return false;
    }
    // The name is read out before std::move hands the font over.
    std::string key = font->GetVirtualName();
    AddFontToRegistry(key, std::move(font));
    return true;
}

bool VornRendererBasic::LoadBitmapFontXMLFile(const XMLNode& root, const VornPath& file)
{
    // Only a current renderer of this class can take the file; otherwise the loader reports false.
    auto* renderer = dynamic_cast<VornRendererBasic*>(VornRendererInterface::GetCurrentInstance());
    return renderer && renderer->LoadXMLFont(root, file);
}

BitmapFont* VornRendererBasic::FindFont(const std::string& fontName)
{
    auto found = m_fontRegistry.find(ToLowerCase(fontName));
    return found == m_fontRegistry.end() ? nullptr : found->second;
}

void VornRendererBasic::DrawText(BitmapFont* font, const Vector2& position, const std::string& text, float height,
                                 const Rgba& color, VerticalAlignment verticalAlignment,
                                 HorizontalAlignment horizontalAlignment)
{
    VORN_ASSERT(font != nullptr, "DrawText without a font", "DrawText needs a font; callers test theirs first.");
    Vector2 size = CalcTextExtents(text, *font, height);
    Vector2 start = GetTextStartAtPosition(position, size, height, verticalAlignment, horizontalAlignment);
    VornApplicationInterface* application = GetCurrentApplication();
    // The whole line is skipped when its vertical span falls off the virtual screen; there is no
    // horizontal test.
    if (!application || IsTextLineOffScreen(start.y, height, application->GetVirtualScreenSize())) {
        return;
    }
    // m_textQuadsBySheet is a member reused from call to call, and its index is the sheet number
    // passed to GetSheetTexture.
    GatherGlyphQuadsBySheet(*font, start, text, height, m_textQuadsBySheet);
    for (size_t sheet = 0; sheet < m_textQuadsBySheet.size(); ++sheet) {
        DrawGlyphQuadsInChunks(font->GetSheetTexture(static_cast<int>(sheet)), color, m_textQuadsBySheet[sheet],
                               m_textVertices);
    }
}

void VornRendererBasic::DrawTextInBox(BitmapFont* font, const AABB2& box, const std::string& text, float height,
                                      const Rgba& color, VerticalAlignment verticalAlignment,
                                      HorizontalAlignment horizontalAlignment, TextDrawMode mode, int cursorIndex,
                                      AABB2* cursorRectangle)
{
    VORN_ASSERT(font != nullptr, "DrawTextInBox without a font",
                "DrawTextInBox needs a font; callers test theirs first.");
    // The layout computes a cursor rectangle only when the caller supplied somewhere to put it,
    // and the rectangle is written out only when the layout actually produced one.
    TextInBoxLayout layout = LayOutTextInBox(*font, box, text, height, color, verticalAlignment, horizontalAlignment,
                                             mode, cursorIndex, cursorRectangle != nullptr);
    DrawGlyphBatch(layout.batches);
    if (layout.hasCursorRectangle) {
        *cursorRectangle = layout.cursorRectangle;
    }
}

void VornRendererBasic::SetVirtualScreenProjection()
{
    VornApplicationInterface* application = GetCurrentApplication();
    if (!application) {
        return;
    }
    // Client 1920×1200 with a 1920×1080 viewport gives an origin of (0, 60), so 60-pixel bars
    // above and below.
    IntVector2 client = application->GetClientSize();
    IntVector2 viewport = application->GetViewportSize();
    IntVector2 virtualScreen = application->GetVirtualScreenSize();
    // The letterbox bars are equal on both sides, so the origin is the same counted from the bottom.
    SetViewport((client - viewport) / 2.0f, viewport);
    SetOrtho(0.0f, 0.0f, static_cast<float>(virtualScreen.x), static_cast<float>(virtualScreen.y));
}

void VornRendererBasic::SetWindowPixelProjection()
{
    VornApplicationInterface* application = GetCurrentApplication();
    if (!application) {
        return;
    }
    IntVector2 client = application->GetClientSize();
    SetViewport(IntVector2(0, 0), client);
    SetOrtho(0.0f, 0.0f, static_cast<float>(client.x), static_cast<float>(client.y));
}

void VornRendererBasic::PushClipRect(const AABB2& rect, bool intersectWithCurrent)
{
    // Intersecting with the current top makes a nested clip rectangle unable to widen its parent;
    // otherwise the new rectangle stands on its own.
    if (intersectWithCurrent && !m_clipRectStack.empty()) {
        m_clipRectStack.push_back(AABB2::GetIntersection(m_clipRectStack.back(), rect));
    } else {
        m_clipRectStack.push_back(rect);
    }
    // The new top is applied right away, so drawing that follows is already clipped.
    ApplyClipRect(m_clipRectStack.back());
}

void VornRendererBasic::PopClipRect()
{
    // Popping an empty stack is harmless; an emptied stack turns clipping off, and otherwise the
    // new top is applied again.
    if (!m_clipRectStack.empty()) {
        m_clipRectStack.pop_back();
    }
    if (m_clipRectStack.empty()) {
        DisableClipping();
    } else {
        ApplyClipRect(m_clipRectStack.back());
    }
}

bool VornRendererBasic::IsPointInsideClipRect(const Vector2& point)
{
    // With no clip rectangle pushed, every point counts as inside.
    return m_clipRectStack.empty() || m_clipRectStack.back().IsPointInside(point);
}

bool VornRendererBasic::IsRectVisible(const AABB2& rect)
{
    if (m_clipRectStack.empty()) {
        return true;
    }
    const AABB2& clip = m_clipRectStack.back();
    // The comparisons are strict, so a rectangle that only touches the clip rectangle's edge still
    // counts as visible.
    return !(rect.maxX < clip.minX || rect.minX > clip.maxX || rect.maxY < clip.minY || rect.minY > clip.maxY);
}

void VornRendererBasic::DrawLine(const Vector2& start, const Vector2& end, const Rgba& startColor, const Rgba& endColor,
                                 float width, bool /*pointedEnds*/)
{
    // 2D lines are drawn at z 0; pointedEnds has no effect here.
    DrawLine3D(start.x, start.y, 0.0f, end.x, end.y, 0.0f, startColor, endColor, width);
}

void VornRendererBasic::DrawRect(const AABB2& box, const Rgba& color, bool filled, float shade, float lineWidth,
                                 int genericInt)
{
    DrawShadedRect(box.GetMin(), box.GetMax(), color, filled, shade, lineWidth, genericInt);
}

void VornRendererBasic::DrawShadedRect(const Vector2& min, const Vector2& max, const Rgba& color, bool filled,
                                       float shade, float lineWidth, int genericInt)
{
    // A fully transparent colour draws nothing, not even an outline.
    if (color.a == 0) {
        return;
    }
    if (shade == 0.0f) {
        DrawRect(min, max, color, color, color, color, filled, lineWidth, genericInt);
        return;
    }
    Rgba corners[4];
    GetShadedCornerColors(color, shade, corners);
    DrawRect(min, max, corners[0], corners[1], corners[2], corners[3], filled, lineWidth, genericInt);
}

void VornRendererBasic::ExecuteEnqueuedDynamicTextureUpdateRequest(DynamicTextureUpdateRequest& /*request*/)
{
    VORN_ERROR("VornRendererBasic::ExecuteEnqueuedDynamicTextureUpdateRequest",
               Stringf("Error: VornRendererBasic::ExecuteEnqueuedDynamicTextureUpdateRequest() does not appear\n to "
                       "be implemented for platform \"%s\"!",
                       PLATFORM_NAME));
}

void VornRendererBasic::DrawCoordinateAxes(float length, float width, const Rgba& xColor, const Rgba& yColor,
                                           const Rgba& zColor)
{
    DrawLine3D(0.0f, 0.0f, 0.0f, length, 0.0f, 0.0f, xColor, xColor, width);
    DrawLine3D(0.0f, 0.0f, 0.0f, 0.0f, length, 0.0f, yColor, yColor, width);
    DrawLine3D(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, length, zColor, zColor, width);
}

void VornRendererBasic::TransformCoordinateSystem2dToMapRectAOntoRectB()
{
    VORN_ERROR("Vorn Engine internal error",
               "VornRendererBasic::TransformCoordinateSystem2dToMapRectAOntoRectB() has not yet been implemented!");
}

void VornRendererBasic::RenderDebugOverlays()
{
    // Both overlays are drawn only while developer features are on.
    if (!VornCore::AreDeveloperFeaturesOn()) {
        return;
    }
    RenderFPSOverlay();
    RenderTextureInspector();
}

void VornRendererBasic::RenderFPSOverlay()
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    double frameSeconds = timeSystem ? timeSystem->GetMasterClock().m_lastDelta : 0.0;
    // The weight is the frame's share of 0.15 s: a 1/60 s frame gives about 0.11, moving the
    // average 11% toward that frame, and a frame of 0.15 s or longer replaces the average
    // outright.
    double weight = std::clamp(frameSeconds / FPS_SMOOTHING_SECONDS, 0.0, 1.0);
    // The average is updated before the visibility test, so the value is already current when the
    // overlay is turned on.
    m_averageFrameSeconds = (1.0 - weight) * m_averageFrameSeconds + weight * frameSeconds;

    float timeScale = timeSystem ? timeSystem->GetApplicationClock().m_timeScale : 1.0f;
    // The overlay also shows whenever the application clock runs at a scale other than 1, even
    // with ShowFPS off.
    if (!VornCore::GetCurrentProperty<bool>("ShowFPS", false) && timeScale == 1.0f) {
        return;
    }
    VornApplicationInterface* application = GetCurrentApplication();
    if (!application) {
        return;
    }
    IntVector2 viewport = application->GetViewportSize();
    // This replaces whatever viewport and projection were in force with plain viewport pixels for
    // the rest of the frame.
    SetViewport(IntVector2(0, 0), viewport);
    SetOrtho(0.0f, 0.0f, static_cast<float>(viewport.x), static_cast<float>(viewport.y));

    Rgba color = GetFPSColor(1.0 / m_averageFrameSeconds);
    Vector2 anchor(static_cast<float>(viewport.x) - FPS_ANCHOR_LEFT_OF_RIGHT_EDGE, 0.0f);
    // The spinner advances 0.2 rad per drawn frame rather than per second, so a full turn takes
    // about 31 frames and its speed shows the frame rate.
    m_spinnerAngle += SPINNER_STEP_RADIANS;
    Vector2 center = anchor + SPINNER_OFFSET_FROM_ANCHOR;
    Vector2 hand(SPINNER_RADIUS * static_cast<float>(std::cos(m_spinnerAngle)),
                 SPINNER_RADIUS * static_cast<float>(std::sin(m_spinnerAngle)));
    DrawLine(center, center + hand, color, color, SPINNER_LINE_WIDTH, false);

    FontDescriptor font(FPS_OVERLAY_FONT_NAME, FPS_OVERLAY_TEXT_HEIGHT, false, false);
    // Without a "MainFont" only the spinner is drawn.
    if (!font.GetFont()) {
        return;
    }
    const float lineHeight = static_cast<float>(FPS_OVERLAY_TEXT_HEIGHT);
    DrawFPSOverlayLine(font.GetFont(), anchor, Stringf("FPS: %.0f", 1.0 / m_averageFrameSeconds), color);
    if (timeScale != 1.0f) {
        // Each further line moves down by the text height, and the timescale line appears only
        // while the scale differs from 1.
        anchor.y += lineHeight;
        DrawFPSOverlayLine(font.GetFont(), anchor, Stringf("Application Timescale: %gx", timeScale), Rgba::MAGENTA);
    }
    anchor.y += lineHeight;
    float textureMegabytes = Texture::GetTotalMemoryMB();
    DrawFPSOverlayLine(font.GetFont(), anchor, Stringf("Tex MBs: %.0f", textureMegabytes),
                       GetTextureMemoryColor(textureMegabytes));
}

// Bottom and Left: the text ends at the anchor's x and hangs below its y.
void VornRendererBasic::DrawFPSOverlayLine(BitmapFont* font, const Vector2& anchor, const std::string& text,
                                           const Rgba& color)
{
    const float height = static_cast<float>(FPS_OVERLAY_TEXT_HEIGHT);
    // The black copy goes first, one pixel off, so the coloured text is drawn over its shadow.
    DrawText(font, anchor + FPS_OVERLAY_SHADOW_OFFSET, text, height, Rgba::BLACK, VALIGN_BOTTOM, HALIGN_LEFT);
    DrawText(font, anchor, text, height, color, VALIGN_BOTTOM, HALIGN_LEFT);
}

// Every registered texture in a grid of squares over the virtual screen, down each column first, in
// whatever projection is in force. The registry is one, so every texture is global and outlined in green.
void VornRendererBasic::RenderTextureInspector()
{
    if (!VornCore::GetCurrentProperty<bool>("ShowTextureInspector", false)) {
        return;
    }
    VornApplicationInterface* application = GetCurrentApplication();
    int count = Texture::GetResourceCount();
    // Returning on zero textures keeps GetTextureInspectorLayout from dividing by zero.
    if (!application || count == 0) {
        return;
    }
    IntVector2 screenSize = application->GetVirtualScreenSize();
    // The margins on both sides must leave a positive width and height, or the cell size would
    // come out zero or negative.
    if (std::min(screenSize.x, screenSize.y) <= 2 * INSPECTOR_MARGIN) {
        return;
    }
    TextureInspectorLayout layout = GetTextureInspectorLayout(screenSize, count);
    int index = 0;
    // Squares are numbered in the registry's iteration order, so a texture's place can change as
    // textures are registered.
    for (const auto& [name, texture] : Texture::GetAllResources()) {
        DrawInspectedTexture(texture, layout.GetSquareMin(index++), layout);
    }
}

// A texture fades out as the mouse comes near its square; without an input module nothing fades.
void VornRendererBasic::DrawInspectedTexture(Texture* texture, const Vector2& squareMin,
                                             const TextureInspectorLayout& layout)
{
    Vector2 squareMax = squareMin + Vector2(layout.drawnSize, layout.drawnSize);
    const Vector2 outlineGap(1.0f, 1.0f);
    // The outline sits one pixel outside the square, so the texture itself never covers it.
    DrawShadedRect(squareMin - outlineGap, squareMax + outlineGap, GLOBAL_TEXTURE_OUTLINE, false, 0.0f, 1.0f, 0);
    unsigned char alpha = 255;
    if (VornInputInterface* input = VornInputInterface::GetCurrentInstance()) {
        int mouseX = 0;
        int mouseY = 0;
        input->GetMouseClientPosition(&mouseX, &mouseY);
        Vector2 fromCenter =
            Vector2(static_cast<float>(mouseX), static_cast<float>(mouseY)) - (squareMin + squareMax) * 0.5f;
        float distanceSquared = fromCenter.x * fromCenter.x + fromCenter.y * fromCenter.y;
        float fade = distanceSquared / layout.cellArea * INSPECTOR_FADE_SCALE - INSPECTOR_FADE_OFFSET;
        // Clamping before the cast keeps a large distance from wrapping around the unsigned char.
        alpha = static_cast<unsigned char>(std::clamp(fade, 0.0f, 255.0f));
    }
    DrawTexturedRect(texture, squareMin, squareMax, Rgba(255, 255, 255, alpha), Vector2(0.0f, 0.0f),
                     Vector2(1.0f, 1.0f), 0);
}

VornRendererBasic::TextureInspectorLayout VornRendererBasic::GetTextureInspectorLayout(const IntVector2& screenSize,
                                                                                       int textureCount)
{
    TextureInspectorLayout layout;
    float usableHeight = static_cast<float>(screenSize.y - 2 * INSPECTOR_MARGIN);
    float area = static_cast<float>(screenSize.x - 2 * INSPECTOR_MARGIN) * usableHeight;
    // The cell area is the usable area times the filled share, divided by the texture count, and
    // the cell is the square with that area.
    layout.cellArea = area * INSPECTOR_FILLED_SHARE / static_cast<float>(textureCount);
    layout.cellSize = std::sqrt(layout.cellArea);
    layout.drawnSize = layout.cellSize - INSPECTOR_CELL_GAP;
    // Counts how many whole cells fit in the usable height, but never fewer than 1 (which keeps
    // GetSquareMin from dividing by zero) nor more than the column limit.
    layout.perColumn = std::clamp(static_cast<int>(usableHeight / layout.cellSize), 1, INSPECTOR_MAX_PER_COLUMN);
    return layout;
}

Vector2 VornRendererBasic::TextureInspectorLayout::GetSquareMin(int index) const
{
    // With perColumn 3, index 7 lands in column 2, row 1, at (2 × cellSize + margin, cellSize +
    // margin).
    float column = static_cast<float>(index / perColumn);
    float row = static_cast<float>(index % perColumn);
    return Vector2(column * cellSize + INSPECTOR_MARGIN, row * cellSize + INSPECTOR_MARGIN);
}

Rgba VornRendererBasic::GetFPSColor(double framesPerSecond)
{
    // The first step whose limit is at least the value wins, so the table has to run from the
    // lowest limit up.
    for (const FPSColorStep& step : FPS_COLOR_STEPS) {
        if (framesPerSecond <= step.highestFramesPerSecond) {
            return step.color;
        }
    }
    return Rgba::GREEN;
}

Rgba VornRendererBasic::GetTextureMemoryColor(float megabytes)
{
    // The first limit the value exceeds wins, so this table has to run from the highest limit
    // down.
    for (const TextureMemoryColorStep& step : TEXTURE_MEMORY_COLOR_STEPS) {
        if (megabytes > step.lowestExceededMegabytes) {
            return step.color;
        }
    }
    return Rgba::GREEN;
}

void VornRendererBasic::DrawGlyphQuadsInChunks(Texture* texture, const Rgba& color,
                                               const std::vector<GlyphQuad>& glyphQuads,
                                               std::vector<TexturedVertex>& vertexBuffer)
{
    // A 600-vertex buffer holds 100 quads, so 250 quads go out as chunks of 100, 100 and 50, each
    // chunk overwriting the front of the same buffer.
    const size_t quadsPerChunk = vertexBuffer.size() / VERTICES_PER_QUAD;
    if (quadsPerChunk == 0) {
        return;
    }
    for (size_t first = 0; first < glyphQuads.size(); first += quadsPerChunk) {
        size_t count = std::min(quadsPerChunk, glyphQuads.size() - first);
        for (size_t index = 0; index < count; ++index) {
            WriteGlyphQuadVertices(glyphQuads[first + index], color, &vertexBuffer[index * VERTICES_PER_QUAD]);
        }
        // Each chunk is drawn before the loop overwrites the buffer for the next one.
        DrawTexturedTriangles(texture, vertexBuffer.data(), static_cast<int>(count), 0, 0);
    }
}

// Two triangles: bottom-left, bottom-right, top-left, then bottom-right, top-left, top-right.
void VornRendererBasic::WriteGlyphQuadVertices(const GlyphQuad& quad, const Rgba& color, TexturedVertex* vertices)
{
    // Each corner pairs x with u and y with v exactly as the quad gives them (minX with uMin, maxY
    // with vMax), so any flip of the sheet has to be in the quad's own coordinates.
    const TexturedVertex corners[VERTICES_PER_QUAD] = {
        {quad.minX, quad.maxY, quad.uMin, quad.vMax, color.r, color.g, color.b, color.a},
        {quad.maxX, quad.maxY, quad.uMax, quad.vMax, color.r, color.g, color.b, color.a},
        {quad.minX, quad.minY, quad.uMin, quad.vMin, color.r, color.g, color.b, color.a},
        {quad.maxX, quad.maxY, quad.uMax, quad.vMax, color.r, color.g, color.b, color.a},
        {quad.minX, quad.minY, quad.uMin, quad.vMin, color.r, color.g, color.b, color.a},
        {quad.maxX, quad.minY, quad.uMax, quad.vMin, color.r, color.g, color.b, color.a},
    };
    // Writes exactly VERTICES_PER_QUAD vertices; the caller's offset of index × VERTICES_PER_QUAD
    // stays inside its buffer because count never exceeds quadsPerChunk.
    std::copy(std::begin(corners), std::end(corners), vertices);
}
