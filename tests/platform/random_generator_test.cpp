#include "platform/random_generator.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RandomGenerator, FollowsTheRunTimeLibrarysSequence) {
    // The sequence of the C run-time library's rand() after srand(1).
    RandomGenerator generator;
    for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}) {
        EXPECT_EQ(generator.next(), expected);
    }
    generator.seed(1);
    EXPECT_EQ(generator.next(), 41);
}

TEST(RandomGenerator, WrapsAtThirtyTwoBits) {
    // srand(0) starts at 38; the all-ones state wraps to 2316998, whose bits 16..30 are 35.
    EXPECT_EQ(RandomGenerator(0).next(), 38);
    RandomGenerator generator(0xFFFFFFFFu);
    EXPECT_EQ(generator.next(), 35);
    EXPECT_EQ(generator.state(), 2316998u);
}

}  // namespace
}  // namespace platform
