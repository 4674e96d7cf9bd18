/*
 * Runs whole scenario scripts against the test scene and checks the exit status, the error text
 * and the printed output. The fixture's run method parses a script and hands the commands to one
 * runner, which writes to two string streams the tests read afterwards. A table covers the status
 * and message of short scripts. The separate tests replace the runner's frame step, to imitate a
 * game that stops its own clock or a host that refuses more frames.
 */
#include "app/ScenarioRunner.h"

#include "app/TestScene.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace relvano::app;

namespace {

class ScenarioRunnerTest : public testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        // The log is shared by the process, so lines left by an earlier test could otherwise
        // satisfy an "expect log" here.
        eng::Log::clear();
        registerTestScene(runtime_);
        ASSERT_TRUE(runtime_.startScene(kTestSceneName));
    }
    void TearDown() override { eng::Log::setEcho(true); }

    int run(std::string_view script) {
        std::vector<Command> commands;
        std::string error;
        // Scripts here must parse, so a refusal seen by a test comes from running the commands and
        // not from reading them.
        EXPECT_TRUE(parseScenario(script, commands, error)) << error;
        return runner_.run(commands);
    }

    eng::Runtime runtime_;
    std::ostringstream out_;
    std::ostringstream err_;
    // Has to be declared last: members are built in order of declaration, and the runner is given
    // the runtime and both streams.
    ScenarioRunner runner_{runtime_, out_, err_};
};

struct Case {
    const char* script;
    int status;
    const char* err; // a part of standard error ("" for none expected)
};

// Exit codes separate a script that asks for something impossible (kExitBadInput) from an
// expectation that didn't hold (kExitFailed). With time stopped, "frames 3" still counts three
// frames, but "steps 1" is refused because no game time would pass. An integer field takes 2.0 but
// not 1.5. A stored string "5" doesn't equal the number 5, though 5 and 5.0 match. "log clear"
// also forgets played sounds.
const Case kCases[] = {
    {"set Time.time 3", kExitBadInput, "line 1: Time.time is read-only"},
    {"set Time.timeScale -1", kExitBadInput, "line 1: Time.timeScale must be from 0 to 100"},
    {"set Time.timeScale 3e38", kExitBadInput, "line 1: Time.timeScale must be from 0 to 100"},
    {"call TestProbe.note \"a\x01b\"", kExitOk, ""},
    {"set TestProbe.count \"1.5\x07\"", kExitBadInput,
     "cannot set TestProbe.count (an integer) to \"1.5\\x07\""},
    {"set Time.timeScale 0\nsteps 1", kExitBadInput, "line 2: steps while time is stopped"},
    {"set Time.timeScale 0\nframes 3\nexpect Time.frameCount 3", kExitOk, ""},
    {"call Time.reset", kExitBadInput, "line 1: Time has no operation 'reset'"},
    {"expect TestProbe.count \"zero\"", kExitBadInput,
     "cannot compare TestProbe.count (an integer) with \"zero\""},
    {"set TestProbe.count 1.5", kExitBadInput, "cannot set TestProbe.count (an integer) to 1.5"},
    {"set TestProbe.count 2.0\nexpect TestProbe.count 2", kExitOk, ""},
    {"set TestProbe.armed 1", kExitBadInput, "cannot set TestProbe.armed (a boolean) to 1"},
    {"call TestProbe.add", kExitBadInput, "line 1: TestProbe.add expects 1 argument, got 0"},
    {"call TestProbe.mix 1 2 3", kExitBadInput, "TestProbe.mix expects 2 arguments, got 3"},
    {"call TestProbe.nothing", kExitBadInput, "TestProbe has no operation 'nothing'"},
    {"call TestTools.add 1 \"2\"", kExitBadInput, "TestTools.add: argument 2: expected an integer"},
    {"expect TestProbe.count 1", kExitFailed, "line 1: expected TestProbe.count = 1, got 0"},
    {"expect TestProbe.label \"x\"", kExitFailed, "expected TestProbe.label = x, got probe"},
    {"expect count tag enemy 4", kExitFailed, "expected count tag enemy = 4, got 3"},
    {"tap fire\nframes 1\nlog clear\nexpect sound shot", kExitFailed, "line 4: expected sound shot"},
    {"expect sound boom", kExitFailed, "(no clip of that name is registered)"},
    {"expect log never written", kExitFailed, "line 1: expected a log line containing 'never written'"},
    {"call TestProbe.note \"x\"\nlog clear\nexpect log probe note", kExitFailed, "line 3:"},
    {"expect prefs missing 1", kExitFailed, "expected prefs missing = 1, got nothing (not set)"},
    {"prefs set k \"5\"\nexpect prefs k 5", kExitFailed, "expected prefs k = 5, got \"5\""},
    {"prefs set k 5\nexpect prefs k 5.0", kExitOk, ""},
    {"quit\nexpect TestProbe.count 99", kExitOk, ""},
};

class ScenarioRunnerCases : public ScenarioRunnerTest, public testing::WithParamInterface<Case> {};

TEST_P(ScenarioRunnerCases, StatusAndMessage) {
    const Case& c = GetParam();
    EXPECT_EQ(run(c.script), c.status) << err_.str();
    // An empty text in the row is a stricter demand, not a skipped check: nothing at all may have
    // been written to standard error.
    if (*c.err)
        EXPECT_NE(err_.str().find(c.err), std::string::npos) << err_.str();
    else
        EXPECT_EQ(err_.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioRunnerCases, testing::ValuesIn(kCases));

TEST_F(ScenarioRunnerTest, GameStoppingTimeDuringAnAdvanceEndsItInsteadOfHanging) {
    // Ten seconds would take about 600 frames, but the clock is stopped during frame 5. The
    // advance can then no longer reach its target, so it must end with an error right after that
    // frame.
    runner_.setFrameStep([this](std::string&) {
        runtime_.frame(kHeadlessFrameSeconds);
        if (runtime_.time.frameCount == 5) runtime_.time.timeScale = 0.f;
        return true;
    });
    EXPECT_EQ(run("advance 10"), kExitBadInput);
    EXPECT_NE(err_.str().find("line 1: advance while time is stopped"), std::string::npos) << err_.str();
    EXPECT_EQ(runtime_.time.frameCount, 5);
}

TEST_F(ScenarioRunnerTest, ARefusedFrameEndsTheScriptAsAFailure) {
    runner_.setFrameStep([this](std::string& why) {
        // Three frames run and the fourth is refused. The expect line that follows would hold, as
        // the count starts at 0, so the failing status can come only from the refusal.
        if (runtime_.time.frameCount >= 3) {
            why = "the --seconds limit was reached";
            return false;
        }
        runtime_.frame(kHeadlessFrameSeconds);
        return true;
    });
    EXPECT_EQ(run("frames 10\nexpect TestProbe.count 0"), kExitFailed);
    EXPECT_NE(err_.str().find("line 1: the --seconds limit was reached; the rest of the script did not run"),
              std::string::npos)
        << err_.str();
}

TEST_F(ScenarioRunnerTest, PrintsGetAndCallResultsInConsoleFormat) {
    EXPECT_EQ(run("set TestProbe.speed 2\nget TestProbe.speed\ncall TestProbe.mix 1 0.25\n"
                  "call TestProbe.isArmed\ncall TestProbe.add 1\nget Time.frameCount\nprefs set v 0.5\nprefs "
                  "get v"),
              kExitOk)
        << err_.str();
    // Setting a value and calling an operation without a result, such as TestProbe.add, print
    // nothing. The frame count is still 0 because none of these commands runs a frame.
    EXPECT_EQ(out_.str(), "TestProbe.speed = 2\nTestProbe.mix = 1.25\nTestProbe.isArmed = false\n"
                          "Time.frameCount = 0\nprefs v = 0.5\n");
}

} // namespace
