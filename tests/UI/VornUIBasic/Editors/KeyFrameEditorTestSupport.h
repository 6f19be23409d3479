#pragma once
// What the key-frame editors' tests share: animatables made from a list of key frames, and a renderer that
// writes down the texts drawn at a point besides the lines, rectangles and quads.
#include "Motion/Animation/Animatable.h"
#include "UI/VornUIBasic/Views/ChartRecordingRenderer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// An animatable of the value type with the key frames given, in order.
template <typename T>
std::unique_ptr<Animatable<T>> MakeEditedAnimatable(const std::vector<std::pair<double, T>>& frames)
{
    auto animatable = std::make_unique<Animatable<T>>(frames.front().second);
    for (size_t index = 1; index < frames.size(); ++index) {
        animatable->AppendKeyFrame(frames[index].second, frames[index].first, false);
    }
    return animatable;
}

// The chart renderer that also writes down the texts drawn at a point.
class EditorRecordingRenderer : public ChartRecordingRenderer
{
public:
    struct PointText
    {
        Vector2 point;
        std::string text;
        Rgba color;
        VerticalAlignment vertical;
        HorizontalAlignment horizontal;
    };

    void DrawText(BitmapFont*, const Vector2& point, const std::string& text, float, const Rgba& color,
                  VerticalAlignment vertical, HorizontalAlignment horizontal) override
    {
        pointTexts.push_back({point, text, color, vertical, horizontal});
    }

    std::vector<std::string> TextsOf(const Rgba& color) const
    {
        std::vector<std::string> found;
        for (const PointText& text : pointTexts) {
            if (ColorText(text.color) == ColorText(color)) {
                found.push_back(text.text);
            }
        }
        return found;
    }

    std::vector<PointText> pointTexts;
};

