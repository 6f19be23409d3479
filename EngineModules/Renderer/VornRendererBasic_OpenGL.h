#pragma once
// The renderer on OpenGL: the context of the application's window, two small GLSL programs (untextured and
// textured geometry), a matrix stack whose top is the combined model-view-projection matrix, stencil
// clipping and every drawing primitive. It draws in two dimensions only: no depth test, positions of two
// floats. Geometry goes to OpenGL from client memory on every call.
//
// A program stays in use from one draw to the next, and a uniform is uploaded only when its value differs
// from the one the program holds, so that a run of small draws costs little more than the draws. The vertex
// arrays are switched off after every draw all the same: they point into the caller's memory.
//
// Filled untextured quads drawn with transforms on are held back and reach OpenGL together, as triangles,
// when anything else is about to reach OpenGL (every call goes through the function table, which hands them
// over first), when a uniform they were drawn under changes, when the frame is presented, or when the batch
// is full: a driver's work per draw call dwarfs that of a quad.
#include "Renderer/OpenGLHeldDrawing.h"
#include "Renderer/VornRendererBasic.h"

#include <string>
#include <vector>

class VornPath;

class VornRendererBasic_OpenGL : public VornRendererBasic, private OpenGLHeldDrawing
{
public:
    // A data path: the shaders ship under the data folder.
    static constexpr const char* SHADER_FOLDER = "Global/Shaders/";
    static constexpr const char* UNTEXTURED_VERTEX_SHADER = "Quillon_UnlitUntextured2D.vertex.glsl";
    static constexpr const char* UNTEXTURED_FRAGMENT_SHADER = "Quillon_UnlitUntextured2D.fragment.glsl";
    static constexpr const char* TEXTURED_VERTEX_SHADER = "Quillon_Unlit2D.vertex.glsl";
    static constexpr const char* TEXTURED_FRAGMENT_SHADER = "Quillon_Unlit2D.fragment.glsl";
    // What ResolveTextureForDrawing gives for a texture that cannot be drawn.
    static constexpr unsigned int NO_TEXTURE = 0;
    // The most filled quads held back before they are drawn.
    static constexpr int HELD_QUADS_MAX = 2048;

    VornRendererBasic_OpenGL();
    ~VornRendererBasic_OpenGL() override;

    // Makes the window's context current, fetches the OpenGL entry points, builds both programs (start-up
    // goes on whatever their outcome), runs the basic start-up and fires RendererStartupEvent. The device
    // context must be set.
    void Startup() override;
    // The developer overlays, then the frame is presented.
    void EndFrame() override;
    // Deletes the programs and lets go of the window, which owns the context; every OpenGL call does nothing
    // afterwards.
    void Shutdown() override;
    // Held quads go to the window they were drawn for.
    void SetDeviceContext(PlatformWindow* deviceContext) override;

    void SetViewportSize(const IntVector2& size) override;
    void SetTransformsEnabled(bool enabled) override;
    void Draw2dText(FontDescriptor* font, const Vector2& position, const std::string& text, const Rgba& color) override;
    void DrawGlyphBatch(const std::vector<GlyphBatch>& batches) override;
    void SetViewport(const IntVector2& origin, const IntVector2& size) override;
    void ApplyClipRect(const AABB2& rect) override;
    void DisableClipping() override;
    void SetBlendFunc(BlendFactor source, BlendFactor destination) override;
    void Clear(const Rgba& color) override;
    void SetOrtho(float left, float top, float right, float bottom) override;
    void ScaleAbout(const Vector2& scale, const Vector2& center) override;
    void RotateAbout(float degrees, const Vector2& center) override;
    void Translate(const Vector2& offset) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void MultMatrix(const Matrix4& matrix) override;
    void DrawLine(const Vector2& start, const Vector2& end, const Rgba& startColor, const Rgba& endColor, float width,
                  bool pointedEnds) override;
    void DrawQuad(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3, const Rgba& c0,
                  const Rgba& c1, const Rgba& c2, const Rgba& c3, bool filled, float lineWidth,
                  int genericInt) override;
    void DrawTexturedQuad(Texture* texture, const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3,
                          const Vector2& t0, const Vector2& t1, const Vector2& t2, const Vector2& t3, const Rgba& c0,
                          const Rgba& c1, const Rgba& c2, const Rgba& c3, int genericInt) override;
    void DrawTexturedQuad(Texture* texture, const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3,
                          const Rgba& color, const Vector2& t0, const Vector2& t1, const Vector2& t2, const Vector2& t3,
                          int genericInt) override;
    void DrawTexturedRect(Texture* texture, const Vector2& min, const Vector2& max, const Rgba& color,
                          const Vector2& textureMin, const Vector2& textureMax, int genericInt) override;
    void DrawRotatedTexturedQuad(Texture* texture, const Vector2& center, const Vector2& size, float degrees,
                                 const Vector2& rotationCenter, const Rgba& color, const Vector2& textureMin,
                                 const Vector2& textureMax, int genericInt) override;
    void DrawRotatedRect(const Vector2& center, const Vector2& size, float degrees, const Rgba& color,
                         bool filled) override;
    using VornRendererBasic::DrawRect;
    void DrawRect(const Vector2& min, const Vector2& max, const Rgba& c0, const Rgba& c1, const Rgba& c2,
                  const Rgba& c3, bool filled, float lineWidth, int genericInt) override;
    void DrawTexturedTriangles(Texture* texture, const void* vertices, int quadCount, int strideBytes,
                               int genericInt) override;
    void DrawUntexturedTriangles(const void* vertices, int quadCount, int strideBytes, int genericInt) override;
    void DrawLine3D(float startX, float startY, float startZ, float endX, float endY, float endZ,
                    const Rgba& startColor, const Rgba& endColor, float width) override;
    void ExecuteEnqueuedDynamicTextureUpdateRequest(DynamicTextureUpdateRequest& request) override;

    // The OpenGL names of the two programs; 0 when a program could not be built.
    unsigned int GetUntexturedProgramName() const { return m_untexturedProgram.name; }
    unsigned int GetTexturedProgramName() const { return m_texturedProgram.name; }
    int GetMatrixStackDepth() const { return static_cast<int>(m_matrixStack.size()); }

    // Test hooks. The back buffer's pixels of a rectangle of the client area, row by row from the top, (x, y)
    // being its top-left corner counted from the client area's top-left corner. A bare OpenGL texture of the
    // texels given row by row from its first row (nearest filtering), for tests that draw textured geometry
    // without texture objects.
    std::vector<Rgba> ReadBackBufferForTest(int x, int y, int width, int height, int clientHeight);
    unsigned int CreateTextureForTest(int width, int height, const std::vector<Rgba>& texels);
    void DeleteTextureForTest(unsigned int textureName);

protected:
    // The OpenGL texture a draw binds for the texture; NO_TEXTURE when it has none (null, a texture without
    // OpenGL name, an animated texture without frames), and the draw then draws nothing.
    virtual unsigned int ResolveTextureForDrawing(Texture* texture);

private:
    // What a program's uniforms were last set to; a program keeps its uniforms while it is not in use.
    struct UploadedUniforms
    {
        bool hasValues = false;
        Matrix4 mvpMatrix;
        float time = 0.0f;
        int genericInt = 0;
        bool hasDiffuseMap = false;
    };

    struct ShaderProgram
    {
        unsigned int name = 0;
        int mvpMatrixLocation = -1;
        int timeLocation = -1;
        int genericIntLocation = -1;
        int diffuseMapLocation = -1; // textured program only
        UploadedUniforms uploaded;
    };

    void LoadOpenGLEntryPoints();
    ShaderProgram BuildProgram(const char* vertexFileName, const char* fragmentFileName, bool isTextured);
    unsigned int CompileShader(const VornPath& path, unsigned int shaderType);
    void PrintShaderCompileLog(const std::string& log);
    void PrintProgramLinkLog(unsigned int program);
    unsigned int LinkProgram(unsigned int vertexShader, unsigned int fragmentShader, bool isTextured);
    void FindUniformLocations(ShaderProgram& program, bool isTextured);

    void FireDynamicTextureUpdateEvent(DynamicTextureUpdateRequest& request, const Vector2& regionSize);
    void CopyBackBufferIntoTexture(unsigned int textureName, const AABB2& region, int width, int height);
    void BindProgram(ShaderProgram& program, int genericInt, unsigned int textureName);
    void UseProgram(unsigned int programName);
    void UploadUniforms(ShaderProgram& program, int genericInt);
    void DisableVertexArrays(bool wasTextured = true);
    bool CanHoldQuads() const { return m_areTransformsOn && m_untexturedProgram.name != 0; }
    void HoldFilledQuad(const UntexturedVertex (&strip)[4], int genericInt);
    void DrawHeldNow() override;
    void DrawQuadNow(const UntexturedVertex (&vertices)[4], bool filled, float lineWidth, int genericInt);
    float GetApplicationTime() const;
    void DrawPointedLine(const Vector2& start, const Vector2& end, const Vector2& along, const Vector2& across,
                         const Rgba& startColor, const Rgba& endColor);
    Matrix4& GetTopMatrix() { return m_matrixStack.back(); }

    // Gates the matrix operations and whether DrawQuad and DrawTexturedQuad set up a program.
    bool m_areTransformsOn = true;
    // Never empty: the base matrix stays when every pushed matrix is popped.
    std::vector<Matrix4> m_matrixStack;
    ShaderProgram m_untexturedProgram;
    ShaderProgram m_texturedProgram;
    // The program in use in the context: drawing without transforms needs none (0).
    unsigned int m_programInUse = 0;
    // Above 0, compile and link logs are printed.
    int m_shaderLogLevel = 1;
    // Filled quads not yet drawn, as triangles; the untextured program is in use with the uniforms they were
    // drawn under until they are.
    std::vector<UntexturedVertex> m_heldQuadVertices;
    int m_heldQuadCount = 0;
};
