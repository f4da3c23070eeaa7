#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "game/GameRandom.h"

// The numbers must not depend on the compiler, the standard library or the CPU: these tests run
// in every build (gcc, clang with libc++, 64-bit ARM, WebAssembly), so a platform that deals
// other cards from the same seed fails here.

TEST(GameRandomTest, FollowsTheSplitmix64Sequence) {
    // The first numbers of splitmix64 from state 0, as its author published them.
    GameRandom random(0);
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4ULL);
    EXPECT_EQ(random.next(), 0x06c45d188009454fULL);
}

TEST(GameRandomTest, ShufflesTheSameOrderFromTheSameSeed) {
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    GameRandom(2027).shuffle(items);
    // Worked out apart from this code from the sequence above: item i swaps with below(i + 1), from the back.
    EXPECT_EQ(items, (std::vector<int>{3, 2, 4, 8, 0, 5, 7, 1, 9, 6}));

    std::vector<int> again(10);
    std::iota(again.begin(), again.end(), 0);
    GameRandom(2028).shuffle(again);
    EXPECT_NE(again, items);
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(GameRandomTest, BelowStaysInRangeAndReachesEveryValue) {
    GameRandom random(5);
    for (const int n : {1, 2, 3, 7, 52, 1000}) {
        SCOPED_TRACE(n);
        std::vector<int> seen(static_cast<size_t>(n), 0);
        for (int i = 0; i < n * 40; ++i) {
            const int value = random.below(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            ++seen[static_cast<size_t>(value)];
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0);
    }
}

TEST(GameRandomTest, BelowNothingAnswersZeroAndLeavesTheSequenceAlone) {
    GameRandom random(11);
    GameRandom untouched(11);
    EXPECT_EQ(random.below(0), 0);
    EXPECT_EQ(random.below(-3), 0);
    EXPECT_EQ(random.next(), untouched.next());
}

TEST(GameRandomTest, SeedingTheSharedGeneratorReplaysItsDeals) {
    GameRandom::seedShared(9);
    const int first = GameRandom::shared().below(1'000'000);
    const int second = GameRandom::shared().below(1'000'000);
    GameRandom::seedShared(9);
    EXPECT_EQ(GameRandom::shared().below(1'000'000), first);
    EXPECT_EQ(GameRandom::shared().below(1'000'000), second);
    EXPECT_EQ(GameRandom(9).below(1'000'000), first);
}

TEST(GameRandomTest, ASeedFromATextDependsOnEveryByte) {
    // FNV-1a of the empty text is its offset basis; bytes above 127 count as unsigned, so a
    // platform with signed char gives the same seed.
    EXPECT_EQ(GameRandom::seedOf(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(GameRandom::seedOf("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_NE(GameRandom::seedOf("\xe9"), GameRandom::seedOf("\x69"));
    EXPECT_NE(GameRandom::seedOf("ab"), GameRandom::seedOf("ba"));
}
