#pragma once
// A cursor on one animatable for one running property animation: it remembers the key-frame segment of its
// last evaluation, so that an animation whose time runs forwards costs a comparison or two per evaluation.
// Property animations own the cursors (one per instance and property) and reset them at each start.
//
// Once an evaluation reaches the animatable's duration the cursor becomes inactive, and every evaluation
// after that gives the last key frame's value until the animation starts again.
#include "Motion/Animation/Animatable.h"

#include <cmath>

class AnimatableInstance
{
public:
    AnimatableInstance() = default;
    explicit AnimatableInstance(AnimatableBase* animatableToFollow) : animatable(animatableToFollow) {}

    // The value at the time through the cursor. False, with the value untouched, when the animatable is
    // not an Animatable<T>, has no key frame, or the time is not a number; any type a UI property can have
    // may be asked for.
    template <typename T> bool GetValueAtTime(double time, T& value, AnimatableClientInterface* client, int propertyId)
    {
        if constexpr (AnimatableValueType<T>) {
            return GetAnimatableValueAtTime(time, value, client, propertyId);
        } else {
            return false;
        }
    }

    // Back to the first segment, active.
    void Reset()
    {
        active = true;
        segmentStartIndex = 0;
        segmentEndIndex = 0;
    }

    AnimatableBase* animatable = nullptr;
    bool active = true;
    int segmentStartIndex = 0;
    int segmentEndIndex = 0;

private:
    template <AnimatableValueType T>
    bool GetAnimatableValueAtTime(double time, T& value, AnimatableClientInterface* client, int propertyId)
    {
        if (animatable && animatable->GetSpline() && GetSplineSourceValue<T>(*animatable, time, value)) {
            return true;
        }
        auto* typed = dynamic_cast<const Animatable<T>*>(animatable);
        if (!typed || typed->GetKeyFrameCount() == 0 || std::isnan(time)) {
            return false;
        }
        const int lastIndex = typed->GetKeyFrameCount() - 1;
        if (!active) {
            value = typed->GetValueAtIndex(lastIndex, client, propertyId);
        } else if (time >= typed->GetDuration()) {
            value = typed->GetValueAtIndex(lastIndex, client, propertyId);
            active = false;
        } else if (time <= 0.0) {
            value = typed->GetValueAtIndex(0, client, propertyId);
        } else {
            MoveToSegmentHolding(time, typed->GetKeyFrameTimes());
            value = GetValueInSegment(*typed, time, client, propertyId);
        }
        return true;
    }

    // Restarts from key frame 0 when the time lies before the segment, and moves the end forwards until it
    // holds the time. The end never passes the last key frame.
    void MoveToSegmentHolding(double time, const std::vector<double>& times)
    {
        const int lastIndex = static_cast<int>(times.size()) - 1;
        if (segmentStartIndex > lastIndex || segmentEndIndex > lastIndex || time < times[segmentStartIndex]) {
            segmentStartIndex = 0;
            segmentEndIndex = 0;
        }
        if (time > times[segmentEndIndex]) {
            while (segmentEndIndex < lastIndex && time > times[segmentEndIndex]) {
                ++segmentEndIndex;
            }
            segmentStartIndex = segmentEndIndex > 0 ? segmentEndIndex - 1 : 0;
        }
    }

    // A segment that has not left key frame 0 (a time before the first key frame, once the key frame at 0
    // was removed) gives that key frame.
    template <AnimatableValueType T>
    T GetValueInSegment(const Animatable<T>& typed, double time, AnimatableClientInterface* client, int propertyId)
    {
        if (segmentEndIndex == segmentStartIndex) {
            return typed.GetValueAtIndex(segmentStartIndex, client, propertyId);
        }
        const std::vector<double>& times = typed.GetKeyFrameTimes();
        const float fraction =
            static_cast<float>((time - times[segmentStartIndex]) / (times[segmentEndIndex] - times[segmentStartIndex]));
        return typed.GetInterpolatedValueBetweenIndices(segmentStartIndex, segmentEndIndex, fraction, client,
                                                        propertyId);
    }
};
