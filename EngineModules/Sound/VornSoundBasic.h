#pragma once
// The basic sound module, between the interface and its platform class; it adds nothing of its own.
#include "Core/Interfaces/VornSoundInterface.h"

class VornSoundBasic : public VornSoundInterface
{
};
