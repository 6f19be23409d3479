#pragma once
// A named value of one type that changes over time: a sequence of key frames (a time in seconds, a value,
// and a flag saying whether the value is fetched from the client when the animatable is evaluated), or a
// channel of a spline. This is the part that does not depend on the value type; Animatable<T> adds the
// values. Property animations drive a client's properties by animatables, particle effects keep their
// programs in them, and the UI's key-frame editors edit them.
//
// Whoever creates an animatable owns it (the factory's caller, a property-animation definition, an effect
// definition, the registry of global animatables); a Clone belongs to the caller. The spline is only used:
// the spline registry owns splines.
//
// The style is read, copied and written back, and nothing else looks at it: evaluation always takes the
// caller's time, and each caller maps its own clock onto the key frames.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AnimatableClientInterface;
class SplineDefinition2D;
class XMLNode;

enum AnimatableStyle : int32_t
{
    ANIMATABLE_STYLE_ONCE = 1,
    ANIMATABLE_STYLE_LOOP = 2,
    ANIMATABLE_STYLE_BOUNCE_ONCE = 3,
    ANIMATABLE_STYLE_BOUNCING = 4
};

enum SplineChannel : int32_t
{
    SPLINE_CHANNEL_NONE = -1,
    SPLINE_CHANNEL_X = 0,
    SPLINE_CHANNEL_Y = 1,
    SPLINE_CHANNEL_XY = 2,
    SPLINE_CHANNEL_YAW = 3
};

// "once" 1, "loop" and "looping" 2, "bounceonce" 3, "bouncing" 4, in any case; any other text is once.
AnimatableStyle ParseAnimatableStyle(const std::string& text);
// "once", "looping", "bounceOnce", "bouncing"; any other number gives "once".
const char* GetAnimatableStyleName(int style);
// "x", "y", "xy", "yaw" in any case; any other text is SPLINE_CHANNEL_NONE.
SplineChannel ParseSplineChannel(const std::string& text);
// "x", "y", "xy", "yaw"; "" for any other number.
const char* GetSplineChannelName(int channel);

class AnimatableBase
{
public:
    // The registry of global animatables, by lower-cased name: filled by the animation-set files, read by
    // the property animations and the effects. It owns its animatables.
    static std::map<std::string, std::unique_ptr<AnimatableBase>> s_globalAnimatables;

    AnimatableBase(const std::string& name, bool nameIsElementName);
    virtual ~AnimatableBase();

    virtual std::unique_ptr<AnimatableBase> Clone() const = 0;
    // Appends this animatable to the parent as a child element; an animatable without key frames writes
    // nothing.
    virtual void WriteXML(const XMLNode& parent) const;
    // True when a key frame was removed.
    virtual bool RemoveKeyFrame(int index);
    // Evaluates at the time with the client and pushes the value into it, for the value types the client
    // takes (int, float, Vector2, Rgba). A null client is a failed check.
    virtual void SetValueOnClient(double time, AnimatableClientInterface* animatableClientInterface, int propertyId);

    // The animatable the element describes, of the type its "type" attribute names (the default type when
    // it has none); null, after a red warning, for a type nobody handles. Reading errors end the load.
    static std::unique_ptr<AnimatableBase> CreateAnimatableFromXMLNode(const XMLNode& element,
                                                                       const std::string& defaultType);
    // Makes every Animatable child of the root a global animatable; one of a name already registered
    // replaces (and deletes) the earlier one.
    static void LoadGlobalAnimatables(const XMLNode& root);
    // The global animatable of that name (any case), or null.
    static AnimatableBase* FindGlobalAnimatable(const std::string& name);
    // Deletes every global animatable (the core's shut-down, so that a new start-up starts empty).
    static void ClearGlobalAnimatables();

    // Moves key frame index (1 to the count less one) to the time, clamped to 0 and then between its
    // neighbours; the first key frame never moves. True when the time changed.
    bool SetTimeAtIndex(int index, double time);
    // Index outside the key frames: a failed check.
    double GetTimeAtIndex(int index) const;
    // "key-frames", or "spline:" with the spline's name, a full stop and the channel's name.
    std::string GetSourceString() const;

    const std::string& GetName() const { return m_name; }
    bool IsNameElementName() const { return m_nameIsElementName; }
    double GetDuration() const { return m_duration; }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }
    bool IsPermanent() const { return m_permanent; }
    bool UsesClientInterface() const { return m_usesClientInterface; }
    int GetKeyFrameCount() const { return static_cast<int>(m_keyFrameTimes.size()); }
    const std::vector<double>& GetKeyFrameTimes() const { return m_keyFrameTimes; }
    bool IsKeyFrameFromClient(int index) const { return m_keyFrameFromClient.at(index) != 0; }
    SplineDefinition2D* GetSpline() const { return m_spline; }
    int GetSplineChannel() const { return m_splineChannel; }
    void SetSplineSource(SplineDefinition2D* spline, int channel);

protected:
    // Copies every field; the spline is shared.
    AnimatableBase(const AnimatableBase&) = default;
    AnimatableBase& operator=(const AnimatableBase&) = delete;

    // What one key-frame element says.
    struct KeyFrameText
    {
        double time = 0.0;
        std::string valueText;
        bool fromClient = false;
    };

    // The name, permanent, style and source attributes; a missing name is a failed check.
    void ReadNameStyleAndSource(const XMLNode& element);
    // Every key-frame element in document order: the KeyFrame children when there is one, else the
    // AddKeyFrame children.
    static std::vector<KeyFrameText> ReadKeyFrameElements(const XMLNode& element);
    // The element of this animatable with its name, type, style and source, appended to the parent.
    XMLNode AddElementWithAttributes(const XMLNode& parent, const std::string& typeName) const;
    // One KeyFrame child of the animatable's element.
    void AddKeyFrameElement(const XMLNode& element, int index, const std::string& valueText) const;

    // The time and flag of a new last key frame; the caller appends the value.
    void AppendKeyFrameRecord(double time, bool fromClient);
    // The time and flag of a new key frame at the index (before the last); the caller inserts the value.
    void InsertKeyFrameRecord(int index, double time, bool fromClient);
    // The first key frame after the time: the place of a new key frame, behind those of equal time. The
    // count when none is later.
    int FindInsertionIndex(double time) const;
    // A copy of the first key frame's time record at time 0, in front; the caller inserts the value.
    void InsertKeyFrameRecordAtZero();
    void EraseKeyFrameRecord(int index);
    // After a removal: the last key frame's time, when one is left.
    void UpdateDurationAfterRemoval();
    void UpdateUsesClientInterface();

    // The key frame that ends the segment holding the time: the first whose time is not smaller. The last
    // key frame when none is. (Inline, as the fraction below: particles evaluate curves by the thousand.)
    int FindSegmentEnd(double time) const
    {
        const int count = GetKeyFrameCount();
        for (int index = 0; index < count; ++index) {
            if (time <= m_keyFrameTimes[index]) {
                return index;
            }
        }
        return count - 1;
    }
    // From key frame p (0) to key frame q (1), computed in double and rounded to float.
    float GetSegmentFraction(double time, int p, int q) const
    {
        return static_cast<float>((time - m_keyFrameTimes[p]) / (m_keyFrameTimes[q] - m_keyFrameTimes[p]));
    }
    // The orange line of an evaluation that needs a client and was given none.
    void WarnAboutMissingClient(const char* operation) const;

    double m_duration = 0.0;
    int m_style = ANIMATABLE_STYLE_ONCE;
    std::string m_name;
    std::vector<double> m_keyFrameTimes;
    std::vector<unsigned char> m_keyFrameFromClient;
    SplineDefinition2D* m_spline = nullptr;
    int m_splineChannel = SPLINE_CHANNEL_NONE;
    bool m_nameIsElementName = false;
    bool m_usesClientInterface = false;
    bool m_permanent = false;

private:
    void ReadSource(const std::string& sourceText);
    void ReadSplineSource(const std::string& sourceText);
};
