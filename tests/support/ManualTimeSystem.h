#pragma once
// A time system that a test moves by hand, in whole milliseconds, so that its seconds and its milliseconds
// always agree.
#include "Core/Time/VornTimeSystem.h"

class ManualTimeSystem : public VornTimeSystem
{
public:
    double GetSecondsSinceStart() override { return m_milliseconds / 1000.0; }
    int GetMillisecondsSinceStart() override { return m_milliseconds; }
    void Advance(int milliseconds) { m_milliseconds += milliseconds; }

    int m_milliseconds = 0;
};
