#pragma once
// Drawing held back to reach OpenGL later in one call: the renderer gathers a run of small draws and hands
// them over together. Every call through the OpenGL function table (Renderer/OpenGLFunctions.h) hands the
// held drawing over first, so OpenGL sees the calls in the order they were made, whoever makes them; what
// leaves the process without the table (presenting the frame) hands it over itself.

// One holder at a time; its drawing is handed over (DrawHeld) before the next call through the table at the
// latest.
class OpenGLHeldDrawing
{
public:
    // The holder has drawing held from now on. Another holder's drawing is handed over first: it came
    // before.
    static void Hold(OpenGLHeldDrawing& holder)
    {
        if (s_holder != &holder) {
            DrawHeld();
            s_holder = &holder;
        }
    }
    // Hands whatever is held over to OpenGL.
    static void DrawHeld()
    {
        if (s_holder) {
            // Let go first: the holder's own calls then go straight through.
            OpenGLHeldDrawing* holder = s_holder;
            s_holder = nullptr;
            holder->DrawHeldNow();
        }
    }
    // Drops the holder's drawing without handing it over (the holder goes away).
    static void Forget(OpenGLHeldDrawing& holder)
    {
        if (s_holder == &holder) {
            s_holder = nullptr;
        }
    }

protected:
    ~OpenGLHeldDrawing() = default;
    // Hands the drawing over through the table and holds nothing afterwards.
    virtual void DrawHeldNow() = 0;

private:
    static inline OpenGLHeldDrawing* s_holder = nullptr;
};
