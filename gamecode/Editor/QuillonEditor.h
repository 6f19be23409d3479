#pragma once
// The game's editor: at start-up it loads its layout, makes its main window from the layout's
// "EditorMainWindow" and pushes it onto the UI's window stack. Afterwards it answers one event,
// RenderMaterialCallbackEvent, which a widget of its layout fires after drawing itself: it outlines the
// widget's bounds in red. It reads and changes nothing of a loaded game.
//
// The game module makes one at start-up, once every engine module runs, and keeps it for the whole run.
#include "Core/Events/EventRecipient.h"

class NamedProperties;

class QuillonEditor : public EventRecipient
{
public:
    QuillonEditor() = default;
    ~QuillonEditor() override = default;

    // Tests none of its results: whatever the UI module makes of a missing file or definition is its own.
    void Startup();
    // Draws only for a usable PostRenderEventToFireProperty and a Bounds box.
    void OnRenderMaterialCallback(NamedProperties& properties);

    int GetMainWindowHandle() const { return m_mainWindowHandle; }

private:
    int m_mainWindowHandle = -1;
};
