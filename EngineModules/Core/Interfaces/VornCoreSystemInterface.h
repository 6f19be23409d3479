#pragma once
// Base of the core module's systems (events, time, profiling). The core module starts them with itself,
// steps them at the beginning and the end of every frame and shuts them down with itself; a system
// overrides only the steps it needs.

class VornCoreSystemInterface
{
public:
    virtual ~VornCoreSystemInterface() = default;
    virtual void Startup() {}
    virtual void Shutdown() {}
    virtual void BeginFrame() {}
    virtual void EndFrame() {}
};
