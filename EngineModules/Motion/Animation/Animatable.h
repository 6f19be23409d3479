#pragma once
// An animatable of one value type: the key-frame values beside the base's times and flags, read from and
// written to XML, and evaluated at a time. See AnimatableBase.h for the animatable itself and
// AnimatableValueTypes.h for what each value type reads, writes, blends and hands to a client.
//
// Evaluation takes the caller's time as it is. Between two key frames the value blends or steps by the
// type's rule; before 0 it is the first key frame's value and past the duration the last one's. A key frame
// flagged fromClient takes the client's current value of the property named like the animatable, for the
// types a client can give. Float and Vector2 animatables whose source is a spline follow the spline instead.
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Motion/Animation/AnimatableBase.h"
#include "Motion/Animation/AnimatableValueTypes.h"

#include <memory>
#include <string>
#include <vector>

// The spline sources: the x, y or heading (yaw) of the spline for float, its position (xy, six significant
// digits per component) for Vector2, at the time as the spline's parameter. False when the animatable has
// no spline, or its channel does not serve the type: the key frames are used then.
bool GetSplineSourceFloatValue(const AnimatableBase& animatable, double time, float& value);
bool GetSplineSourceVector2Value(const AnimatableBase& animatable, double time, Vector2& value);

template <typename T> bool GetSplineSourceValue(const AnimatableBase& /*animatable*/, double /*time*/, T& /*value*/)
{
    return false;
}
template <> inline bool GetSplineSourceValue<float>(const AnimatableBase& animatable, double time, float& value)
{
    return GetSplineSourceFloatValue(animatable, time, value);
}
template <> inline bool GetSplineSourceValue<Vector2>(const AnimatableBase& animatable, double time, Vector2& value)
{
    return GetSplineSourceVector2Value(animatable, time, value);
}

template <AnimatableValueType T> class Animatable : public AnimatableBase
{
public:
    // Read from the element (PopulateFromXMLNode): its name, style, source and key frames.
    explicit Animatable(const XMLNode& element) : AnimatableBase("", false) { PopulateFromXMLNode(element); }
    // One key frame: the value at time 0.
    explicit Animatable(const T& value) : AnimatableBase("", false) { AppendKeyFrame(value, 0.0, false); }
    // An effect program's member with its default value: one key frame, named and written as the element.
    Animatable(const T& value, const std::string& name) requires IntervalValueType<T> : AnimatableBase(name, true)
    {
        AppendKeyFrame(value, 0.0, false);
    }
    Animatable(const Animatable&) = default;

    std::unique_ptr<AnimatableBase> Clone() const override { return std::make_unique<Animatable<T>>(*this); }

    void WriteXML(const XMLNode& parent) const override
    {
        if (m_keyFrameTimes.empty()) {
            return;
        }
        std::string typeName;
        GetAnimatableValueText<T>(m_keyFrameValues.front(), &typeName);
        XMLNode element = AddElementWithAttributes(parent, typeName);
        for (int index = 0; index < GetKeyFrameCount(); ++index) {
            AddKeyFrameElement(element, index, GetAnimatableValueText<T>(m_keyFrameValues[index]));
        }
    }

    // With none left, the duration stays as it was; whether a fromClient key frame is left is not
    // looked at again.
    bool RemoveKeyFrame(int index) override
    {
        const bool removed = index >= 0 && index < GetKeyFrameCount();
        if (removed) {
            EraseKeyFrameRecord(index);
            m_keyFrameValues.erase(m_keyFrameValues.begin() + index);
        }
        UpdateDurationAfterRemoval();
        return removed;
    }

    void SetValueOnClient(double time, AnimatableClientInterface* animatableClientInterface, int propertyId) override
    {
        VORN_ASSERT(animatableClientInterface, "Animatable::SetValueOnClient",
                    "NULL AnimatableClientInterface: Unable to set value on client.");
        T value{};
        if (GetValueAtTime(time, value, animatableClientInterface, propertyId)) {
            AnimatableClientValue<T>::Set(*animatableClientInterface, value, propertyId);
        }
    }

    // Reads the element into this animatable, which has no key frames yet: name, style, source, the value
    // as a first key frame, the key frames; two key frames of the value of "1" when there are none, and a
    // copy of the first at time 0 in front when it lies later.
    virtual void PopulateFromXMLNode(const XMLNode& element)
    {
        ReadNameStyleAndSource(element);
        const std::string valueText = GetXMLValue(element, "value");
        if (!valueText.empty()) {
            AppendKeyFrame(ReadAnimatableValue<T>(valueText), 0.0, false);
        }
        for (const KeyFrameText& keyFrame : ReadKeyFrameElements(element)) {
            AppendKeyFrame(ReadAnimatableValue<T>(keyFrame.valueText), keyFrame.time, keyFrame.fromClient);
        }
        if (m_keyFrameTimes.empty()) {
            const T one = ReadAnimatableValue<T>("1");
            AppendKeyFrame(one, 0.0, false);
            AppendKeyFrame(one, 1.0, false);
        } else if (m_keyFrameTimes.front() != 0.0) {
            const T first = m_keyFrameValues.front();
            InsertKeyFrameRecordAtZero();
            m_keyFrameValues.insert(m_keyFrameValues.begin(), first);
        }
        element.SetUsed(true);
    }

    // Appends whatever the time: a key frame earlier than the last one still goes last, and the duration
    // becomes its time.
    bool AppendKeyFrame(const T& value, double time, bool fromClient)
    {
        AppendKeyFrameRecord(time, fromClient);
        m_keyFrameValues.push_back(value);
        return true;
    }

    // In time order, behind the key frames of the same time; one later than all (or the first) is appended
    // and sets the duration.
    bool InsertKeyFrame(const T& value, double time, bool fromClient)
    {
        const int index = FindInsertionIndex(time);
        if (index == GetKeyFrameCount()) {
            return AppendKeyFrame(value, time, fromClient);
        }
        InsertKeyFrameRecord(index, time, fromClient);
        m_keyFrameValues.insert(m_keyFrameValues.begin() + index, value);
        return true;
    }

    // True when the stored value changed; an equal value (by the type's key-frame comparison) is not
    // stored. An index outside the key frames stores nothing and answers false: editors whose marks fell
    // out of step with the animatable must not write past the values.
    bool SetValueAtIndex(int index, const T& value)
    {
        if (index < 0 || index >= GetKeyFrameCount() || AreKeyFrameValuesEqual<T>(m_keyFrameValues[index], value)) {
            return false;
        }
        m_keyFrameValues[index] = value;
        return true;
    }

    // False, with the value untouched, when there is no key frame or the time is not a number.
    bool GetValueAtTime(double time, T& value, AnimatableClientInterface* client, int propertyId) const
    {
        if (m_spline && GetSplineSourceValue<T>(*this, time, value)) {
            return true;
        }
        if (m_keyFrameTimes.empty()) {
            return false;
        }
        if (time > 0.0 && time <= m_duration) {
            value = GetValueInSegmentEndingAt(FindSegmentEnd(time), time, client, propertyId);
        } else if (time > m_duration) {
            value = GetValueAtIndex(GetKeyFrameCount() - 1, client, propertyId);
        } else if (time <= 0.0) {
            value = GetValueAtIndex(0, client, propertyId);
        } else {
            return false;
        }
        return true;
    }

    // The key frame's value, or the client's current value of the property for a fromClient key frame.
    T GetValueAtIndex(int index, AnimatableClientInterface* client, int propertyId) const
    {
        VORN_ASSERT(index >= 0 && index < (int)m_keyFrameValues.size(), "Animatable::GetValueAtIndex",
                    "Index out of range.\n");
        T value = m_keyFrameValues[index];
        if (!m_usesClientInterface) {
            return value;
        }
        if (!client) {
            WarnAboutMissingClient("GetValueAtIndex");
            return value;
        }
        if (m_keyFrameFromClient[index]) {
            AnimatableClientValue<T>::Get(*client, value, m_name.c_str(), propertyId);
        }
        return value;
    }

    // The indices are the caller's to get right.
    T GetInterpolatedValueBetweenIndices(int earlier, int later, float fraction, AnimatableClientInterface* client,
                                         int propertyId) const
    {
        T earlierValue = m_keyFrameValues[earlier];
        T laterValue = m_keyFrameValues[later];
        if (m_usesClientInterface && client) {
            earlierValue = GetValueAtIndex(earlier, client, propertyId);
            laterValue = GetValueAtIndex(later, client, propertyId);
        } else if (m_usesClientInterface) {
            WarnAboutMissingClient("GetInterpolatedValueBetweenIndices");
        }
        return InterpolateAnimatableValues<T>(earlierValue, laterValue, fraction);
    }

    // The value of the segment from key frame end - 1 to end at the time; a segment that ends at key frame
    // 0 (a time before the first key frame, once the key frame at 0 was removed) gives that key frame.
    T GetValueInSegmentEndingAt(int end, double time, AnimatableClientInterface* client, int propertyId) const
    {
        if (end <= 0) {
            return GetValueAtIndex(0, client, propertyId);
        }
        return GetInterpolatedValueBetweenIndices(end - 1, end, GetSegmentFraction(time, end - 1, end), client,
                                                  propertyId);
    }

    const std::vector<T>& GetKeyFrameValues() const { return m_keyFrameValues; }

private:
    std::vector<T> m_keyFrameValues;
};
