#pragma once
// A label placed as the internal child of a group under a root, with the text-recording renderer current
// (its "MainFont" draws every byte 10 units wide at the default height 20). The group grants the label's
// resize requests unless a test says otherwise.
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/TextRecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

class LabelTest : public testing::Test
{
protected:
    static constexpr AABB2 LABEL_BOUNDS{10.0f, 20.0f, 110.0f, 50.0f};

    LabelTest() : m_root(MakeProbe("Root"))
    {
        m_group = AddInternalProbe(*m_root, "Group");
        m_label = new LabelWidget("Text", m_group);
        m_group->AddInternalChild(m_label);
        m_label->Show();
        Place(LABEL_BOUNDS);
    }

    void Place(const AABB2& bounds)
    {
        AABB2 parentRect = bounds;
        m_label->SetParentBounds(parentRect);
        m_label->SetBounds(bounds);
    }

    ConsoleCapture m_console;
    TextRecordingRenderer m_renderer;
    ProbePointer m_root;
    ProbeWidget* m_group = nullptr;
    LabelWidget* m_label = nullptr;
};
