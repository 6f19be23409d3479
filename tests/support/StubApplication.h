#pragma once
// An application module without a window, for tests of code that only asks the application a question or
// two: every operation does nothing, and every answer is an empty value unless the test sets the field
// behind it (or overrides the operation).
#include "Core/Interfaces/VornApplicationInterface.h"

#include <string>

class StubApplication : public VornApplicationInterface
{
public:
    StubApplication() = default;
    explicit StubApplication(const std::string& userDataPathToAnswer) : userDataPath(userDataPathToAnswer) {}

    void CreateAppWindow(const IntVector2&, int, int) override {}
    void ToggleFullscreen() override {}
    void SetFullscreen() override {}
    void SetWindowed() override {}
    bool IsWindowed() override { return true; }
    void SetWindowSize(const Vector2&) override {}
    void SetVirtualScreenAspectRatio(float) override {}
    void SetVirtualScreenSize(const Vector2&) override {}
    PlatformWindow* GetDC() override { return nullptr; }
    IntVector2 GetDesktopSize() override { return desktopSize; }
    IntVector2 GetClientSize() override { return clientSize; }
    IntVector2 GetViewportSize() override { return clientSize; }
    IntVector2 GetVirtualScreenSize() override { return virtualScreenSize; }
    AABB2 GetViewportBounds() override { return viewportBounds; }
    AABB2 GetVirtualScreenBounds() override { return AABB2(); }
    Vector2 GetVirtualUnitsPerPixel() override { return virtualUnitsPerPixel; }
    void ScreenToClient(int x, int y, int* outX, int* outY) override
    {
        *outX = x;
        *outY = y;
    }
    void ClientToScreen(int x, int y, int* outX, int* outY) override
    {
        *outX = x;
        *outY = y;
    }
    void SetCursorFromFile(const std::string&) override {}
    std::string GetUserDataPath() override { return userDataPath; }
    void RecomputeWindowProperties() override {}

    std::string userDataPath;
    IntVector2 desktopSize;
    IntVector2 clientSize; // the viewport's size too
    IntVector2 virtualScreenSize;
    AABB2 viewportBounds;
    Vector2 virtualUnitsPerPixel;
};
