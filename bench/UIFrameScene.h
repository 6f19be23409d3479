#pragma once
// The still frame's scene, shared by the benchmarks that measure their own additions against it: 1,000 widgets in
// ten windows (dialogs, so that the windows beneath the top one stay visible), each of nine groups holding four
// labels and three buttons (a button is two widgets, itself and its label), every widget under a style of its
// class.
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLNode.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include "bench/UIBenchmarkSupport.h"

#include <memory>
#include <string>
#include <vector>

// The widget plays the named animation as its idle animation from its next update on.
inline void SetIdleAnimation(BaseWidget& widget, const std::string& name)
{
    NamedProperties properties;
    properties.Set<std::string>("IdleAnim", name);
    widget.SetProperties(properties, false);
}

// A style of a few lines per widget class, with a focused look.
inline constexpr const char* UI_FRAME_SCENE_STYLE_LINES[][2] = {
    {"WindowWidget", "<Style><DefaultProperties><BaseColor value='30,30,60,230'/><BorderThickness value='2'/>"
                     "</DefaultProperties></Style>"},
    {"GroupWidget", "<Style><DefaultProperties><InteriorPaddingLeft value='4'/><InteriorPaddingTop value='4'/>"
                    "</DefaultProperties></Style>"},
    {"LabelWidget", "<Style><DefaultProperties><FontColor value='230,230,230'/><Shadowed value='true'/>"
                    "</DefaultProperties></Style>"},
    {"ButtonWidget", "<Style><DefaultProperties><BaseColor value='0,90,0'/><BorderThickness value='1'/>"
                     "</DefaultProperties><StateProperties><Focused><TintGradient value='0.2'/></Focused>"
                     "</StateProperties></Style>"},
};

class UIFrameScene
{
public:
    static constexpr int WINDOW_COUNT = 10;
    static constexpr int GROUPS_PER_WINDOW = 9;
    static constexpr int LABELS_PER_GROUP = 4;
    static constexpr int BUTTONS_PER_GROUP = 3;

    explicit UIFrameScene(VornUIBasic& ui) : m_ui(ui)
    {
        for (const auto& [className, text] : UI_FRAME_SCENE_STYLE_LINES) {
            XMLResults results;
            m_styles.push_back(std::make_shared<VornUIBasicStyle>(className, XMLNode::ParseString(text, &results)));
            std::vector<VornUIBasicStyle*> chain;
            m_styles.back()->Resolve(chain);
        }
        for (int window = 0; window < WINDOW_COUNT; ++window) {
            BuildWindow(window);
        }
    }

    int CountWidgets() const { return BaseWidget::GetLiveInstanceCount(); }

    // The first buttons of the scene play the pulse as their idle animation from the next frame on; the
    // animation property goes on to each button's label, so every button animates two widgets.
    void AnimateButtonsAndTheirLabels(int widgetCount)
    {
        for (int i = 0; i < widgetCount / 2 && i < static_cast<int>(m_buttons.size()); ++i) {
            SetIdleAnimation(*VornUIBasic::FindWidgetByHandle(m_buttons[i]), "BenchPulse");
        }
    }

private:
    int Create(UIWidgetType type, const std::string& name, int parent, const Vector2& size, const Vector2& offset)
    {
        NamedProperties properties = MakeBenchmarkWidgetProperties(type, name, parent, size);
        properties.Set<Vector2>("Offset", offset);
        if (type == UI_WIDGET_TYPE_LABEL || type == UI_WIDGET_TYPE_BUTTON) {
            properties.Set<std::string>("Label", name);
        }
        if (type == UI_WIDGET_TYPE_WINDOW) {
            // Dialogs leave the windows beneath them visible; without the tint each frame draws only widgets.
            properties.Set<bool>("Dialog", true);
            properties.Set<bool>("IsModal", false);
            properties.Set<bool>("DialogShowTintOverlay", false);
        }
        const int handle = m_ui.CreateComponent(properties);
        BaseWidget* widget = VornUIBasic::FindWidgetByHandle(handle);
        widget->SetStyle(StyleFor(type));
        for (BaseWidget* child : widget->GetInternalChildList()) {
            child->SetStyle(StyleFor(child->GetType()));
        }
        return handle;
    }

    VornUIBasicStyle* StyleFor(UIWidgetType type) const
    {
        switch (type) {
        case UI_WIDGET_TYPE_WINDOW:
            return m_styles[0].get();
        case UI_WIDGET_TYPE_GROUP:
            return m_styles[1].get();
        case UI_WIDGET_TYPE_LABEL:
            return m_styles[2].get();
        default:
            return m_styles[3].get();
        }
    }

    // Windows overlap in a cascade; each group is a row of its window, its widgets side by side.
    void BuildWindow(int index)
    {
        const Vector2 windowOffset(20.0f + 30.0f * index, 20.0f + 20.0f * index);
        const int window =
            Create(UI_WIDGET_TYPE_WINDOW, Stringf("Window%d", index), 0, Vector2(700.0f, 500.0f), windowOffset);
        // Onto the root's window stack, which takes one new window a frame; the widgets made under a shown
        // window are shown with it.
        VornUIBasic::FindWidgetByHandle(window)->MakeVisible();
        m_ui.BeginFrame();
        m_ui.EndFrame();
        for (int group = 0; group < GROUPS_PER_WINDOW; ++group) {
            const int row = Create(UI_WIDGET_TYPE_GROUP, Stringf("Row%d_%d", index, group), window,
                                   Vector2(680.0f, 50.0f), Vector2(10.0f, 10.0f + 54.0f * group));
            int column = 0;
            for (int label = 0; label < LABELS_PER_GROUP; ++label, ++column) {
                Create(UI_WIDGET_TYPE_LABEL, Stringf("Label %d.%d", group, label), row, Vector2(90.0f, 40.0f),
                       Vector2(95.0f * column, 5.0f));
            }
            for (int button = 0; button < BUTTONS_PER_GROUP; ++button, ++column) {
                m_buttons.push_back(Create(UI_WIDGET_TYPE_BUTTON, Stringf("Button %d.%d", group, button), row,
                                           Vector2(90.0f, 40.0f), Vector2(95.0f * column, 5.0f)));
            }
        }
    }

    VornUIBasic& m_ui;
    // Shared, as themes hold their styles: a widget keeps the style it is given.
    std::vector<std::shared_ptr<VornUIBasicStyle>> m_styles;
    std::vector<int> m_buttons;
};
