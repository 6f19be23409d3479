/*
 * Reads a program's nine members from its XML element and finds them by path name, making a
 * missing one with a neutral value when asked. PATH_MEMBERS pairs each lower-case path name with
 * an accessor. GetOrCreateAnimatable lowers the asked name and walks that table. Each accessor
 * goes through GetOrCreateMember, which only fills a null member.
 */
#include "Motion/Effects/ProgramDefinition.h"

#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"

namespace {

constexpr const char* NAME_ATTRIBUTE = "name";

// A member made on demand holds one key frame at 0 of its neutral range and is written back under its
// element's name.
template <IntervalValueType T>
AnimatableBase* GetOrCreateMember(std::unique_ptr<Animatable<T>>& member, const char* elementName,
                                  const T& neutralValue, bool createIfMissing)
{
    // An existing member is returned as it is, whatever createIfMissing says; a null member stays
    // null, and null is returned, unless createIfMissing is set.
    if (!member && createIfMissing) {
        member = std::make_unique<Animatable<T>>(neutralValue, elementName);
    }
    return member.get();
}

// The degenerate ranges that members made on demand start with: 0 to 0 for offset, acceleration,
// rotation and both influences, and 1 to 1 for alpha and the scales; tint starts at white.
constexpr FloatInterval ZERO_RANGE(0.0f, 0.0f);
constexpr FloatInterval ONE_RANGE(1.0f, 1.0f);
constexpr Vector2Interval ZERO_VECTOR_RANGE(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f));
constexpr Vector2Interval ONE_VECTOR_RANGE(Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f));

using MemberAccess = AnimatableBase* (*)(ProgramDefinition& program, bool createIfMissing);

struct PathMember
{
    // Compared against the lowered asked name, so an entry written with a capital letter could
    // never match.
    const char* pathName; // lower case
    MemberAccess access;
};

// In the order the path lookup tries them.
constexpr PathMember PATH_MEMBERS[] = {
    {"tint",
     [](ProgramDefinition& p, bool c) { return GetOrCreateMember(p.m_tint, "Tint", RgbaInterval(Rgba::WHITE), c); }},
    {"alpha", [](ProgramDefinition& p, bool c) { return GetOrCreateMember(p.m_alpha, "Alpha", ONE_RANGE, c); }},
    {"scaleuniform",
     [](ProgramDefinition& p, bool c) { return GetOrCreateMember(p.m_scaleUniform, "ScaleUniform", ONE_RANGE, c); }},
    {"scalexy",
     [](ProgramDefinition& p, bool c) { return GetOrCreateMember(p.m_scaleXY, "ScaleXY", ONE_VECTOR_RANGE, c); }},
    {"offset",
     [](ProgramDefinition& p, bool c) { return GetOrCreateMember(p.m_offset, "Offset", ZERO_VECTOR_RANGE, c); }},
    {"acceleration", [](ProgramDefinition& p,
                        bool c) { return GetOrCreateMember(p.m_acceleration, "Acceleration", ZERO_VECTOR_RANGE, c); }},
    {"rotationoffset",
     [](ProgramDefinition& p, bool c) { return GetOrCreateMember(p.m_rotation, "Rotation", ZERO_RANGE, c); }},
    {"parentmovementinfluence",
     [](ProgramDefinition& p, bool c) {
         return GetOrCreateMember(p.m_parentMovementInfluence, "ParentMovementInfluence", ZERO_RANGE, c);
     }},
    {"parentrotationinfluence",
     [](ProgramDefinition& p, bool c) {
         return GetOrCreateMember(p.m_parentRotationInfluence, "ParentRotationInfluence", ZERO_RANGE, c);
     }},
};

} // namespace

void ProgramDefinition::PopulateFromXML(const XMLNode& element, const VornPath& file)
{
    // Returns before validation and before touching any field, so the program keeps its tag, name
    // and members.
    if (element.IsEmpty()) {
        return;
    }
    ValidateXMLChildElements(element, MEMBER_ELEMENTS, file);
    m_tag = element.GetName() ? element.GetName() : "";
    const char* name = element.GetAttribute(NAME_ATTRIBUTE);
    // An empty name attribute counts as missing: an EffectProgram element without a name gets the
    // name EffectProgram.
    m_name = name && *name ? name : m_tag;
    CreateIntervalAnimatableFromChild(element, "Tint", m_tint);
    CreateIntervalAnimatableFromChild(element, "Alpha", m_alpha);
    CreateIntervalAnimatableFromChild(element, "Rotation", m_rotation);
    CreateIntervalAnimatableFromChild(element, "ParentMovementInfluence", m_parentMovementInfluence);
    CreateIntervalAnimatableFromChild(element, "ParentRotationInfluence", m_parentRotationInfluence);
    CreateIntervalAnimatableFromChild(element, "ScaleUniform", m_scaleUniform);
    CreateIntervalAnimatableFromChild(element, "ScaleXY", m_scaleXY);
    CreateIntervalAnimatableFromChild(element, "Offset", m_offset);
    CreateIntervalAnimatableFromChild(element, "Acceleration", m_acceleration);
}

AnimatableBase* ProgramDefinition::GetOrCreateAnimatable(const std::string& pathName, bool createIfMissing)
{
    // Lowered so that "scaleXY" and "SCALEXY" both reach the scalexy entry; the first match wins,
    // and an unknown name returns null without creating anything.
    const std::string lowered = ToLowerCase(pathName);
    for (const PathMember& member : PATH_MEMBERS) {
        if (lowered == member.pathName) {
            return member.access(*this, createIfMissing);
        }
    }
    return nullptr;
}

void ProgramDefinition::DeleteAnimatables()
{
    m_tint.reset();
    m_alpha.reset();
    m_rotation.reset();
    m_parentMovementInfluence.reset();
    m_parentRotationInfluence.reset();
    m_scaleUniform.reset();
    m_scaleXY.reset();
    m_offset.reset();
    m_acceleration.reset();
}
