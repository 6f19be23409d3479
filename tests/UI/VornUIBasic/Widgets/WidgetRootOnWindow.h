#pragma once
// What the widget pixel tests share: the test window with a root over its 640 by 480 pixels that draws
// nothing of its own, under which a test hangs its widgets, renders them and reads the window back. The
// window-pixel projection makes widget units pixels.
#include "Renderer/RendererTestSupport.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

class WidgetRootOnWindow : public RendererOnWindow
{
protected:
    void SetUp() override
    {
        RendererOnWindow::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_root = MakeWindowRoot(AABB2(0.0f, 0.0f, 640.0f, 480.0f));
    }
    // The widgets go before the window's renderer.
    void TearDown() override
    {
        m_root.reset();
        RendererOnWindow::TearDown();
    }

    void RenderAndRead()
    {
        m_root->Render();
        ReadPixels();
    }

    WidgetPointer<PlainWidget> m_root;
};
