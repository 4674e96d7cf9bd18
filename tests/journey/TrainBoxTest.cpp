/*
 * Drives the train through its stops in simulated time and checks when each step happens. A stop
 * is first announced by HINTO_SA_STATION; the next car to enter a narrow window at kPassX then
 * brakes, and the station shows its platform, opens and closes the doors, leaves and moves on to
 * the next stage. Cars, station and game variables share flags such as stopGroundSpeed and
 * CURRENTLY_ON_STATION, so the tests watch those. A test that announces a stop by hand first
 * cancels the one startAt() scheduled.
 */
#include "journey/JourneyFixture.h"

#include "journey/Cinematic.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace relvano {
namespace {

using test::JourneyTest;

// The moments of one stop, measured from braking, by the kind of stop.
struct StopKind {
    // Becomes part of the generated test name, so it must be unique and contain no spaces or
    // punctuation.
    const char* name;
    // Index of the station record, whose flags decide which platform group appears.
    int stage;
    float doorSeconds;   // D: how long the doors stay open
    float approachSound; // when the approach sound plays
};

class StopTimeline : public JourneyTest, public ::testing::WithParamInterface<StopKind> {};

// Advances one frame at a time and notes when each condition first holds, then compares those
// moments with the schedule. For passengers, with D = 3.3, the doors close at 16.6 s, the train
// leaves at 17.93 s and the next stage begins at 20.43 s.
TEST_P(StopTimeline, EveryStepComesAtItsTimeFromBraking) {
    const StopKind& k = GetParam();
    startAt(k.stage);
    const float D = k.doorSeconds;
    // Sounds from before braking would otherwise count as already played and be marked on the
    // first frame.
    rt.audio.clearPlayed();
    const double t0 = brake();
    const bool zombieStop = rec(k.stage).hasZombieStation;
    EXPECT_EQ(played("PadatingNaSaStation"), zombieStop)
        << "the arriving jingle plays at braking at a zombie stop";
    EXPECT_TRUE(gv().stopGroundSpeed);

    std::map<std::string, double> at;
    // Keeps the first time alone: most conditions stay true for many frames, and later ones must
    // not overwrite it.
    const auto mark = [&](const std::string& what, bool happened) {
        if (happened && !at.count(what)) at[what] = rt.time.time - t0;
    };
    bool opened = false;
    // Saved before the loop, because the station raises stage_num during it and "next" is measured
    // against the old value.
    const int stage = station().stage_num;
    eng::SceneObject* group = zombieStop                        ? station().STATION_ZOMBIES
                              : rec(k.stage).hasSurvivorStation ? station().STATION_SURVIVOR
                                                                : station().STATION_DUCKS;
    // The last expected step is at 17.13 + D, so this limit leaves almost three seconds to spare.
    while (rt.time.time - t0 < 20.0 + D) {
        frames(1);
        mark("approach", played("soundTrainApproaching"));
        mark("platform", group->activeSelf());
        mark("onStop", station().trainIsOnStop);
        mark("doorSound", played("doorOpenSound"));
        mark("open", station().DOOR_IS_OPEN);
        // The doors are also shut before they open. Without this latch, "closed" would be marked
        // on the first frame, and a boarding bar left from earlier could count as this stop's.
        opened = opened || station().DOOR_IS_OPEN;
        mark("barred", opened && station().BAWAL_NA_PUMASOK_ZOMBY);
        mark("closed", opened && !station().DOOR_IS_OPEN);
        mark("left", !station().CURRENTLY_ON_STATION);
        mark("next", station().stage_num == stage + 1);
        mark("ngongo", gv().isInvoking("tawaginAngIsangZumbi"));
    }
    const float tick = 0.05f;
    // Indexing the map with a step that never happened yields 0, which is outside the tolerance of
    // each expected time, so a missing step fails too.
    EXPECT_NEAR(at["approach"], k.approachSound, tick);
    EXPECT_NEAR(at["platform"], 1.2, tick);
    EXPECT_NEAR(at["onStop"], 8.4, tick);
    EXPECT_NEAR(at["doorSound"], 13.105, tick);
    EXPECT_NEAR(at["open"], 13.3, tick);
    // A boarding cut-off that would fall before the doors open takes effect with them.
    EXPECT_NEAR(at["barred"], std::max(13.3f, 13.3f + D - 5.f), tick);
    EXPECT_NEAR(at["closed"], 13.3 + D, tick);
    EXPECT_NEAR(at["left"], 14.63 + D, tick);
    EXPECT_NEAR(at["next"], 17.13 + D, tick);
    if (rec(k.stage).hasSurvivorStation) {
        EXPECT_NEAR(at["ngongo"], 13.3 + 2.53, tick) << "one zombie boards with the passengers";
    } else {
        // Uses count() because indexing would insert the missing entry.
        EXPECT_FALSE(at.count("ngongo"));
    }
    EXPECT_FALSE(gv().stopGroundSpeed);
}

INSTANTIATE_TEST_SUITE_P(Table, StopTimeline,
                         ::testing::Values(StopKind{"passengers", 0, 3.3f, 0.33f},
                                           StopKind{"zombies", 1, 20.f, 3.3f},
                                           StopKind{"ducks", 2, 25.f, 0.33f}),
                         [](const ::testing::TestParamInfo<StopKind>& i) { return i.param.name; });

TEST_F(JourneyTest, TheDoorsSlideToTheirOpenPointsAndBackToWhereTheyWere) {
    startAt(1);
    brake();
    TrainBox* stopped = nullptr;
    for (TrainBox* c : cars())
        if (c->isDoorOpen) stopped = c;
    ASSERT_NE(stopped, nullptr);
    const float leftClosed = stopped->leftDoor->transform().localPosition().x;
    EXPECT_FLOAT_EQ(leftClosed, stopped->origPos.x);
    // Doors open 13.3 s after braking, and 1.3 s more lets the slide finish.
    advance(13.3 + 1.3);
    EXPECT_NEAR(stopped->leftDoor->transform().localPosition().x,
                stopped->leftPoint->transform().localPosition().x, 1e-3);
    EXPECT_NEAR(stopped->rightDoor->transform().localPosition().x,
                stopped->rightPoint->transform().localPosition().x, 1e-3);
    // The braked car's door stands where the platform's entrance is.
    EXPECT_NEAR(stopped->transform().position().x, station().centerEntrance->transform().position().x, 0.3);
    // Now 36.6 s after braking. Stage 1 closes its doors at 33.3 s, so they have had time to slide
    // back. origPos holds two x positions: x for the left door and y for the right one.
    advance(22.0);
    EXPECT_NEAR(stopped->leftDoor->transform().localPosition().x, leftClosed, 1e-3);
    EXPECT_NEAR(stopped->rightDoor->transform().localPosition().x, stopped->origPos.y, 1e-3);
}

TEST_F(JourneyTest, TheEndingStationOpensTheDoorsForGoodAndFadesToTheEnding) {
    // The last record is the ending station. CURRENT_STATION_NUM counts from one, which is why it
    // is expected to be last + 1.
    const int last = static_cast<int>(Station::instance->eachStationProperties.size()) - 1;
    startAt(last);
    ASSERT_TRUE(rec(last).isEndingStation);
    eng::Log::clear();
    brake();
    advance(13.4);
    EXPECT_TRUE(station().DOOR_IS_OPEN);
    EXPECT_TRUE(station().BAWAL_NA_PUMASOK_ZOMBY);
    EXPECT_EQ(station().CURRENT_STATION_NUM, last + 1);
    advance(3.4);
    EXPECT_TRUE(eng::Log::contains("ending: the train reached the last station"));
    // This reaches 46.8 s after braking, later than even a 25 s door time would have closed them
    // (38.3 s).
    advance(30.0);
    EXPECT_TRUE(station().DOOR_IS_OPEN) << "the doors never close at the end";
    EXPECT_TRUE(station().CURRENTLY_ON_STATION);
}

TEST_F(JourneyTest, WhilePausedWithTimeRunningAStopFinishesAndTheCarsStand) {
    startAt(1);
    brake();
    // Sets the pause flag without stopping the clock, so scheduled steps still run while car
    // movement does not.
    manager().gameIsPaused = true;
    std::vector<float> xs;
    for (TrainBox* c : cars())
        xs.push_back(c->transform().position().x);
    // Stage 1 moves on at 17.13 + 20 = 37.13 s, so 38 s covers the whole stop.
    advance(38.0);
    EXPECT_FALSE(station().CURRENTLY_ON_STATION) << "the stop's steps ran and the train left";
    EXPECT_EQ(station().stage_num, 2);
    const auto now = cars();
    // Positions are matched by index, which relies on cars() returning the same order both times.
    for (std::size_t i = 0; i < now.size(); ++i)
        EXPECT_FLOAT_EQ(now[i]->transform().position().x, xs[i]) << "cars stand while paused";
}

TEST_F(JourneyTest, ACarInTheWindowBrakesOnTheFirstFrameAfterUnpause) {
    startAt(0);
    station().cancelInvoke("HINTO_SA_STATION");
    station().HINTO_SA_STATION();
    manager().gameIsPaused = true;
    TrainBox* car = cars().front();
    const float y = car->transform().position().y;
    // Arms the car by hand: one that has already passed would not brake. It is then placed 0.1
    // inside the window while paused, and must stay armed until the pause ends.
    car->alreadyPassX = false;
    car->transform().setPosition({TrainBox::kPassX - 0.1f, y, 0.f});
    frames(5);
    EXPECT_FALSE(station().CURRENTLY_ON_STATION);
    manager().gameIsPaused = false;
    gv().stopGroundSpeed = true; // hold the car still in the window
    frames(1);
    EXPECT_TRUE(car->isDoorOpen);
    EXPECT_TRUE(station().CURRENTLY_ON_STATION);
}

TEST_F(JourneyTest, ACarJumpingPastTheWindowInOneFrameDoesNotBrake) {
    startAt(0);
    station().cancelInvoke("HINTO_SA_STATION");
    station().HINTO_SA_STATION();
    // With the ground stopped, the car moves only where the test puts it, so one frame can jump
    // the whole window.
    gv().stopGroundSpeed = true;
    TrainBox* car = cars().front();
    const float y = car->transform().position().y;
    car->transform().setPosition({3.5f, y, 0.f});
    frames(1);
    EXPECT_FALSE(car->alreadyPassX) << "right of the window it is re-armed";
    car->transform().setPosition({TrainBox::kPassX - 0.6f, y, 0.f});
    frames(1);
    EXPECT_FALSE(car->isDoorOpen);
    // The car counts as passed even though it did not brake, so it cannot brake late from this
    // side; it has to come round to the right again first.
    EXPECT_TRUE(car->alreadyPassX);
}

TEST_F(JourneyTest, NoStopPendingNoBraking) {
    startAt(0);
    // With the scheduled stop cancelled, cars still cross the window but none may brake.
    station().cancelInvoke("HINTO_SA_STATION");
    for (int i = 0; i < 60 * 20; ++i)
        frames(1);
    EXPECT_FALSE(station().CURRENTLY_ON_STATION);
    for (TrainBox* c : cars())
        EXPECT_FALSE(c->isDoorOpen);
}

TEST_F(JourneyTest, GameOverWithTheDoorsOpenLeavesThemOpenAndNothingDeparts) {
    startAt(1);
    brake();
    // 14 s is after the doors open at 13.3 s and well before they close at 33.3 s.
    advance(14.0);
    ASSERT_TRUE(station().DOOR_IS_OPEN);
    livery().SwitchToOldTrain();
    gv().callGameOver();
    // Together with the next 0.2 s this brackets the livery reset at about 2 s after game over.
    advance(1.9);
    EXPECT_TRUE(livery().isOldTrainSkinActive) << "the old livery stays until the game-over screen";
    advance(0.2);
    EXPECT_FALSE(livery().isOldTrainSkinActive);
    // 46.1 s after braking, past the normal closing and leaving times, so a departure step that
    // was not cancelled would show here.
    advance(30.0);
    EXPECT_TRUE(station().DOOR_IS_OPEN);
    EXPECT_TRUE(station().CURRENTLY_ON_STATION);
    EXPECT_EQ(station().stage_num, 1);
}

TEST_F(JourneyTest, LeavingTheFifthStationEndsInTheWreckNotAStop) {
    startAt(4);
    // Station numbers count from one while stages count from zero, so stage 4 is station 5.
    station().CURRENT_STATION_NUM = 5;
    eng::Log::clear();
    station().LeaveStation();
    EXPECT_FALSE(station().isInvoking("HINTO_SA_STATION"));
    EXPECT_TRUE(Cinematic::instance->isInvoking("UgaTheTrain"));
    advance(2.45);
    EXPECT_EQ(station().stage_num, 4);
    advance(0.1);
    EXPECT_EQ(station().stage_num, 5) << "the next stretch begins 2.5 s after leaving";
    // Long enough for an ordinary stop to have been announced, yet none may be: the wreck takes
    // its place on this stretch.
    advance(120.0);
    EXPECT_FALSE(station().HIHINTO_MAGREADY);
    EXPECT_TRUE(eng::Log::contains("cinematic: the train wrecks here"));
}

TEST_F(JourneyTest, TheLiverySwitchesEveryCarAndDoor) {
    startAt(0);
    TrainSwitchManager& l = livery();
    // These sizes stop the loops below from passing on empty lists. Each car has two door leaves,
    // so three cars need six door sprites.
    ASSERT_GE(l.trainBgs.size(), 3u);
    ASSERT_EQ(l.doorSpites.size(), 2 * l.trainBgs.size());
    l.SwitchToOldTrain();
    EXPECT_EQ(l.currentKind, 1);
    EXPECT_TRUE(l.farmBg->activeSelf());
    EXPECT_FALSE(l.buildingsBg->activeSelf());
    for (eng::Sprite* s : l.trainBgs)
        EXPECT_EQ(s->art, l.oldtrain);
    for (eng::Sprite* s : l.doorSpites) {
        EXPECT_EQ(s->art, l.oldTrainDoor);
        // Only the height is scaled to fit the art, 1.1 for the old train and 0.975 for the MRT,
        // and x stays 1. Switching back must set the scale again, not multiply it.
        EXPECT_FLOAT_EQ(s->gameObject().transform().localScale().y, 1.1f);
        EXPECT_FLOAT_EQ(s->gameObject().transform().localScale().x, 1.f);
    }
    l.SwitchToMrtTrain();
    EXPECT_EQ(l.currentKind, 0);
    for (eng::Sprite* s : l.trainBgs)
        EXPECT_EQ(s->art, l.mrtTrain);
    for (eng::Sprite* s : l.doorSpites)
        EXPECT_FLOAT_EQ(s->gameObject().transform().localScale().y, 0.975f);
}

TEST_F(JourneyTest, ADoorLinesUpWithinSecondsOfAStopBeingAnnounced) {
    startAt(0);
    station().cancelInvoke("HINTO_SA_STATION");
    // Let the cars run to a random place, then announce.
    advance(7.3);
    // Taken before brake(), so the difference is the wait from the announcement until a car
    // reaches the window.
    const double t0 = rt.time.time;
    brake();
    EXPECT_LT(rt.time.time - t0, 6.0);
}

} // namespace
} // namespace relvano
