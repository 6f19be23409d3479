#pragma once
// When, where, how many and how fast the particles of one spawn element (SpawnParticles or SpawnEvent) of a
// component are born. Each range is drawn anew for every component instance or particle that uses it
// (ComponentInstance). The component definition owns its spawn definitions.
#include "Core/Math/FloatInterval.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/Vector2Interval.h"

#include <string>

class VornPath;
class XMLNode;

struct SpawnDefinition
{
    static constexpr const char* ATTRIBUTES =
        "name,count,delay,direction,duration,orientation,rotationalSpeed,scaleUniform,scaleXY,"
        "spawnFromInitialEmissionPoint,spawnOffsetAbsX,spawnOffsetAbsY,spawnOffsetRelX,spawnOffsetRelY,speed,tint";

    SpawnDefinition() = default;
    SpawnDefinition(const XMLNode& element, const VornPath& file) { PopulateFromXML(element, file); }

    // Every attribute keeps its default when absent. Without a name, the name says the count and duration:
    // "5~10 particles in 2s".
    void PopulateFromXML(const XMLNode& element, const VornPath& file);

    std::string m_name;
    // Seconds from the component instance's start to the first particle.
    FloatInterval m_delay;
    // Seconds over which the particles are spread.
    FloatInterval m_duration;
    // Rounded to the nearest whole number when drawn.
    FloatInterval m_count{1.0f, 1.0f};
    // Degrees added to the component's orientation: the particle's orientation, and the direction of its
    // starting velocity.
    FloatInterval m_orientation;
    FloatInterval m_speed;
    FloatInterval m_rotationalSpeed;
    FloatInterval m_direction;
    // Offsets of the birth point: the absolute ones as they are, the relative ones turned by the
    // orientation.
    FloatInterval m_spawnOffsetAbsX;
    FloatInterval m_spawnOffsetAbsY;
    FloatInterval m_spawnOffsetRelX;
    FloatInterval m_spawnOffsetRelY;
    Vector2Interval m_scaleXY{Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f)};
    FloatInterval m_scaleUniform{1.0f, 1.0f};
    RgbaInterval m_tint{Rgba::WHITE};
    // Birth points come from where the component instance was made, and its orientation then.
    bool m_spawnFromInitialEmissionPoint = false;
};
