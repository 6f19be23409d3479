#pragma once
// The platform-independent part of the input module: it keeps the two input parameters. The platform's
// input module (VornInputBasic_SDL) builds on it and implements the rest of the interface.
#include "Core/Interfaces/VornInputInterface.h"

class VornInputBasic : public VornInputInterface
{
public:
    // Stores both values; nothing reads them yet. Always true.
    bool SetInputParameters(float first, float second) override;

protected:
    float m_firstInputParameter = 0.0f;
    float m_secondInputParameter = 0.0f;
};
