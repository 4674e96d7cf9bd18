// Whole stops with passengers, ducks and platform zombies: the station's senders meet the
// passengers', ducks' and walkers' behaviour.
#include "journey/JourneyFixture.h"

#include "enemies/StationZombies.h"
#include "survivors/Survivor.h"
#include "survivors/Survivor2.h"

#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"

#include "engine/Rigidbody2D.h"
#include <filesystem>
#include <map>

namespace relvano::test {
namespace {

// Plays whole station stops: a test starts at a station, brakes, runs frames until the doors open
// and then lets time pass. What the station sent out is found by tag, so passengers, walkers and
// ducks are judged by what stands in the scene. The asserts on the station's record come first,
// since each scenario makes sense only at a station of that sort.
class WholeStopTest : public JourneyTest {
protected:
    std::vector<eng::SceneObject*> tagged(std::string_view tag) {
        std::vector<eng::SceneObject*> out;
        rt.scene().findAllWithTag(tag, out);
        return out;
    }
    // Runs frames until the doors open (at most 20 s).
    void untilDoorsOpen() {
        // Steps one frame at a time, so the caller goes on in the very frame the doors opened; 60
        // * 20 is 1200 frames.
        for (int i = 0; i < 60 * 20 && !station().DOOR_IS_OPEN; ++i)
            frames(1);
        ASSERT_TRUE(station().DOOR_IS_OPEN);
    }
};

TEST_F(WholeStopTest, APassengerStopsWaitingPassengersWalkInAsTheirOwnLooks) {
    startAt(0);
    ASSERT_TRUE(rec(0).hasSurvivorStation);
    brake();
    untilDoorsOpen();
    std::vector<eng::SceneObject*> waiting = tagged("stationSurvivor");
    ASSERT_GE(waiting.size(), 3u);
    std::map<std::string, int> looks;
    for (eng::SceneObject* o : waiting) {
        Survivor2& w = *o->getComponent<Survivor2>();
        EXPECT_EQ(o->parent(), rt.scene().findWithTag("survivorGenPoint"));
        looks[w.kind] += 1;
    }
    EXPECT_TRUE(tagged("survivor").empty());
    EXPECT_TRUE(played("chattingVoiceSurvivor"));
    // Covers the wait and the walk in, so the platform must be empty by then.
    advance(2.8);
    EXPECT_TRUE(tagged("stationSurvivor").empty());
    std::map<std::string, int> boarded;
    for (eng::SceneObject* o : tagged("survivor")) {
        // The look is read from the sprite, because the kind of an inside passenger is drawn
        // separately and may differ.
        const std::string& art =
            o->getComponent<Survivor>()->mySpriteAnimation->gameObject().getComponent<eng::Sprite>()->art;
        boarded[art == "passenger_girl"  ? "normalModeGirl"
                : art == "passenger_fat" ? "normalModeFat"
                                         : "normalModeZomby1"] += 1;
    }
    EXPECT_EQ(boarded, looks) << "each boards showing its platform look";
}

TEST_F(WholeStopTest, AZombieWaveWalksThePlatformAndBoardsThroughTheDoor) {
    startAt(1);
    ASSERT_TRUE(rec(1).hasZombieStation);
    brake();
    untilDoorsOpen();
    station().generateEnemiesOnStation();
    EXPECT_FALSE(tagged("stationZombie").empty()) << "walkers on the platform";
    for (eng::SceneObject* o : tagged("stationZombie")) {
        const StationZombies& w = *o->getComponent<StationZombies>();
        EXPECT_NE(w.kind, "enemySadako");
        EXPECT_NE(w.kind, "enemyLolo");
    }
    // Counted before the walkers arrive, so zombies already in the car do not pass for boarded
    // ones.
    const int before = static_cast<int>(tagged("enemy").size());
    advance(3.0);
    EXPECT_GT(static_cast<int>(tagged("enemy").size()), before) << "walkers became car zombies at the door";
}

TEST_F(WholeStopTest, ADuckStopShowersDucksThatLieStillUntilTheTrainMoves) {
    startAt(2);
    ASSERT_TRUE(rec(2).hasDuckStation);
    brake();
    untilDoorsOpen();
    // Allows for the whole shower: with six ducks it is 1.0 + 1.98 + 3.0, or 5.98 s.
    advance(1.0 + 0.33 * rec(2).duckCountStation + 3.0);
    std::vector<eng::SceneObject*> ducks = tagged("duck");
    ASSERT_GE(ducks.size(), 1u);
    std::vector<float> xs;
    for (eng::SceneObject* d : ducks) {
        xs.push_back(d->transform().position().x);
        EXPECT_TRUE(d->getComponent<eng::Rigidbody2D>()->isKinematic()) << "landed";
    }
    advance(1.0);
    // A duck put away in the meantime is skipped, as its position no longer means anything.
    for (std::size_t i = 0; i < ducks.size(); ++i)
        if (ducks[i]->activeInHierarchy()) {
            EXPECT_FLOAT_EQ(ducks[i]->transform().position().x, xs[i]);
        }
}

} // namespace
} // namespace relvano::test
