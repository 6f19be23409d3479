#pragma once
// One particle record of the particle pool. Component instances write it, the particle renderer reads it.
// The layout is fixed at 120 bytes (the pool reports 120 bytes a record, 6,000,000 in all), and a record
// whose bytes are all zero is a dead particle.
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"

#include <cstdint>

struct Particle
{
    // The start values of a particle that lives lifeSeconds: all neutral, white and alive.
    void Init(double lifeSeconds);

    double m_age;
    double m_lifeSeconds;
    // Age over life, 0 to 1.
    float m_lifeFraction;
    Rgba m_color;
    Rgba m_tint;
    float m_alpha;
    Vector2 m_spawnScale;
    Vector2 m_programScale;
    Vector2 m_offset;
    // Units per second squared.
    Vector2 m_acceleration;
    // Degrees; when not 0 it replaces the orientation at every update.
    float m_rotationOffset;
    float m_parentMovementInfluence;
    float m_parentRotationInfluence;
    Vector2 m_position;
    // Degrees.
    float m_orientation;
    // Units per second.
    Vector2 m_velocity;
    // Degrees per second.
    float m_rotationalSpeed;
    // Unused; keeps the live flag where the record has always had it.
    uint32_t m_reserved;
    bool m_isAlive;
};
static_assert(sizeof(Particle) == 120, "a particle record is 120 bytes");
