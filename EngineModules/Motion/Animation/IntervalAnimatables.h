#pragma once
// Animatables of ranges (FloatInterval, Vector2Interval, RgbaInterval): each key frame holds an interval,
// and whoever plays an effect program draws one value from it. Between two key frames the interval steps to
// the later one at half of the segment; min and max never blend. They have no client operations and follow
// no spline (a spline source is kept for writing back only).
//
// Effect programs read their members with CreateIntervalAnimatableFromChild, once per member.
#include "Motion/Animation/Animatable.h"

#include <memory>
#include <string>

using FloatIntervalAnimatable = Animatable<FloatInterval>;
using Vector2IntervalAnimatable = Animatable<Vector2Interval>;
using RgbaIntervalAnimatable = Animatable<RgbaInterval>;

// True when the element says anything: an attribute, a child element or a text.
bool HasIntervalAnimatableContent(const XMLNode& element);

// The member read from the parent's first child of that name (any case), or null when there is no such
// child or it says nothing.
template <IntervalValueType T>
std::unique_ptr<Animatable<T>> CreateIntervalAnimatableFromChild(const XMLNode& parent, const std::string& childName)
{
    XMLNode child = parent.GetChildNodeByName(childName.c_str());
    if (child.IsEmpty() || !HasIntervalAnimatableContent(child)) {
        return nullptr;
    }
    return std::make_unique<Animatable<T>>(child);
}

// The same, stored in the slot (which it clears when the parent does not mention the member); returns what
// the slot now holds.
template <IntervalValueType T>
Animatable<T>* CreateIntervalAnimatableFromChild(const XMLNode& parent, const std::string& childName,
                                                 std::unique_ptr<Animatable<T>>& slot)
{
    slot = CreateIntervalAnimatableFromChild<T>(parent, childName);
    return slot.get();
}
