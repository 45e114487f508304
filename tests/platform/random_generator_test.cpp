/*
 * Checks a random generator with fixed seeds and with system seeds: equal seeds repeat a sequence,
 * draws lie from 0 to count - 1, and large counts are reached up to the top. The helper takes the
 * generator by reference and advances it, so two sequences can be compared only when both
 * generators are fresh. The coverage tests use fixed seeds, which keeps their draws the same from
 * run to run.
 */
#include "platform/random_generator.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace platform {
namespace {

std::vector<std::uint64_t> draws(RandomGenerator& generator, std::uint64_t count, int n) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(generator.below(count));
    return out;
}

TEST(RandomGenerator, ASeedRepeatsAndSeedsApartDiffer) {
    RandomGenerator first(42);
    RandomGenerator again(42);
    RandomGenerator other(43);
    const std::vector<std::uint64_t> a = draws(first, 1000000, 20);
    EXPECT_EQ(a, draws(again, 1000000, 20));
    EXPECT_NE(a, draws(other, 1000000, 20));

    // Two generators seeded by the system, made in the same instant.
    RandomGenerator system1;
    RandomGenerator system2;
    EXPECT_NE(draws(system1, UINT64_MAX, 4), draws(system2, UINT64_MAX, 4));
}

TEST(RandomGenerator, DrawsStayBelowTheCountAndReachEveryValue) {
    RandomGenerator generator(7);
    for (std::uint64_t count : {1ull, 2ull, 3ull, 10ull}) {
        std::set<std::uint64_t> seen;
        // For a count of 10, the chance that 500 even draws miss a given value is 0.9 to the power
        // 500, about 1e-23.
        for (int i = 0; i < 500; ++i) {
            const std::uint64_t value = generator.below(count);
            ASSERT_LT(value, count);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), count) << "count " << count;
    }
}

TEST(RandomGenerator, LargeCountsAreCoveredToTheTop) {
    // The old 15-bit draw never passed 32767; a million jokes need all of them.
    RandomGenerator generator(11);
    const std::uint64_t count = 1000000;
    int aboveFifteenBits = 0;
    int topTenth = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t value = generator.below(count);
        ASSERT_LT(value, count);
        if (value > 32767) ++aboveFifteenBits;
        if (value >= count - count / 10) ++topTenth;
    }
    // About 96.7 % and 10 %; the bounds leave many standard deviations.
    EXPECT_GT(aboveFifteenBits, 9400);
    EXPECT_GT(topTenth, 800);
    EXPECT_LT(topTenth, 1200);
}

}  // namespace
}  // namespace platform
