#pragma once
// What the rest of the engine asks of the renderer: projections, the clip-rectangle stack, the matrix
// stack, blending, every drawing primitive, text and the textures behind it. The renderer is reached as the
// current instance of this interface (see VornCollectedClassInterface); the OpenGL renderer implements it.
//
// Geometry is given in the coordinates of the current matrix stack's top: after SetVirtualScreenProjection
// x grows to the right and y downwards from the top-left corner of the virtual screen. genericInt is handed
// to the shader program as the uniform u_genericInt; callers with nothing to say pass 0.
//
// The virtual operations keep their order: the module operations first, then the renderer's own.
#include "Core/Interfaces/VornCollectedClassInterface.h"
#include "Core/Interfaces/VornModuleInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Matrix4.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

class BitmapFont;
class Clock;
class FontDescriptor;
class NamedProperties;
class PlatformWindow;
class Texture;

// The blend factors of SetBlendFunc. Any other value, negative ones included, counts as BLEND_ZERO.
enum BlendFactor : int32_t
{
    BLEND_ZERO = 0,
    BLEND_ONE = 1,
    BLEND_SRC_COLOR = 2,
    BLEND_ONE_MINUS_SRC_COLOR = 3,
    BLEND_SRC_ALPHA = 4,
    BLEND_ONE_MINUS_SRC_ALPHA = 5,
    BLEND_DST_COLOR = 6,
    BLEND_ONE_MINUS_DST_COLOR = 7,
    BLEND_DST_ALPHA = 8,
    BLEND_ONE_MINUS_DST_ALPHA = 9
};

// The blend modes that data files name: "add" (source alpha, one), "multiply" (zero, source colour) and
// "alpha" (source alpha, one minus source alpha). The text is compared exactly, case included; any other
// text, "Add" among them, is alpha. Sprite references and effect definitions read their blendMode with it.
void ParseBlendMode(const std::string& text, BlendFactor& destination, BlendFactor& source);

// The factors' keywords in UI data files, in the capitals of their OpenGL names.
inline constexpr EnumKeyword<BlendFactor> BLEND_FACTOR_KEYWORDS[] = {
    {BLEND_ZERO, "ZERO"},           {BLEND_ONE, "ONE"},
    {BLEND_SRC_COLOR, "SRC_COLOR"}, {BLEND_ONE_MINUS_SRC_COLOR, "ONE_MINUS_SRC_COLOR"},
    {BLEND_SRC_ALPHA, "SRC_ALPHA"}, {BLEND_ONE_MINUS_SRC_ALPHA, "ONE_MINUS_SRC_ALPHA"},
    {BLEND_DST_COLOR, "DST_COLOR"}, {BLEND_ONE_MINUS_DST_COLOR, "ONE_MINUS_DST_COLOR"},
    {BLEND_DST_ALPHA, "DST_ALPHA"}, {BLEND_ONE_MINUS_DST_ALPHA, "ONE_MINUS_DST_ALPHA"}};

// Keywords are read without regard to case; any other text reads as BLEND_ONE.
BlendFactor ParseBlendFactor(const std::string& keyword);
// "INVALID!" for any value outside the table.
const char* GetBlendFactorName(BlendFactor factor);
template <>
void GetTypeNameAndValueString<BlendFactor>(const BlendFactor& value, std::string* typeName, std::string& valueText);

// One vertex of DrawTexturedTriangles (text, particles): 20 bytes, the default stride.
struct TexturedVertex
{
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
    unsigned char r = 0, g = 0, b = 0, a = 0;
};
static_assert(sizeof(TexturedVertex) == 20, "the textured vertex format is 20 bytes");

// One vertex of DrawUntexturedTriangles: 12 bytes, the default stride.
struct UntexturedVertex
{
    float x = 0.0f, y = 0.0f;
    unsigned char r = 0, g = 0, b = 0, a = 0;
};
static_assert(sizeof(UntexturedVertex) == 12, "the untextured vertex format is 12 bytes");

// One glyph on screen: its quad, then the texture coordinates of its minimum and maximum corners.
struct GlyphQuad
{
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    float uMin = 0.0f, vMin = 0.0f, uMax = 0.0f, vMax = 0.0f;
};

// The glyphs of one glyph sheet, drawn in one colour.
struct GlyphBatch
{
    Texture* texture = nullptr;
    Rgba color;
    std::vector<GlyphQuad> glyphQuads;
};

class VornRendererInterface : public VornModuleInterface, public VornCollectedClassInterface<VornRendererInterface>
{
public:
    using Matrix4 = LibMatrix::tmat4<float>;

    VornRendererInterface() : VornModuleInterface("") { RegisterLiveInstance(this); }
    ~VornRendererInterface() override { UnregisterLiveInstance(this); }

    // The application window's drawing surface (the application's GetDC); must be set before Startup. The
    // renderer does not own it.
    virtual void SetDeviceContext(PlatformWindow* deviceContext) { m_deviceContext = deviceContext; }
    // The application calls this with the new client size after every resize.
    virtual void SetViewportSize(const IntVector2& size) = 0;
    // Finds or loads the texture of a data path, shared by every user of that path; null when there is none.
    // The clock serves animated textures and may be null. The filters are the texture filter codes.
    virtual Texture* GetOrLoadTextureByDataPath(const std::string& path, Clock* clock, int magnificationFilter,
                                                int minificationFilter) = 0;
    virtual bool GetTransformsEnabled() = 0;
    virtual void SetTransformsEnabled(bool enabled) = 0;
    // While true, texture loading creates no new textures.
    virtual void SetTextureCreationDisabled(bool disabled) = 0;
    // At the start of the next frame the event fires to draw the region's new content, which is then copied
    // into the texture. The pass-back set is copied (null: an empty set). The texture must live that long.
    virtual void EnqueueDynamicTextureUpdate(Texture* texture, const AABB2& region, const std::string& eventName,
                                             NamedProperties* passBackProperties) = 0;
    // Loads "folder/name_variant.FontDef" and registers it under the name; null when it cannot be read.
    virtual BitmapFont* LoadFont(const std::string& folder, const std::string& fontName,
                                 const std::string& variant) = 0;
    // The registered font of that name, whatever its letter case; null when there is none.
    virtual BitmapFont* FindFont(const std::string& fontName) = 0;
    // Text whose top-left corner is at the position, in the descriptor's font and height; a null descriptor
    // means the default font.
    virtual void Draw2dText(FontDescriptor* font, const Vector2& position, const std::string& text,
                            const Rgba& color) = 0;
    // One line of text aligned at the position; the font must not be null.
    virtual void DrawText(BitmapFont* font, const Vector2& position, const std::string& text, float height,
                          const Rgba& color, VerticalAlignment verticalAlignment,
                          HorizontalAlignment horizontalAlignment) = 0;
    // One line of text placed in the box; with a cursor index of 0 or more and a rectangle to fill, reports
    // where the character at that index is drawn.
    virtual void DrawTextInBox(BitmapFont* font, const AABB2& box, const std::string& text, float height,
                               const Rgba& color, VerticalAlignment verticalAlignment,
                               HorizontalAlignment horizontalAlignment, TextDrawMode mode, int cursorIndex,
                               AABB2* cursorRectangle) = 0;
    // Each batch's glyph quads with its texture and colour, whatever their number.
    virtual void DrawGlyphBatch(const std::vector<GlyphBatch>& batches) = 0;
    // In window pixels from the bottom-left corner, as OpenGL counts them.
    virtual void SetViewport(const IntVector2& origin, const IntVector2& size) = 0;
    // The application's letterboxed viewport shows its virtual screen; nothing without an application.
    virtual void SetVirtualScreenProjection() = 0;
    // One unit per client pixel from the client area's top-left corner; nothing without an application.
    virtual void SetWindowPixelProjection() = 0;
    // With intersectWithCurrent, the rectangle pushed is its intersection with the current top (inverted
    // when they do not overlap, which then clips everything). Clip rectangles are in the coordinates in
    // force when they are applied.
    virtual void PushClipRect(const AABB2& rect, bool intersectWithCurrent) = 0;
    // Back to the rectangle below, or to no clipping when the stack is empty.
    virtual void PopClipRect() = 0;
    // Restricts drawing to the rectangle, through the current matrix stack; only one rectangle at a time.
    virtual void ApplyClipRect(const AABB2& rect) = 0;
    // True without a clip rectangle; the edges count as inside.
    virtual bool IsPointInsideClipRect(const Vector2& point) = 0;
    // True without a clip rectangle; touching the clip rectangle's edge counts as visible.
    virtual bool IsRectVisible(const AABB2& rect) = 0;
    virtual void DisableClipping() = 0;
    // Switches blending on with the two factors.
    virtual void SetBlendFunc(BlendFactor source, BlendFactor destination) = 0;
    // Clears the colour buffer (not depth or stencil) and leaves blending on with source alpha, one minus
    // source alpha.
    virtual void Clear(const Rgba& color) = 0;
    // The matrix stack's top becomes this projection alone; whatever transform was there is discarded, so
    // callers set the projection first and push before transforming.
    virtual void SetOrtho(float left, float top, float right, float bottom) = 0;
    virtual void ScaleAbout(const Vector2& scale, const Vector2& center) = 0;
    virtual void RotateAbout(float degrees, const Vector2& center) = 0;
    virtual void Translate(const Vector2& offset) = 0;
    virtual void PushMatrix() = 0;
    // Back to the matrix below; the stack's base matrix is never removed.
    virtual void PopMatrix() = 0;
    virtual void MultMatrix(const Matrix4& matrix) = 0;
    // The descriptor Draw2dText uses when it is given none; not owned.
    virtual void SetDefaultFont(FontDescriptor* font) = 0;
    // A band of the width centred on the segment, shading from the start colour to the end colour; with
    // pointed ends a hexagon whose ends come to a point at the two ends.
    virtual void DrawLine(const Vector2& start, const Vector2& end, const Rgba& startColor, const Rgba& endColor,
                          float width, bool pointedEnds) = 0;
    // Corners in order around the quad. Not filled, the outline at the line width (nothing at 0 or less).
    virtual void DrawQuad(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3, const Rgba& c0,
                          const Rgba& c1, const Rgba& c2, const Rgba& c3, bool filled, float lineWidth,
                          int genericInt) = 0;
    virtual void DrawTexturedQuad(Texture* texture, const Vector2& p0, const Vector2& p1, const Vector2& p2,
                                  const Vector2& p3, const Vector2& t0, const Vector2& t1, const Vector2& t2,
                                  const Vector2& t3, const Rgba& c0, const Rgba& c1, const Rgba& c2, const Rgba& c3,
                                  int genericInt) = 0;
    virtual void DrawTexturedQuad(Texture* texture, const Vector2& p0, const Vector2& p1, const Vector2& p2,
                                  const Vector2& p3, const Rgba& color, const Vector2& t0, const Vector2& t1,
                                  const Vector2& t2, const Vector2& t3, int genericInt) = 0;
    virtual void DrawTexturedRect(Texture* texture, const Vector2& min, const Vector2& max, const Rgba& color,
                                  const Vector2& textureMin, const Vector2& textureMax, int genericInt) = 0;
    // The rotation centre is relative to the centre.
    virtual void DrawRotatedTexturedQuad(Texture* texture, const Vector2& center, const Vector2& size, float degrees,
                                         const Vector2& rotationCenter, const Rgba& color, const Vector2& textureMin,
                                         const Vector2& textureMax, int genericInt) = 0;
    virtual void DrawRotatedRect(const Vector2& center, const Vector2& size, float degrees, const Rgba& color,
                                 bool filled) = 0;
    // DrawShadedRect with the box's corners.
    virtual void DrawRect(const AABB2& box, const Rgba& color, bool filled, float shade, float lineWidth,
                          int genericInt) = 0;
    // Colours for the corners (min.x, min.y), (max.x, min.y), (max.x, max.y), (min.x, max.y).
    virtual void DrawRect(const Vector2& min, const Vector2& max, const Rgba& c0, const Rgba& c1, const Rgba& c2,
                          const Rgba& c3, bool filled, float lineWidth, int genericInt) = 0;
    // Nothing for a colour of alpha 0. A shade above 0 darkens the rectangle from the minimum corner towards
    // the maximum corner, below 0 the other way; 1 (or -1) ends in black.
    virtual void DrawShadedRect(const Vector2& min, const Vector2& max, const Rgba& color, bool filled, float shade,
                                float lineWidth, int genericInt) = 0;
    // Six vertices per quad in the textured vertex format; a stride of 0 means 20 bytes.
    virtual void DrawTexturedTriangles(Texture* texture, const void* vertices, int quadCount, int strideBytes,
                                       int genericInt) = 0;
    // Six vertices per quad in the untextured vertex format; a stride of 0 means 12 bytes.
    virtual void DrawUntexturedTriangles(const void* vertices, int quadCount, int strideBytes, int genericInt) = 0;
    // The renderer draws in two dimensions only: this draws nothing.
    virtual void DrawLine3D(float startX, float startY, float startZ, float endX, float endY, float endZ,
                            const Rgba& startColor, const Rgba& endColor, float width) = 0;
    // A texture's width and height in pixels; (0, 0) for null. For code that cannot see the texture class.
    virtual IntVector2 GetTextureDimensions(const Texture* texture) = 0;
    // Takes an animated texture out of the texture registry and destroys it; any other texture stays.
    virtual void ReleaseAnimatedTexture(Texture* texture) = 0;

    PlatformWindow* GetDeviceContext() const { return m_deviceContext; }

protected:
    PlatformWindow* m_deviceContext = nullptr;
};
