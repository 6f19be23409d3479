#pragma once
// What the key-frame editors' tests share: animatables made from a list of key frames, editors of one class
// bound to them and driven as the UI's routing drives them, and a renderer that writes down the texts drawn
// at a point besides the lines, rectangles and quads.
#include "Core/Interfaces/InputEvent.h"
#include "Motion/Animation/Animatable.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"
#include "UI/VornUIBasic/Views/ChartRecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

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

// Editors of the class at (0, 0), 300 by 200 on a 1024 by 768 screen, each bound through a data source over
// an animatable the fixture keeps, and the pointer and key gestures the UI's routing would give them. The
// pointer the UI context notes is put back afterwards.
template <typename Editor> class KeyFrameEditorFixture : public testing::Test
{
public:
    explicit KeyFrameEditorFixture(std::string editorName) : m_editorName(std::move(editorName)) {}
    ~KeyFrameEditorFixture() override { UIContext::Get().GetFrame().pointerPosition = Vector2(); }

    Editor& MakeEditor()
    {
        WidgetPointer<Editor>& editor = m_editors.emplace_back(new Editor(m_editorName, nullptr));
        SetOne<Vector2>(*editor, "Size", Vector2(300, 200));
        editor->Show();
        editor->SetParentBounds(m_screen);
        editor->Update();
        editor->Update();
        return *editor;
    }

    // Binds the editor through a data source over the animatable, which the editor then holds and deletes.
    static void Bind(Editor& editor, AnimatableBase& animatable)
    {
        SetOne<DataSource*>(editor, "DataSource", new AnimatableDataSource(&animatable));
    }

    template <typename T> Editor& MakeBoundEditor(const std::vector<std::pair<double, T>>& frames)
    {
        m_animatables.push_back(MakeEditedAnimatable<T>(frames));
        Editor& editor = MakeEditor();
        Bind(editor, *m_animatables.back());
        return editor;
    }

    template <typename T> Animatable<T>& LastAnimatable()
    {
        return dynamic_cast<Animatable<T>&>(*m_animatables.back());
    }

    static bool PointTo(Editor& editor, const Vector2& point)
    {
        UIContext::Get().GetFrame().pointerPosition = point;
        return editor.HandlePointerMoveEvent(point);
    }

    // Whether the editor consumed the event; takenBy tells whether it named itself the taker.
    static bool Send(Editor& editor, int kind, int key, bool* takenBy = nullptr)
    {
        BaseWidget* handledBy = nullptr;
        const bool consumed = editor.HandleInputEvent(kind, key, handledBy, false);
        if (takenBy) {
            *takenBy = handledBy == &editor;
        }
        return consumed;
    }

    static void Click(Editor& editor, const Vector2& point)
    {
        PointTo(editor, point);
        Send(editor, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
        Send(editor, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);
    }

    // Presses the key frame under the point, moves the pointer by the offset and releases it.
    static void Drag(Editor& editor, const Vector2& from, const Vector2& offset)
    {
        PointTo(editor, from);
        Send(editor, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
        PointTo(editor, from + offset);
        Send(editor, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);
    }

    // Presses the key frame under the point and drags it by the offset, leaves the editor across its top edge
    // (which takes its focus), releases the button out there and comes back in over the graph, the button up.
    static void DragOutAndBack(Editor& editor, const Vector2& from, const Vector2& offset)
    {
        PointTo(editor, from);
        Send(editor, INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
        PointTo(editor, from + offset);
        EXPECT_FALSE(PointTo(editor, Vector2(from.x, -20)));
        EXPECT_FALSE(Send(editor, INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON));
        PointTo(editor, from + Vector2(20, 40));
        PointTo(editor, from + Vector2(40, 50));
    }

    std::string m_editorName;
    AABB2 m_screen{0, 0, 1024, 768};
    // The editors go first: they hold data sources over these.
    std::vector<std::unique_ptr<AnimatableBase>> m_animatables;
    std::vector<WidgetPointer<Editor>> m_editors;
};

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
