/*
 * Tests the scenario language without a running game: how text becomes a list of commands, which
 * lines are refused with what message, and when two values count as equal. Good scripts go through
 * parseOk, and the tests then inspect the commands' fields. Bad scripts sit in a table whose
 * messages include the line number, because that is what a script's writer needs to find the
 * mistake. The comparison table at the end sets the rules for valuesMatch.
 */
#include "app/ScenarioScript.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Value;
using relvano::app::Command;
using relvano::app::CommandKind;
using relvano::app::parseScenario;
using relvano::app::valuesMatch;

namespace {

// A parse failure is recorded without ending the caller, so callers assert the number of commands
// before they index into the result.
std::vector<Command> parseOk(std::string_view text) {
    std::vector<Command> commands;
    std::string error;
    EXPECT_TRUE(parseScenario(text, commands, error)) << error;
    return commands;
}

TEST(ScenarioParse, QuotedStringsWithEscapesAndEveryKindOfArgument) {
    // The raw string passes the backslashes through untouched, so it is the scenario parser that
    // unescapes them. A # inside quotes is text and doesn't start a comment.
    const auto c = parseOk(R"(call GameVars.op "say \"hi\" \\ # kept" 3 -2.5 true 1e2 +4)");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].kind, CommandKind::Call);
    EXPECT_EQ(c[0].className, "GameVars");
    EXPECT_EQ(c[0].member, "op");
    ASSERT_EQ(c[0].values.size(), 6u);
    EXPECT_EQ(c[0].values[0].type, Value::Type::String);
    EXPECT_EQ(c[0].values[0].s, R"(say "hi" \ # kept)");
    EXPECT_EQ(c[0].values[1].type, Value::Type::Int);
    EXPECT_EQ(c[0].values[1].i, 3);
    EXPECT_EQ(c[0].values[2].type, Value::Type::Float);
    EXPECT_FLOAT_EQ(c[0].values[2].f, -2.5f);
    EXPECT_EQ(c[0].values[3].type, Value::Type::Bool);
    EXPECT_TRUE(c[0].values[3].b);
    // An exponent makes a number a float even when its value is whole: 1e2 is the float 100, while
    // +4 stays an integer.
    EXPECT_EQ(c[0].values[4].type, Value::Type::Float);
    EXPECT_FLOAT_EQ(c[0].values[4].f, 100.f);
    EXPECT_EQ(c[0].values[5].i, 4);
}

TEST(ScenarioParse, CommentsBlankLinesAndLineNumbers) {
    const auto c = parseOk("# heading\n\n   \nseed 7   # reseed\r\n  # indented comment\nadvance 2.5\n"
                           "expect log  wave 3   starts  # not the text\nexpect log \"a # b\"\nquit");
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].line, 4);
    // The seed is kept in the same count field that holds the number in "expect count".
    EXPECT_EQ(c[0].count, 7u);
    EXPECT_EQ(c[1].line, 6);
    EXPECT_DOUBLE_EQ(c[1].seconds, 2.5);
    // Unquoted log text loses the spaces at both ends and the trailing comment but keeps its inner
    // runs of spaces. Quotes are needed to search for a #, as in the next line.
    EXPECT_EQ(c[2].name, "wave 3   starts");
    EXPECT_EQ(c[3].name, "a # b");
    EXPECT_EQ(c[4].kind, CommandKind::Quit);
    EXPECT_EQ(c[4].line, 9);
}

// A file saved with a byte-order mark starts with its first command, not with '\ufeffadvance'.
TEST(ScenarioParse, AByteOrderMarkIsNotPartOfTheFirstCommand) {
    // The literal is split because a hex escape takes as many hex digits as follow it, and the "a"
    // of "advance" would be read as part of the last byte.
    const auto c = parseOk("\xEF\xBB\xBF"
                           "advance 2\nframes 1");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].kind, CommandKind::Advance);
    EXPECT_EQ(c[0].line, 1);
}

TEST(ScenarioParse, KeywordFormsAndPreferenceTypes) {
    const auto c =
        parseOk("get count tag enemy\nexpect count tag enemy 3\nprefs set a 1\nprefs set b 1.0\n"
                "prefs set c \"x y\"\nprefs get a\nexpect prefs a 1\nexpect sound shot\nlog clear\n"
                "tap fire\npress fire\nrelease fire\nframes 60\nsteps 50\nset Time.timeScale 0\n");
    // Lists the expected kinds in script order, one for each line, so entry i belongs to line i +
    // 1.
    const CommandKind kinds[] = {CommandKind::GetCount,    CommandKind::ExpectCount, CommandKind::PrefsSet,
                                 CommandKind::PrefsSet,    CommandKind::PrefsSet,    CommandKind::PrefsGet,
                                 CommandKind::ExpectPrefs, CommandKind::ExpectSound, CommandKind::LogClear,
                                 CommandKind::Tap,         CommandKind::Press,       CommandKind::Release,
                                 CommandKind::Frames,      CommandKind::Steps,       CommandKind::Set};
    ASSERT_EQ(c.size(), std::size(kinds));
    for (std::size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(c[i].kind, kinds[i]) << "line " << i + 1;
    EXPECT_EQ(c[1].count, 3u);
    EXPECT_EQ(c[2].values[0].type, Value::Type::Int);
    // The way a number is written decides the stored type: 1 is kept as an integer and 1.0 as a
    // float.
    EXPECT_EQ(c[3].values[0].type, Value::Type::Float);
    EXPECT_EQ(c[4].values[0].s, "x y");
}

struct BadScript {
    const char* text;
    const char* error; // a part of the message, with its line
};

// A number that is well formed but too large (99999999999 is past the 32-bit limit of 2147483647)
// is "out of range", while text that isn't a plain decimal number, such as nan or 0x10, is "not a
// value". Comments are removed before the arguments are judged, so "expect log" followed by just a
// comment lacks its text. Pointer positions are held to the canvas, so both 1281 and 720.5 are
// refused.
const BadScript kBadScripts[] = {
    {"advance abc", "line 1: advance expects a number of seconds"},
    {"advance -1", "line 1: advance expects a number of seconds"},
    {"seed 1\n\nexpect GameVars.score 1.2.3", "line 3: '1.2.3' is not a value"},
    {"frames 1.5", "line 1: frames expects a whole number"},
    {"steps -2", "line 1: steps expects a whole number"},
    {"seed x", "line 1: seed expects a whole number"},
    {"expect count tag enemy many", "line 1: expect count expects a whole number"},
    {"call A.b 99999999999", "line 1: '99999999999' is out of range"},
    {"call A.b 1e999", "line 1: '1e999' is out of range"},
    {"call A.b nan", "line 1: 'nan' is not a value"},
    {"call A.b 0x10", "line 1: '0x10' is not a value"},
    {"call A.b 1e", "line 1: '1e' is not a value"},
    {"set A.b word", "line 1: 'word' is not a value"},
    {"call A.b \"open", "line 1: unterminated string"},
    {"call A.b \"ends in backslash\\", "line 1: unterminated string"},
    {"call A.b \"a\\n\"", "line 1: unknown escape \\n"},
    {"call A.b \"a\"b", "line 1: a quoted string must be followed by a space"},
    {"call A.b ab\"c\"", "line 1: stray quote"},
    {"\njump 3", "line 2: unknown command 'jump'"},
    {"\"seed\" 1", "line 1: expected a command"},
    {"set A.b", "line 1: usage: set Class.field VALUE"},
    {"get Ab", "line 1: expected Class.name, got 'Ab'"},
    {"get A.b.c", "line 1: expected Class.name"},
    {"call .b", "line 1: expected Class.name"},
    {"expect count enemy 3", "line 1: usage: expect count tag TAG N"},
    {"prefs set k true", "line 1: preferences hold numbers and strings"},
    {"prefs delete k", "line 1: usage: prefs set KEY VALUE"},
    {"expect log   # only a comment", "line 1: usage: expect log TEXT"},
    {"log", "line 1: usage: log clear"},
    {"quit now", "line 1: usage: quit"},
    {"tap", "line 1: usage: tap CONTROL"},
    {"pointer down 10", "line 1: usage: pointer down X Y"},
    {"pointer move", "line 1: usage: pointer move X Y"},
    {"pointer", "line 1: usage: pointer down X Y, pointer move X Y, or pointer up"},
    {"pointer up 3 4", "line 1: usage: pointer up"},
    {"seed 1\npointer down left 300", "line 2: pointer x expects a number, got 'left'"},
    {"pointer move 10 \"20\"", "line 1: pointer y expects a number"},
    {"pointer down 1281 10", "line 1: pointer x 1281 is outside the 1280 x 720 canvas"},
    {"pointer move 10 -1", "line 1: pointer y -1 is outside the 1280 x 720 canvas"},
    {"pointer down 10 720.5", "line 1: pointer y 720.5 is outside"},
    {"key", "line 1: usage: key NAME"},
    {"key F G", "line 1: usage: key NAME"},
};

TEST(ScenarioParse, KeyLinesNameTheKey) {
    // A key name is a single argument, so one with a space must be quoted; "key F G" without
    // quotes is refused.
    const auto c = parseOk("key F\nkey \"Left Shift\"\n");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].kind, CommandKind::Key);
    EXPECT_EQ(c[0].name, "F");
    EXPECT_EQ(c[1].name, "Left Shift");
}

TEST(ScenarioParse, PointerLinesInCanvasUnits) {
    // The edges belong to the canvas: 0, 720 and 1280 are accepted, where 1281 and 720.5 are
    // refused in the table above.
    const auto c = parseOk("pointer down 0 720\npointer move 1280 12.5\npointer up\n");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].kind, CommandKind::PointerDown);
    EXPECT_FLOAT_EQ(c[0].x, 0.f);
    EXPECT_FLOAT_EQ(c[0].y, 720.f);
    EXPECT_EQ(c[1].kind, CommandKind::PointerMove);
    EXPECT_FLOAT_EQ(c[1].x, 1280.f);
    EXPECT_FLOAT_EQ(c[1].y, 12.5f);
    EXPECT_EQ(c[2].kind, CommandKind::PointerUp);
}

class ScenarioParseBad : public testing::TestWithParam<BadScript> {};

TEST_P(ScenarioParseBad, NamesTheLine) {
    std::vector<Command> commands;
    std::string error;
    // Refusal alone isn't enough, since a row could fail for the wrong reason. The message
    // fragment checked next ties the failure to the intended rule and line.
    EXPECT_FALSE(parseScenario(GetParam().text, commands, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioParseBad, testing::ValuesIn(kBadScripts));

struct Match {
    Value actual;
    Value expected;
    bool matches;
};

// Small differences are forgiven: 0.00005 and 0.00009 match, 0.0002 doesn't, and an integer may be
// compared with a float. Near 123456.7 neighbouring floats are about 0.008 apart, so 123456.9 is
// still clearly a different value. NaN doesn't match even itself. Booleans and strings match only
// their own type, so true is not 1 and "1" is not 1, and case counts in strings.
const Match kMatches[] = {
    {Value::of(93), Value::of(93), true},
    {Value::of(93), Value::of(94), false},
    {Value::of(1.00005f), Value::of(1), true},
    {Value::of(1.0002f), Value::of(1), false},
    {Value::of(-0.00009f), Value::of(0), true},
    {Value::of(2), Value::of(2.00009f), true},
    // A large float field read back against its own literal matches despite float rounding.
    {Value::of(123456.7f), Value::of(123456.7f), true},
    {Value::of(123456.7f), Value::of(123456.9f), false},
    {Value::of(std::nanf("")), Value::of(std::nanf("")), false},
    {Value::of(true), Value::of(true), true},
    {Value::of(true), Value::of(false), false},
    {Value::of(true), Value::of(1), false},
    {Value::of("abc"), Value::of("abc"), true},
    {Value::of("abc"), Value::of("ABC"), false},
    {Value::of("1"), Value::of(1), false},
};

class ValueComparison : public testing::TestWithParam<Match> {};

TEST_P(ValueComparison, FollowsTheRules) {
    const Match& m = GetParam();
    EXPECT_EQ(valuesMatch(m.actual, m.expected), m.matches)
        << m.actual.toString() << " vs " << m.expected.toString();
}

INSTANTIATE_TEST_SUITE_P(Table, ValueComparison, testing::ValuesIn(kMatches));

} // namespace
