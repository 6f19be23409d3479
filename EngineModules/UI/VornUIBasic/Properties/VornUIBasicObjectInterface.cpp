#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"

ObjectInterfaceFactory s_objectInterfaceFactory = nullptr;
