// The arena under AddressSanitizer: what it has handed out is addressable and the bytes between and after
// are not, free space lent to the parser is addressable only while it is lent, and the bytes of a finished
// document are poisoned. Elsewhere the arena poisons nothing and these cases are skipped.
#include "Core/Xml/XMLNodeData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool IsPoisoned(const void* byte)
{
#if XML_ARENA_POISONS
    return __asan_address_is_poisoned(byte) != 0;
#else
    (void)byte;
    return false;
#endif
}

// An arena whose first chunk holds 256 bytes, released at the end of the scope.
struct SmallArena
{
    SmallArena() = default;
    SmallArena(const SmallArena&) = delete;
    SmallArena& operator=(const SmallArena&) = delete;
    ~SmallArena() { arena->Release(); }
    XMLArena* arena = XMLArena::Create(256);
};

// The free space the arena lends after one allocation, as the parser asks for it at a tag's attributes.
int* LendAfterOneAllocation(XMLArena& arena, const char** limit)
{
    arena.Allocate(8, 8);
    return arena.GetFreeSpace<int>(limit);
}

class XMLArenaPoisoning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!XMLArena::POISONS) {
            GTEST_SKIP() << "the arena poisons its free bytes only under AddressSanitizer";
        }
    }
};

TEST_F(XMLArenaPoisoning, AllocationsAreAddressableAndTheBytesAroundThemAreNot)
{
    SmallArena holder;
    auto* first = static_cast<char*>(holder.arena->Allocate(10, 1));
    auto* second = static_cast<char*>(holder.arena->Allocate(3, 1));
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(IsPoisoned(first + i)) << i;
    }
    EXPECT_TRUE(IsPoisoned(first + 10));
    EXPECT_TRUE(IsPoisoned(second - 1));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(IsPoisoned(second + i)) << i;
    }
    EXPECT_TRUE(IsPoisoned(second + 3));
}

TEST_F(XMLArenaPoisoning, LentSpaceIsAddressableUntilClaimedAndWhatIsNotClaimedIsPoisonedAgain)
{
    SmallArena holder;
    XMLArena& arena = *holder.arena;
    const char* limit = nullptr;
    int* space = LendAfterOneAllocation(arena, &limit);
    ASSERT_LE(reinterpret_cast<const char*>(space + 4), limit);
    EXPECT_FALSE(IsPoisoned(space));
    EXPECT_FALSE(IsPoisoned(limit - 1));
    space[0] = 1;
    space[1] = 2;
    space[2] = 3;
    arena.ClaimFreeSpace(space + 3);
    EXPECT_FALSE(IsPoisoned(space + 2));
    EXPECT_TRUE(IsPoisoned(space + 3));
    EXPECT_TRUE(IsPoisoned(limit - 1));
    EXPECT_EQ(space[2], 3);
}

// The parser moves a run that outgrew its space to an array of its own before it gives the space back: the
// array stays addressable, whether it took the lent bytes or lies in a new chunk, and the lent bytes can be
// read until the next space is lent.
TEST_F(XMLArenaPoisoning, LentSpaceLeftUnclaimedIsPoisonedAgainWhenSpaceIsNextLent)
{
    SmallArena holder;
    XMLArena& arena = *holder.arena;
    const char* limit = nullptr;
    int* space = LendAfterOneAllocation(arena, &limit);
    space[0] = 42;
    auto* inSameChunk = static_cast<int*>(arena.Allocate(2 * sizeof(int), alignof(int)));
    std::memmove(inSameChunk, space, sizeof(int));
    auto* inNewChunk = static_cast<char*>(arena.Allocate(1000, 1));
    EXPECT_EQ(space[0], 42);
    std::memset(inNewChunk, 0, 1000);

    const char* nextLimit = nullptr;
    arena.GetFreeSpace<int>(&nextLimit);
    EXPECT_FALSE(IsPoisoned(inSameChunk));
    EXPECT_FALSE(IsPoisoned(inSameChunk + 1));
    EXPECT_TRUE(IsPoisoned(inSameChunk + 2));
    EXPECT_TRUE(IsPoisoned(limit - 1));
    EXPECT_FALSE(IsPoisoned(inNewChunk + 999));
    EXPECT_EQ(inSameChunk[0], 42);
}

TEST_F(XMLArenaPoisoning, TheBytesOfAFinishedDocumentArePoisoned)
{
    char* record = nullptr;
    {
        SmallArena holder;
        record = static_cast<char*>(holder.arena->Allocate(16, 8));
        std::memset(record, 1, 16);
    }
    // Kept as the thread's spare chunk, or freed: either way the sanitizer reports a later use.
    EXPECT_TRUE(IsPoisoned(record));
}

} // namespace
