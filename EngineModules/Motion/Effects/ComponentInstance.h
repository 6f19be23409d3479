#pragma once
// One component of a playing effect: it holds a block of the particle pool, follows its effect instance by
// its component program's influences, runs its local clock with its repeats, emits particles by its spawn
// definitions, ages and moves them by its particle program, drives its copies of the component's commands
// and decides when the component has ended. It also draws its particles (ParticleRendering.cpp).
//
// The effect instance owns its component instances; a component instance owns its spawn states, its
// command copies and its two program instances, and holds its pool block until it is destroyed. The
// component definition is only used.
#include "Core/Events/EventRecipient.h"
#include "Core/Math/Vector2.h"
#include "Motion/Effects/Pose.h"

#include <memory>
#include <string>
#include <vector>

class ComponentDefinition;
class EffectCommandDefinition;
class ProgramInstance;
struct MemoryBlock;
struct Particle;
struct SpawnDefinition;

// The emission window of one spawn definition, drawn once when the component instance is made; restarts
// and repeats use it as it stands, the carried fraction included.
struct SpawnState
{
    // Start from a draw of the delay, length from a draw of the duration, count the nearest whole number
    // to a draw of the count.
    void Randomize();

    const SpawnDefinition* m_spawnDefinition = nullptr;
    Vector2 m_emissionPoint;
    float m_emissionOrientation = 0.0f;
    int m_count = 0;
    float m_startTime = 0.0f;
    float m_windowDuration = 0.0f;
    // The share of a particle carried from one stretch to the next.
    float m_pendingFraction = 1.0f;
};

class ComponentInstance : public EventRecipient
{
public:
    // A tiny repeat time would otherwise loop about deltaSeconds / repeat times in one update: past this
    // many repeats the rest of the update's time is dropped.
    static constexpr int MAX_REPEATS_PER_UPDATE = 64;

    // Draws the programs, the spawn windows and the repeat time, copies the commands and takes a pool block
    // named "#<instances made> <component name>".
    ComponentInstance(ComponentDefinition* definition, const Vector2& position, float orientation);
    ~ComponentInstance() override;
    ComponentInstance(const ComponentInstance&) = delete;
    ComponentInstance& operator=(const ComponentInstance&) = delete;

    // Follows the effect instance from oldParent to newParent, then plays deltaSeconds of local time.
    // Nothing once finished, or without a block.
    void Update(const Pose& oldParent, const Pose& newParent, double deltaSeconds);
    // Running again from local time 0 at the pose, commands re-armed and a new repeat time drawn; the
    // particles, programs and spawn windows stay.
    void Restart(const Vector2& position, float orientation);
    void KillAllParticles();
    // The first program of that name (the first program for a name none has); a switch to another
    // program draws it anew, a switch to the program played keeps the draw.
    void SetComponentProgram(const std::string& name);
    // As SetComponentProgram; every living particle then starts its life curve again.
    void SetParticleProgram(const std::string& name);
    void ResetParticleTimes();
    // Draws the living particles (ParticleRendering.cpp).
    void Render();

    // "#%d %s" with the count of instances made and the component's name.
    const std::string& GetBlockName() const { return m_blockName; }
    Pose GetPose() const { return {m_position, m_orientation}; }
    double GetRepeatTime() const { return m_repeatTime; }
    // A repeat time is drawn and no terminate command has ended the repeating.
    bool IsRepeating() const;
    double GetElapsedSeconds() const { return m_elapsedSeconds; }
    const std::vector<std::unique_ptr<SpawnState>>& GetSpawnStates() const { return m_spawnStates; }
    const std::vector<std::unique_ptr<EffectCommandDefinition>>& GetCommands() const { return m_commands; }

    // Every component instance made so far; each takes the count as its serial number.
    static int s_componentInstanceCount;

    ComponentDefinition* m_definition;
    bool m_isFinished = false;
    // No more spawning or repeating; the particles and commands go on.
    bool m_isTerminated = false;
    MemoryBlock* m_block = nullptr;
    Vector2 m_position;
    float m_orientation = 0.0f;
    Vector2 m_velocity;
    float m_rotationalSpeed = 0.0f;
    std::unique_ptr<ProgramInstance> m_componentProgram;
    std::unique_ptr<ProgramInstance> m_particleProgram;
    // The sound commands' owner key.
    int m_serialNumber;
    Vector2 m_initialPosition;
    float m_initialOrientation = 0.0f;

private:
    void CreateSpawnStates();
    void CloneCommands();
    void AllocateBlock();
    int GetParticleCountToAllocate() const;
    double DrawRepeatTime() const;
    void FollowParent(const Pose& oldParent, const Pose& newParent, double deltaSeconds);
    void RunLocalClock(double deltaSeconds);
    // One stretch of local time, t0 to t1.
    void Step(double t0, double t1);
    bool UpdateParticles(const Pose& earlierPose, double deltaSeconds);
    bool RunCommands();
    bool UpdateSpawn(double t0, double t1, SpawnState& state);
    void EmitParticles(int count, const SpawnState& state);
    void DeleteCommands();
    void DeleteSpawnStates();

    std::vector<std::unique_ptr<SpawnState>> m_spawnStates;
    std::vector<std::unique_ptr<EffectCommandDefinition>> m_commands;
    double m_elapsedSeconds = 0.0;
    double m_repeatTime = 0.0;
    std::string m_blockName;
};
