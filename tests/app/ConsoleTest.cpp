/*
 * Feeds single lines to the console against the small test scene and compares the whole answer,
 * which is the printed result, the error text, or nothing.
 */
#include "app/Console.h"

#include "app/TestScene.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

using namespace relvano::app;

namespace {

TEST(ConsoleTest, AnswersEachLineWithWhatItPrintedOrWhatWasWrong) {
    eng::Log::setEcho(false);
    eng::Runtime runtime;
    registerTestScene(runtime);
    ASSERT_TRUE(runtime.startScene(kTestSceneName));
    struct Case {
        const char* line;
        const char* answer;
    };
    // The rows share one runtime and must stay in this order: adding 4 is what later rows read
    // back, and one second advanced gives the 60 frames reported next.
    const Case cases[] = {
        {"call TestProbe.add 4", ""},
        {"get TestProbe.count", "TestProbe.count = 4"},
        {"advance 1", ""},
        {"get Time.frameCount  # a comment", "Time.frameCount = 60"},
        {"get TestProbe.nope", "TestProbe has no field 'nope'"},
        {"expect TestProbe.count 5", "expected TestProbe.count = 5, got 4"},
        {"advance soon", "advance expects a number of seconds from 0 to 1000000000, got 'soon'"},
        {"", ""},
        {"get TestProbe.count\nquit", "one command at a time"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(executeConsoleLine(runtime, c.line), c.answer) << c.line;
    // The echo switch belongs to the whole process, so it is turned back on for the tests that
    // follow.
    eng::Log::setEcho(true);
}

} // namespace
