#pragma once
// SEAMS: what the renderer needs of modules the engine does not have yet. Each member stands for one call
// and names who wires it in; until then it holds the harmless default described, and tests set their own.
// The renderer reaches those services nowhere else.

struct RendererSeams
{
    // SEAM (game module): the developer switch, which the game module's start-up turns on for good. The
    // frame-rate overlay and the texture inspector are drawn only while it is on. Off: no overlays.
    bool areDeveloperFeaturesOn = false;
};

// The one set of seams of the process.
inline RendererSeams& GetRendererSeams()
{
    static RendererSeams seams;
    return seams;
}
