// Zombies walking along a station's platform to the car's door: which kinds walk, from which
// end, and what happens at the door.
#include "enemies/ZombieFixture.h"

#include "audio/SoundZombyManager.h"
#include "enemies/StationZombies.h"
#include "journey/Station.h"

#include "engine/Sprite.h"
#include "engine/StateAnimator.h"

#include <map>
#include <set>

namespace relvano::test {
namespace {

// Whether the voice manager said a boarding line since the last look (its cooldown flag drops).
struct BoardingLine {
    SoundZombyManager* voices = nullptr;
    // Reading also re-arms the voice, so call it once before the event to discard an earlier line
    // and once after it to learn the answer.
    bool said() {
        const bool was = !voices->canBaongSakay;
        voices->canBaongSakay = true;
        return was;
    }
};

// Builds a bare station around the zombie fixture: the door at x 2, with walkers starting at -6 on
// the left and 12 on the right. The train stands still throughout, and the list of spawners mixes
// kinds that may walk with two that may not.
class StationZombiesTest : public ZombieFixture {
protected:
    void SetUp() override {
        ZombieFixture::SetUp();
        eng::Scene& s = rt.scene();
        station = &s.createObject("Station").addComponent<Station>();
        station->centerEntrance = &s.createObject("centerEntrance");
        station->centerEntrance->transform().setPosition({2.f, 0.5f, 0.f});
        station->leftSideGenZomby = &s.createObject("leftSideGenZomby");
        station->leftSideGenZomby->transform().setPosition({-6.f, 0.5f, 0.f});
        station->rightSideGenZomby = &s.createObject("rightSideGenZomby");
        station->rightSideGenZomby->transform().setPosition({12.f, 0.5f, 0.f});
        line.voices = &s.createObject("SoundZombyManager").addComponent<SoundZombyManager>();
        // One line in each batch, so that there is something to say whichever batch is used.
        line.voices->firstBatchBagongSakay = {"bagongSakay1"};
        line.voices->secondBatchBagongSakay = {"bagongSakay2"};
        vars->stopGroundSpeed = true; // the train stands at the station
        vars->ENEMY_ARRAY = {"generateEnemyThief", "generateEnemySadako", "generateEnemyPoliceAmorStrong",
                             "generateEnemyLolo", "generateEnemyGirl"};
        advance(0.05);
    }

    // Gives null once the pool has no walker left; callers either assert on that or use it to end
    // a loop.
    StationZombies* walker() {
        eng::SceneObject* o = pool->GetObjectForType("stationZomby", true, {0.f, 0.f}, 0, true);
        return o ? o->getComponent<StationZombies>() : nullptr;
    }

    std::vector<eng::SceneObject*> tagged(std::string_view tag) {
        std::vector<eng::SceneObject*> out;
        rt.scene().findAllWithTag(tag, out);
        return out;
    }

    Station* station = nullptr;
    BoardingLine line;
};

// Two hundred draws make it very likely that each allowed kind and both ends turn up. No frame
// runs between taking a walker and putting it back, so its position is still exactly the starting
// point.
TEST_F(StationZombiesTest, WalkersAreNeverTheSadakoOrTheOldManAndComeFromBothEnds) {
    std::map<std::string, int> kinds;
    std::set<std::string> sides;
    for (int n = 0; n < 200; ++n) {
        StationZombies* w = walker();
        ASSERT_NE(w, nullptr);
        kinds[w->kind] += 1;
        sides.insert(w->leftOrRight);
        EXPECT_EQ(w->isStrongPoliceArmor, w->generateZombyKind == "generateEnemyPoliceAmorStrong");
        EXPECT_EQ(w->isGirl, w->kind == "enemyGirl");
        const bool right = w->leftOrRight == "right";
        EXPECT_FLOAT_EQ(w->transform().position().x, right ? 12.f : -6.f);
        EXPECT_EQ(w->transform().localScale().x < 0.f, right) << "faces the door";
        // The sign of the speed is the direction: from the right end it has to be negative to
        // bring the walker left to the door.
        EXPECT_EQ(w->randSpeed < 0.f, right);
        EXPECT_GE(std::abs(w->randSpeed), 0.12f);
        EXPECT_LE(std::abs(w->randSpeed), 0.18f);
        EXPECT_EQ(w->spriteAnim->currentState(), "station_" + w->kind);
        EXPECT_EQ(w->spriteAnim->gameObject().getComponent<eng::Sprite>()->art, w->kind)
            << "drawn as its kind";
        pool->PoolObject(w->gameObject());
    }
    // Five spawners leave three kinds: thief, girl and police. The strong armour is not a kind of
    // its own but a police zombie with a flag.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds.count("enemySadako") + kinds.count("enemyLolo"), 0u);
    EXPECT_GT(kinds["enemyPolice"], 0);
    EXPECT_EQ(sides, (std::set<std::string>{"left", "right"}));
    EXPECT_TRUE(tagged("enemy").empty()) << "walkers stay on the platform";
}

// Follows single walkers all the way: the walker goes back to the pool and exactly one car zombie
// appears, with the strong armour carried over. It is repeated because the exact spot at the door
// differs from walker to walker.
TEST_F(StationZombiesTest, AtTheDoorAWalkerBecomesACarZombieWithItsArmour) {
    vars->ENEMY_ARRAY = {"generateEnemyPoliceAmorStrong"};
    station->stage_num = 3;
    for (int n = 0; n < 6; ++n) {
        StationZombies* w = walker();
        ASSERT_NE(w, nullptr);
        // Copied while the walker is still out on the platform, since this is the point it is
        // heading for. It may lie up to 0.15 to either side of the door's centre.
        const eng::Vec2 at = w->vector2GenCenterEntrance;
        EXPECT_NEAR(at.x, 2.f, 0.151f);
        EXPECT_TRUE(at.y >= 3.06f && at.y <= 3.1f) << at.y;
        // Clears any line from the round before, so that the check after boarding speaks only for
        // this walker.
        line.said();
        for (int f = 0; f < 200 && tagged("enemy").empty(); ++f)
            rt.frame(kFrame);
        EXPECT_FALSE(w->gameObject().activeInHierarchy()) << "back in the pool at the door";
        std::vector<eng::SceneObject*> in = tagged("enemy");
        ASSERT_EQ(in.size(), 1u);
        Enemy& e = *in[0]->getComponent<Enemy>();
        EXPECT_EQ(in[0]->name(), "enemyPolice");
        EXPECT_TRUE(e.isGalingSaLabasNgTrain) << "marked as just in through the door";
        EXPECT_TRUE(e.strongArmor->activeSelf());
        EXPECT_TRUE(line.said()) << "a boarding line at stations up to 5";
        // The car zombie has to go as well, or the next round would find it at once, skip the walk
        // and count two.
        pool->PoolObject(*in[0]);
    }
}

TEST_F(StationZombiesTest, GirlsAndLaterStationsSayNoBoardingLine) {
    struct Case {
        const char* spawner;
        int stage;
        bool said;
    };
    // Stages 5 and 6 with the same thief mark the last station with a line and the first without.
    // The girl is tried at stage 2, where another kind would speak, so her silence is due to her
    // kind.
    const Case cases[] = {
        {"generateEnemyGirl", 2, 0}, {"generateEnemyThief", 5, 1}, {"generateEnemyThief", 6, 0}};
    for (const Case& c : cases) {
        vars->ENEMY_ARRAY = {c.spawner};
        station->stage_num = c.stage;
        line.said();
        ASSERT_NE(walker(), nullptr);
        // Long enough for the walk and the boarding, since a line can only be expected once the
        // walker is at the door.
        advance(2.0);
        EXPECT_EQ(line.said(), c.said) << c.spawner << " at stage " << c.stage;
        for (eng::SceneObject* o : tagged("enemy"))
            pool->PoolObject(*o);
    }
}

// The fixture keeps the train halted the whole time, so the movement at the end also shows that a
// standing car does not hold walkers back.
TEST_F(StationZombiesTest, WalkersStopWhenPausedOrOverNotWhenTheCarStands) {
    StationZombies* w = walker();
    const float x = w->transform().position().x;
    manager->gameIsPaused = true;
    advance(0.5);
    EXPECT_FLOAT_EQ(w->transform().position().x, x);
    manager->gameIsPaused = false;
    vars->isGameOver = true;
    advance(0.5);
    EXPECT_FLOAT_EQ(w->transform().position().x, x);
    vars->isGameOver = false;
    advance(0.1);
    EXPECT_NE(w->transform().position().x, x);
}

TEST_F(StationZombiesTest, ClearedWalkersNeverBoard) {
    for (int n = 0; n < 4; ++n)
        walker();
    // Lets them get under way first, so the clean-up meets walkers in the middle of their walk.
    advance(0.3);
    vars->removeObjectsOnGameScene();
    // More time than the walk needs, so a walker that had survived the clean-up would have boarded
    // by now.
    advance(3.0);
    EXPECT_TRUE(tagged("enemy").empty());
    EXPECT_TRUE(tagged("stationZombie").empty());
}

// With nothing to choose from, a reused walker keeps the kind of its previous life. The list is
// emptied only after the first walker has been set up, so there is a value to keep.
TEST_F(StationZombiesTest, AnEmptyListKeepsTheLastValues) {
    vars->ENEMY_ARRAY = {"generateEnemyKiller"};
    StationZombies* w = walker();
    ASSERT_EQ(w->kind, "enemyKiller");
    pool->PoolObject(w->gameObject());
    vars->ENEMY_ARRAY.clear();
    // The same copy again (the pool's other copies are handed out first).
    StationZombies* again = nullptr;
    // Walkers taken here are not returned, so the pool runs down until the wanted copy comes out.
    // The limit of 12 ends the search if it never does.
    for (int n = 0; n < 12 && again != w; ++n)
        again = walker();
    ASSERT_EQ(again, w);
    EXPECT_EQ(w->kind, "enemyKiller");
    EXPECT_GT(w->randSpeed, 0.f) << "unnegated: the side's turn is skipped too";
}

TEST_F(StationZombiesTest, AListOfOnlyTheSadakoAndTheOldManSkipsTheWalk) {
    vars->ENEMY_ARRAY = {"generateEnemySadako", "generateEnemyLolo"};
    // Emptied first so that the message searched for below must come from this walker.
    eng::Log::clear();
    StationZombies* w = walker();
    ASSERT_NE(w, nullptr);
    advance(0.1);
    // The walker is handed out as usual and only then withdraws, so the test gives it a moment
    // before looking.
    EXPECT_FALSE(w->gameObject().activeInHierarchy());
    bool logged = false;
    for (const std::string& l : eng::Log::lines())
        logged = logged || l.find("only the Sadako and the old man") != std::string::npos;
    EXPECT_TRUE(logged);
    advance(3.0);
    EXPECT_TRUE(tagged("enemy").empty());
}

TEST_F(StationZombiesTest, AnEmptyPoolMeansFewerWalkers) {
    int walkers = 0;
    while (walker())
        ++walkers;
    // The fourth request gets null, which is how the loop ends.
    EXPECT_EQ(walkers, 3);
    // Every car zombie copy taken: walkers reach the door and simply bring no zombie.
    while (pool->GetObjectForType("enemyThief", true, {30.f, 2.06f}, 0)) {
    }
    advance(3.0);
    EXPECT_TRUE(tagged("stationZombie").empty());
}

} // namespace
} // namespace relvano::test
