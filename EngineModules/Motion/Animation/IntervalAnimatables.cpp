/*
 * Whether an interval member element carries anything to read.
 */
#include "Motion/Animation/IntervalAnimatables.h"

bool HasIntervalAnimatableContent(const XMLNode& element)
{
    return element.GetAttributeCount() > 0 || element.GetChildCount() > 0 || element.GetTextCount() > 0;
}
