/*
 * Draws everything for the OpenGL renderer. Startup loads the OpenGL entry points and builds two
 * shader programs, one untextured and one textured. Every draw that uses a program goes through
 * BindProgram, which switches programs and uploads the top matrix, the application time and
 * genericInt only when they differ from what that program last received. Filled untextured quads
 * that CanHoldQuads allows are held in a fixed buffer as triangles and go out in one glDrawArrays
 * through OpenGLHeldDrawing: when the buffer fills, before the frame is presented, when the window
 * changes and at Shutdown. All other draws point vertex arrays at client memory and switch them
 * off right after. Matrix calls act only while transforms are on, clipping marks one rectangle in
 * the stencil buffer, and dynamic texture updates draw into the back buffer and copy it into the
 * texture.
 */
#include "Renderer/VornRendererBasic_OpenGL.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/ResourceStream.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "Platform/PlatformMemory.h"
#include "Platform/PlatformWindow.h"
#include "Renderer/AnimatedTexture.h"
#include "Renderer/OpenGLFunctions.h"
#include "Renderer/Texture_OpenGL.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The OpenGL blend factor of each BlendFactor value; any other value means GL_ZERO.
constexpr GLenum BLEND_FACTORS[] = {GL_ZERO,      GL_ONE,
                                    GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                    GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                                    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};

// Vertex attribute locations, bound by name before the programs link.
constexpr GLuint POSITION_ATTRIBUTE = 0;
constexpr GLuint COLOR_ATTRIBUTE = 1;
constexpr GLuint TEXTURE_COORDINATES_ATTRIBUTE = 2;

// One attribute's location and shader name; isTexturedOnly keeps the texture coordinates out of
// the untextured program's bindings and out of the arrays an untextured draw switches off.
struct AttributeBinding
{
    GLuint location;
    const char* name;
    bool isTexturedOnly;
};
// LinkProgram binds each entry before linking and DisableVertexArrays walks the same list, so an
// attribute added here is both bound and switched off after draws.
constexpr AttributeBinding ATTRIBUTE_BINDINGS[] = {{POSITION_ATTRIBUTE, "a_position", false},
                                                   {COLOR_ATTRIBUTE, "a_color", false},
                                                   {TEXTURE_COORDINATES_ATTRIBUTE, "a_texCoords", true}};

// The byte offsets of the vertex formats' fields.
constexpr int TEXTURED_POSITION_OFFSET = 0;
// Texture coordinates follow the two position floats at byte 8 and the four colour bytes follow
// them at byte 16; DrawTexturedTriangles reads the caller's raw bytes at these offsets, so they
// must match TexturedVertex's layout.
constexpr int TEXTURED_COORDINATES_OFFSET = 8;
constexpr int TEXTURED_COLOR_OFFSET = 16;
// Untextured vertices hold two position floats, then four colour bytes at byte 8, in the order
// DrawQuad's UntexturedVertex initialiser fills them.
constexpr int UNTEXTURED_POSITION_OFFSET = 0;
constexpr int UNTEXTURED_COLOR_OFFSET = 8;

// The near and far planes of SetOrtho: everything is drawn at z = 0.
constexpr float ORTHO_NEAR = 0.0f;
constexpr float ORTHO_FAR = 0.1f;

// Corner orders of a quad whose corners run around it: a filled quad is a triangle strip, an outline a
// line loop.
constexpr int FILLED_QUAD_ORDER[4] = {3, 2, 0, 1};
// For corners p0..p3 taken around the quad, the strip visits p3, p2, p0, p1, so it fills triangles
// (p3,p2,p0) and (p0,p2,p1), split along the p0–p2 diagonal; the outline visits them backwards,
// and the loop closes from p0 back to p3.
constexpr int OUTLINED_QUAD_ORDER[4] = {3, 2, 1, 0};
// The strip's two triangles, (0,1,2) and (2,1,3), in the vertex order the strip gives them: held quads drawn
// as triangles cover, shade and blend every pixel as the strip does.
constexpr int STRIP_AS_TRIANGLES[6] = {0, 1, 2, 2, 1, 3};

// Takes the shader file's path as its one argument.
constexpr const char* FAILED_TO_LOAD_SHADER = "Failed to load shader %s.\n";

// Four corners in a draw's order, as OpenGL reads them from client memory.
struct QuadArrays
{
    // Indexed by draw slot, not by corner: two floats per slot for positions and for texture
    // coordinates, four bytes for colours, so slot 2 is positions[4..5] and colors[8..11].
    GLfloat positions[8] = {};
    GLfloat textureCoordinates[8] = {};
    GLubyte colors[16] = {};

    void SetCorner(int slot, const Vector2& position, const Rgba& color)
    {
        positions[slot * 2] = position.x;
        positions[slot * 2 + 1] = position.y;
        const GLubyte bytes[4] = {color.r, color.g, color.b, color.a};
        std::copy(std::begin(bytes), std::end(bytes), colors + slot * 4);
    }
    void SetTextureCoordinates(int slot, const Vector2& coordinates)
    {
        textureCoordinates[slot * 2] = coordinates.x;
        textureCoordinates[slot * 2 + 1] = coordinates.y;
    }
};

// Colour bytes (GL_UNSIGNED_BYTE) are normalised, so 255 reaches the shader as 1.0, while floats
// pass unchanged; the array stays switched on until DisableVertexArrays.
void SetVertexAttribute(GLuint location, GLint componentCount, GLenum type, GLsizei stride, const void* pointer)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    GLboolean isNormalized = type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE;
    gl.glVertexAttribPointer(location, componentCount, type, isNormalized, stride, pointer);
    gl.glEnableVertexAttribArray(location);
}

// Held quads, single quads and callers' triangle arrays all point the position and colour
// attributes into one interleaved block through this.
void SetUntexturedVertexArrays(const void* vertices, GLsizei stride)
{
    const auto* bytes = static_cast<const unsigned char*>(vertices);
    SetVertexAttribute(POSITION_ATTRIBUTE, 2, GL_FLOAT, stride, bytes + UNTEXTURED_POSITION_OFFSET);
    SetVertexAttribute(COLOR_ATTRIBUTE, 4, GL_UNSIGNED_BYTE, stride, bytes + UNTEXTURED_COLOR_OFFSET);
}

// The half-width step along the segment: the segment's direction scaled to length halfWidth. Segments
// parallel to an axis are taken as they are, so their bands keep exact edges.
Vector2 GetHalfWidthAlong(const Vector2& start, const Vector2& end, float halfWidth)
{
    // A zero-length segment also takes this branch and gets (halfWidth, 0), so SetLength never
    // sees a zero vector.
    if (start.y == end.y) {
        return Vector2(end.x >= start.x ? halfWidth : -halfWidth, 0.0f);
    }
    if (start.x == end.x) {
        return Vector2(0.0f, end.y >= start.y ? halfWidth : -halfWidth);
    }
    // A diagonal segment, e.g. (0,0) to (3,4) with halfWidth 1, gives (0.6, 0.8).
    Vector2 along = end - start;
    along.SetLength(halfWidth);
    return along;
}

// The reported length counts the terminating NUL, so the buffer is sized to it and then cut back
// to the characters written; a length below 1 means there is no log.
std::string GetShaderInfoLog(GLuint shader)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    GLint length = 0;
    gl.glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length < 1) {
        return std::string();
    }
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    gl.glGetShaderInfoLog(shader, length, &written, log.data());
    log.resize(static_cast<size_t>(std::max(written, 0)));
    return log;
}

// The same as the shader log, for a program's link log.
std::string GetProgramInfoLog(GLuint program)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    GLint length = 0;
    gl.glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length < 1) {
        return std::string();
    }
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    gl.glGetProgramInfoLog(program, length, &written, log.data());
    log.resize(static_cast<size_t>(std::max(written, 0)));
    return log;
}

} // namespace

// The stack starts with one matrix, the base that SetOrtho overwrites and PopMatrix never removes;
// the held-quad buffer is sized once for HELD_QUADS_MAX quads of six vertices and never grows.
VornRendererBasic_OpenGL::VornRendererBasic_OpenGL()
    : m_matrixStack(1), m_heldQuadVertices(static_cast<size_t>(HELD_QUADS_MAX) * VERTICES_PER_QUAD)
{}

// Quads still held have no context left to go to.
VornRendererBasic_OpenGL::~VornRendererBasic_OpenGL()
{
    OpenGLHeldDrawing::Forget(*this);
}

void VornRendererBasic_OpenGL::Startup()
{
    ConsolePrintf("::: Initialization of VornRendererBasic_OpenGL starting...\n");
    VORN_ASSERT(m_deviceContext != nullptr, "Renderer started without a window",
                "VornRendererBasic_OpenGL::Startup() needs the window's device context: call SetDeviceContext() "
                "with the application's GetDC() first.");
    // Must come before the entry points load and the programs build, because those calls act on
    // the current context.
    m_deviceContext->MakeContextCurrent();
    PlatformKeepFreedMemoryForReuse();
    LoadOpenGLEntryPoints();
    // The window's context may have served an earlier renderer: start from no program in use.
    GetOpenGLFunctions().glUseProgram(0);
    m_programInUse = 0;
    m_untexturedProgram = BuildProgram(UNTEXTURED_VERTEX_SHADER, UNTEXTURED_FRAGMENT_SHADER, false);
    m_texturedProgram = BuildProgram(TEXTURED_VERTEX_SHADER, TEXTURED_FRAGMENT_SHADER, true);
    VornRendererBasic::Startup();
    ConsolePrintf("::: Initialization of VornRendererBasic_OpenGL finished.\n");
    // Fired last, so its handlers find the programs and the base's default font already in place.
    VornEventSystem::GetInstance().FireEventWithCopy("RendererStartupEvent", EmptyNamedProperties);
}

void VornRendererBasic_OpenGL::EndFrame()
{
    // The base overlays draw first, so their filled quads can still join the held batch; the held
    // quads then have to reach OpenGL before the swap, or they would land in the next frame's
    // buffer.
    VornRendererBasic::EndFrame();
    // Presenting does not go through the function table.
    OpenGLHeldDrawing::DrawHeld();
    // After Shutdown there is no device context and nothing is presented.
    if (m_deviceContext) {
        m_deviceContext->SwapBuffers();
    }
}

// The window owns the context and may outlive the renderer, so the programs go with the renderer. The entry
// points go back to their stand-ins: the driver may leave with the window.
void VornRendererBasic_OpenGL::Shutdown()
{
    // Held quads go out while the programs and entry points still exist.
    OpenGLHeldDrawing::DrawHeld();
    // Textures live on from renderer to renderer; their OpenGL textures go with this context.
    Texture_OpenGL::ReleaseAllOpenGLTextures();
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    // Going through UseProgram also resets m_programInUse to 0, so a later UseProgram of a newly
    // built program is not skipped.
    UseProgram(0);
    gl.glDeleteProgram(m_untexturedProgram.name);
    gl.glDeleteProgram(m_texturedProgram.name);
    // Default-constructed programs replace the deleted ones, so any draw after Shutdown binds no
    // program.
    m_untexturedProgram = ShaderProgram();
    m_texturedProgram = ShaderProgram();
    // The default table goes back only after the deletes above, which still need the loaded entry
    // points.
    GetOpenGLFunctions() = OpenGLFunctions();
    m_deviceContext = nullptr;
}

void VornRendererBasic_OpenGL::SetDeviceContext(PlatformWindow* deviceContext)
{
    // Held quads belong to the old context, so they are drawn before the switch; setting the same
    // window again keeps them held.
    if (deviceContext != m_deviceContext) {
        OpenGLHeldDrawing::DrawHeld();
    }
    VornRendererBasic::SetDeviceContext(deviceContext);
}

void VornRendererBasic_OpenGL::SetViewportSize(const IntVector2& size)
{
    SetViewport(IntVector2(0, 0), size);
}

void VornRendererBasic_OpenGL::SetTransformsEnabled(bool enabled)
{
    VornRendererBasic::SetTransformsEnabled(enabled);
    // Two flags hold the same value: the base keeps its own for GetTransformsEnabled, and
    // m_areTransformsOn is what the matrix calls and draw paths here read; this override keeps
    // them equal.
    m_areTransformsOn = enabled;
}

// The position is the text's top-left corner.
void VornRendererBasic_OpenGL::Draw2dText(FontDescriptor* font, const Vector2& position, const std::string& text,
                                          const Rgba& color)
{
    // A null font falls back to the default descriptor.
    FontDescriptor* descriptor = font ? font : m_defaultFont;
    if (!descriptor) {
        VORN_ERROR("Draw2dText without Font",
                   Stringf("Tried to call Draw2dText without a font; you must either provide a non-NULL "
                           "FontDescriptor, or pass NULL and have previously set a default font by calling "
                           "SetDefaultFont() on the renderer!\n\n  print text was \"%s\"",
                           text.c_str()));
    }
    // A descriptor whose font did not resolve draws nothing.
    if (descriptor->GetFont()) {
        DrawText(descriptor->GetFont(), position, text, static_cast<float>(descriptor->GetHeight()), color,
                 VALIGN_BOTTOM, HALIGN_RIGHT);
    }
}

// Batches without quads draw nothing (DrawGlyphQuadsInChunks); neither do those of a sheet that did not load.
void VornRendererBasic_OpenGL::DrawGlyphBatch(const std::vector<GlyphBatch>& batches)
{
    // Every batch lays out into the same m_glyphBatchVertices, so that buffer's memory is reused
    // across batches and calls.
    for (const GlyphBatch& batch : batches) {
        DrawGlyphQuadsInChunks(batch.texture, batch.color, batch.glyphQuads, m_glyphBatchVertices);
    }
}

void VornRendererBasic_OpenGL::SetViewport(const IntVector2& origin, const IntVector2& size)
{
    // The origin is in window pixels from the bottom-left corner, as OpenGL counts them.
    GetOpenGLFunctions().glViewport(origin.x, origin.y, size.x, size.y);
}

// Only one rectangle is ever in the stencil buffer; nesting is the clip stack's business.
void VornRendererBasic_OpenGL::ApplyClipRect(const AABB2& rect)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    // With colour writes off, the rectangle only marks the stencil: each fragment writes 1
    // (GL_REPLACE when depth passes), and with depth testing off every fragment passes.
    gl.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl.glEnable(GL_STENCIL_TEST);
    gl.glStencilFunc(GL_ALWAYS, 1, 1);
    gl.glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    gl.glDisable(GL_DEPTH_TEST);
    // Clearing to 0 wipes the previous rectangle before the new one is marked.
    gl.glClearStencil(0);
    gl.glClear(GL_STENCIL_BUFFER_BIT);

    // Drawn through the matrix stack, so the rectangle is in the coordinates in force.
    DrawShadedRect(rect.GetMin(), rect.GetMax(), Rgba::WHITE, true, 0.0f, 1.0f, 0);

    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // From here on a fragment draws only where the stencil holds 1, and drawing leaves the stencil
    // unchanged.
    gl.glStencilFunc(GL_EQUAL, 1, 1);
    gl.glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void VornRendererBasic_OpenGL::DisableClipping()
{
    // The stencil contents stay; the next ApplyClipRect clears them.
    GetOpenGLFunctions().glDisable(GL_STENCIL_TEST);
}

void VornRendererBasic_OpenGL::SetBlendFunc(BlendFactor source, BlendFactor destination)
{
    // Factors out of range, negative ones included, map to GL_ZERO instead of reading past the
    // table; e.g. factor 10 in this ten-entry table gives GL_ZERO. Blending is switched on with
    // every call.
    auto toOpenGL = [](BlendFactor factor) {
        return factor >= 0 && factor < static_cast<int>(std::size(BLEND_FACTORS)) ? BLEND_FACTORS[factor] : GL_ZERO;
    };
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(toOpenGL(source), toOpenGL(destination));
}

void VornRendererBasic_OpenGL::Clear(const Rgba& color)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    // Rgba channels are bytes scaled to 0..1, so 128 becomes about 0.502.
    gl.glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    // Every clear also resets blending to standard alpha blending, whatever the last frame left.
    SetBlendFunc(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
}

void VornRendererBasic_OpenGL::SetOrtho(float left, float top, float right, float bottom)
{
    Matrix4 projection;
    // SetOrtho's own order is left, top, right, bottom; it is rearranged here into the order
    // passed to MakeOrthographic.
    projection.MakeOrthographic(left, right, bottom, top, ORTHO_NEAR, ORTHO_FAR);
    // The projection replaces the top matrix instead of multiplying it, so transforms applied
    // earlier at this stack level are lost.
    GetTopMatrix() = projection;
}

void VornRendererBasic_OpenGL::ScaleAbout(const Vector2& scale, const Vector2& center)
{
    // With transforms off, scale, rotate, translate, push and pop do nothing, while MultMatrix and
    // SetOrtho still change the top matrix.
    if (!m_areTransformsOn) {
        return;
    }
    Matrix4 scaling;
    scaling.MakeScale(scale.x, scale.y, 1.0f);
    Translate(center);
    GetTopMatrix().MultiplyMatrix(scaling);
    Translate(center.Negate());
}

void VornRendererBasic_OpenGL::RotateAbout(float degrees, const Vector2& center)
{
    if (!m_areTransformsOn) {
        return;
    }
    Matrix4 rotation;
    rotation.MakeRotation(degrees, 0.0f, 0.0f, 1.0f);
    Translate(center);
    GetTopMatrix().MultiplyMatrix(rotation);
    Translate(center.Negate());
}

void VornRendererBasic_OpenGL::Translate(const Vector2& offset)
{
    if (!m_areTransformsOn) {
        return;
    }
    Matrix4 translation;
    translation.MakeTranslation(offset.x, offset.y, 0.0f);
    GetTopMatrix().MultiplyMatrix(translation);
}

void VornRendererBasic_OpenGL::PushMatrix()
{
    if (m_areTransformsOn) {
        // The copy goes on top, so later changes land on the copy and PopMatrix brings back the
        // saved one.
        m_matrixStack.push_back(GetTopMatrix());
    }
}

// An unpaired pop leaves the base matrix in place: every draw reads the top.
void VornRendererBasic_OpenGL::PopMatrix()
{
    if (m_areTransformsOn && m_matrixStack.size() > 1) {
        m_matrixStack.pop_back();
    }
}

void VornRendererBasic_OpenGL::MultMatrix(const Matrix4& matrix)
{
    // Applies whether or not transforms are on, unlike Translate, ScaleAbout and RotateAbout.
    GetTopMatrix().MultiplyMatrix(matrix);
}

void VornRendererBasic_OpenGL::DrawLine(const Vector2& start, const Vector2& end, const Rgba& startColor,
                                        const Rgba& endColor, float width, bool pointedEnds)
{
    // width is the full thickness and is halved here, so the band reaches width/2 to each side;
    // along lengthens pointed ends, and across, along turned a quarter turn anticlockwise, offsets
    // the sides.
    Vector2 along = GetHalfWidthAlong(start, end, width * 0.5f);
    Vector2 across(-along.y, along.x);
    if (pointedEnds) {
        DrawPointedLine(start, end, along, across, startColor, endColor);
        return;
    }
    // Square ends with a gradient from start to end: e.g. (0,5) to (10,5) at width 4 gives corners
    // (0,7), (0,3), (10,3), (10,7), not reaching past either endpoint.
    DrawQuad(start + across, start - across, end - across, end + across, startColor, startColor, endColor, endColor,
             true, 1.0f, 0);
}

// A hexagon: one half on each side of the segment, each coming to a point at both ends.
void VornRendererBasic_OpenGL::DrawPointedLine(const Vector2& start, const Vector2& end, const Vector2& along,
                                               const Vector2& across, const Rgba& startColor, const Rgba& endColor)
{
    // Each half runs start, end, then back along its side, with its far corners half a width in
    // from each end and half a width off the segment, so each end tapers to the endpoint; e.g.
    // (0,5) to (10,5) at width 4 gives the top half (0,5), (10,5), (8,7), (2,7).
    DrawQuad(start, end, end - along + across, start + along + across, startColor, endColor, endColor, startColor, true,
             1.0f, 0);
    DrawQuad(start, end, end - along - across, start + along - across, startColor, endColor, endColor, startColor, true,
             1.0f, 0);
}

void VornRendererBasic_OpenGL::DrawQuad(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3,
                                        const Rgba& c0, const Rgba& c1, const Rgba& c2, const Rgba& c3, bool filled,
                                        float lineWidth, int genericInt)
{
    // An outline of zero or negative width draws nothing; a filled quad ignores lineWidth.
    if (!filled && lineWidth <= 0.0f) {
        return;
    }
    const Vector2* corners[4] = {&p0, &p1, &p2, &p3};
    const Rgba* colors[4] = {&c0, &c1, &c2, &c3};
    const int(&order)[4] = filled ? FILLED_QUAD_ORDER : OUTLINED_QUAD_ORDER;
    // One interleaved array: the driver copies a single block of client memory per draw instead of one per
    // attribute.
    UntexturedVertex vertices[4];
    for (int slot = 0; slot < 4; ++slot) {
        const Vector2& corner = *corners[order[slot]];
        const Rgba& color = *colors[order[slot]];
        vertices[slot] = UntexturedVertex{corner.x, corner.y, color.r, color.g, color.b, color.a};
    }
    // Only filled quads are held; outlines need glLineWidth and a line loop, so they always draw
    // at once.
    if (filled && CanHoldQuads()) {
        HoldFilledQuad(vertices, genericInt);
    } else {
        DrawQuadNow(vertices, filled, lineWidth, genericInt);
    }
}

// Binding the program uploads any uniform that changed, and that call hands the quads held under the old
// value over first; so every held quad shares the uniforms in force when they are drawn.
void VornRendererBasic_OpenGL::HoldFilledQuad(const UntexturedVertex (&strip)[4], int genericInt)
{
    BindProgram(m_untexturedProgram, genericInt, NO_TEXTURE);
    // A full buffer is drawn out before the new quad is written, so m_heldQuadCount never passes
    // HELD_QUADS_MAX and the writes below stay inside the buffer.
    if (m_heldQuadCount == HELD_QUADS_MAX) {
        OpenGLHeldDrawing::DrawHeld();
    }
    // A quad's six vertices start at count × 6: e.g. the third held quad (count 2) fills elements
    // 12 to 17.
    UntexturedVertex* vertex = &m_heldQuadVertices[static_cast<size_t>(m_heldQuadCount) * VERTICES_PER_QUAD];
    for (int index : STRIP_AS_TRIANGLES) {
        *vertex++ = strip[index];
    }
    ++m_heldQuadCount;
    OpenGLHeldDrawing::Hold(*this);
}

// Nothing has reached OpenGL since the quads were held, so the untextured program is in use with their
// uniforms.
void VornRendererBasic_OpenGL::DrawHeldNow()
{
    SetUntexturedVertexArrays(m_heldQuadVertices.data(), sizeof(UntexturedVertex));
    // Five held quads, for example, draw 30 vertices as 10 triangles.
    GetOpenGLFunctions().glDrawArrays(GL_TRIANGLES, 0, m_heldQuadCount * VERTICES_PER_QUAD);
    DisableVertexArrays(false);
    // Reset after the draw, so the next held quad starts at the buffer's beginning.
    m_heldQuadCount = 0;
}

// Without transforms there is no program and the vertex arrays are left as they are.
void VornRendererBasic_OpenGL::DrawQuadNow(const UntexturedVertex (&vertices)[4], bool filled, float lineWidth,
                                           int genericInt)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    if (m_areTransformsOn) {
        BindProgram(m_untexturedProgram, genericInt, NO_TEXTURE);
        SetUntexturedVertexArrays(vertices, sizeof(UntexturedVertex));
    } else {
        UseProgram(0);
    }
    if (!filled) {
        // glLineWidth stays set after the draw, so each outline sets its own width.
        gl.glLineWidth(lineWidth);
    }
    // Four vertices either way: the strip fills two triangles, and the loop closes its fourth edge
    // back to the first corner.
    gl.glDrawArrays(filled ? GL_TRIANGLE_STRIP : GL_LINE_LOOP, 0, 4);
    if (m_areTransformsOn) {
        DisableVertexArrays(false);
    }
}

void VornRendererBasic_OpenGL::DrawTexturedQuad(Texture* texture, const Vector2& p0, const Vector2& p1,
                                                const Vector2& p2, const Vector2& p3, const Vector2& t0,
                                                const Vector2& t1, const Vector2& t2, const Vector2& t3, const Rgba& c0,
                                                const Rgba& c1, const Rgba& c2, const Rgba& c3, int genericInt)
{
    // An animated texture resolves to its current frame; a texture that resolves to no name skips
    // the draw entirely.
    unsigned int textureName = ResolveTextureForDrawing(texture);
    if (textureName == NO_TEXTURE) {
        return;
    }
    const Vector2* corners[4] = {&p0, &p1, &p2, &p3};
    const Vector2* coordinates[4] = {&t0, &t1, &t2, &t3};
    const Rgba* colors[4] = {&c0, &c1, &c2, &c3};
    QuadArrays arrays;
    // Corners go into draw slots in strip order, their texture coordinates and colours moving with
    // them.
    for (int slot = 0; slot < 4; ++slot) {
        int corner = FILLED_QUAD_ORDER[slot];
        arrays.SetCorner(slot, *corners[corner], *colors[corner]);
        arrays.SetTextureCoordinates(slot, *coordinates[corner]);
    }
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    if (m_areTransformsOn) {
        BindProgram(m_texturedProgram, genericInt, textureName);
        // Three separate arrays, each tightly packed (stride 0), unlike the interleaved untextured
        // path.
        SetVertexAttribute(POSITION_ATTRIBUTE, 2, GL_FLOAT, 0, arrays.positions);
        SetVertexAttribute(TEXTURE_COORDINATES_ATTRIBUTE, 2, GL_FLOAT, 0, arrays.textureCoordinates);
        SetVertexAttribute(COLOR_ATTRIBUTE, 4, GL_UNSIGNED_BYTE, 0, arrays.colors);
    } else {
        // Without transforms only the texture is bound; no vertex arrays are pointed at this quad.
        UseProgram(0);
        gl.glBindTexture(GL_TEXTURE_2D, textureName);
    }
    gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (m_areTransformsOn) {
        // All three arrays, texture coordinates included, are switched off, since they point into
        // the local arrays.
        DisableVertexArrays();
    }
}

void VornRendererBasic_OpenGL::DrawTexturedQuad(Texture* texture, const Vector2& p0, const Vector2& p1,
                                                const Vector2& p2, const Vector2& p3, const Rgba& color,
                                                const Vector2& t0, const Vector2& t1, const Vector2& t2,
                                                const Vector2& t3, int genericInt)
{
    DrawTexturedQuad(texture, p0, p1, p2, p3, t0, t1, t2, t3, color, color, color, color, genericInt);
}

void VornRendererBasic_OpenGL::DrawTexturedRect(Texture* texture, const Vector2& min, const Vector2& max,
                                                const Rgba& color, const Vector2& textureMin, const Vector2& textureMax,
                                                int genericInt)
{
    // Corners run min, (max.x,min.y), max, (min.x,max.y) with the texture corners in step, so
    // textureMin maps to min and textureMax to max.
    DrawTexturedQuad(texture, min, Vector2(max.x, min.y), max, Vector2(min.x, max.y), color, textureMin,
                     Vector2(textureMax.x, textureMin.y), textureMax, Vector2(textureMin.x, textureMax.y), genericInt);
}

void VornRendererBasic_OpenGL::DrawRotatedTexturedQuad(Texture* texture, const Vector2& center, const Vector2& size,
                                                       float degrees, const Vector2& rotationCenter, const Rgba& color,
                                                       const Vector2& textureMin, const Vector2& textureMax,
                                                       int genericInt)
{
    // The quad is built centred on the origin, and both transforms are undone afterwards in
    // reverse order; with transforms off they do nothing and the quad draws around the origin.
    Vector2 half = size * 0.5f;
    Translate(center);
    RotateAbout(degrees, rotationCenter);
    DrawTexturedQuad(texture, Vector2(-half.x, -half.y), Vector2(half.x, -half.y), half, Vector2(-half.x, half.y),
                     color, textureMin, Vector2(textureMax.x, textureMin.y), textureMax,
                     Vector2(textureMin.x, textureMax.y), genericInt);
    RotateAbout(-degrees, rotationCenter);
    Translate(center.Negate());
}

void VornRendererBasic_OpenGL::DrawRotatedRect(const Vector2& center, const Vector2& size, float degrees,
                                               const Rgba& color, bool filled)
{
    // The same pattern as DrawRotatedTexturedQuad, with the rotation about Vector2::ZERO once
    // translated.
    Vector2 half = size * 0.5f;
    Translate(center);
    RotateAbout(degrees, Vector2::ZERO);
    DrawQuad(Vector2(-half.x, -half.y), Vector2(half.x, -half.y), half, Vector2(-half.x, half.y), color, color, color,
             color, filled, 1.0f, 0);
    RotateAbout(-degrees, Vector2::ZERO);
    Translate(center.Negate());
}

void VornRendererBasic_OpenGL::DrawRect(const Vector2& min, const Vector2& max, const Rgba& c0, const Rgba& c1,
                                        const Rgba& c2, const Rgba& c3, bool filled, float lineWidth, int genericInt)
{
    // c0..c3 colour the corners min, (max.x,min.y), max, (min.x,max.y) in that order.
    DrawQuad(min, Vector2(max.x, min.y), max, Vector2(min.x, max.y), c0, c1, c2, c3, filled, lineWidth, genericInt);
}

void VornRendererBasic_OpenGL::DrawTexturedTriangles(Texture* texture, const void* vertices, int quadCount,
                                                     int strideBytes, int genericInt)
{
    // quadCount counts quads of six vertices, two triangles each: 3 quads draw 18 vertices.
    if (!vertices || quadCount <= 0) {
        return;
    }
    unsigned int textureName = ResolveTextureForDrawing(texture);
    if (textureName == NO_TEXTURE) {
        return;
    }
    // A stride of 0 means packed TexturedVertex records; any other stride is used as given, and
    // the field offsets still count from each record's start.
    GLsizei stride = strideBytes != 0 ? strideBytes : static_cast<GLsizei>(sizeof(TexturedVertex));
    const unsigned char* bytes = static_cast<const unsigned char*>(vertices);
    // Unlike the single-quad draws, this binds the textured program and sets arrays even while
    // transforms are off.
    BindProgram(m_texturedProgram, genericInt, textureName);
    SetVertexAttribute(POSITION_ATTRIBUTE, 2, GL_FLOAT, stride, bytes + TEXTURED_POSITION_OFFSET);
    SetVertexAttribute(TEXTURE_COORDINATES_ATTRIBUTE, 2, GL_FLOAT, stride, bytes + TEXTURED_COORDINATES_OFFSET);
    SetVertexAttribute(COLOR_ATTRIBUTE, 4, GL_UNSIGNED_BYTE, stride, bytes + TEXTURED_COLOR_OFFSET);
    GetOpenGLFunctions().glDrawArrays(GL_TRIANGLES, 0, quadCount * VERTICES_PER_QUAD);
    DisableVertexArrays();
}

void VornRendererBasic_OpenGL::DrawUntexturedTriangles(const void* vertices, int quadCount, int strideBytes,
                                                       int genericInt)
{
    if (!vertices || quadCount <= 0) {
        return;
    }
    // A stride of 0 means packed UntexturedVertex records, as in the textured version.
    GLsizei stride = strideBytes != 0 ? strideBytes : static_cast<GLsizei>(sizeof(UntexturedVertex));
    BindProgram(m_untexturedProgram, genericInt, NO_TEXTURE);
    SetUntexturedVertexArrays(vertices, stride);
    GetOpenGLFunctions().glDrawArrays(GL_TRIANGLES, 0, quadCount * VERTICES_PER_QUAD);
    DisableVertexArrays();
}

// Ignores every argument and draws nothing.
void VornRendererBasic_OpenGL::DrawLine3D(float /*startX*/, float /*startY*/, float /*startZ*/, float /*endX*/,
                                          float /*endY*/, float /*endZ*/, const Rgba& /*startColor*/,
                                          const Rgba& /*endColor*/, float /*width*/)
{}

// The handlers draw the region's new content at the back buffer's bottom-left corner, y growing upwards so
// that their row 0 lands in the region's first row; the rectangle is then copied into the texture. The
// frame's own drawing sets its projection afterwards and clears what the handlers drew.
void VornRendererBasic_OpenGL::ExecuteEnqueuedDynamicTextureUpdateRequest(DynamicTextureUpdateRequest& request)
{
    // Without a current application this returns before anything is drawn or copied.
    if (!VornApplicationInterface::GetCurrentInstance()) {
        return;
    }
    unsigned int textureName = ResolveTextureForDrawing(request.texture);
    if (textureName == NO_TEXTURE) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "ERROR: Dynamic texture update \"%s\" has no texture to update; it is skipped.\n",
                             request.eventName.c_str());
        return;
    }
    Vector2 regionSize = request.region.GetSize();
    // The region's size is truncated to whole texels: a region 64.7 wide copies 64 columns.
    int width = static_cast<int>(regionSize.x);
    int height = static_cast<int>(regionSize.y);
    SetViewport(IntVector2(0, 0), IntVector2(width, height));
    // Left 0, top height−1, right width−1, bottom 0 put y = 0 at the bottom: a 64×32 region maps x
    // 0..63 and y 0..31 across a 64×32 viewport, with row 0 at the back buffer's bottom.
    SetOrtho(0.0f, static_cast<float>(height - 1), static_cast<float>(width - 1), 0.0f);
    FireDynamicTextureUpdateEvent(request, regionSize);
    CopyBackBufferIntoTexture(textureName, request.region, width, height);
}

void VornRendererBasic_OpenGL::FireDynamicTextureUpdateEvent(DynamicTextureUpdateRequest& request,
                                                             const Vector2& regionSize)
{
    NamedProperties args;
    args.Set("Texture", request.texture);
    args.Set("UpdatedRegionBounds", request.region);
    args.Set("UpdatedRegionSize", regionSize);
    args.Set("PassBackProperties", request.passBackProperties);
    VornEventSystem::GetInstance().FireEvent(request.eventName, args);
}

// The back buffer's rectangle from (0,0) goes to the region's minimum corner.
void VornRendererBasic_OpenGL::CopyBackBufferIntoTexture(unsigned int textureName, const AABB2& region, int width,
                                                         int height)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    // The flush sends the handlers' queued drawing to the driver before the copy is issued; the
    // final flush sends the copy.
    gl.glFlush();
    gl.glEnable(GL_TEXTURE_2D);
    gl.glBindTexture(GL_TEXTURE_2D, textureName);
    // The target offset is the region's minimum corner truncated to integers: e.g. a 64×32 region
    // with minimum (128,64) writes texels x 128..191 and y 64..95.
    gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(region.minX), static_cast<GLint>(region.minY), 0, 0,
                           width, height);
    gl.glDisable(GL_TEXTURE_2D);
    gl.glFlush();
}

std::vector<Rgba> VornRendererBasic_OpenGL::ReadBackBufferForTest(int x, int y, int width, int height, int clientHeight)
{
    // Four bytes per pixel; a pack alignment of 1 keeps rows tightly packed whatever the width.
    std::vector<GLubyte> bytes(static_cast<size_t>(width) * height * 4);
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // y counts from the top of a client area clientHeight tall, while OpenGL counts from the
    // bottom: e.g. y 10 and height 20 in a 600-high window read from row 570.
    gl.glReadPixels(x, clientHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<Rgba> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    // OpenGL's rows run from the bottom up.
    for (int row = height - 1; row >= 0; --row) {
        const GLubyte* pixel = &bytes[static_cast<size_t>(row) * width * 4];
        for (int column = 0; column < width; ++column, pixel += 4) {
            pixels.emplace_back(pixel[0], pixel[1], pixel[2], pixel[3]);
        }
    }
    return pixels;
}

unsigned int VornRendererBasic_OpenGL::CreateTextureForTest(int width, int height, const std::vector<Rgba>& texels)
{
    std::vector<GLubyte> bytes;
    // Texels are packed in order, and the resize pads with zero bytes or drops extras so the
    // upload is exactly width × height × 4; e.g. two texels for a 2×2 texture leave the last two
    // at zero.
    for (const Rgba& texel : texels) {
        bytes.insert(bytes.end(), {texel.r, texel.g, texel.b, texel.a});
    }
    bytes.resize(static_cast<size_t>(width) * height * 4);
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    GLuint textureName = 0;
    gl.glGenTextures(1, &textureName);
    gl.glBindTexture(GL_TEXTURE_2D, textureName);
    // Nearest filtering without mipmaps, so texels read back exactly; an unpack alignment of 1
    // matches the packed rows.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    return textureName;
}

void VornRendererBasic_OpenGL::DeleteTextureForTest(unsigned int textureName)
{
    GetOpenGLFunctions().glDeleteTextures(1, &textureName);
}

// An animated texture stands for its current frame, which is resolved in turn.
unsigned int VornRendererBasic_OpenGL::ResolveTextureForDrawing(Texture* texture)
{
    // Uploads happen lazily, on the first draw that needs the texture.
    if (auto* openGLTexture = dynamic_cast<Texture_OpenGL*>(texture)) {
        if (openGLTexture->NeedsUpload()) {
            openGLTexture->Reload();
        }
        unsigned int name = openGLTexture->GetOpenGLName();
        // Texture_OpenGL's own no-name value is translated into this renderer's NO_TEXTURE.
        return name == Texture_OpenGL::NO_OPENGL_NAME ? NO_TEXTURE : name;
    }
    if (auto* animatedTexture = dynamic_cast<AnimatedTexture*>(texture)) {
        // Recurses on the current frame, so a frame that is itself animated resolves further.
        return ResolveTextureForDrawing(animatedTexture->GetCurrentFrameTexture());
    }
    // Any other Texture type, and a null texture (dynamic_cast gives null), draws nothing.
    return NO_TEXTURE;
}

// ---- Shader programs ----

void VornRendererBasic_OpenGL::LoadOpenGLEntryPoints()
{
    // A driver without one of them still draws what it can; the missing calls do nothing.
    for (const std::string& name : LoadOpenGLFunctions()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "OpenGL entry point %s is missing; calls to it do nothing.\n",
                             name.c_str());
    }
}

VornRendererBasic_OpenGL::ShaderProgram
VornRendererBasic_OpenGL::BuildProgram(const char* vertexFileName, const char* fragmentFileName, bool isTextured)
{
    ShaderProgram program;
    // Shader files are read from the data path under SHADER_FOLDER.
    VornPath vertexPath(PATH_KIND_DATA, std::string(SHADER_FOLDER) + vertexFileName);
    GLuint vertexShader = CompileShader(vertexPath, GL_VERTEX_SHADER);
    if (vertexShader == 0) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Failed to compile vertex shader: %s\n",
                             vertexPath.GetFilePath().c_str());
        // A failed vertex shader returns name 0 before the fragment shader is tried.
        return program;
    }
    VornPath fragmentPath(PATH_KIND_DATA, std::string(SHADER_FOLDER) + fragmentFileName);
    GLuint fragmentShader = CompileShader(fragmentPath, GL_FRAGMENT_SHADER);
    if (fragmentShader == 0) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Failed to compile fragment shader: %s\n",
                             fragmentPath.GetFilePath().c_str());
        // The compiled vertex shader is deleted so nothing is left behind when the fragment shader
        // fails.
        GetOpenGLFunctions().glDeleteShader(vertexShader);
        return program;
    }
    program.name = LinkProgram(vertexShader, fragmentShader, isTextured);
    if (program.name == 0) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "Failed to link program using vertex shader %s, fragment shader %s\n", vertexFileName,
                             fragmentFileName);
    } else {
        // Uniform locations are looked up only for a linked program; a failed one keeps name 0.
        FindUniformLocations(program, isTextured);
    }
    // A linked program keeps its shaders alive.
    GetOpenGLFunctions().glDeleteShader(vertexShader);
    GetOpenGLFunctions().glDeleteShader(fragmentShader);
    return program;
}

// The shader object, or 0 when the file cannot be read or does not compile.
unsigned int VornRendererBasic_OpenGL::CompileShader(const VornPath& path, unsigned int shaderType)
{
    ResourceStream source(path);
    if (!source.IsValid()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, FAILED_TO_LOAD_SHADER, path.GetFilePath().c_str());
        return 0;
    }
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    GLuint shader = gl.glCreateShader(shaderType);
    // The source goes in as one string with null lengths, so OpenGL reads it up to its terminating
    // NUL.
    const GLchar* text = source.GetDataAsText();
    gl.glShaderSource(shader, 1, &text, nullptr);
    gl.glCompileShader(shader);
    // The log is fetched and printed before the status check, so warnings from a shader that does
    // compile are shown too while m_shaderLogLevel is positive.
    std::string log = GetShaderInfoLog(shader);
    PrintShaderCompileLog(log);

    GLint isCompiled = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (isCompiled == GL_FALSE) {
        if (!log.empty()) {
            // A failed compile with a log is also reported with the file's path.
            ReportSystemMessage(log, path.GetFilePath(), __FILE_NAME__, __LINE__);
        }
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void VornRendererBasic_OpenGL::PrintShaderCompileLog(const std::string& log)
{
    // A level of 0 or below prints nothing.
    if (m_shaderLogLevel <= 0) {
        return;
    }
    if (log.empty()) {
        ConsolePrintf("Shader compiled with no log.\n");
    } else {
        ConsolePrintf("Shader compile log:\n%s\n", log.c_str());
    }
}

void VornRendererBasic_OpenGL::PrintProgramLinkLog(unsigned int program)
{
    if (m_shaderLogLevel <= 0) {
        return;
    }
    std::string log = GetProgramInfoLog(program);
    if (!log.empty()) {
        ConsolePrintf("Program link log:\n%s\n", log.c_str());
    }
}

// The linked program, or 0 (the program deleted) when it does not link.
unsigned int VornRendererBasic_OpenGL::LinkProgram(unsigned int vertexShader, unsigned int fragmentShader,
                                                   bool isTextured)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, vertexShader);
    gl.glAttachShader(program, fragmentShader);
    // Locations take effect only if bound before glLinkProgram; the untextured program gets just
    // position and colour.
    for (const AttributeBinding& binding : ATTRIBUTE_BINDINGS) {
        if (isTextured || !binding.isTexturedOnly) {
            gl.glBindAttribLocation(program, binding.location, binding.name);
        }
    }
    gl.glLinkProgram(program);
    // The link log prints before the status check, whether or not the program linked.
    PrintProgramLinkLog(program);

    GLint isLinked = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (isLinked == GL_FALSE) {
        gl.glDeleteProgram(program);
        return 0;
    }
    return program;
}

void VornRendererBasic_OpenGL::FindUniformLocations(ShaderProgram& program, bool isTextured)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    // A name the program lacks gives location −1, whose uniform calls OpenGL ignores; the
    // untextured program never looks up u_diffuseMap.
    program.mvpMatrixLocation = gl.glGetUniformLocation(program.name, "u_mvpMatrix");
    program.timeLocation = gl.glGetUniformLocation(program.name, "u_time");
    program.genericIntLocation = gl.glGetUniformLocation(program.name, "u_genericInt");
    if (isTextured) {
        program.diffuseMapLocation = gl.glGetUniformLocation(program.name, "u_diffuseMap");
    }
}

// A program that failed to build is name 0: the draw then runs with no program bound.
void VornRendererBasic_OpenGL::BindProgram(ShaderProgram& program, int genericInt, unsigned int textureName)
{
    // UseProgram skips the OpenGL call when this program is already in use.
    UseProgram(program.name);
    if (program.name == 0) {
        return;
    }
    UploadUniforms(program, genericInt);
    if (textureName != NO_TEXTURE) {
        // Textures are made and bound elsewhere between draws, so the draw's texture is bound every time.
        const OpenGLFunctions& gl = GetOpenGLFunctions();
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glBindTexture(GL_TEXTURE_2D, textureName);
        // The sampler is set to unit 0 once per program; hasDiffuseMap remembers it across draws.
        if (!program.uploaded.hasDiffuseMap) {
            gl.glUniform1i(program.diffuseMapLocation, 0);
            program.uploaded.hasDiffuseMap = true;
        }
    }
}

void VornRendererBasic_OpenGL::UseProgram(unsigned int programName)
{
    // m_programInUse mirrors OpenGL's current program, so every switch has to go through here or
    // the skip above would hide a needed call.
    if (programName != m_programInUse) {
        GetOpenGLFunctions().glUseProgram(programName);
        m_programInUse = programName;
    }
}

// The matrix on top of the stack, the application time and the draw's genericInt, each only when it
// changed since the program last received it.
void VornRendererBasic_OpenGL::UploadUniforms(ShaderProgram& program, int genericInt)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    UploadedUniforms& uploaded = program.uploaded;
    const Matrix4& mvpMatrix = GetTopMatrix();
    // memcmp compares bit patterns: an identical matrix skips the upload, while -0.0 against 0.0
    // counts as a change.
    if (!uploaded.hasValues ||
        std::memcmp(mvpMatrix.GetData(), uploaded.mvpMatrix.GetData(), sizeof(float) * 16) != 0) {
        gl.glUniformMatrix4fv(program.mvpMatrixLocation, 1, GL_FALSE, mvpMatrix.GetData());
        uploaded.mvpMatrix = mvpMatrix;
    }
    // The application clock narrowed to float, compared bitwise like the matrix.
    const float time = GetApplicationTime();
    if (!uploaded.hasValues || std::memcmp(&time, &uploaded.time, sizeof(float)) != 0) {
        gl.glUniform1f(program.timeLocation, time);
        uploaded.time = time;
    }
    if (!uploaded.hasValues || genericInt != uploaded.genericInt) {
        gl.glUniform1i(program.genericIntLocation, genericInt);
        uploaded.genericInt = genericInt;
    }
    // Set only after all three checks, so the first call uploads every uniform whatever the cached
    // values hold.
    uploaded.hasValues = true;
}

// The arrays point into the caller's memory, which is gone after the draw: they are switched off, so no
// later draw reads them. An untextured draw never switched on the texture coordinates.
void VornRendererBasic_OpenGL::DisableVertexArrays(bool wasTextured)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    for (const AttributeBinding& binding : ATTRIBUTE_BINDINGS) {
        if (wasTextured || !binding.isTexturedOnly) {
            gl.glDisableVertexAttribArray(binding.location);
        }
    }
}

float VornRendererBasic_OpenGL::GetApplicationTime() const
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    // Without a time system the shaders get time 0.
    return timeSystem ? static_cast<float>(timeSystem->GetApplicationClock().m_time) : 0.0f;
}
