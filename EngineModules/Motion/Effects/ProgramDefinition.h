#pragma once
// How an effect, a component or its particles change over their life: nine members, each an animatable of
// ranges or none, from which every player draws a curve of its own (ProgramInstance). The effect program
// of an effect definition and the component and particle programs of a component definition all have this
// shape; their definition owns them, and each program owns its members.
#include "Motion/Animation/IntervalAnimatables.h"

#include <memory>
#include <string>

class AnimatableBase;
class VornPath;
class XMLNode;

class ProgramDefinition
{
public:
    // The element names of the members, which are also the names of members made on demand.
    static constexpr const char* MEMBER_ELEMENTS =
        "Acceleration,Alpha,Offset,ParentMovementInfluence,ParentRotationInfluence,Rotation,ScaleUniform,ScaleXY,Tint";

    ProgramDefinition() = default;
    // A program without members, named by nothing: a component's default program.
    explicit ProgramDefinition(const std::string& tag) : m_tag(tag) {}
    ProgramDefinition(const ProgramDefinition&) = delete;
    ProgramDefinition& operator=(const ProgramDefinition&) = delete;

    // Reads a program element (EffectProgram, ComponentProgram, ParticleProgram): its name (the element's
    // name when it has none) and every member; a member the element leaves out, or writes as an empty tag,
    // becomes null. A null element changes nothing.
    void PopulateFromXML(const XMLNode& element, const VornPath& file);
    // The member of the path name ("tint", "alpha", "scaleUniform", "scaleXY", "offset", "acceleration",
    // "rotationOffset", "parentMovementInfluence", "parentRotationInfluence", any case). A missing member is
    // made with its neutral value when asked to be. Null for any other name.
    AnimatableBase* GetOrCreateAnimatable(const std::string& pathName, bool createIfMissing);
    void DeleteAnimatables();

    std::string m_tag;
    std::string m_name;
    std::unique_ptr<RgbaIntervalAnimatable> m_tint;
    std::unique_ptr<FloatIntervalAnimatable> m_alpha;
    // Answers to the path name "rotationOffset", never to "rotation".
    std::unique_ptr<FloatIntervalAnimatable> m_rotation;
    std::unique_ptr<FloatIntervalAnimatable> m_parentMovementInfluence;
    std::unique_ptr<FloatIntervalAnimatable> m_parentRotationInfluence;
    std::unique_ptr<FloatIntervalAnimatable> m_scaleUniform;
    std::unique_ptr<Vector2IntervalAnimatable> m_scaleXY;
    std::unique_ptr<Vector2IntervalAnimatable> m_offset;
    std::unique_ptr<Vector2IntervalAnimatable> m_acceleration;
};
