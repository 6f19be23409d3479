#pragma once
// The particle pool: one array of 50,000 particle records made when the program starts and never grown,
// lent out in contiguous ranges (memory blocks). Each component instance asks for one block when it is
// made, takes records out of it one at a time while emitting, and gives it back when it is destroyed.
// Requests are served first fit in the order of the available list, falling back to the largest available
// block; a returned block merges with an available block it touches.
//
// Exactly one pool exists, s_particleMemorySystem, made during static initialisation and kept until the
// process ends. It owns every block record; a block is lent to its component instance until released.
#include "Core/Events/EventRecipient.h"
#include "Motion/Effects/Particle.h"

#include <memory>
#include <string>
#include <vector>

class NamedProperties;

struct MemoryBlock
{
    int GetSize() const { return m_lastParticle - m_firstParticle + 1; }
    Particle& GetParticle(int index) { return m_particles[index]; }

    // The record to initialise next: the first dead one from the cursor on, cyclically; in a block whose
    // records all live, the record just before the cursor, reused (the cursor moves one on). Never null.
    // The record handed out counts as living from then on: its caller initialises it.
    Particle* GetNextParticle();
    // Clears the record's live flag (the rest of the record stays).
    void KillParticle(Particle& particle);
    void KillAllParticles();
    int GetLivingParticleCount() const { return m_livingParticleCount; }

    std::string m_blockName;
    // Record indices, both inclusive.
    int m_firstParticle = 0;
    int m_lastParticle = -1;
    // Where the next search starts: normally the record handed out last.
    int m_cursor = 0;
    // Where the current search started; -1 before the first.
    int m_scanStart = -1;
    // The time system's frame at the owner's latest update; -1 before its first.
    int m_lastUpdatedFrame = -1;
    bool m_isAllocated = false;
    // The pool's whole array: records are addressed by their index in it.
    Particle* m_particles = nullptr;
    // Kept by every change of a live flag made through the block, so a full block is known without a scan.
    int m_livingParticleCount = 0;
};

class ParticleMemorySystem : public EventRecipient
{
public:
    static constexpr int MAX_PARTICLES = 50000;

    // Registers Effects.DumpParticles and makes one available block over the whole zeroed array.
    ParticleMemorySystem();
    ~ParticleMemorySystem() override;
    ParticleMemorySystem(const ParticleMemorySystem&) = delete;
    ParticleMemorySystem& operator=(const ParticleMemorySystem&) = delete;

    // Prints the pool's counts and block sizes (Effects.DumpParticles).
    virtual void DumpInfo();

    // A block of particleCount records (fewer than 1 counts as 1) lent to the named owner. With no
    // available block large enough, the largest available one after two console lines; null only when no
    // block is available at all.
    MemoryBlock* RequestMemoryBlock(int particleCount, const std::string& componentName);
    // Zeroes the block's records and makes them available again; a block not lent out is only reported.
    void ReleaseMemoryBlock(MemoryBlock* block);
    // Reports the lent blocks whose owners were not updated in the current frame.
    void ReportBlocksNotUpdated();
    // The time system's frame number, which owners stamp their blocks with at every update; 0 without a
    // core.
    static int GetCurrentFrameNumber();

    int GetMaxParticles() const { return m_maxParticles; }
    int GetFragmentationLevel() const { return m_fragmentationLevel; }
    Particle* GetParticles() { return m_particles.get(); }
    const std::vector<std::unique_ptr<MemoryBlock>>& GetAllocatedBlocks() const { return m_allocatedBlocks; }
    const std::vector<std::unique_ptr<MemoryBlock>>& GetAvailableBlocks() const { return m_availableBlocks; }

private:
    MemoryBlock* HandOutRecords(size_t availableIndex, int particleCount, const std::string& componentName);
    // True when the block was merged into the available block it touches.
    bool MergeIntoTouchingBlock(MemoryBlock& block);
    // Folds the available block into another available block it touches; true when it did.
    bool MergeAvailableBlock(MemoryBlock* block);
    void ZeroRecords(const MemoryBlock& block);
    void OnDumpParticles(NamedProperties& args);

    int m_maxParticles = MAX_PARTICLES;
    std::unique_ptr<Particle[]> m_particles;
    std::vector<std::unique_ptr<MemoryBlock>> m_allocatedBlocks;
    std::vector<std::unique_ptr<MemoryBlock>> m_availableBlocks;
    int m_fragmentationLevel = 0;
};

extern ParticleMemorySystem* s_particleMemorySystem;
