#pragma once
// A program as one player plays it: for every key frame of every member of the program, one value drawn
// from its range. The effect instance keeps one for its effect program, each component instance one for
// its component program and one for its particle program, which all its particles share. Evaluated with
// GetValueAtTime at the player's own time (effect fraction, component seconds, particle life fraction).
//
// The record owns its drawn animatables; the program belongs to its definition.
#include "Core/Math/FloatInterval.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/Vector2Interval.h"
#include "Motion/Animation/Animatable.h"

#include <memory>
#include <string>

class ProgramDefinition;

// A curve drawn from an animatable of ranges: the first key frame at 0 whatever the source's first time
// (a source following a spline keeps the spline, behind a first key frame of the zero value); null for a
// null source or one without key frames or spline.
std::unique_ptr<Animatable<float>> SampleIntervalAnimatable(const Animatable<FloatInterval>* source);
std::unique_ptr<Animatable<Vector2>> SampleIntervalAnimatable(const Animatable<Vector2Interval>* source);
std::unique_ptr<Animatable<Rgba>> SampleIntervalAnimatable(const Animatable<RgbaInterval>* source);

class ProgramInstance
{
public:
    // The program's curves, drawn at once.
    explicit ProgramInstance(const ProgramDefinition* program);
    ProgramInstance(const ProgramInstance&) = delete;
    ProgramInstance& operator=(const ProgramInstance&) = delete;

    // Draws all nine members anew, in the order of the fields.
    void Build();
    // Draws the one member of the path name anew ("tint", "alpha", "rotationOffset",
    // "parentMovementInfluence", "parentRotationInfluence", "scaleUniform", "scaleXY", "offset",
    // "acceleration", any case); any other name changes nothing.
    void RebuildProperty(const std::string& propertyName);
    void Release();

    const ProgramDefinition* m_program;
    std::unique_ptr<Animatable<Rgba>> m_tintAnimatable;
    std::unique_ptr<Animatable<float>> m_alphaAnimatable;
    std::unique_ptr<Animatable<float>> m_rotationOffsetAnimatable;
    std::unique_ptr<Animatable<float>> m_parentMovementInfluenceAnimatable;
    std::unique_ptr<Animatable<float>> m_parentRotationInfluenceAnimatable;
    std::unique_ptr<Animatable<float>> m_scaleUniformAnimatable;
    std::unique_ptr<Animatable<Vector2>> m_scaleXYAnimatable;
    std::unique_ptr<Animatable<Vector2>> m_offsetAnimatable;
    std::unique_ptr<Animatable<Vector2>> m_accelerationAnimatable;
};
