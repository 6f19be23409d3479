/*
 * Sets message boxes to text mode once per process, however often preparation is called.
 */
#include "FuzzSupport.h"

#include "Platform/PlatformMessageBox.h"

void PrepareEngineForFuzzing()
{
    // A function-local static runs its initializer on the first call only.
    static const bool prepared = [] {
        PlatformSetMessageBoxesAsText(true);
        return true;
    }();
    (void)prepared;
}
