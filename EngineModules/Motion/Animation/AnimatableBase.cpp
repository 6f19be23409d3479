/*
 * Implements the value-type-independent half of animatables. It converts style and spline-channel
 * keywords to and from text, reads name, permanence, style and source from an XML element, and
 * writes the element and its key frames back. Key-frame times and from-client flags live in two
 * parallel vectors. The typed subclasses keep their values beside them at the same indices by
 * calling the record helpers (append, insert, insert at zero, erase) together with their own
 * vector edits. The static registry owns global animatables under lower-cased names, and bad
 * source text is reported as a data error while loading carries on.
 */
#include "Motion/Animation/AnimatableBase.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Math/Alignment.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Text/TextConversions.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Motion/Animation/SplineDefinition.h"

#include <algorithm>

// Keys are lower-cased both when stored and when looked up, so "Fade" and "fade" name the same
// entry.
std::map<std::string, std::unique_ptr<AnimatableBase>> AnimatableBase::s_globalAnimatables;

namespace {

constexpr const char* KEY_FRAMES_SOURCE = "key-frames";
constexpr const char* SPLINE_SOURCE_PREFIX = "spline:";
// Must equal the length of "spline:", seven characters; both the prefix test and the substr that
// strips the prefix rely on it.
constexpr size_t SPLINE_SOURCE_PREFIX_LENGTH = 7;
constexpr const char* DEFAULT_ELEMENT_NAME = "Animatable";
constexpr const char* KEY_FRAME_ELEMENT = "KeyFrame";
constexpr const char* ADD_KEY_FRAME_ELEMENT = "AddKeyFrame";
constexpr const char* GLOBAL_ANIMATABLE_ELEMENT = "Animatable";
constexpr const char* DEFAULT_GLOBAL_TYPE = "float";
constexpr const char* DATA_ERROR_CAPTION = "XML Data Error in Animatable";

constexpr const char* NO_SPLINE_FORMAT =
    "ERROR: Animatable \"%s\" had source=\"%s\", but no spline named \"%s\" has been loaded!\n";
constexpr const char* NO_CHANNEL_FORMAT = "ERROR: Animatable \"%s\" had valid spline source \"%s\", but failed to "
                                          "specify channel to use from spline (e.g. MySpline.x).\n";
constexpr const char* INVALID_CHANNEL_FORMAT =
    "ERROR: Animatable \"%s\" had valid spline source \"%s\", but \"%s\" is an invalid spline channel (must be "
    "MySpline.x, MySpline.y, or MySpline.xy).";
constexpr const char* UNKNOWN_SOURCE_FORMAT =
    "ERROR: unknown source type \"%s\" in animatable source attribute \"%s\" for animatable \"%s\".";
constexpr const char* MISSING_CLIENT_FORMAT =
    "Warning: Animatable %s uses the AnimatableClientInterface, but one wasn't passed to %s.\n";

// What the files may say, in lower case; the first keyword of each style is not necessarily the one written
// back.
constexpr EnumKeyword<AnimatableStyle> STYLE_KEYWORDS[] = {{ANIMATABLE_STYLE_ONCE, "once"},
                                                           {ANIMATABLE_STYLE_LOOP, "loop"},
                                                           {ANIMATABLE_STYLE_LOOP, "looping"},
                                                           {ANIMATABLE_STYLE_BOUNCE_ONCE, "bounceonce"},
                                                           {ANIMATABLE_STYLE_BOUNCING, "bouncing"}};

// What is written back, indexed by style less one.
constexpr const char* STYLE_NAMES[] = {"once", "looping", "bounceOnce", "bouncing"};

// Indexed by channel; the same words are read in any case.
constexpr const char* SPLINE_CHANNEL_NAMES[] = {"x", "y", "xy", "yaw"};

void ReportDataError(const std::string& message)
{
    ReportSystemMessage(message, DATA_ERROR_CAPTION, nullptr, 0);
}

// Only the first prefixLength characters are compared, so "SPLINE:Path.x" matches; text shorter
// than the prefix fails before substr runs.
bool StartsWithIgnoringCase(const std::string& text, const char* prefix, size_t prefixLength)
{
    return text.size() >= prefixLength && CompareStringsCaseInsensitive(text.substr(0, prefixLength), prefix) == 0;
}

} // namespace

AnimatableStyle ParseAnimatableStyle(const std::string& text)
{
    // The table holds lower-case keywords, so the text is lowered once; for example "BounceOnce"
    // becomes "bounceonce" and gives 3.
    std::string keyword = ToLowerCase(text);
    for (const EnumKeyword<AnimatableStyle>& row : STYLE_KEYWORDS) {
        if (keyword == row.name) {
            return row.value;
        }
    }
    // Empty or unknown text quietly falls back to once, with no message.
    return ANIMATABLE_STYLE_ONCE;
}

const char* GetAnimatableStyleName(int style)
{
    bool known = style >= ANIMATABLE_STYLE_ONCE && style <= ANIMATABLE_STYLE_BOUNCING;
    // Styles 1 to 4 map to indices 0 to 3, so 2 gives "looping" and a file that said "loop" is
    // written back as "looping"; 0 or 5 read index 0, "once".
    return STYLE_NAMES[known ? style - 1 : 0];
}

SplineChannel ParseSplineChannel(const std::string& text)
{
    // Relies on the channel values 0 to 3 following the order of SPLINE_CHANNEL_NAMES.
    for (int channel = SPLINE_CHANNEL_X; channel <= SPLINE_CHANNEL_YAW; ++channel) {
        if (CompareStringsCaseInsensitive(text, SPLINE_CHANNEL_NAMES[channel]) == 0) {
            return static_cast<SplineChannel>(channel);
        }
    }
    return SPLINE_CHANNEL_NONE;
}

const char* GetSplineChannelName(int channel)
{
    // SPLINE_CHANNEL_NONE gives "", so a spline source without a channel is written as
    // "spline:Name." with a trailing full stop.
    return channel >= SPLINE_CHANNEL_X && channel <= SPLINE_CHANNEL_YAW ? SPLINE_CHANNEL_NAMES[channel] : "";
}

AnimatableBase::AnimatableBase(const std::string& name, bool nameIsElementName)
    : m_name(name), m_nameIsElementName(nameIsElementName)
{}

AnimatableBase::~AnimatableBase() = default;

void AnimatableBase::WriteXML(const XMLNode& /*parent*/) const {}

bool AnimatableBase::RemoveKeyFrame(int /*index*/)
{
    return false;
}

void AnimatableBase::SetValueOnClient(double /*time*/, AnimatableClientInterface* /*animatableClientInterface*/,
                                      int /*propertyId*/)
{}

void AnimatableBase::LoadGlobalAnimatables(const XMLNode& root)
{
    int index = 0;
    XMLNode child;
    while (GetNextXMLChildElement(index, GLOBAL_ANIMATABLE_ELEMENT, child, root)) {
        // A child without a type attribute becomes a float animatable; a null result is skipped
        // and leaves any earlier entry of that name in place.
        std::unique_ptr<AnimatableBase> animatable = CreateAnimatableFromXMLNode(child, DEFAULT_GLOBAL_TYPE);
        if (animatable) {
            // Definitions keep copies of what they took, so the animatable replaced here can go.
            s_globalAnimatables[ToLowerCase(animatable->m_name)] = std::move(animatable);
        }
    }
}

AnimatableBase* AnimatableBase::FindGlobalAnimatable(const std::string& name)
{
    auto found = s_globalAnimatables.find(ToLowerCase(name));
    return found == s_globalAnimatables.end() ? nullptr : found->second.get();
}

void AnimatableBase::ClearGlobalAnimatables()
{
    s_globalAnimatables.clear();
}

bool AnimatableBase::SetTimeAtIndex(int index, double time)
{
    const int lastIndex = GetKeyFrameCount() - 1;
    // Index 0 is refused, so the first key frame stays put; with fewer than two key frames
    // lastIndex is at most 0 and every index is refused.
    if (index <= 0 || index > lastIndex) {
        return false;
    }
    double clamped = std::max(time, 0.0);
    // Example: times {0,1,2,3}, index 2, time 5: max gives 5, the lower neighbour keeps 5, the
    // upper neighbour clamps to 3; for index 3 the upper clamp is skipped and 5 stands.
    clamped = std::max(clamped, m_keyFrameTimes[index - 1]);
    if (index < lastIndex) {
        clamped = std::min(clamped, m_keyFrameTimes[index + 1]);
    }
    // When clamping lands on the current time this reports no change, so callers only see real
    // edits.
    if (clamped == m_keyFrameTimes[index]) {
        return false;
    }
    m_keyFrameTimes[index] = clamped;
    // Only the last key frame defines the duration.
    if (index == lastIndex) {
        m_duration = clamped;
    }
    return true;
}

double AnimatableBase::GetTimeAtIndex(int index) const
{
    VORN_ASSERT(index >= 0 && index < (int)m_keyFrameTimes.size(), "Animatable::GetTimeAtIndex",
                "Index out of range.\n");
    return m_keyFrameTimes[index];
}

std::string AnimatableBase::GetSourceString() const
{
    // Without a spline the text is "key-frames", whatever channel is stored.
    if (!m_spline) {
        return KEY_FRAMES_SOURCE;
    }
    // Example: spline "Path" with channel 1 gives "spline:Path.y".
    return SPLINE_SOURCE_PREFIX + m_spline->GetName() + "." + GetSplineChannelName(m_splineChannel);
}

void AnimatableBase::SetSplineSource(SplineDefinition2D* spline, int channel)
{
    // Stored without checks; the spline registry keeps ownership.
    m_spline = spline;
    m_splineChannel = channel;
}

void AnimatableBase::ReadNameStyleAndSource(const XMLNode& element)
{
    GetXMLAttributeAsString("name", m_name, element, "");
    // An unnamed element such as <Fade/> takes "Fade" as its name and is later written back as an
    // element of that name.
    if (m_name.empty() && element.GetName() && *element.GetName()) {
        m_name = element.GetName();
        m_nameIsElementName = true;
    }
    VORN_ASSERT(!m_name.empty(), "Animatable::PopulateFromXMLNode", "Animatable did not have a name.");
    std::string permanent = GetXMLValue(element, "permanent");
    // The permanent flag changes only when the attribute is present; otherwise the default false
    // remains.
    if (!permanent.empty()) {
        m_permanent = ParseBool(permanent);
    }
    std::string style;
    GetXMLAttributeAsString("style", style, element, "once", true);
    m_style = ParseAnimatableStyle(style);
    ReadSource(GetXMLValue(element, "source"));
}

void AnimatableBase::ReadSource(const std::string& sourceText)
{
    // An empty source leaves spline and channel as they were, which means key frames for a fresh
    // animatable.
    if (sourceText.empty()) {
        return;
    }
    if (StartsWithIgnoringCase(sourceText, SPLINE_SOURCE_PREFIX, SPLINE_SOURCE_PREFIX_LENGTH)) {
        ReadSplineSource(sourceText);
    } else if (CompareStringsCaseInsensitive(sourceText, KEY_FRAMES_SOURCE) != 0) {
        ReportDataError(Stringf(UNKNOWN_SOURCE_FORMAT, sourceText.c_str(), sourceText.c_str(), m_name.c_str()));
    }
}

// "spline:" with nothing after it names the spline "" (which no file can register); a spline name without
// a channel keeps the channel at none after its message.
void AnimatableBase::ReadSplineSource(const std::string& sourceText)
{
    // Example: "spline:Path.xy" yields the pieces "Path" and "xy".
    std::vector<std::string> pieces = SplitString(sourceText.substr(SPLINE_SOURCE_PREFIX_LENGTH), '.', true);
    const std::string splineName = pieces.empty() ? "" : pieces[0];
    // Assigned even when the lookup fails, leaving the spline null after the message.
    m_spline = SplineDefinition2D::FindSplineDefinitionByName(splineName);
    if (!m_spline) {
        ReportDataError(Stringf(NO_SPLINE_FORMAT, m_name.c_str(), sourceText.c_str(), splineName.c_str()));
        return;
    }
    // Exactly two pieces are expected: "Path" alone reports and returns with no channel, while
    // "Path.x.y" reports and still parses "x".
    if (pieces.size() != 2) {
        ReportDataError(Stringf(NO_CHANNEL_FORMAT, m_name.c_str(), splineName.c_str()));
    }
    if (pieces.size() < 2) {
        return;
    }
    m_splineChannel = ParseSplineChannel(pieces[1]);
    // The spline stays set even though the channel is reported as invalid and remains none.
    if (m_splineChannel == SPLINE_CHANNEL_NONE) {
        ReportDataError(Stringf(INVALID_CHANNEL_FORMAT, m_name.c_str(), splineName.c_str(), pieces[1].c_str()));
    }
}

// A negative time reads as 0: the key frame put in front at 0 would otherwise make the times decrease.
std::vector<AnimatableBase::KeyFrameText> AnimatableBase::ReadKeyFrameElements(const XMLNode& element)
{
    // When the element has no KeyFrame child, the AddKeyFrame children are read instead; the two
    // forms are never mixed.
    const char* elementName =
        element.GetNthChildNodeByName(-1, KEY_FRAME_ELEMENT).IsEmpty() ? ADD_KEY_FRAME_ELEMENT : KEY_FRAME_ELEMENT;
    std::vector<KeyFrameText> keyFrames;
    int index = 0;
    XMLNode keyFrameElement;
    while (GetNextXMLChildElement(index, elementName, keyFrameElement, element)) {
        KeyFrameText keyFrame;
        // Read as float and widened to double, so times keep only float precision.
        keyFrame.time = std::max(GetXMLAttributeAsFloat("time", keyFrameElement, 0.0f), 0.0f);
        keyFrame.valueText = GetXMLValue(keyFrameElement, "value");
        keyFrame.fromClient = GetXMLAttributeAsBool("fromClient", keyFrameElement, false);
        keyFrames.push_back(keyFrame);
    }
    return keyFrames;
}

XMLNode AnimatableBase::AddElementWithAttributes(const XMLNode& parent, const std::string& typeName) const
{
    // When the name came from the element name, that name becomes the element; otherwise the
    // element is "Animatable" and carries a name attribute.
    XMLNode element = parent.AddChild(m_nameIsElementName ? m_name.c_str() : DEFAULT_ELEMENT_NAME);
    if (!m_nameIsElementName) {
        SetXMLAttributeIfNotDefault(element, "name", m_name, "");
    }
    SetXMLAttributeIfNotDefault(element, "type", typeName, "");
    // "once" is omitted, and "loop" is written as "looping".
    SetXMLAttributeIfNotDefault(element, "style", GetAnimatableStyleName(m_style), "once");
    // Key-frame animatables write no source, which reads back as key frames.
    if (m_spline) {
        SetXMLAttributeIfNotDefault(element, "source", GetSourceString(), "");
    }
    return element;
}

void AnimatableBase::AddKeyFrameElement(const XMLNode& element, int index, const std::string& valueText) const
{
    XMLNode keyFrame = element.AddChild(KEY_FRAME_ELEMENT);
    // Written as float and omitted at 0, which reading also defaults to, so the first key frame
    // usually has no time attribute.
    SetXMLAttributeIfNotDefault(keyFrame, "time", static_cast<float>(m_keyFrameTimes[index]), 0.0f);
    SetXMLAttributeIfNotDefault(keyFrame, "value", valueText, "");
    SetXMLAttributeIfNotDefault(keyFrame, "fromClient", m_keyFrameFromClient[index] != 0, false);
}

void AnimatableBase::AppendKeyFrameRecord(double time, bool fromClient)
{
    // The duration becomes the new time without comparison, so appending an earlier time shortens
    // it and leaves the times out of order.
    m_duration = time;
    m_keyFrameTimes.push_back(time);
    m_keyFrameFromClient.push_back(fromClient ? 1 : 0);
    UpdateUsesClientInterface();
}

void AnimatableBase::InsertKeyFrameRecord(int index, double time, bool fromClient)
{
    // The duration is not touched, since insertions go before the last key frame.
    m_keyFrameTimes.insert(m_keyFrameTimes.begin() + index, time);
    m_keyFrameFromClient.insert(m_keyFrameFromClient.begin() + index, fromClient ? 1 : 0);
    UpdateUsesClientInterface();
}

int AnimatableBase::FindInsertionIndex(double time) const
{
    // A walk, not a binary search: appending may have left the times out of order.
    const auto later = std::find_if(m_keyFrameTimes.begin(), m_keyFrameTimes.end(),
                                    [time](double keyFrameTime) { return keyFrameTime > time; });
    // Example: times {0,1,1,2} and time 1 give 3, behind the equal times; time 5 gives 4, the
    // count.
    return static_cast<int>(later - m_keyFrameTimes.begin());
}

void AnimatableBase::UpdateUsesClientInterface()
{
    m_usesClientInterface = std::any_of(m_keyFrameFromClient.begin(), m_keyFrameFromClient.end(),
                                        [](unsigned char flag) { return flag != 0; });
}

void AnimatableBase::InsertKeyFrameRecordAtZero()
{
    // Requires at least one key frame; the copy of the first flag means the client-interface flag
    // needs no update here.
    const unsigned char firstFlag = m_keyFrameFromClient.front();
    m_keyFrameTimes.insert(m_keyFrameTimes.begin(), 0.0);
    m_keyFrameFromClient.insert(m_keyFrameFromClient.begin(), firstFlag);
}

void AnimatableBase::EraseKeyFrameRecord(int index)
{
    // Neither the duration nor the client-interface flag is refreshed; the caller follows with
    // UpdateDurationAfterRemoval and, when needed, UpdateUsesClientInterface.
    m_keyFrameTimes.erase(m_keyFrameTimes.begin() + index);
    m_keyFrameFromClient.erase(m_keyFrameFromClient.begin() + index);
}

void AnimatableBase::UpdateDurationAfterRemoval()
{
    // When the last key frame is gone, the previous duration stays.
    if (!m_keyFrameTimes.empty()) {
        m_duration = m_keyFrameTimes.back();
    }
}

void AnimatableBase::WarnAboutMissingClient(const char* operation) const
{
    // Printed to the console in the warning colour rather than as a system message.
    ConsolePrintfColored(ConsoleColors::WARNING, MISSING_CLIENT_FORMAT, m_name.c_str(), operation);
}
