#pragma once
// A renderer that puts nothing on a screen: the operations that would reach the graphics library do
// nothing, while the renderer's own bookkeeping (its clip stack, its font registry, text layout) works as
// always. Tests that write the calls down, and benchmarks that measure what callers cost without the
// drawing, build on it.
#include "Core/Media/BitmapFont.h"
#include "Renderer/VornRendererBasic.h"

#include <memory>

#include <string>
#include <vector>

class SilentRenderer : public VornRendererBasic
{
public:
    void SetViewportSize(const IntVector2&) override {}
    void Draw2dText(FontDescriptor*, const Vector2&, const std::string&, const Rgba&) override {}
    void DrawGlyphBatch(const std::vector<GlyphBatch>&) override {}
    void SetViewport(const IntVector2&, const IntVector2&) override {}
    void ApplyClipRect(const AABB2&) override {}
    void DisableClipping() override {}
    void Clear(const Rgba&) override {}
    void SetOrtho(float, float, float, float) override {}
    void ScaleAbout(const Vector2&, const Vector2&) override {}
    void RotateAbout(float, const Vector2&) override {}
    void Translate(const Vector2&) override {}
    void DrawQuad(const Vector2&, const Vector2&, const Vector2&, const Vector2&, const Rgba&, const Rgba&, const Rgba&,
                  const Rgba&, bool, float, int) override
    {}
    void DrawTexturedQuad(Texture*, const Vector2&, const Vector2&, const Vector2&, const Vector2&, const Vector2&,
                          const Vector2&, const Vector2&, const Vector2&, const Rgba&, const Rgba&, const Rgba&,
                          const Rgba&, int) override
    {}
    void DrawTexturedQuad(Texture*, const Vector2&, const Vector2&, const Vector2&, const Vector2&, const Rgba&,
                          const Vector2&, const Vector2&, const Vector2&, const Vector2&, int) override
    {}
    void DrawRotatedTexturedQuad(Texture*, const Vector2&, const Vector2&, float, const Vector2&, const Rgba&,
                                 const Vector2&, const Vector2&, int) override
    {}
    void DrawRotatedRect(const Vector2&, const Vector2&, float, const Rgba&, bool) override {}
    void DrawTexturedTriangles(Texture*, const void*, int, int, int) override {}
    void DrawUntexturedTriangles(const void*, int, int, int) override {}
    void DrawLine3D(float, float, float, float, float, float, const Rgba&, const Rgba&, float) override {}
};

// The silent renderer with the operations it leaves to its users done by nobody too: whole frames can be drawn
// on it without a window (the benchmarks' frames without GL, the fuzz targets' frames).
class BlankRenderer : public SilentRenderer
{
public:
    void SetBlendFunc(BlendFactor, BlendFactor) override {}
    void PushMatrix() override {}
    void PopMatrix() override {}
    void MultMatrix(const Matrix4&) override {}
    void DrawTexturedRect(Texture*, const Vector2&, const Vector2&, const Rgba&, const Vector2&, const Vector2&,
                          int) override
    {}
    void DrawRect(const Vector2&, const Vector2&, const Rgba&, const Rgba&, const Rgba&, const Rgba&, bool, float,
                  int) override
    {}
};

// A font without sheets in which every byte is a glyph half a height wide, with no space before or after:
// at height 20 a text is 10 units a byte.
inline std::unique_ptr<BitmapFont> MakeHalfHeightWideFont()
{
    auto font = std::make_unique<BitmapFont>();
    for (int character = 0; character < BitmapFont::GLYPH_COUNT; ++character) {
        font->GetGlyph(static_cast<unsigned char>(character)) = {
            static_cast<unsigned char>(character), 0, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0.0f, 0.5f, 0.0f};
    }
    return font;
}
