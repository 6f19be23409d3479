/*
 * Draws a player's own curves from a program's ranges, and redraws them all or one member at a
 * time. DrawCurve turns an animatable of ranges into one of values, with one random draw per key
 * frame. The three SampleIntervalAnimatable overloads each give it a zero value. REBUILT_MEMBERS
 * pairs each lower-case path name with a lambda that redraws its field. Build walks the whole
 * table, and RebuildProperty runs the one matching entry.
 */
#include "Motion/Effects/ProgramInstance.h"

#include "Core/Text/StringUtilities.h"
#include "Motion/Effects/ProgramDefinition.h"

namespace {

// Each key frame's value is one draw from its range (GetRandomValue of the range type).
template <typename Range, typename Value>
std::unique_ptr<Animatable<Value>> DrawCurve(const Animatable<Range>* source, const Value& zeroValue)
{
    if (!source) {
        return nullptr;
    }
    std::unique_ptr<Animatable<Value>> curve;
    // With a spline, the curve starts from the zero value and keeps the source's spline and
    // channel; every drawn key frame, the first one included, is then appended after it with its
    // own time.
    if (source->GetSpline()) {
        curve = std::make_unique<Animatable<Value>>(zeroValue);
        curve->SetSplineSource(source->GetSpline(), source->GetSplineChannel());
    }
    const std::vector<Range>& ranges = source->GetKeyFrameValues();
    const std::vector<double>& times = source->GetKeyFrameTimes();
    for (size_t index = 0; index < ranges.size(); ++index) {
        const Value value = ranges[index].GetRandomValue();
        // Without a spline, the first draw creates the curve, so times[0] is not passed on. With
        // neither key frames nor a spline, the result stays null.
        if (!curve) {
            curve = std::make_unique<Animatable<Value>>(value);
        } else {
            curve->AppendKeyFrame(value, times[index], false);
        }
    }
    return curve;
}

using MemberRebuild = void (*)(ProgramInstance& instance, const ProgramDefinition& program);

struct RebuiltMember
{
    const char* pathName; // lower case
    MemberRebuild rebuild;
};

constexpr RebuiltMember REBUILT_MEMBERS[] = {
    {"tint", [](ProgramInstance& i,
                const ProgramDefinition& p) { i.m_tintAnimatable = SampleIntervalAnimatable(p.m_tint.get()); }},
    {"alpha", [](ProgramInstance& i,
                 const ProgramDefinition& p) { i.m_alphaAnimatable = SampleIntervalAnimatable(p.m_alpha.get()); }},
    {"rotationoffset",
     [](ProgramInstance& i, const ProgramDefinition& p) {
         // The path name rotationoffset reads the definition's m_rotation, as in
         // ProgramDefinition's own table.
         i.m_rotationOffsetAnimatable = SampleIntervalAnimatable(p.m_rotation.get());
     }},
    {"parentmovementinfluence",
     [](ProgramInstance& i, const ProgramDefinition& p) {
         i.m_parentMovementInfluenceAnimatable = SampleIntervalAnimatable(p.m_parentMovementInfluence.get());
     }},
    {"parentrotationinfluence",
     [](ProgramInstance& i, const ProgramDefinition& p) {
         i.m_parentRotationInfluenceAnimatable = SampleIntervalAnimatable(p.m_parentRotationInfluence.get());
     }},
    {"scaleuniform",
     [](ProgramInstance& i, const ProgramDefinition& p) {
         i.m_scaleUniformAnimatable = SampleIntervalAnimatable(p.m_scaleUniform.get());
     }},
    {"scalexy",
     [](ProgramInstance& i, const ProgramDefinition& p) {
         i.m_scaleXYAnimatable = SampleIntervalAnimatable(p.m_scaleXY.get());
     }},
    {"offset", [](ProgramInstance& i,
                  const ProgramDefinition& p) { i.m_offsetAnimatable = SampleIntervalAnimatable(p.m_offset.get()); }},
    {"acceleration",
     [](ProgramInstance& i, const ProgramDefinition& p) {
         i.m_accelerationAnimatable = SampleIntervalAnimatable(p.m_acceleration.get());
     }},
};

} // namespace

std::unique_ptr<Animatable<float>> SampleIntervalAnimatable(const Animatable<FloatInterval>* source)
{
    return DrawCurve(source, 0.0f);
}

std::unique_ptr<Animatable<Vector2>> SampleIntervalAnimatable(const Animatable<Vector2Interval>* source)
{
    return DrawCurve(source, Vector2(0.0f, 0.0f));
}

// White is the value placed ahead of a spline for tint; floats and vectors use zero.
std::unique_ptr<Animatable<Rgba>> SampleIntervalAnimatable(const Animatable<RgbaInterval>* source)
{
    return DrawCurve(source, Rgba::WHITE);
}

ProgramInstance::ProgramInstance(const ProgramDefinition* program) : m_program(program)
{
    Build();
}

// The table lists the members in the order of the fields, which is the order of the draws.
void ProgramInstance::Build()
{
    // Released first, so a null program leaves every curve null rather than keeping the old draws.
    Release();
    if (!m_program) {
        return;
    }
    for (const RebuiltMember& member : REBUILT_MEMBERS) {
        member.rebuild(*this, *m_program);
    }
}

void ProgramInstance::RebuildProperty(const std::string& propertyName)
{
    const std::string lowered = ToLowerCase(propertyName);
    for (const RebuiltMember& member : REBUILT_MEMBERS) {
        if (lowered == member.pathName) {
            // With a null program a known name returns without change. Only the named member is
            // redrawn; the others keep their earlier draws.
            if (m_program) {
                member.rebuild(*this, *m_program);
            }
            return;
        }
    }
}

void ProgramInstance::Release()
{
    m_tintAnimatable.reset();
    m_alphaAnimatable.reset();
    m_rotationOffsetAnimatable.reset();
    m_parentMovementInfluenceAnimatable.reset();
    m_parentRotationInfluenceAnimatable.reset();
    m_scaleUniformAnimatable.reset();
    m_scaleXYAnimatable.reset();
    m_offsetAnimatable.reset();
    m_accelerationAnimatable.reset();
}
