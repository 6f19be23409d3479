#pragma once
// The modules around the input module, as small as each test needs them: a game module that records what
// reaches it (and what the key table said at that moment) and takes what it is told to take, and an
// application whose window geometry a test sets by hand.
#include "Core/Interfaces/VornGameInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"

#include "support/StubApplication.h"

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// gtest prints positions in failure messages.
inline std::ostream& operator<<(std::ostream& stream, const IntVector2& value)
{
    return stream << "(" << value.x << ", " << value.y << ")";
}

struct ReceivedInputEvent
{
    int kind = 0;
    int code = 0;
    bool operator==(const ReceivedInputEvent& other) const { return kind == other.kind && code == other.code; }
};

class RecordingGameModule : public VornGameInterface
{
public:
    bool HandleInputEvent(int kind, int code) override
    {
        events.push_back({kind, code});
        VornInputInterface* input = VornInputInterface::GetCurrentInstance();
        bool isLegalKey = code >= 0 && code < 255;
        keyDownWhenReceived.push_back(input && isLegalKey && input->IsKeyDown(static_cast<unsigned char>(code)));
        return takesEverything || taken.count({kind, code}) > 0;
    }

    std::vector<ReceivedInputEvent> events;
    // Per received event: IsKeyDown of its code as the game saw it.
    std::vector<bool> keyDownWhenReceived;
    // The (kind, code) pairs the game takes.
    std::set<std::pair<int, int>> taken;
    bool takesEverything = false;
};

// A window whose client area starts at a screen position, with a letterboxed viewport and a scale that the
// test gives.
class GeometryApplication : public StubApplication
{
public:
    GeometryApplication()
    {
        desktopSize = IntVector2(1280, 1024);
        virtualUnitsPerPixel = Vector2(1.0f, 1.0f);
    }

    void ScreenToClient(int x, int y, int* outX, int* outY) override
    {
        *outX = x - clientOrigin.x;
        *outY = y - clientOrigin.y;
    }
    void ClientToScreen(int x, int y, int* outX, int* outY) override
    {
        *outX = x + clientOrigin.x;
        *outY = y + clientOrigin.y;
    }

    IntVector2 clientOrigin;
};
