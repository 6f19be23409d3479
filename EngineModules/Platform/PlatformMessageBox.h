#pragma once
// Modal message boxes, or their text on standard error where nobody could answer a box.
#include <string>

enum MessageBoxIcon
{
    MESSAGE_BOX_ICON_INFORMATION,
    MESSAGE_BOX_ICON_WARNING,
    MESSAGE_BOX_ICON_ERROR
};

// Shows a modal box with the text under the caption and returns when it is closed. When boxes are
// switched to text (see below) the caption and the text are written to standard error instead.
void PlatformShowMessageBox(const std::string& text, const std::string& caption, MessageBoxIcon icon);

// Process-wide switch that turns every box into lines on standard error. Tests set it; it is on by
// itself when there is no display, or when the environment variable VORN_NO_MESSAGE_BOXES is set.
void PlatformSetMessageBoxesAsText(bool asText);
bool PlatformAreMessageBoxesText();
