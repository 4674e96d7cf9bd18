/*
 * Drives parseCommandLine from two tables, one of argument lists it must accept and one of lists
 * it must refuse. An accepted row carries a function that inspects the resulting Options, while a
 * refused row carries a piece of the expected message. The two parameterized suites turn each row
 * into a test of its own, so one failing row doesn't hide the others.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using relvano::app::Options;
using relvano::app::parseCommandLine;

namespace {

struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    std::function<void(const Options&)> check;
};

// The largest seed, 18446744073709551615, is 2^64 - 1, the top of an unsigned 64-bit number. An
// inline value is split at the first equals sign only, so "--content=my dir=x" yields "my dir=x".
const GoodCase kGood[] = {
    {"defaults",
     {},
     [](const Options& o) {
         EXPECT_FALSE(o.headless);
         EXPECT_EQ(o.seed, 1u);
         EXPECT_FALSE(o.seconds);
         // An option that was not given tests false, which keeps it distinct from one given with a
         // value.
         EXPECT_FALSE(o.script);
         EXPECT_FALSE(o.contentDir);
         EXPECT_FALSE(o.offline);
     }},
    {"seed separate", {"--seed", "7"}, [](const Options& o) { EXPECT_EQ(o.seed, 7u); }},
    {"seed inline", {"--seed=7"}, [](const Options& o) { EXPECT_EQ(o.seed, 7u); }},
    {"seed largest",
     {"--seed", "18446744073709551615"},
     [](const Options& o) { EXPECT_EQ(o.seed, 18446744073709551615ULL); }},
    {"seconds fraction", {"--seconds", "2.5"}, [](const Options& o) { EXPECT_EQ(o.seconds, 2.5); }},
    {"seconds zero inline", {"--seconds=0"}, [](const Options& o) { EXPECT_EQ(o.seconds, 0.0); }},
    {"script from standard input", {"--script", "-"}, [](const Options& o) { EXPECT_EQ(o.script, "-"); }},
    {"value with equals and spaces",
     {"--content=my dir=x"},
     [](const Options& o) { EXPECT_EQ(o.contentDir, "my dir=x"); }},
    {"last one wins", {"--seed", "3", "--seed", "4"}, [](const Options& o) { EXPECT_EQ(o.seed, 4u); }},
    {"offline", {"--offline"}, [](const Options& o) { EXPECT_TRUE(o.offline); }},
    {"bot without the shop",
     {"--autoplay-no-shop"},
     [](const Options& o) { EXPECT_TRUE(o.autoplay && o.autoplayNoShop); }},
    {"every flag",
     {"--headless", "--autoplay", "--check-data", "--help", "--version", "--test-scene", "--data-dir", "d",
      "--screenshot", "s.png"},
     [](const Options& o) {
         EXPECT_TRUE(o.headless && o.autoplay && o.checkData && o.help && o.version && o.testScene);
         EXPECT_EQ(o.dataDir, "d");
         EXPECT_EQ(o.screenshot, "s.png");
     }},
};

class CommandLineGood : public testing::TestWithParam<GoodCase> {};

TEST_P(CommandLineGood, Parses) {
    const auto parsed = parseCommandLine(GetParam().args);
    // Stops here on a refused line, so the row's check doesn't run on options from a failed parse
    // and bury the real message.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    GetParam().check(parsed.options);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineGood, testing::ValuesIn(kGood));

struct BadCase {
    std::vector<std::string> args;
    const char* error; // a part of the message
};

// A seed of 18446744073709551616 is one past the 64-bit maximum and must be refused, not wrapped
// round to 0. "--script --headless" shows that a following option is not swallowed as the value,
// although a lone "-" is accepted as one in the other table.
const BadCase kBad[] = {
    {{"--bogus"}, "unknown option '--bogus'"},
    {{"--bogus=1"}, "unknown option '--bogus'"},
    {{"-x"}, "unknown option '-x'"},
    {{"stray"}, "unexpected argument 'stray'"},
    {{"--seed", "abc"}, "--seed expects a whole number"},
    {{"--seed", "-1"}, "--seed expects a whole number"},
    {{"--seed", "1.5"}, "--seed expects a whole number"},
    {{"--seed", "18446744073709551616"}, "--seed expects a whole number"},
    {{"--seed"}, "--seed needs a value"},
    {{"--seed="}, "--seed needs a value"},
    {{"--seconds", "-1"}, "--seconds expects a number of seconds"},
    {{"--seconds", "nan"}, "--seconds expects a number of seconds"},
    // Past what a frame count can hold once divided by the frame length.
    {{"--seconds", "200000000000000000"}, "--seconds expects a number of seconds from 0 to 1000000000"},
    {{"--seconds", "inf"}, "--seconds expects a number of seconds"},
    {{"--seconds", "1e3"}, "--seconds expects a number of seconds"},
    {{"--seconds", "."}, "--seconds expects a number of seconds"},
    {{"--headless=yes"}, "--headless takes no value"},
    {{"--script", "--headless"}, "--script needs a value"},
    {{"--content"}, "--content needs a value"},
};

class CommandLineBad : public testing::TestWithParam<BadCase> {};

TEST_P(CommandLineBad, ReportsTheProblem) {
    const auto parsed = parseCommandLine(GetParam().args);
    ASSERT_FALSE(parsed.ok());
    // Compares by substring, so a row may give just the start of a longer message, as the "inf"
    // row does by leaving out the allowed range.
    EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineBad, testing::ValuesIn(kBad));

} // namespace
