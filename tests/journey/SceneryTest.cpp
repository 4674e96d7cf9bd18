/*
 * Checks how far looping scenery, things on the ground and platform things move in one physics
 * step, and what halts them. A test puts a bare object with one component into a started run, sets
 * the run's flags and calls fixedUpdate directly, so no other frame work mixes in. With the player
 * at x = 0 and a ground speed of 1, scenery moves 1.85 times its main speed, and many of the
 * expected numbers build on that factor.
 */
#include "journey/JourneyFixture.h"

#include "journey/MoveIfOnStation.h"
#include "journey/MoveOnGround.h"
#include "journey/SideScrollGameObj.h"
#include "player/Korvan.h"

#include <gtest/gtest.h>

namespace relvano {
namespace {

class SceneryTest : public test::JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        // The coming stop is cancelled so the train cannot brake by itself, and a ground speed of
        // 1 keeps the expected steps easy to work out.
        startAt(0);
        station().cancelInvoke("HINTO_SA_STATION");
        gv().groundSpeed = 1.f;
    }

    // The tag is set before the component is added, so the component can find it from its first
    // moment.
    template <class T> T& probe(float x, const char* tag = nullptr) {
        eng::SceneObject& o = rt.scene().createObject("probe");
        if (tag) o.setTag(tag);
        o.transform().setPosition({x, 0.f, 0.f});
        return o.addComponent<T>();
    }

    // One physics step of the component alone, from where it stands.
    template <class T> float step(T& c) {
        const float before = c.transform().position().x;
        c.fixedUpdate();
        return c.transform().position().x - before;
    }

    // The limits at -1000 and 1000 are far out of reach, so a single step cannot wrap. The player
    // position and ground speed are samples that update() would refresh, so a test that calls it
    // gets the run's values instead.
    sideScrollGameObj& scenery(float x, float speed, float playerX) {
        auto& s = probe<sideScrollGameObj>(x);
        s.mainSpeed = speed;
        s.maximumX = -1000.f;
        s.goBacktoX = 1000.f;
        s.korvanPos = playerX;
        s.groundSpeed = 1.f;
        return s;
    }
};

TEST_F(SceneryTest, TheStepGrowsTheFurtherRightThePlayerStands) {
    gv().stopGroundSpeed = true; // holds the samples where the test put them
    // -0.1 x 1.85 = -0.185; with the player at 5.5 the factor grows to 2.774.
    EXPECT_NEAR(step(scenery(0.f, -0.1f, 0.f)), -0.185f, 1e-4);
    EXPECT_NEAR(step(scenery(0.f, -0.1f, 5.5f)), -0.2774f, 1e-4);
}

TEST_F(SceneryTest, LoopingSceneryThatStopsWithTheTrainFreezesTheOtherKeepsItsLastSamples) {
    auto& stops = scenery(0.f, -0.1f, 0.f);
    stops.affectedByStop = true;
    auto& runs = scenery(0.f, -0.1f, 0.f);
    gv().stopGroundSpeed = true;
    gv().groundSpeed = 3.f;
    stops.update(); // a frame while standing samples nothing
    runs.update();
    EXPECT_FLOAT_EQ(step(stops), 0.f);
    // The sample is still 1 although the run's speed is now 3; a fresh one would have given
    // -0.555.
    EXPECT_NEAR(step(runs), -0.185f, 1e-4);
    gv().stopGroundSpeed = false;
    runs.update();
    EXPECT_FLOAT_EQ(runs.groundSpeed, 3.f) << "sampled again once the train runs";
}

TEST_F(SceneryTest, WrappingKeepsTheOvershootInEitherDirection) {
    gv().stopGroundSpeed = true;
    auto& left = scenery(-4.9f, -0.1f, 0.f);
    left.maximumX = -5.f;
    left.goBacktoX = 5.f;
    // -4.9 - 0.185 = -5.085 is 0.085 past the limit, so the piece reappears at 5 - 0.085 = 4.915.
    // Dropping the overshoot would open gaps between looping pieces.
    left.fixedUpdate();
    EXPECT_NEAR(left.transform().position().x, 5.f - 0.085f, 1e-4);

    auto& right = scenery(4.9f, 0.1f, 0.f);
    right.isReverse = true;
    right.maximumX = 5.f;
    right.goBacktoX = -5.f;
    right.fixedUpdate();
    EXPECT_NEAR(right.transform().position().x, -5.f + 0.085f, 1e-4);
}

TEST_F(SceneryTest, PauseHaltsGameplaySceneryButNotMenuSceneryOrItsOwnStyle) {
    gv().stopGroundSpeed = true;
    manager().gameIsPaused = true;
    EXPECT_FLOAT_EQ(step(scenery(0.f, -0.1f, 0.f)), 0.f);
    auto& menu = scenery(0.f, -0.1f, 0.f);
    menu.notIncludedOnGameplay = true;
    EXPECT_NEAR(step(menu), -0.185f, 1e-4);
    auto& own = scenery(0.f, -0.3f, 0.f);
    own.hasOwnStyle = true;
    own.affectedByStop = true;
    // Its own style moves it by exactly the main speed, without the 1.85 factor, and neither the
    // pause nor the stop flag holds it.
    EXPECT_NEAR(step(own), -0.3f, 1e-5);
}

TEST_F(SceneryTest, OnTheCalambaPlatformTheBoardAndTheLetterStop) {
    gv().IS_ON_TRAINSTOP_MODE = true;
    for (const char* tag : {"board7pm", "paperFloor", "Untagged"}) {
        auto& s = probe<sideScrollGameObj>(0.f, tag);
        s.mainSpeed = -0.1f;
        s.maximumX = -1000.f;
        s.affectedByStop = true;
        s.korvanPos = 0.f;
        s.groundSpeed = 1.f;
        // The untagged probe has the same stop flag and still moves, so it is the tag that halts
        // the other two.
        const bool stops = std::string(tag) != "Untagged";
        EXPECT_EQ(step(s) == 0.f, stops) << tag;
    }
}

TEST_F(SceneryTest, ThingsOnTheGroundDriftFasterAndOnlyWhileTheTrainRuns) {
    // This component takes no position sample from the test, so the player himself is put at x = 0
    // to get the 1.85 factor.
    Korvan::instance->transform().setPosition({0.f, -1.92f, 0.f});
    auto& ground = probe<MoveOnGround>(0.f);
    ground.mainSpeed = -0.1f;
    EXPECT_NEAR(step(ground), -0.185f * 1.55f, 1e-4);
    // Three causes halt the drift. Each is raised alone and lowered before the next, so none can
    // hide another that fails.
    gv().stopGroundSpeed = true;
    EXPECT_FLOAT_EQ(step(ground), 0.f);
    gv().stopGroundSpeed = false;
    gv().IS_ON_TRAINSTOP_MODE = true;
    EXPECT_FLOAT_EQ(step(ground), 0.f);
    gv().IS_ON_TRAINSTOP_MODE = false;
    manager().gameIsPaused = true;
    EXPECT_FLOAT_EQ(step(ground), 0.f);
}

TEST_F(SceneryTest, PlatformThingsMoveOnlyWhileTheDoorsAreOpen) {
    Korvan::instance->transform().setPosition({0.f, -1.92f, 0.f});
    auto& m = probe<moveIfOnStation>(0.f);
    EXPECT_FLOAT_EQ(step(m), 0.f);
    station().DOOR_IS_OPEN = true;
    // The probe is given no speed, so the step of -2.775 rests on the component's own settings.
    EXPECT_NEAR(step(m), 1.85f * -1.5f, 1e-4);
    manager().gameIsPaused = true;
    EXPECT_FLOAT_EQ(step(m), 0.f);
}

} // namespace
} // namespace relvano
