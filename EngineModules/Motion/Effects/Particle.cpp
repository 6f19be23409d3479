/*
 * Resets a record to the start of a new particle's life: age 0 of lifeSeconds, white with full
 * alpha, unit scales, no motion, offsets or parent influence, at the origin and alive.
 */
#include "Motion/Effects/Particle.h"

void Particle::Init(double lifeSeconds)
{
    m_age = 0.0;
    m_lifeSeconds = lifeSeconds;
    m_lifeFraction = 0.0f;
    m_color = Rgba::WHITE;
    m_tint = Rgba::WHITE;
    m_alpha = 1.0f;
    m_spawnScale = Vector2(1.0f, 1.0f);
    m_programScale = Vector2(1.0f, 1.0f);
    m_offset = Vector2(0.0f, 0.0f);
    m_acceleration = Vector2(0.0f, 0.0f);
    m_rotationOffset = 0.0f;
    m_parentMovementInfluence = 0.0f;
    m_parentRotationInfluence = 0.0f;
    m_position = Vector2(0.0f, 0.0f);
    m_orientation = 0.0f;
    m_velocity = Vector2(0.0f, 0.0f);
    m_rotationalSpeed = 0.0f;
    m_isAlive = true;
}
