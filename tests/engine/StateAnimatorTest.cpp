/*
 * Checks which events an animation state fires as time passes, and which sprite frame it shows.
 * The event test runs from a table: each row gives a speed, a loop flag and frame lengths, and the
 * events, position and playing flag expected at the end.
 */
#include "engine/StateAnimator.h"
#include "engine/Sprite.h"

#include "engine/MediaTestSupport.h"

#include <gtest/gtest.h>

using namespace eng;
using media_test::joined;
using media_test::Recorder;

namespace {

struct EventCase {
    const char* name;
    bool loop;
    float speed;
    std::vector<float> steps;
    const char* fired;
    // Counted in passes through the state, whole loops included, so a looping state goes beyond 1.
    float normalizedTime;
    bool playing;
};

// Used by GoogleTest to show a parameter by its name; it is found because it shares the namespace
// of the type.
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class StateAnimatorEvents : public media_test::RuntimeTest,
                            public ::testing::WithParamInterface<EventCase> {};

// A one-second "bite" state with events at its start, a quarter and three quarters in.
TEST_P(StateAnimatorEvents, FireOncePerLoopInOrder) {
    const EventCase& c = GetParam();
    SceneObject& o = scene().createObject("zombie");
    auto& log = o.addComponent<Recorder>();
    auto& animator = o.addComponent<StateAnimator>();
    animator.addState("bite", 1.f, c.loop);
    animator.addEvent("bite", 0.75f, "c"); // added out of order on purpose
    animator.addEvent("bite", 0.f, "a");
    animator.addEvent("bite", 0.25f, "b");
    animator.speed = c.speed;
    animator.play("bite");
    for (float dt : c.steps)
        rt.frame(dt);
    EXPECT_EQ(joined(log.log), c.fired);
    // The position is a sum of float steps, so it is compared with a tolerance.
    EXPECT_NEAR(animator.normalizedTime(), c.normalizedTime, 1e-4f);
    EXPECT_EQ(animator.isPlaying(), c.playing);
}

// The third c in the 8x row would be due at 2.75 and is not reached at 2.4. With speed 0 even the
// event at position 0 stays silent, so play alone does not fire it. Without a loop, 1.5 s of steps
// stop at exactly 1.
INSTANTIATE_TEST_SUITE_P(
    Bite, StateAnimatorEvents,
    ::testing::Values(
        EventCase{"startAndFirstQuarter", true, 1.f, {0.3f}, "a b", 0.3f, true},
        EventCase{"eachOnceInSmallSteps", true, 1.f, {0.3f, 0.3f, 0.3f}, "a b c", 0.9f, true},
        EventCase{"severalInOneStep", true, 3.f, {0.3f}, "a b c", 0.9f, true},
        EventCase{"nextLoopStartsAgain", true, 1.f, {0.3f, 0.3f, 0.3f, 0.3f}, "a b c a", 1.2f, true},
        // 8x speed: 2.4 passes in one step, each event once per pass.
        EventCase{"manyLoopsInOneStep", true, 8.f, {0.3f}, "a b c a b c a b", 2.4f, true},
        EventCase{"onceEndsAtOne", false, 1.f, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f}, "a b c", 1.f, false},
        EventCase{"speedZeroHolds", true, 0.f, {0.3f, 0.3f}, "", 0.f, true}),
    [](const auto& p) { return std::string(p.param.name); });

using StateAnimatorTest = media_test::RuntimeTest;

TEST_F(StateAnimatorTest, PosesSpriteAndWarnsOnUnknownState) {
    SceneObject& o = scene().createObject("zombie");
    auto& sprite = o.addComponent<Sprite>();
    auto& animator = o.addComponent<StateAnimator>();
    animator.addState("walk", 0.7f, true, 10, 7); // sheet frames 10..16
    animator.play("walk");
    rt.frame(0.35f); // half way: the fourth of seven frames
    // 0.35 / 0.7 of 7 frames is 3.5, cut to 3 and added to the first frame, 10.
    EXPECT_EQ(sprite.frame, 13);
    animator.play("fly");
    EXPECT_TRUE(Log::contains("no animation state named fly"));
    // A failed play leaves the current state as it was.
    EXPECT_EQ(animator.currentState(), "walk");
}

} // namespace
