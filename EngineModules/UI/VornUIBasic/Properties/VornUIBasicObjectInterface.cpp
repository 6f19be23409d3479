/*
 * Fetches the context's factory on every call, so a factory installed later is used from then on.
 */
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"

#include "UI/VornUIBasic/Context/UIContext.h"

VornUIBasicObjectInterface* MakeObjectInterface(const std::string& text)
{
    ObjectInterfaceFactory factory = UIContext::Get().GetObjectInterfaceFactory();
    return factory ? factory(text) : nullptr;
}
