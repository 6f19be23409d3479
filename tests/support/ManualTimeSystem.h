#pragma once
// A time system that a test moves by hand, in whole milliseconds or, for timings finer than that, in
// microseconds; its milliseconds are always its seconds cut to whole milliseconds.
#include "Core/Time/VornTimeSystem.h"

class ManualTimeSystem : public VornTimeSystem
{
public:
    double GetSecondsSinceStart() override { return m_milliseconds / 1000.0 + m_microseconds / 1000000.0; }
    int GetMillisecondsSinceStart() override { return m_milliseconds; }
    void Advance(int milliseconds) { m_milliseconds += milliseconds; }
    void AdvanceMicroseconds(int microseconds)
    {
        m_microseconds += microseconds;
        m_milliseconds += m_microseconds / 1000;
        m_microseconds %= 1000;
    }

    int m_milliseconds = 0;
    // Below a millisecond: 0 to 999.
    int m_microseconds = 0;
};
