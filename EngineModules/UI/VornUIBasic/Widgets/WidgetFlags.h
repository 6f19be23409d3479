#pragma once
// The switches a widget keeps about itself between frames, and the times its Update and Render took. They
// are the widget's own (BaseWidget reads and writes them); others read them through BaseWidget::GetFlags
// and GetUpdateTiming.

// How a widget behaves as an internal child of its owner (SetInternalChildFlags).
constexpr unsigned INTERNAL_CHILD_NOT_SIZED = 0x1;
constexpr unsigned INTERNAL_CHILD_FOLLOWS_STATE = 0x2;
constexpr unsigned INTERNAL_CHILD_FOLLOWS_FOCUS = 0x4;

struct WidgetFlags
{
    // In the context's registry of live widgets, from construction until its deletion begins.
    bool isInLiveWidgets = false;
    // Its destructors run: the widget is no longer whole enough to be asked anything.
    bool isBeingDismantled = false;
    // Appearing: the show event fires at the widget's next Update.
    bool showEventPending = false;
    // The layout is computed again at the next CheckBounds.
    bool layoutDirty = true;
    // A font property changed; the label classes take the change at their next layout.
    bool fontDirty = false;
    // Interaction is allowed at all (windows switch it with their place in the window stack).
    bool interactive = true;
    bool enabledByParent = true;
    bool enabled = true;
    // A null object interface asked for one, made from the expression context once the set is applied.
    bool objectInterfacePending = false;
    bool delayChildCreationUntilShown = false;
    // A Show made the deferred children; the creation from the definition must not make them again.
    bool hasCreatedDeferredChildren = false;
    // Render applied the widget's own transform this frame: Draw takes it off around the emitter.
    bool hasRenderTransform = false;

    // The children of the widget's definition are made later than the widget, when it is first shown.
    bool DefersDefinitionChildren() const { return delayChildCreationUntilShown || hasCreatedDeferredChildren; }
};

struct WidgetUpdateTiming
{
    // The frame of the widget's latest Update.
    int lastUpdateFrame = 0;
    // Seconds spent in its Update and Render, its children's included and not.
    double updateSeconds = 0.0;
    double ownUpdateSeconds = 0.0;
};
