// Every operation the live game scene describes, called from the console with each kind of
// argument at its edges, on a fresh launch and in the middle of a run: the game answers each
// with a result or a clear error and keeps running. No crash, no hang, no sanitizer report.
#include "app/ScenarioRunner.h"

#include "core/GameFixture.h"
#include "run/GameVars.h"
#include "scene/GameScenes.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>

using namespace relvano;
using namespace relvano::app;

namespace {

// Nothing leaves the machine: an operation that opens a web page is recorded, not launched.
class QuietPlatform final : public eng::Platform {
protected:
    bool launchOpener(const std::string&) override { return true; }
};

std::vector<eng::Value> edges(eng::Value::Type type) {
    using eng::Value;
    const float inf = std::numeric_limits<float>::infinity();
    switch (type) {
    case Value::Type::Int:
        return {Value::of(0), Value::of(-1), Value::of(INT_MIN), Value::of(INT_MAX)};
    case Value::Type::Float:
        return {Value::of(0.f), Value::of(-1.f), Value::of(std::nanf("")),
                Value::of(inf), Value::of(-inf), Value::of(3e38f)};
    case Value::Type::Bool:
        return {Value::of(false), Value::of(true)};
    case Value::Type::String:
        return {Value::of(std::string()), Value::of(std::string(10 * 1024, 'x')),
                Value::of(std::string("a\x01\n"))};
    default:
        return {Value::of(0)};
    }
}

class ConsoleRobustness : public ::testing::Test, public test::Headless {
protected:
    void SetUp() override {
        rt.setPlatform(std::make_unique<QuietPlatform>());
        rt.prefs().setInt("save_kelmo_isDoneShowingIntro", 1);
        std::vector<ContentProblem> problems;
        ASSERT_TRUE(registerGameScenes(rt, RELVANO_SOURCE_DIR, problems)) << problems.front().message;
        ASSERT_TRUE(rt.startScene(firstSceneName()));
    }

    // Game time, but never more frames than that much time would take at the normal speed: an
    // operation may stop the clock (a pause) or speed it up.
    void play(double seconds) {
        const double until = rt.time.time + seconds;
        for (int i = 0; i < static_cast<int>(seconds * 60.0) + 1 && rt.time.time < until; ++i)
            rt.frame(1.f / 60.f);
    }

    // Calls every operation of every class in the scene with each edge value in every place.
    void callEverything(const char* when) {
        std::map<std::string, std::vector<const eng::OpInfo*>> classes;
        rt.scene().forEachObject([&](eng::SceneObject& o) {
            for (const auto& c : o.components())
                if (!classes.count(c->classInfo().name())) {
                    auto& list = classes[c->classInfo().name()];
                    for (const auto& op : c->classInfo().ops())
                        list.push_back(op.get());
                }
        });
        ASSERT_GT(classes.size(), 20u) << when;
        std::ostringstream out, err;
        ScenarioRunner runner(rt, out, err);
        int calls = 0;
        for (const auto& [className, ops] : classes) {
            for (const eng::OpInfo* op : ops) {
                SCOPED_TRACE(std::string(when) + ": " + className + "." + op->name);
                std::size_t rounds = 1;
                for (eng::Value::Type t : op->params)
                    rounds = std::max(rounds, edges(t).size());
                for (std::size_t round = 0; round < rounds; ++round) {
                    Command c;
                    c.kind = CommandKind::Call;
                    c.line = 1;
                    c.className = className;
                    c.member = op->name;
                    for (eng::Value::Type t : op->params) {
                        const auto values = edges(t);
                        c.values.push_back(values[round % values.size()]);
                    }
                    runner.run({c});
                    ++calls;
                }
                // What the call scheduled runs too, and the time scale is put back so the run
                // goes on (a pause or a game over may stop it).
                rt.frame(1.f / 60.f);
                rt.time.timeScale = 1.f;
            }
        }
        EXPECT_GT(calls, 400) << when;
        // Long error lines are cut; the 10 KB argument is never echoed whole.
        std::istringstream lines(err.str());
        for (std::string line; std::getline(lines, line);)
            ASSERT_LT(line.size(), 1000u) << line.substr(0, 200);
        play(10.0);
    }
};

TEST_F(ConsoleRobustness, EveryOperationAtItsEdgesOnAFreshLaunch) {
    // The game scene's first frames: nothing has been out of the pool, the menu has not opened.
    for (int i = 0; i < 600 && rt.sceneName() != "game"; ++i)
        rt.frame(1.f / 60.f);
    ASSERT_EQ(rt.sceneName(), "game");
    callEverything("fresh launch");
}

TEST_F(ConsoleRobustness, EveryOperationAtItsEdgesMidRun) {
    // To the main menu (past the studio intro), then 20 s into a run.
    for (int i = 0; i < 3600 && !rt.input.hasListener("start"); ++i)
        rt.frame(1.f / 60.f);
    rt.input.queueTap("start");
    play(20.0);
    ASSERT_EQ(GameVars::runsStarted, 1);
    callEverything("mid-run");
}

} // namespace
