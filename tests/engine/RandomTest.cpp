/*
 * Checks that a seeded generator repeats its sequence and that integer and float ranges keep to
 * their bounds.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomTest, SameSeedSameSequence) {
    eng::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerRangeIsHalfOpenAndFloatRangeClosed) {
    eng::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The five values are -2 to 2, and 2000 draws are plenty to meet them all.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(5, 1), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = r.range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(r.range(2.f, 2.f), 2.f);
}

} // namespace
