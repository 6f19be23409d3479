#pragma once
// The engine's image loader between the interface and the class that reads the files. It adds nothing of
// its own: the module keeps no state and does no work per frame, so the module operations stay the
// defaults.
#include "Core/Interfaces/VornImageStudioInterface.h"

class VornImageStudioBasic : public VornImageStudioInterface
{
};
