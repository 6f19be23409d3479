#pragma once
// The video subsystem is shared by windows, cursors and desktop queries: each acquires it while it needs it.
#include <string>

// Starts the video subsystem (or counts one more user). False, with the reason, when there is no display.
bool PlatformAcquireVideo(std::string* errorText = nullptr);
void PlatformReleaseVideo();

// True when windows can be shown: the video subsystem starts on a window system, not only on a driver that
// draws off screen (which SDL falls back to when no display answers). Otherwise false, with the reason.
bool PlatformHasDisplay(std::string& reason);
