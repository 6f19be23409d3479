#pragma once
// How the process's heap gives memory back to the system.

// Keeps freed heap memory in the process for reuse instead of handing it back to the system as soon as a
// little is free. A software OpenGL driver allocates a frame's worth of memory while the frame is drawn and
// frees it when the frame is presented; given back and faulted in again every frame, those pages cost more
// than the drawing. Called once the renderer starts; later calls change nothing.
void PlatformKeepFreedMemoryForReuse();
