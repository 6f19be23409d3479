#pragma once
// What the rest of the engine asks of the user-interface module: widgets created from definitions and
// deleted by handle, properties set on a widget by handle, and input events offered to the widget tree.
// The module is reached as the current instance of this interface (see VornCollectedClassInterface); the
// widget toolkit's module (UI/VornUIBasic) implements it.
//
// The virtual operations keep their order: the module operations first, then the UI's own.
#include "Core/Interfaces/VornCollectedClassInterface.h"
#include "Core/Interfaces/VornModuleInterface.h"

#include <cstdint>

class NamedProperties;
// The widget states of the widget toolkit (UI/VornUIBasic/Properties/VornUIShared.h).
enum UIState : int32_t;

class VornUIInterface : public VornModuleInterface, public VornCollectedClassInterface<VornUIInterface>
{
public:
    VornUIInterface() : VornModuleInterface("") { RegisterLiveInstance(this); }
    ~VornUIInterface() override { UnregisterLiveInstance(this); }

    // Creates a widget from the definition that the set names ("WidgetDefinitionName" or
    // "WidgetDefinition", removed from the set), or from the set itself; the new widget's handle, or -1.
    virtual int CreateWidgetFromDefinition(NamedProperties& properties) = 0;
    // Deletes the live widget with the handle, and its children, at once; false when none has it.
    virtual bool DeleteWidget(int handle) = 0;
    // Applies the set to the live widget with the handle; nothing when none has it.
    virtual void SetWidgetProperties(int handle, NamedProperties& properties) = 0;
    // The same into the widget's values for the state: the set keeps "ForState" afterwards.
    virtual void SetWidgetStateProperties(int handle, UIState state, NamedProperties& properties) = 0;
    // Offers an input event (Core/Interfaces/InputEvent.h) to the widgets; true when one took it.
    virtual bool HandleInputEvent(int type, int code) = 0;
};
