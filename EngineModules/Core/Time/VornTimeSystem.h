#pragma once
// The engine's time: the master clock, which follows real time once per frame, the application clock
// below it (everything the application runs hangs below this one, so scaling it slows all of them), and
// the frame counter. The core module owns the one time system.
#include "Core/Interfaces/VornCoreSystemInterface.h"
#include "Core/Time/Clock.h"

#include <cstdint>
#include <memory>

class VornTimeSystem : public VornCoreSystemInterface
{
public:
    VornTimeSystem();
    VornTimeSystem(const VornTimeSystem&) = delete;
    VornTimeSystem& operator=(const VornTimeSystem&) = delete;
    ~VornTimeSystem() override;

    // Sets both clocks to the current time; the application clock steps at most 0.1 s per frame from now on.
    void Startup() override;
    // Advances the master clock (and everything below it) by the real time since its last update, then
    // counts the frame.
    void BeginFrame() override;
    virtual double GetSecondsSinceStart() = 0;
    virtual int GetMillisecondsSinceStart() = 0;

    // Developer keys: step the application clock's scale through 0, 0.05, 0.5, 1, 2 and 10.
    void SlowDownApplicationClock();
    void SpeedUpApplicationClock();

    Clock& GetMasterClock() { return m_masterClock; }
    Clock& GetApplicationClock() { return *m_applicationClock; }
    int GetFrameNumber() const { return m_frameNumber; }

private:
    // Declared in this order so the application clock leaves the master clock before the master goes.
    Clock m_masterClock;
    std::unique_ptr<Clock> m_applicationClock;
    int m_frameNumber = 0;
};

// The time system on the platform's performance counter. Time 0 is the moment of its construction.
class VornTimeSystem_Platform : public VornTimeSystem
{
public:
    VornTimeSystem_Platform();

    double GetSecondsSinceStart() override;
    int GetMillisecondsSinceStart() override;

private:
    uint64_t m_counterAtStart = 0;
    double m_secondsPerCount = 0.0;
};
