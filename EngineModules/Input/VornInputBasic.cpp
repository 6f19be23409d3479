/*
 * Records the two input parameters, each call replacing the previous pair.
 */
#include "Input/VornInputBasic.h"

bool VornInputBasic::SetInputParameters(float first, float second)
{
    m_firstInputParameter = first;
    m_secondInputParameter = second;
    return true;
}
