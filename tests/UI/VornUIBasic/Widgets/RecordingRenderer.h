/*
 * Records each overridden drawing call as one formatted line in calls, in the order the calls are
 * made, and draws nothing for them. Vectors are written as (x,y) with %g, so 10.0 prints as 10,
 * and colours as four integers r,g,b,a, which lets tests compare the calls against literal
 * strings. Clip pushes and pops are also passed on to SilentRenderer so its own clip stack still
 * changes, while matrix pushes and pops only change matrixDepth, which a balanced frame leaves
 * where it started.
 */
#pragma once
// A renderer that draws nothing and writes down, as lines of text, the calls widget drawing makes: blend
// functions, rectangles, textured rectangles and quads, clip rectangles and the matrix stack. Its clip stack is the
// renderer's own, so a test can also see that a frame leaves it as it found it.
#include "Core/Text/StringUtilities.h"
#include "support/SilentRenderer.h"

#include <string>
#include <vector>

class RecordingRenderer : public SilentRenderer
{
public:
    // One entry per recorded call; tests check both the strings and their order.
    std::vector<std::string> calls;
    // Pushes minus pops; it goes below zero if a pop comes without a push.
    int matrixDepth = 0;

    // %g drops trailing zeros, so a point prints as (10,20.5) and not with six decimals.
    static std::string Text(const Vector2& v) { return Stringf("(%g,%g)", double(v.x), double(v.y)); }
    static std::string Text(const Rgba& c) { return Stringf("%d,%d,%d,%d", c.r, c.g, c.b, c.a); }

    void SetBlendFunc(BlendFactor source, BlendFactor destination) override
    {
        // Recorded by factor name, giving "Blend" followed by the source and destination names.
        calls.push_back(Stringf("Blend %s %s", GetBlendFactorName(source), GetBlendFactorName(destination)));
    }
    void DrawRect(const AABB2& box, const Rgba& color, bool filled, float shade, float lineWidth, int) override
    {
        // The trailing int parameter is not recorded.
        calls.push_back("Rect " + Text(box.GetMin()) + "-" + Text(box.GetMax()) + " " + Text(color) +
                        (filled ? " filled" : " outline") +
                        Stringf(" shade %g width %g", double(shade), double(lineWidth)));
    }
    void DrawRect(const Vector2& min, const Vector2& max, const Rgba& c0, const Rgba& c1, const Rgba& c2,
                  const Rgba& c3, bool filled, float lineWidth, int) override
    {
        // The four colours are written in parameter order c0 to c3; this form has no shade to
        // record.
        calls.push_back("Rect4 " + Text(min) + "-" + Text(max) + " " + Text(c0) + " " + Text(c1) + " " + Text(c2) +
                        " " + Text(c3) + (filled ? " filled" : " outline") + Stringf(" width %g", double(lineWidth)));
    }
    void DrawTexturedRect(Texture*, const Vector2& min, const Vector2& max, const Rgba& color,
                          const Vector2& textureMin, const Vector2& textureMax, int) override
    {
        calls.push_back("Textured " + Text(min) + "-" + Text(max) + " " + Text(color) + " " + Text(textureMin) + "-" +
                        Text(textureMax));
    }
    void DrawTexturedQuad(Texture*, const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3,
                          const Rgba& color, const Vector2& t0, const Vector2& t1, const Vector2& t2, const Vector2& t3,
                          int) override
    {
        // The four points are written back to back with no separator, and so are the four texture
        // coordinates.
        calls.push_back("TexturedQuad " + Text(p0) + Text(p1) + Text(p2) + Text(p3) + " " + Text(color) + " " +
                        Text(t0) + Text(t1) + Text(t2) + Text(t3));
    }
    void PushClipRect(const AABB2& rect, bool intersect) override
    {
        calls.push_back("PushClip " + Text(rect.GetMin()) + "-" + Text(rect.GetMax()));
        // Passed on after recording, so the clip stack changes just as it would without the
        // recording.
        SilentRenderer::PushClipRect(rect, intersect);
    }
    void PopClipRect() override
    {
        calls.push_back("PopClip");
        SilentRenderer::PopClipRect();
    }
    void PushMatrix() override
    {
        ++matrixDepth;
        calls.push_back("PushMatrix");
    }
    void PopMatrix() override
    {
        --matrixDepth;
        calls.push_back("PopMatrix");
    }
    // Only the fact that a multiplication happened is recorded, not the matrix itself.
    void MultMatrix(const Matrix4&) override { calls.push_back("MultMatrix"); }
};
