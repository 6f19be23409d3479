#pragma once
// The platform-neutral half of the renderer: the default font, the font registry, the clip-rectangle stack,
// the projections, the shaded rectangle, the queue of dynamic texture updates and the developer overlays.
// The OpenGL renderer adds the context, the shader programs, the matrix stack and every primitive.
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Media/BitmapFont.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Properties/NamedProperties.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VornPath;
class XMLNode;

// One queued dynamic texture update: at the start of the next frame the event fires to draw the region's new
// content, which is then copied into the texture.
struct DynamicTextureUpdateRequest
{
    Texture* texture = nullptr; // not owned; must live until the update has run
    AABB2 region;               // in texels, x from the texture's left edge, y from its first row
    std::string eventName;
    NamedProperties passBackProperties; // handed back to the event's handlers
};

class VornRendererBasic : public VornRendererInterface
{
public:
    // Text and glyph batches are laid out into vertex buffers of this many vertices, six to a glyph; longer
    // runs are drawn a bufferful at a time.
    static constexpr int TEXT_VERTEX_BUFFER_SIZE = 2000;
    static constexpr int VERTICES_PER_QUAD = 6;

    VornRendererBasic();
    ~VornRendererBasic() override;

    // The descriptor Startup makes the default font; it finds a font only when one of that name is
    // registered by then.
    static constexpr const char* DEFAULT_FONT_NAME = "Tahoma";
    static constexpr int DEFAULT_FONT_HEIGHT = 18;

    // The default font, the "BitmapFont" loader and the animated texture definitions; the OpenGL renderer
    // calls it once its context and programs exist.
    void Startup() override;
    // Runs the queued dynamic texture updates, oldest first, including those queued meanwhile.
    void BeginFrame() override;
    // The developer overlays.
    void EndFrame() override;

    Texture* GetOrLoadTextureByDataPath(const std::string& path, Clock* clock, int magnificationFilter,
                                        int minificationFilter) override;
    IntVector2 GetTextureDimensions(const Texture* texture) override;
    void ReleaseAnimatedTexture(Texture* texture) override;
    bool GetTransformsEnabled() override { return m_areTransformsEnabled; }
    void SetTransformsEnabled(bool enabled) override { m_areTransformsEnabled = enabled; }
    void SetTextureCreationDisabled(bool disabled) override;
    void EnqueueDynamicTextureUpdate(Texture* texture, const AABB2& region, const std::string& eventName,
                                     NamedProperties* passBackProperties) override;
    // Reads the data path "folder/fontName_variant.FontDef" and registers the font under the name (a font
    // registered earlier under it stays alive for the descriptors that found it).
    BitmapFont* LoadFont(const std::string& folder, const std::string& fontName, const std::string& variant) override;
    BitmapFont* FindFont(const std::string& fontName) override;
    // Keeps the font and registers it under the name, lower-cased, in place of any font of that name (which
    // stays alive for the descriptors that found it). Returns the font.
    BitmapFont* AddFontToRegistry(const std::string& fontName, std::unique_ptr<BitmapFont> font);
    // Nothing when the line starts below the virtual screen or ends well above it, or without an
    // application; glyphs draw a bufferful at a time, whatever the text's length.
    void DrawText(BitmapFont* font, const Vector2& position, const std::string& text, float height, const Rgba& color,
                  VerticalAlignment verticalAlignment, HorizontalAlignment horizontalAlignment) override;
    void DrawTextInBox(BitmapFont* font, const AABB2& box, const std::string& text, float height, const Rgba& color,
                       VerticalAlignment verticalAlignment, HorizontalAlignment horizontalAlignment, TextDrawMode mode,
                       int cursorIndex, AABB2* cursorRectangle) override;
    void SetVirtualScreenProjection() override;
    void SetWindowPixelProjection() override;
    void PushClipRect(const AABB2& rect, bool intersectWithCurrent) override;
    void PopClipRect() override;
    bool IsPointInsideClipRect(const Vector2& point) override;
    bool IsRectVisible(const AABB2& rect) override;
    void SetDefaultFont(FontDescriptor* font) override { m_defaultFont = font; }
    // Forwards to DrawLine3D at z = 0.
    void DrawLine(const Vector2& start, const Vector2& end, const Rgba& startColor, const Rgba& endColor, float width,
                  bool pointedEnds) override;
    using VornRendererInterface::DrawRect;
    void DrawRect(const AABB2& box, const Rgba& color, bool filled, float shade, float lineWidth,
                  int genericInt) override;
    void DrawShadedRect(const Vector2& min, const Vector2& max, const Rgba& color, bool filled, float shade,
                        float lineWidth, int genericInt) override;

    // The "BitmapFont" data-file loader's work: the font of the element with its sheets from the file's
    // folder, registered under its virtual name. False, after a red line, when that name is taken (the
    // earlier font stays).
    bool LoadXMLFont(const XMLNode& root, const VornPath& file);
    // The loader the core calls for "BitmapFont" files: false unless the current renderer is a basic one.
    static bool LoadBitmapFontXMLFile(const XMLNode& root, const VornPath& file);

    // The platform's copy of the drawn region into the texture; this one reports that the platform has none.
    virtual void ExecuteEnqueuedDynamicTextureUpdateRequest(DynamicTextureUpdateRequest& request);
    // Three DrawLine3D calls from the origin along x, y and z, which draw nothing in two dimensions.
    virtual void DrawCoordinateAxes(float length, float width, const Rgba& xColor, const Rgba& yColor,
                                    const Rgba& zColor);
    // Not implemented: reports an internal error.
    virtual void TransformCoordinateSystem2dToMapRectAOntoRectB();
    // The frame-rate overlay and the texture inspector, while the developer features are on.
    virtual void RenderDebugOverlays();
    virtual void RenderFPSOverlay();
    virtual void RenderTextureInspector();

    FontDescriptor* GetDefaultFont() const { return m_defaultFont; }
    int GetClipRectDepth() const { return static_cast<int>(m_clipRectStack.size()); }
    // The frame-rate overlay's colour: red up to 14 frames per second, orange up to 19, yellow up to 29,
    // green above.
    static Rgba GetFPSColor(double framesPerSecond);
    // The colour of the overlay's texture memory: red above 100 MB, orange above 80, yellow above 60, green
    // up to 60.
    static Rgba GetTextureMemoryColor(float megabytes);

protected:
    // The texture inspector's grid: squares of drawnSize in cells of cellSize, INSPECTOR_MARGIN from the
    // virtual screen's top-left corner, filling about three quarters of it.
    static constexpr int INSPECTOR_MARGIN = 20;
    static constexpr float INSPECTOR_CELL_GAP = 10.0f;
    static constexpr float INSPECTOR_FILLED_SHARE = 0.75f;
    static constexpr int INSPECTOR_MAX_PER_COLUMN = 32;
    struct TextureInspectorLayout
    {
        float cellArea = 0.0f;
        float cellSize = 0.0f;
        float drawnSize = 0.0f;
        int perColumn = 1;

        // Down the column first, then the next column to the right.
        Vector2 GetSquareMin(int index) const;
    };
    static TextureInspectorLayout GetTextureInspectorLayout(const IntVector2& screenSize, int textureCount);
    void DrawInspectedTexture(Texture* texture, const Vector2& squareMin, const TextureInspectorLayout& layout);

    // The glyph quads of one texture and colour, six vertices each in the buffer's order, drawn a bufferful
    // at a time with DrawTexturedTriangles, whatever their number.
    void DrawGlyphQuadsInChunks(Texture* texture, const Rgba& color, const std::vector<GlyphQuad>& glyphQuads,
                                std::vector<TexturedVertex>& vertexBuffer);
    static void WriteGlyphQuadVertices(const GlyphQuad& quad, const Rgba& color, TexturedVertex* vertices);

    void RefreshStartupDefaultFont();
    // Draws one line of the frame-rate overlay: a black shadow one unit right and down, then the text.
    void DrawFPSOverlayLine(BitmapFont* font, const Vector2& anchor, const std::string& text, const Rgba& color);

    FontDescriptor* m_defaultFont = nullptr;
    std::unique_ptr<FontDescriptor> m_startupDefaultFont;
    // Every font this renderer loaded, also those a later font of the same name replaced in the registry:
    // descriptors that found them keep pointing at them.
    std::vector<std::unique_ptr<BitmapFont>> m_loadedFonts;
    std::deque<DynamicTextureUpdateRequest> m_dynamicTextureUpdateQueue;
    // Keyed by the lower-cased font name; the fonts are owned by m_loadedFonts.
    std::map<std::string, BitmapFont*> m_fontRegistry;
    std::vector<AABB2> m_clipRectStack; // the top is the last element
    bool m_areTransformsEnabled = false;
    // DrawText lays out into the first buffer, DrawGlyphBatch into the second.
    std::vector<TexturedVertex> m_textVertices;
    std::vector<TexturedVertex> m_glyphBatchVertices;
    // DrawText's glyph quads of each sheet, kept between calls for their memory.
    std::vector<std::vector<GlyphQuad>> m_textQuadsBySheet;
    // The frame-rate overlay's smoothed frame time (seconds) and its spinner's angle (radians).
    double m_averageFrameSeconds = 0.03;
    double m_spinnerAngle = 0.0;
};

// While true (SetTextureCreationDisabled), texture loading creates no new textures.
bool IsTextureCreationDisabled();
