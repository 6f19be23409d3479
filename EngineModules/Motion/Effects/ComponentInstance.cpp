#include "Motion/Effects/ComponentInstance.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Motion/Effects/ComponentDefinition.h"
#include "Motion/Effects/EffectCommandDefinition.h"
#include "Motion/Effects/ParticleMemorySystem.h"
#include "Motion/Effects/ParticleProgramSampler.h"
#include "Motion/Effects/ProgramDefinition.h"
#include "Motion/Effects/ProgramInstance.h"
#include "Motion/Effects/SpawnDefinition.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

int ComponentInstance::s_componentInstanceCount = 0;

namespace {

constexpr Rgba DEBUG_COLOR{255, 255, 0};
constexpr int DEFAULT_PARTICLE_COUNT = 100;
// Counts drawn from a data file's ranges stay within this, so that sums and conversions never overflow.
constexpr float COUNT_LIMIT = 1.0e9f;

// A whole count from a drawn value (already rounded or cut as the caller needs); not a number counts as 0.
int ToWholeCount(float value)
{
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -COUNT_LIMIT, COUNT_LIMIT));
}

// GetValueAtTime into the field when the drawn member exists; the field stays as it is otherwise.
template <typename T> void EvaluateInto(const std::unique_ptr<Animatable<T>>& curve, double time, T& field)
{
    if (curve) {
        curve->GetValueAtTime(time, field, nullptr, 0);
    }
}

Vector2 TurnedOffset(float radians, float x, float y)
{
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return Vector2(cosine * x - sine * y, sine * x + cosine * y);
}

float ToRadians(float degrees)
{
    return static_cast<float>(degrees * EFFECT_RADIANS_PER_DEGREE);
}

} // namespace

// ---- Spawn states ----

void SpawnState::Randomize()
{
    m_startTime = m_spawnDefinition->m_delay.GetRandomValue();
    m_windowDuration = m_spawnDefinition->m_duration.GetRandomValue();
    m_count = ToWholeCount(std::floor(m_spawnDefinition->m_count.GetRandomValue() + 0.5f));
}

// ---- Making and unmaking ----

ComponentInstance::ComponentInstance(ComponentDefinition* definition, const Vector2& position, float orientation)
    : m_definition(definition), m_position(position), m_orientation(orientation),
      m_serialNumber(s_componentInstanceCount++), m_initialPosition(position), m_initialOrientation(orientation)
{
    SetComponentProgram("");
    SetParticleProgram("");
    CreateSpawnStates();
    CloneCommands();
    m_repeatTime = DrawRepeatTime();
    AllocateBlock();
}

ComponentInstance::~ComponentInstance()
{
    if (m_block) {
        s_particleMemorySystem->ReleaseMemoryBlock(m_block);
        m_block = nullptr;
    }
    DeleteCommands();
    DeleteSpawnStates();
    m_componentProgram.reset();
    m_particleProgram.reset();
}

void ComponentInstance::CreateSpawnStates()
{
    for (const auto& spawnDefinition : m_definition->m_spawnDefinitions) {
        auto state = std::make_unique<SpawnState>();
        state->m_spawnDefinition = spawnDefinition.get();
        state->m_emissionPoint = m_position;
        state->m_emissionOrientation = m_orientation;
        state->Randomize();
        m_spawnStates.push_back(std::move(state));
    }
}

void ComponentInstance::CloneCommands()
{
    for (const auto& prototype : m_definition->m_commands) {
        m_commands.push_back(prototype->Clone());
    }
}

void ComponentInstance::AllocateBlock()
{
    ++m_definition->m_instancesMade;
    m_blockName = Stringf("#%d %s", m_definition->m_instancesMade, m_definition->m_name.c_str());
    m_block = s_particleMemorySystem->RequestMemoryBlock(GetParticleCountToAllocate(), m_blockName);
    if (!m_block) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "WARNING: Unable to allocate memory for Effect %s Component %s\n",
                             m_definition->m_effectFileName.c_str(), m_definition->m_name.c_str());
    }
}

// A negative particlesToAllocate counts as none given: the count comes from the spawn definitions' upper
// counts, or is 100 when they give none.
int ComponentInstance::GetParticleCountToAllocate() const
{
    if (m_definition->m_particlesToAllocate > 0) {
        return m_definition->m_particlesToAllocate;
    }
    long long count = 0;
    for (const auto& spawnDefinition : m_definition->m_spawnDefinitions) {
        count += ToWholeCount(std::trunc(spawnDefinition->m_count.max));
    }
    return count > 0 ? static_cast<int>(std::min<long long>(count, INT_MAX)) : DEFAULT_PARTICLE_COUNT;
}

void ComponentInstance::DeleteCommands()
{
    m_commands.clear();
}

void ComponentInstance::DeleteSpawnStates()
{
    m_spawnStates.clear();
}

// ---- Programs and particles ----

void ComponentInstance::SetComponentProgram(const std::string& name)
{
    ProgramDefinition* program = m_definition->FindComponentProgram(name);
    if (!program) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Warning: Unable to find a component program named %s\n",
                             name.c_str());
        return;
    }
    if (m_componentProgram && m_componentProgram->m_program != program) {
        m_componentProgram.reset();
    }
    if (!m_componentProgram) {
        m_componentProgram = std::make_unique<ProgramInstance>(program);
    }
}

void ComponentInstance::SetParticleProgram(const std::string& name)
{
    ProgramDefinition* program = m_definition->FindParticleProgram(name);
    if (!program) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Warning: Unable to find a particle program named %s\n",
                             name.c_str());
        return;
    }
    if (m_particleProgram && m_particleProgram->m_program != program) {
        m_particleProgram.reset();
    }
    if (!m_particleProgram) {
        m_particleProgram = std::make_unique<ProgramInstance>(program);
    }
    ResetParticleTimes();
}

void ComponentInstance::ResetParticleTimes()
{
    if (!m_block) {
        return;
    }
    for (int index = m_block->m_firstParticle; index <= m_block->m_lastParticle; ++index) {
        Particle& particle = m_block->GetParticle(index);
        if (particle.m_isAlive) {
            particle.m_age = 0.0;
            particle.m_lifeFraction = 0.0f;
        }
    }
}

void ComponentInstance::KillAllParticles()
{
    if (m_block) {
        m_block->KillAllParticles();
    }
}

// ---- Playing ----

void ComponentInstance::Restart(const Vector2& position, float orientation)
{
    m_isFinished = false;
    m_isTerminated = false;
    m_elapsedSeconds = 0.0;
    m_position = position;
    m_orientation = orientation;
    m_velocity = Vector2(0.0f, 0.0f);
    m_rotationalSpeed = 0.0f;
    for (const auto& command : m_commands) {
        command->Rearm();
    }
    m_repeatTime = DrawRepeatTime();
}

bool ComponentInstance::IsRepeating() const
{
    return m_repeatTime > 0.0 && !m_isTerminated;
}

double ComponentInstance::DrawRepeatTime() const
{
    return m_definition->m_repeatSeconds.GetRandomValue();
}

void ComponentInstance::Update(const Pose& oldParent, const Pose& newParent, double deltaSeconds)
{
    if (m_isFinished || !m_block) {
        return;
    }
    m_block->m_lastUpdatedFrame = ParticleMemorySystem::GetCurrentFrameNumber();
    const Pose previous = GetPose();
    FollowParent(oldParent, newParent, deltaSeconds);
    if (m_definition->m_isDebug) {
        ConsolePrintfColored(DEBUG_COLOR, "CI at %.0f,%.0f (was %.0f,%.0f)\n", m_position.x, m_position.y,
                             previous.position.x, previous.position.y);
    }
    if (deltaSeconds > 0.0) {
        RunLocalClock(deltaSeconds);
    }
}

void ComponentInstance::FollowParent(const Pose& oldParent, const Pose& newParent, double deltaSeconds)
{
    float movementInfluence = 1.0f;
    float rotationInfluence = 1.0f;
    const double time = m_elapsedSeconds + deltaSeconds;
    EvaluateInto(m_componentProgram->m_parentMovementInfluenceAnimatable, time, movementInfluence);
    EvaluateInto(m_componentProgram->m_parentRotationInfluenceAnimatable, time, rotationInfluence);
    ApplyParentMotion(m_position, m_orientation, oldParent, newParent, movementInfluence, rotationInfluence, 1.0f);
}

// A repeat point inside the time to play ends a stretch there, and the local time starts again from 0 with
// what is left. A repeat that uses up the time leaves the local time standing at the repeat point.
void ComponentInstance::RunLocalClock(double deltaSeconds)
{
    double t0 = m_elapsedSeconds;
    double left = deltaSeconds;
    for (int repeats = 0; repeats < MAX_REPEATS_PER_UPDATE; ++repeats) {
        const double t1 = t0 + left;
        m_elapsedSeconds = t1;
        if (!IsRepeating() || m_repeatTime > t1) {
            Step(t0, t1);
            return;
        }
        const double repeatPoint = m_repeatTime;
        m_elapsedSeconds = repeatPoint;
        Step(t0, repeatPoint);
        m_repeatTime = DrawRepeatTime();
        left -= repeatPoint - t0;
        t0 = 0.0;
        if (left <= 0.0) {
            return;
        }
    }
}

void ComponentInstance::Step(double t0, double t1)
{
    const double deltaSeconds = t1 - t0;
    const Pose earlierPose = GetPose();
    const float step = static_cast<float>(deltaSeconds);
    m_position = m_position + m_velocity * step;
    m_orientation += step * m_rotationalSpeed;
    bool hasParticles = false;
    bool hasCommands = false;
    bool isSpawning = false;
    if (m_block) {
        hasParticles = UpdateParticles(earlierPose, deltaSeconds);
        hasCommands = RunCommands();
        if (!m_isTerminated) {
            for (const auto& state : m_spawnStates) {
                isSpawning = UpdateSpawn(t0, t1, *state) || isSpawning;
            }
        }
    }
    if (m_repeatTime == 0.0 && !hasParticles && !isSpawning && !hasCommands) {
        m_isFinished = true;
    }
}

bool ComponentInstance::RunCommands()
{
    bool isRequiredPending = false;
    for (size_t index = 0; index < m_commands.size(); ++index) {
        EffectCommandDefinition& command = *m_commands[index];
        if (command.IsPending()) {
            isRequiredPending = command.Update(this, m_elapsedSeconds) || isRequiredPending;
        }
    }
    return isRequiredPending;
}

// The first stretch that overlaps the window emits the carried fraction's particle at once; the rest follow
// at (count - 1) / duration a second, so the stretches up to the window's end yield the count in all.
bool ComponentInstance::UpdateSpawn(double t0, double t1, SpawnState& state)
{
    if (state.m_count <= 0) {
        return false;
    }
    const float end = state.m_startTime + state.m_windowDuration;
    if (end < t0) {
        return false;
    }
    const float start = static_cast<float>(t0);
    const float stop = static_cast<float>(t1);
    if (stop < state.m_startTime || start > end) {
        return true;
    }
    if (state.m_startTime >= start && end <= stop) {
        EmitParticles(state.m_count, state);
        return true;
    }
    float share = state.m_pendingFraction;
    if (state.m_count >= 2) {
        share += static_cast<float>(t1 - t0) * static_cast<float>(state.m_count - 1) / state.m_windowDuration;
    }
    const float whole = std::floor(share);
    state.m_pendingFraction = share - whole;
    if (whole > 0.0f) {
        EmitParticles(ToWholeCount(whole), state);
    }
    return true;
}

// The draws come in a fixed order, one particle after the other, so a seeded generator gives the same
// particles every time. More particles than the block holds would only overwrite each other within this
// call, unseen: a block's worth is emitted at most (a count from a data file may be huge).
void ComponentInstance::EmitParticles(int count, const SpawnState& state)
{
    const SpawnDefinition& spawn = *state.m_spawnDefinition;
    count = std::min(count, m_block->GetSize());
    const ParticleProgramSampler program(*m_particleProgram);
    for (int emitted = 0; emitted < count; ++emitted) {
        const float life = m_definition->m_particleLifeSeconds.GetRandomValue();
        Particle& particle = *m_block->GetNextParticle();
        particle.Init(life);
        const Vector2 scaleXY = spawn.m_scaleXY.GetRandomValue();
        particle.m_spawnScale = scaleXY * spawn.m_scaleUniform.GetRandomValue();
        particle.m_color = spawn.m_tint.GetRandomValue();
        const float absoluteX = spawn.m_spawnOffsetAbsX.GetRandomValue();
        const float absoluteY = spawn.m_spawnOffsetAbsY.GetRandomValue();
        const float relativeX = spawn.m_spawnOffsetRelX.GetRandomValue();
        const float relativeY = spawn.m_spawnOffsetRelY.GetRandomValue();
        const bool fromEmissionPoint = spawn.m_spawnFromInitialEmissionPoint;
        const Vector2 base = fromEmissionPoint ? state.m_emissionPoint : m_position;
        const float baseOrientation = fromEmissionPoint ? state.m_emissionOrientation : m_orientation;
        particle.m_position =
            base + Vector2(absoluteX, absoluteY) + TurnedOffset(ToRadians(baseOrientation), relativeX, relativeY);
        const float speed = spawn.m_speed.GetRandomValue();
        const float direction = ToRadians(spawn.m_direction.GetRandomValue() + m_orientation);
        particle.m_velocity = Vector2(std::cos(direction) * speed, std::sin(direction) * speed);
        particle.m_rotationalSpeed = spawn.m_rotationalSpeed.GetRandomValue();
        particle.m_orientation = m_orientation + spawn.m_orientation.GetRandomValue();
        program.Sample(particle);
    }
}

namespace {

// A particle dies of age in the update that takes its life fraction past 1, and still completes that
// update; a life of 0 keeps the fraction at 1, so such a particle never dies. The fraction stays a double
// division (age over life, given) rounded to float.
void SetAge(Particle& particle, MemoryBlock& block, double age, double ageOverLife)
{
    particle.m_age = age;
    particle.m_lifeFraction = particle.m_lifeSeconds == 0.0 ? 1.0f : static_cast<float>(ageOverLife);
    if (particle.m_lifeFraction > 1.0f) {
        particle.m_lifeFraction = 1.0f;
        block.KillParticle(particle);
    }
}

// Ages the living records from first to last (at most 32 of them) by the step; gives which of them live,
// one bit each from the lowest. With SSE2 two records at a time: both divisions in one instruction, each
// quotient the very double a division of its own gives.
uint32_t AgeLivingRecords(MemoryBlock& block, int first, int last, double deltaSeconds)
{
    uint32_t living = 0;
    int index = first;
#if defined(__SSE2__)
    static_assert(offsetof(Particle, m_lifeSeconds) == offsetof(Particle, m_age) + sizeof(double),
                  "the age and the life lie side by side");
    for (; index < last; index += 2) {
        Particle& one = block.GetParticle(index);
        Particle& other = block.GetParticle(index + 1);
        if (!one.m_isAlive && !other.m_isAlive) {
            continue;
        }
        const __m128d oneAgeAndLife = _mm_loadu_pd(&one.m_age);
        const __m128d otherAgeAndLife = _mm_loadu_pd(&other.m_age);
        const __m128d ages = _mm_add_pd(_mm_unpacklo_pd(oneAgeAndLife, otherAgeAndLife), _mm_set1_pd(deltaSeconds));
        const __m128d ageOverLives = _mm_div_pd(ages, _mm_unpackhi_pd(oneAgeAndLife, otherAgeAndLife));
        if (one.m_isAlive) {
            living |= 1u << (index - first);
            SetAge(one, block, _mm_cvtsd_f64(ages), _mm_cvtsd_f64(ageOverLives));
        }
        if (other.m_isAlive) {
            living |= 1u << (index + 1 - first);
            SetAge(other, block, _mm_cvtsd_f64(_mm_unpackhi_pd(ages, ages)),
                   _mm_cvtsd_f64(_mm_unpackhi_pd(ageOverLives, ageOverLives)));
        }
    }
#endif
    for (; index <= last; ++index) {
        Particle& particle = block.GetParticle(index);
        if (particle.m_isAlive) {
            living |= 1u << (index - first);
            const double age = particle.m_age + deltaSeconds;
            SetAge(particle, block, age, particle.m_lifeSeconds == 0.0 ? 0.0 : age / particle.m_lifeSeconds);
        }
    }
    return living;
}

// The program's values, then the moves: the program's change of offset, the rotation offset replacing the
// orientation, the parent's motion by the particle's influences, and a step of the velocity and turning
// speed; the acceleration changes the velocity last.
void SampleAndMove(Particle& particle, const ParticleProgramSampler& program, const Pose& earlierPose, const Pose& pose,
                   float step)
{
    const Vector2 previousOffset = particle.m_offset;
    program.Sample(particle);
    particle.m_position = particle.m_position + (particle.m_offset - previousOffset);
    if (particle.m_rotationOffset != 0.0f) {
        particle.m_orientation = particle.m_rotationOffset;
    }
    if (particle.m_parentMovementInfluence != 0.0f || particle.m_parentRotationInfluence != 0.0f) {
        ApplyParentMotion(particle.m_position, particle.m_orientation, earlierPose, pose,
                          particle.m_parentMovementInfluence, particle.m_parentRotationInfluence, 1.0f);
    }
    particle.m_position = particle.m_position + particle.m_velocity * step;
    particle.m_orientation += particle.m_rotationalSpeed * step;
    particle.m_velocity = particle.m_velocity + particle.m_acceleration * step;
}

#if defined(__SSE2__)
// The moves of SampleAndMove for a program of the common shape, in SSE2 registers: each field read once and
// written once (a field written and read back in parts stalls the next read), the same sums and products in
// the same order, rounded to float at each step (no fused multiply-add).
void MoveCommon(Particle& particle, float step)
{
    static_assert(offsetof(Particle, m_orientation) == offsetof(Particle, m_position) + 8 &&
                      offsetof(Particle, m_velocity) == offsetof(Particle, m_orientation) + 4 &&
                      offsetof(Particle, m_rotationalSpeed) == offsetof(Particle, m_velocity) + 8,
                  "the position, orientation, velocity and turning speed lie in a row");
    // Position x, y and orientation: the offset's change (the program has no offset: offset minus itself,
    // which is 0 unless it is not finite; -0 leaves the orientation as it is), then the velocity and turning
    // speed times the step.
    const __m128 placed = _mm_loadu_ps(&particle.m_position.x);
    const __m128 moving = _mm_loadu_ps(&particle.m_velocity.x);
    const __m128 offset = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&particle.m_offset.x)));
    const __m128 keepOrientation = _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f);
    const __m128 offsetChange = _mm_or_ps(_mm_sub_ps(offset, offset), keepOrientation);
    const __m128 stepped = _mm_add_ps(_mm_add_ps(placed, offsetChange), _mm_mul_ps(moving, _mm_set1_ps(step)));
    _mm_storel_pi(reinterpret_cast<__m64*>(&particle.m_position.x), stepped);
    _mm_store_ss(&particle.m_orientation, _mm_movehl_ps(stepped, stepped));
    const __m128 acceleration =
        _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&particle.m_acceleration.x)));
    _mm_storel_pi(reinterpret_cast<__m64*>(&particle.m_velocity.x),
                  _mm_add_ps(moving, _mm_mul_ps(acceleration, _mm_set1_ps(step))));
}

// True when a rotation offset or parent influence is left in the record (from an earlier program, or set by
// hand), which the common shape's moves leave out; NaN counts as set.
bool HasRotationOffsetOrInfluence(const Particle& particle)
{
    static_assert(offsetof(Particle, m_parentMovementInfluence) == offsetof(Particle, m_rotationOffset) + 4 &&
                      offsetof(Particle, m_parentRotationInfluence) == offsetof(Particle, m_rotationOffset) + 8 &&
                      offsetof(Particle, m_position) == offsetof(Particle, m_rotationOffset) + 12,
                  "the rotation offset and the influences lie in a row, before the position");
    const __m128 rotationAndInfluences = _mm_loadu_ps(&particle.m_rotationOffset);
    return (_mm_movemask_ps(_mm_cmpneq_ps(rotationAndInfluences, _mm_setzero_ps())) & 0x7) != 0;
}
#endif

// SampleAndMove for each of the particles, four of a common-shape program at a time where it can.
void SampleAndMoveAll(Particle* const* particles, int count, const ParticleProgramSampler& program,
                      const Pose& earlierPose, const Pose& pose, float step)
{
    int first = 0;
#if defined(__SSE2__)
    if (program.CanSampleFourAtOnce()) {
        for (; first + 4 <= count; first += 4) {
            Particle* const* four = particles + first;
            if (HasRotationOffsetOrInfluence(*four[0]) || HasRotationOffsetOrInfluence(*four[1]) ||
                HasRotationOffsetOrInfluence(*four[2]) || HasRotationOffsetOrInfluence(*four[3]) ||
                !program.SampleBlendFour(four)) {
                break;
            }
            for (int index = 0; index < 4; ++index) {
                MoveCommon(*four[index], step);
            }
        }
    }
#endif
    for (int index = first; index < count; ++index) {
        Particle& particle = *particles[index];
#if defined(__SSE2__)
        if (program.HasCommonShape() && !HasRotationOffsetOrInfluence(particle) && program.SampleBlend(particle)) {
            MoveCommon(particle, step);
            continue;
        }
#endif
        SampleAndMove(particle, program, earlierPose, pose, step);
    }
}

} // namespace

// Records aged in one pass before any of them is sampled: the divisions of a pass overlap one another
// instead of each waiting behind the sampling of the particle before.
constexpr int AGED_TOGETHER = 16;

bool ComponentInstance::UpdateParticles(const Pose& earlierPose, double deltaSeconds)
{
    bool wasAnyAlive = false;
    const Pose pose = GetPose();
    const float step = static_cast<float>(deltaSeconds);
    const ParticleProgramSampler program(*m_particleProgram);
    MemoryBlock& block = *m_block;
    for (int start = block.m_firstParticle; start <= block.m_lastParticle; start += AGED_TOGETHER) {
        const int end = std::min(start + AGED_TOGETHER - 1, block.m_lastParticle);
        uint32_t living = AgeLivingRecords(block, start, end, deltaSeconds);
        wasAnyAlive = wasAnyAlive || living != 0;
        Particle* particles[AGED_TOGETHER];
        int count = 0;
        for (; living != 0; living &= living - 1) {
            particles[count++] = &block.GetParticle(start + std::countr_zero(living));
        }
        SampleAndMoveAll(particles, count, program, earlierPose, pose, step);
    }
    return wasAnyAlive;
}
