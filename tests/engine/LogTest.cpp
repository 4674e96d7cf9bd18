#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Log;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override { Log::clear(); }
};

// The record is bounded: past 4096 lines the oldest half drops off, and the lines kept, and those
// written after, stay in the order they were written, each with its own text (the slots the
// dropped lines leave are reused, so a stale or swapped text would show here).
TEST_F(LogTest, KeepsItsLinesInOrderAcrossTheDropOfTheOldestHalf) {
    const auto line = [](int i) {
        return "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 150), 'x');
    };
    for (int i = 0; i < 4096 + 2048 + 10; ++i)
        Log::info(line(i));
    const auto& lines = Log::lines();
    ASSERT_EQ(lines.size(), 2048u + 10u);
    for (std::size_t k = 0; k < lines.size(); ++k)
        ASSERT_EQ(lines[k], line(static_cast<int>(k) + 4096)) << "at " << k;
    EXPECT_FALSE(Log::contains("line 4095x"));
    EXPECT_TRUE(Log::contains("line 6153"));

    // After a clear the record starts again from nothing, on the same storage.
    Log::clear();
    EXPECT_TRUE(Log::lines().empty());
    Log::warning({"no picture of \"", "minigun", "\"; nothing drawn"});
    Log::info("second");
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"no picture of \"minigun\"; nothing drawn", "second"}));
}

} // namespace
