// The particle pool: blocks handed out first fit and merged back, the fallback to the largest block, the
// search for the next record in a block, and the reports. Each test has a pool of its own.
#include "Motion/Effects/ParticleMemorySystem.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Math/VornRandom.h"
#include "Core/Properties/NamedProperties.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// An inclusive range of record indices; the defaulted equality lets vectors of ranges be compared
// in one check.
struct BlockRange
{
    int first;
    int last;
    bool operator==(const BlockRange& other) const = default;
};

// The ranges of the given blocks, in list order.
std::vector<BlockRange> Ranges(const std::vector<std::unique_ptr<MemoryBlock>>& blocks)
{
    std::vector<BlockRange> ranges;
    for (const auto& block : blocks) {
        ranges.push_back({block->m_firstParticle, block->m_lastParticle});
    }
    return ranges;
}

// Lets gtest print a failing range as first-last.
std::ostream& operator<<(std::ostream& stream, const BlockRange& range)
{
    return stream << range.first << "-" << range.last;
}

// The search as it is written down: from the cursor, the first dead record, cyclically; with every record
// alive, the one before the search's start, the cursor moving one past the start. The block's live count is
// not consulted.
int ReferenceNextParticle(MemoryBlock& block)
{
    // The scan start is taken from the cursor before the walk, and the walk stops when it comes
    // back round to it.
    block.m_scanStart = block.m_cursor;
    int index = block.m_cursor;
    for (;;) {
        if (!block.GetParticle(index).m_isAlive) {
            block.m_cursor = index;
            return index;
        }
        // A block of one record returns that record at once, alive or not, and leaves the cursor
        // where it was.
        if (block.GetSize() == 1) {
            return index;
        }
        // Steps to the next index, wrapping from the last record back to the first.
        index = index == block.m_lastParticle ? block.m_firstParticle : index + 1;
        if (index == block.m_scanStart) {
            break;
        }
    }
    // Every record is alive. With records 0 to 4 and the cursor at 2, the walk comes back to 2,
    // the cursor moves to 3 and record 1 is returned. A start at the first record returns the last
    // one, and a start at the last record moves the cursor to the first.
    const int start = block.m_scanStart;
    block.m_cursor = start == block.m_lastParticle ? block.m_firstParticle : start + 1;
    return start == block.m_firstParticle ? block.m_lastParticle : start - 1;
}

} // namespace

// Each test gets a fresh pool and a console capture for the pool's messages.
class ParticlePool : public testing::Test
{
protected:
    // The records handed out, made alive as the emitting component makes them.
    int TakeNext(MemoryBlock& block)
    {
        Particle* particle = block.GetNextParticle();
        // Init(1.0) makes the record alive, as the emitting component would.
        particle->Init(1.0);
        // The index is the record's distance from the start of the pool's records.
        return static_cast<int>(particle - m_pool.GetParticles());
    }

    ConsoleCapture m_console;
    ParticleMemorySystem m_pool;
};

TEST_F(ParticlePool, RequestsTakeRecordsFromTheFrontOfTheFirstBlockThatFits)
{
    // Fresh requests take records from the front of the single available block. The request for
    // 100 gives 0 to 99 and the one for 200 gives 100 to 299, leaving 300 to 49999 of the 50000.
    MemoryBlock* first = m_pool.RequestMemoryBlock(100, "#1 First");
    MemoryBlock* second = m_pool.RequestMemoryBlock(200, "#1 Second");

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((BlockRange{first->m_firstParticle, first->m_lastParticle}), (BlockRange{0, 99}));
    EXPECT_EQ((BlockRange{second->m_firstParticle, second->m_lastParticle}), (BlockRange{100, 299}));
    EXPECT_EQ(second->m_blockName, "#1 Second");
    EXPECT_TRUE(second->m_isAllocated);
    EXPECT_EQ(Ranges(m_pool.GetAvailableBlocks()), (std::vector<BlockRange>{{300, 49999}}));
}

TEST_F(ParticlePool, ReleasedBlocksJoinTheBlocksTheyTouchInListOrder)
{
    MemoryBlock* first = m_pool.RequestMemoryBlock(100, "#1 First");
    MemoryBlock* second = m_pool.RequestMemoryBlock(200, "#1 Second");

    // Records 0 to 99 do not touch 300 to 49999, so the released block is appended to the list as
    // its own free block, named after its former owner.
    m_pool.ReleaseMemoryBlock(first);
    EXPECT_EQ(Ranges(m_pool.GetAvailableBlocks()), (std::vector<BlockRange>{{300, 49999}, {0, 99}}));
    EXPECT_EQ(m_pool.GetAvailableBlocks()[1]->m_blockName, "free (was #1 First)");
    EXPECT_EQ(m_pool.GetFragmentationLevel(), 1);

    // Records 100 to 299 touch both free blocks, so all three merge into one block from 0 to
    // 49999.
    m_pool.ReleaseMemoryBlock(second);
    EXPECT_EQ(Ranges(m_pool.GetAvailableBlocks()), (std::vector<BlockRange>{{0, 49999}}));
    EXPECT_EQ(m_pool.GetAvailableBlocks()[0]->m_blockName, "free");
    EXPECT_EQ(m_pool.GetFragmentationLevel(), 1);
    EXPECT_TRUE(m_pool.GetAllocatedBlocks().empty());
}

TEST_F(ParticlePool, ARequestFillingABlockExactlyTakesItOffTheListAndTheNextOneWalksOn)
{
    MemoryBlock* first = m_pool.RequestMemoryBlock(100, "a");
    m_pool.RequestMemoryBlock(200, "b");
    m_pool.ReleaseMemoryBlock(first);

    // 49700 records is exactly 300 to 49999, so that block leaves the list. The next request falls
    // through to 0 to 99 and takes its first 40 records.
    MemoryBlock* exact = m_pool.RequestMemoryBlock(49700, "exact");
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->m_firstParticle, 300);
    EXPECT_EQ(Ranges(m_pool.GetAvailableBlocks()), (std::vector<BlockRange>{{0, 99}}));

    MemoryBlock* small = m_pool.RequestMemoryBlock(40, "small");
    EXPECT_EQ(small->m_firstParticle, 0);
    EXPECT_EQ(Ranges(m_pool.GetAvailableBlocks()), (std::vector<BlockRange>{{40, 99}}));
}

TEST_F(ParticlePool, ARequestLargerThanEveryBlockGetsTheWholeLargestBlockAfterTwoLines)
{
    // After these three calls the free blocks are 49950 to 49999 (50 records) and 0 to 99 (100
    // records).
    MemoryBlock* first = m_pool.RequestMemoryBlock(100, "a");
    m_pool.RequestMemoryBlock(49850, "b");
    m_pool.ReleaseMemoryBlock(first);
    m_console.Clear();

    // No free block holds 120 records, so the largest one, of 100, is given whole, and the two
    // console lines below are printed.
    MemoryBlock* fallback = m_pool.RequestMemoryBlock(120, "#3 Greedy");

    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetSize(), 100);
    EXPECT_EQ(Ranges(m_pool.GetAvailableBlocks()), (std::vector<BlockRange>{{49950, 49999}}));
    EXPECT_TRUE(m_console.Contains(
        "Particle memory system unable to allocate a block of 120 particles for component \"#3 Greedy\".\n"));
    EXPECT_TRUE(m_console.Contains("Giving instead a memory block of size 100\n"));
    // This takes the last 50 records; with nothing left, the next request returns null.
    m_pool.RequestMemoryBlock(50, "last");
    EXPECT_EQ(m_pool.RequestMemoryBlock(1, "none left"), nullptr);
}

// A count below 1 used to make a block whose last record lay before its first and moved the available
// block's start backwards over records already lent out.
TEST_F(ParticlePool, ACountBelowOneIsServedAsOne)
{
    // Counts of 0 and -5 each get a block of one record, taken in turn from the front.
    for (int count : {0, -5}) {
        MemoryBlock* block = m_pool.RequestMemoryBlock(count, "tiny");
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetSize(), 1) << count;
    }
    EXPECT_EQ(Ranges(m_pool.GetAllocatedBlocks()), (std::vector<BlockRange>{{0, 0}, {1, 1}}));
    EXPECT_EQ(Ranges(m_pool.GetAvailableBlocks()), (std::vector<BlockRange>{{2, 49999}}));
}

TEST_F(ParticlePool, ReleasingABlockThatIsNotLentOutOnlyWarns)
{
    MemoryBlock* block = m_pool.RequestMemoryBlock(10, "#1 Once");
    m_pool.ReleaseMemoryBlock(block);
    const std::vector<BlockRange> available = Ranges(m_pool.GetAvailableBlocks());
    // A block the pool never lent out, built on the stack.
    MemoryBlock stranger;
    stranger.m_blockName = "stranger";

    // The pool warns and leaves its free list as it was.
    m_pool.ReleaseMemoryBlock(&stranger);

    EXPECT_TRUE(m_console.Contains("WARNING: Particle memory system FAILED to release memory block \"stranger\".\n"));
    EXPECT_EQ(Ranges(m_pool.GetAvailableBlocks()), available);
}

TEST_F(ParticlePool, AReleasedBlocksRecordsAreZeroedAtOnce)
{
    MemoryBlock* block = m_pool.RequestMemoryBlock(3, "a");
    TakeNext(*block);
    Particle& record = m_pool.GetParticles()[0];
    record.m_position = Vector2(5.0f, 6.0f);

    m_pool.ReleaseMemoryBlock(block);

    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
    // Every byte of the released record is zero, including the position set just before the
    // release.
    EXPECT_EQ(std::count(bytes, bytes + sizeof(Particle), 0), static_cast<long>(sizeof(Particle)));
}

TEST_F(ParticlePool, ANextRecordIsTheFirstDeadOneFromTheCursorAndAFullBlockReusesTheOneBeforeIt)
{
    MemoryBlock* block = m_pool.RequestMemoryBlock(5, "five");
    // A fresh block hands out its records in order, 0 to 4.
    for (int taken = 0; taken < 5; ++taken) {
        EXPECT_EQ(TakeNext(*block), taken);
    }
    // With all five alive and the cursor moved to 2 by hand, the scan finds no dead record and
    // returns record 1, the one before its start.
    block->m_cursor = 2;

    EXPECT_EQ(TakeNext(*block), 1);
    EXPECT_EQ(block->m_cursor, 3);
    EXPECT_EQ(block->m_scanStart, 2);

    // With record 4 dead, the scan from cursor 3 passes the living record 3, returns 4 and leaves
    // the cursor on it.
    block->KillParticle(m_pool.GetParticles()[4]);
    EXPECT_EQ(TakeNext(*block), 4);
    EXPECT_EQ(block->m_cursor, 4);
}

TEST_F(ParticlePool, ABlockOfOneRecordAlwaysGivesItsRecord)
{
    // The seven records requested before it put the single block at index 7.
    m_pool.RequestMemoryBlock(7, "before");
    MemoryBlock* single = m_pool.RequestMemoryBlock(1, "single");
    for (int call = 0; call < 3; ++call) {
        // The one record is handed out on every call even though it is already alive, and the live
        // count stays at 1.
        EXPECT_EQ(TakeNext(*single), 7);
    }
    EXPECT_EQ(single->GetLivingParticleCount(), 1);
}

// The live count lets a full block answer without a scan; it must give the records the scan gives.
TEST_F(ParticlePool, TheLiveCountGivesTheRecordsTheScanGivesOverRandomKillsAndEmissions)
{
    for (int size : {1, 2, 7, 64}) {
        MemoryBlock* block = m_pool.RequestMemoryBlock(size, "random");
        // A copy of the block, with its own cursor and scan start, for the reference walk.
        MemoryBlock shadow = *block;
        // Seeding with the size makes each run's sequence of kills and emissions repeat.
        VornSrand(static_cast<unsigned>(size));
        for (int round = 0; round < 2000; ++round) {
            // About one round in three kills a random record of the block, whether it is living or
            // not.
            if (VornRand() % 3 == 0) {
                Particle& victim = block->GetParticle(block->m_firstParticle + VornRand() % size);
                block->KillParticle(victim);
                continue;
            }
            // The reference answer is taken first, before TakeNext makes its record alive.
            const int expected = ReferenceNextParticle(shadow);
            ASSERT_EQ(TakeNext(*block), expected) << "size " << size << ", round " << round;
            // The cursor must match as well as the record.
            ASSERT_EQ(block->m_cursor, shadow.m_cursor);
        }
        // After the rounds, the block's live count must equal a direct count of the alive records.
        int living = 0;
        for (int index = block->m_firstParticle; index <= block->m_lastParticle; ++index) {
            living += block->GetParticle(index).m_isAlive ? 1 : 0;
        }
        EXPECT_EQ(block->GetLivingParticleCount(), living);
    }
}

TEST_F(ParticlePool, DumpParticlesPrintsTheFreshPool)
{
    m_console.Clear();
    m_pool.DumpInfo();
    // 50000 records of 120 bytes make 6000000 bytes, and a fresh pool is one available block
    // holding all 50000 records.
    const std::vector<std::string> expected = {
        "-------------------------------------------------------------------------\n",
        "Particle Memory System:\n",
        "   50000 Max particles\n",
        "     120 Particle size in bytes\n",
        "  6000000 Total memory in bytes\n",
        "       0 Allocated blocks\n",
        "       1 Available blocks\n",
        "       0 Fragmentation level\n",
        "       0 Smallest Allocated block (in particles)\n",
        "       0 Largest Allocated block (in particles)\n",
        "   50000 Smallest Available block (in particles)\n",
        "   50000 Largest Available block (in particles)\n",
        "-------------------------------------------------------------------------\n",
    };
    std::vector<std::string> printed;
    // Every line, including the rules, is printed in the single colour checked here.
    for (const CapturedConsoleLine& line : m_console.lines) {
        printed.push_back(line.text);
        EXPECT_EQ(line.color.r, 255);
        EXPECT_EQ(line.color.g, 80);
        EXPECT_EQ(line.color.b, 255);
    }
    EXPECT_EQ(printed, expected);
}

TEST_F(ParticlePool, DumpParticlesIsAConsoleCommand)
{
    m_console.Clear();
    NamedProperties args;
    // The dump answers the Effects.DumpParticles event; the test expects FireEvent's result to be
    // at least 1 and the header to be printed.
    EXPECT_GE(VornEventSystem::GetInstance().FireEvent("Effects.DumpParticles", args), 1);
    EXPECT_TRUE(m_console.Contains("Particle Memory System:\n"));
}

TEST_F(ParticlePool, BlocksWhoseOwnersMissedTheFrameAreReported)
{
    MemoryBlock* stale = m_pool.RequestMemoryBlock(30, "stale");
    MemoryBlock* fresh = m_pool.RequestMemoryBlock(20, "fresh");
    m_pool.RequestMemoryBlock(10, "never updated");
    // The stale block was last updated a frame ago and the fresh one in this frame; the third
    // block was never marked.
    stale->m_lastUpdatedFrame = ParticleMemorySystem::GetCurrentFrameNumber() - 1;
    fresh->m_lastUpdatedFrame = ParticleMemorySystem::GetCurrentFrameNumber();
    m_console.Clear();

    m_pool.ReportBlocksNotUpdated();

    ASSERT_EQ(m_console.lines.size(), 1u);
    // The stale block and the never-updated one are counted: 2 blocks of 30 and 10 records, 40 in
    // all.
    EXPECT_EQ(m_console.lines[0].text, "There are 2 memory blocks not being updated: 40 particles\n");
}
