/*
 * Manages one fixed array of MAX_PARTICLES particle records, zeroed so every record starts dead,
 * and splits it into blocks of consecutive records. A request cuts records from the front of the
 * first available block large enough; failing that, it hands out the largest available block whole
 * after printing warnings. A released block is zeroed and joined to a neighbouring free block when
 * it touches one; otherwise it is listed on its own and the fragmentation level rises. Each block
 * hands out its records in a circle through GetNextParticle. The "Effects.DumpParticles" event
 * prints the counts and sizes of both lists.
 */
#include "Motion/Effects/ParticleMemorySystem.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

// Created during static initialization, so the pool exists before main runs.
ParticleMemorySystem* s_particleMemorySystem = new ParticleMemorySystem;

namespace {

constexpr Rgba DUMP_COLOR{255, 80, 255};
constexpr const char* DUMP_RULE = "-------------------------------------------------------------------------\n";
constexpr const char* VIRGIN_BLOCK_NAME = "Virgin heap block";
constexpr const char* FREE_BLOCK_NAME = "free";

static_assert(std::is_trivially_copyable_v<Particle>, "particle records are zeroed and copied as bytes");

// The smallest and largest block sizes of a list, starting from the pool's size and 0; 0 and 0 for an
// empty list.
struct BlockSizeRange
{
    int smallest;
    int largest;
};

// Example: block sizes 30, 200 and 75 give {30, 200}.
BlockSizeRange GetBlockSizeRange(const std::vector<std::unique_ptr<MemoryBlock>>& blocks, int maxParticles)
{
    if (blocks.empty()) {
        return {0, 0};
    }
    BlockSizeRange range{maxParticles, 0};
    for (const auto& block : blocks) {
        range.smallest = std::min(range.smallest, block->GetSize());
        range.largest = std::max(range.largest, block->GetSize());
    }
    return range;
}

// True for an empty list.
bool AreAllMarked(const std::vector<std::unique_ptr<MemoryBlock>>& blocks, bool isAllocated)
{
    return std::all_of(blocks.begin(), blocks.end(),
                       [isAllocated](const auto& block) { return block->m_isAllocated == isAllocated; });
}

} // namespace

// ---- Blocks ----

// With every record alive the search would end on the record before its start, having looked at all of
// them; the live count answers that at once, with the same record.
Particle* MemoryBlock::GetNextParticle()
{
    const int size = GetSize();
    // The scan starts at the cursor, which stays on the record handed out last, so each search
    // moves on round the block.
    m_scanStart = m_cursor;
    if (m_livingParticleCount < size) {
        for (int index = m_cursor;;) {
            if (!m_particles[index].m_isAlive) {
                m_cursor = index;
                ++m_livingParticleCount;
                return &m_particles[index];
            }
            // Wraps from the last record to the first; coming back to the start ends the scan.
            index = index == m_lastParticle ? m_firstParticle : index + 1;
            if (index == m_scanStart) {
                break;
            }
        }
    }
    // Reached when the scan found no dead record: the count becomes size, whatever it said before.
    m_livingParticleCount = size;
    if (size == 1) {
        return &m_particles[m_cursor];
    }
    // Example: with records 10 to 14, the cursor at 12 and all alive, record 11 is handed out
    // while still alive and the cursor moves to 13.
    const int reused = m_scanStart == m_firstParticle ? m_lastParticle : m_scanStart - 1;
    m_cursor = m_scanStart == m_lastParticle ? m_firstParticle : m_scanStart + 1;
    return &m_particles[reused];
}

void MemoryBlock::KillParticle(Particle& particle)
{
    // Only a living record lowers the count, so killing one twice counts once.
    if (particle.m_isAlive) {
        particle.m_isAlive = false;
        --m_livingParticleCount;
    }
}

void MemoryBlock::KillAllParticles()
{
    // Only the flags are cleared; the other fields keep their values.
    for (int index = m_firstParticle; index <= m_lastParticle; ++index) {
        m_particles[index].m_isAlive = false;
    }
    m_livingParticleCount = 0;
}

// ---- The pool ----

ParticleMemorySystem::ParticleMemorySystem()
{
    RegisterEvent("Effects.DumpParticles", this, &ParticleMemorySystem::OnDumpParticles,
                  "Effects.DumpParticles -- Dumps information from the particle system", true, true);
    m_particles = std::make_unique<Particle[]>(MAX_PARTICLES);
    // A record of all zero bytes is dead, so the whole pool starts empty.
    std::memset(static_cast<void*>(m_particles.get()), 0, sizeof(Particle) * MAX_PARTICLES);
    // One available block covers every record until the first request.
    auto virgin = std::make_unique<MemoryBlock>();
    virgin->m_blockName = VIRGIN_BLOCK_NAME;
    virgin->m_firstParticle = 0;
    virgin->m_lastParticle = MAX_PARTICLES - 1;
    virgin->m_particles = m_particles.get();
    m_availableBlocks.push_back(std::move(virgin));
}

ParticleMemorySystem::~ParticleMemorySystem() = default;

MemoryBlock* ParticleMemorySystem::RequestMemoryBlock(int particleCount, const std::string& componentName)
{
    // A count below 1 would leave a block whose last record lies before its first, breaking the lists.
    particleCount = std::max(particleCount, 1);
    // largest equal to the list size means none seen yet; it ends as the index of the first block
    // of greatest size.
    size_t largest = m_availableBlocks.size();
    for (size_t index = 0; index < m_availableBlocks.size(); ++index) {
        const int size = m_availableBlocks[index]->GetSize();
        // First fit: the first block in list order that is large enough serves, even when a later
        // one is closer in size.
        if (size >= particleCount) {
            return HandOutRecords(index, particleCount, componentName);
        }
        if (largest == m_availableBlocks.size() || size > m_availableBlocks[largest]->GetSize()) {
            largest = index;
        }
    }
    // Before the error, reports the blocks not updated this frame.
    ReportBlocksNotUpdated();
    ConsolePrintfColored(ConsoleColors::ERROR_RED,
                         "Particle memory system unable to allocate a block of %d particles for component \"%s\".\n",
                         particleCount, componentName.c_str());
    // With no available block at all, the caller gets nullptr.
    if (m_availableBlocks.empty()) {
        return nullptr;
    }
    const int largestSize = m_availableBlocks[largest]->GetSize();
    ConsolePrintfColored(ConsoleColors::WARNING, "Giving instead a memory block of size %d\n", largestSize);
    // Example: a request for 500 with available blocks of 200 and 300 yields the 300-record block
    // whole, so the caller may get fewer records than it asked for.
    return HandOutRecords(largest, largestSize, componentName);
}

MemoryBlock* ParticleMemorySystem::HandOutRecords(size_t availableIndex, int particleCount,
                                                  const std::string& componentName)
{
    // Cuts the records from the front of the available block. Example: with records 0 to 999
    // available and 100 asked, the new block is 0 to 99 and the available one shrinks to 100 to
    // 999.
    MemoryBlock& available = *m_availableBlocks[availableIndex];
    auto block = std::make_unique<MemoryBlock>();
    block->m_blockName = componentName;
    block->m_firstParticle = available.m_firstParticle;
    block->m_lastParticle = available.m_firstParticle + particleCount - 1;
    block->m_cursor = block->m_firstParticle;
    block->m_isAllocated = true;
    block->m_particles = m_particles.get();
    available.m_firstParticle = block->m_lastParticle + 1;
    // A block used up completely leaves the list; available is not read after the erase.
    if (available.m_firstParticle > available.m_lastParticle) {
        m_availableBlocks.erase(m_availableBlocks.begin() + static_cast<std::ptrdiff_t>(availableIndex));
    }
    m_allocatedBlocks.push_back(std::move(block));
    return m_allocatedBlocks.back().get();
}

void ParticleMemorySystem::ReleaseMemoryBlock(MemoryBlock* block)
{
    auto found = std::find_if(m_allocatedBlocks.begin(), m_allocatedBlocks.end(),
                              [block](const auto& allocated) { return allocated.get() == block; });
    if (found == m_allocatedBlocks.end()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "WARNING: Particle memory system FAILED to release memory block \"%s\".\n",
                             block ? block->m_blockName.c_str() : "");
        return;
    }
    // Ownership moves out of the list before the erase, so the block lives through the rest of the
    // release.
    std::unique_ptr<MemoryBlock> released = std::move(*found);
    m_allocatedBlocks.erase(found);
    released->m_isAllocated = false;
    // Zeroing kills every record of the block, the same dead state as a fresh pool.
    ZeroRecords(*released);
    released->m_livingParticleCount = 0;
    // After a merge, released is destroyed on return; its records now belong to the grown block.
    if (MergeIntoTouchingBlock(*released)) {
        return;
    }
    released->m_blockName = "free (was " + released->m_blockName + ")";
    m_availableBlocks.push_back(std::move(released));
    // Counts the releases that joined no free block.
    ++m_fragmentationLevel;
}

bool ParticleMemorySystem::MergeIntoTouchingBlock(MemoryBlock& block)
{
    // Example: with free blocks 0 to 99 and 200 to 299, releasing 100 to 199 grows the first to 0
    // to 199. MergeAvailableBlock then folds it into the second, leaving one free block, 0 to 299.
    for (const auto& available : m_availableBlocks) {
        bool touches = false;
        if (block.m_firstParticle == available->m_lastParticle + 1) {
            available->m_lastParticle = block.m_lastParticle;
            touches = true;
        } else if (block.m_lastParticle == available->m_firstParticle - 1) {
            available->m_firstParticle = block.m_firstParticle;
            touches = true;
        }
        if (touches) {
            available->m_blockName = FREE_BLOCK_NAME;
            MergeAvailableBlock(available.get());
            // Returns at once, because MergeAvailableBlock may erase from the list this loop
            // walks.
            return true;
        }
    }
    return false;
}

bool ParticleMemorySystem::MergeAvailableBlock(MemoryBlock* block)
{
    // A lone block has nothing to join.
    if (m_availableBlocks.size() < 2) {
        return false;
    }
    for (const auto& other : m_availableBlocks) {
        if (other.get() == block) {
            continue;
        }
        if (block->m_firstParticle == other->m_lastParticle + 1) {
            other->m_lastParticle = block->m_lastParticle;
        } else if (block->m_lastParticle == other->m_firstParticle - 1) {
            other->m_firstParticle = block->m_firstParticle;
        } else {
            continue;
        }
        other->m_blockName = FREE_BLOCK_NAME;
        // The given block is erased once its records belong to the other one; the first merge ends
        // the search.
        std::erase_if(m_availableBlocks, [block](const auto& available) { return available.get() == block; });
        return true;
    }
    return false;
}

void ParticleMemorySystem::ZeroRecords(const MemoryBlock& block)
{
    // Clears GetSize records starting at the block's first record.
    std::memset(static_cast<void*>(&m_particles[block.m_firstParticle]), 0,
                sizeof(Particle) * static_cast<size_t>(block.GetSize()));
}

int ParticleMemorySystem::GetCurrentFrameNumber()
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    // Frame 0 when there is no time system.
    return timeSystem ? timeSystem->GetFrameNumber() : 0;
}

void ParticleMemorySystem::ReportBlocksNotUpdated()
{
    const int frame = GetCurrentFrameNumber();
    int blockCount = 0;
    int particleCount = 0;
    for (const auto& block : m_allocatedBlocks) {
        // Counts each block whose last updated frame is not the current one, along with its
        // records.
        if (block->m_lastUpdatedFrame != frame) {
            ++blockCount;
            particleCount += block->GetSize();
        }
    }
    if (blockCount != 0) {
        ConsolePrintfColored(ConsoleColors::WARNING, "There are %d memory blocks not being updated: %d particles\n",
                             blockCount, particleCount);
    }
}

void ParticleMemorySystem::DumpInfo()
{
    // Both ranges start from m_maxParticles, so the smallest size printed for a non-empty list is
    // at most the pool size.
    const BlockSizeRange allocated = GetBlockSizeRange(m_allocatedBlocks, m_maxParticles);
    const BlockSizeRange available = GetBlockSizeRange(m_availableBlocks, m_maxParticles);
    ConsolePrintfColored(DUMP_COLOR, "%s", DUMP_RULE);
    ConsolePrintfColored(DUMP_COLOR, "Particle Memory System:\n");
    ConsolePrintfColored(DUMP_COLOR, "  %6d Max particles\n", m_maxParticles);
    ConsolePrintfColored(DUMP_COLOR, "  %6d Particle size in bytes\n", static_cast<int>(sizeof(Particle)));
    ConsolePrintfColored(DUMP_COLOR, "  %6d Total memory in bytes\n",
                         m_maxParticles * static_cast<int>(sizeof(Particle)));
    ConsolePrintfColored(DUMP_COLOR, "  %6d Allocated blocks\n", static_cast<int>(m_allocatedBlocks.size()));
    ConsolePrintfColored(DUMP_COLOR, "  %6d Available blocks\n", static_cast<int>(m_availableBlocks.size()));
    ConsolePrintfColored(DUMP_COLOR, "  %6d Fragmentation level\n", m_fragmentationLevel);
    ConsolePrintfColored(DUMP_COLOR, "  %6d Smallest Allocated block (in particles)\n", allocated.smallest);
    ConsolePrintfColored(DUMP_COLOR, "  %6d Largest Allocated block (in particles)\n", allocated.largest);
    // Warns when a block's allocated flag disagrees with the list that holds it.
    if (!AreAllMarked(m_allocatedBlocks, true)) {
        ConsolePrintfColored(DUMP_COLOR, "  WARNING: Not all allocated blocks were marked as being allocated!\n");
    }
    ConsolePrintfColored(DUMP_COLOR, "  %6d Smallest Available block (in particles)\n", available.smallest);
    ConsolePrintfColored(DUMP_COLOR, "  %6d Largest Available block (in particles)\n", available.largest);
    if (!AreAllMarked(m_availableBlocks, false)) {
        ConsolePrintfColored(DUMP_COLOR, "  WARNING: Not all available blocks were marked as being available!\n");
    }
    ConsolePrintfColored(DUMP_COLOR, "%s", DUMP_RULE);
}

void ParticleMemorySystem::OnDumpParticles(NamedProperties& /*args*/)
{
    DumpInfo();
}
