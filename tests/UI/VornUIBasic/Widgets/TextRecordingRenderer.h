#pragma once
// The recording renderer that also writes down the text and line calls, with a font of its own registered
// under "MainFont" in which every byte is half a height wide (10 units at the label's default 20): where
// a text lands and how wide it is can be worked out by counting bytes.
#include "Core/Media/BitmapFont.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"

#include <memory>
#include <string>
#include <vector>

class TextRecordingRenderer : public RecordingRenderer
{
public:
    struct TextCall
    {
        AABB2 box;
        std::string text;
        float height;
        Rgba color;
        VerticalAlignment verticalAlignment;
        HorizontalAlignment horizontalAlignment;
        TextDrawMode mode;
        int cursorIndex;
        bool asksForCursor;
    };
    struct LineCall
    {
        Vector2 start;
        Vector2 end;
        Rgba color;
        float width;
    };

    TextRecordingRenderer() { mainFont = AddFontToRegistry("MainFont", MakeHalfHeightWideFont()); }

    void DrawTextInBox(BitmapFont* font, const AABB2& box, const std::string& text, float height, const Rgba& color,
                       VerticalAlignment verticalAlignment, HorizontalAlignment horizontalAlignment, TextDrawMode mode,
                       int cursorIndex, AABB2* cursorRectangle) override
    {
        texts.push_back({box, text, height, color, verticalAlignment, horizontalAlignment, mode, cursorIndex,
                         cursorRectangle != nullptr});
        RecordingRenderer::DrawTextInBox(font, box, text, height, color, verticalAlignment, horizontalAlignment, mode,
                                         cursorIndex, cursorRectangle);
    }
    void DrawLine(const Vector2& start, const Vector2& end, const Rgba& startColor, const Rgba&, float width,
                  bool) override
    {
        lines.push_back({start, end, startColor, width});
    }

    BitmapFont* mainFont = nullptr;
    std::vector<TextCall> texts;
    std::vector<LineCall> lines;
};
