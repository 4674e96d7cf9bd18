/*
 * Checks the director that decides when zombies, passengers, ducks and pickups enter the car, and
 * where they appear. A typical test sets the station, manager and run state, calls one generator,
 * advances the simulated time past its delay, and counts the scene's objects by tag. Zombies pass
 * through several steps: a weighted list of spawner names, a random draw from it, a call by name,
 * and an object taken from the pool. The time steps therefore matter, since many generators wait
 * or try again after a short delay.
 */
#include "core/ObjectPool.h"
#include "enemies/Enemy.h"
#include "journey/LabasStationGame.h"
#include "journey/Station.h"
#include "player/WeaponProperties.h"
#include "run/ZombieSpawners.h"

#include "core/GameFixture.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace relvano {
namespace {

// Stands in for a zombie's own component: the director reads its isDead and calls its
// activateAlert by name.
class AlertCounter final : public eng::Component {
    ENG_COMPONENT(AlertCounter)
public:
    // Registration is what makes the operation and the field reachable by name; without it the
    // director would find neither on this component.
    void describe(eng::Describer& d) override {
        d.op("activateAlert", &AlertCounter::activateAlert);
        d.field("isDead", isDead);
    }
    void activateAlert() { ++alerts; }
    bool isDead = false;
    int alerts = 0;
};

class SpawnDirectorTest : public test::GameSceneTest {
protected:
    // The base set-up has to come first, because it builds the scene whose instances are changed
    // here. The fixed seed makes the random draws repeat from run to run.
    void SetUp() override {
        GameSceneTest::SetUp();
        toMainMenu();
        manager().gameIsPaused = false;
        manager().howOldAreYou = 5;
        gv().overAllBestStation = 3;
        GameVars::gameOverCount = 5;
        rt.random.setSeed(7);
    }

    Station& station() { return *Station::instance; }
    ObjectPool& pool() { return *ObjectPool::instance; }
    int count(const char* tag) { return rt.scene().countWithTag(tag); }
    // Returns a list of its own, so a caller can pool or change the objects while looping over it.
    std::vector<eng::SceneObject*> tagged(const char* tag) {
        std::vector<eng::SceneObject*> out;
        rt.scene().findAllWithTag(tag, out);
        return out;
    }
    // Counts only objects tagged as enemies. The comparison adds 1 for a match and 0 otherwise.
    int named(const std::string& name) {
        int n = 0;
        for (eng::SceneObject* o : tagged("enemy"))
            n += o->name() == name;
        return n;
    }
    void toPool(const char* tag) {
        for (eng::SceneObject* o : tagged(tag))
            pool().PoolObject(*o);
    }
    // Builds a zombie outside the pool. Its name differs from the pool's kinds, so count("enemy")
    // includes it while named() with a kind's name does not.
    AlertCounter& zombieAboard(float x, bool dead = false) {
        eng::SceneObject& o = rt.scene().createObject("aboard");
        o.setTag("enemy");
        o.transform().setPosition({x, 1.8f, 0.f});
        AlertCounter& z = o.addComponent<AlertCounter>();
        z.isDead = dead;
        return z;
    }
    // With a single entry in the list the random draw has one possible result, so a test knows
    // which zombie will come.
    void only(const char* spawner) { gv().ENEMY_ARRAY = {spawner}; }
};

TEST_F(SpawnDirectorTest, SpawnListHoldsEachSpawnerAsOftenAsItsWeight) {
    struct Case {
        int stage;
        bool wagMagMinus;
        int record; // -1: the stretch before the first station
    };
    // The flag selects the station's own record; without it the record before that one is used.
    // Stage 4 thus reads record 3 or record 4, and stage 0 without the flag has no earlier record
    // and takes the separate mix for the first stretch.
    for (const Case c :
         {Case{0, false, -1}, Case{0, true, 0}, Case{4, false, 3}, Case{4, true, 4}, Case{14, true, 14}}) {
        station().stage_num = c.stage;
        gv().SET_ENEMY_ARRAY(c.wagMagMinus);
        const ZombyLevelProperties& mix =
            c.record < 0 ? station().northAveZombies : station().eachStationProperties[c.record].ZOMBY;
        std::map<std::string, int> seen;
        for (std::string_view e : gv().ENEMY_ARRAY)
            ++seen[std::string(e)];
        int total = 0;
        for (const ZombieSpawner& s : zombieSpawners()) {
            // The map yields 0 for a name that is not in the list, so a spawner of weight 0 is
            // also checked to be absent.
            EXPECT_EQ(seen[std::string(s.name)], mix.*(s.weight)) << s.name << " at stage " << c.stage;
            total += mix.*(s.weight);
        }
        // Each name already has its right count, so an equal total means that the list holds no
        // names from outside the spawner table.
        EXPECT_EQ(static_cast<int>(gv().ENEMY_ARRAY.size()), total);
    }
}

// An empty list leaves nothing to draw from, so an index into it would be out of range. All three
// generators must cope, including whatever they do within the 2 s after the call.
TEST_F(SpawnDirectorTest, EmptySpawnListSpawnsNothing) {
    gv().ENEMY_ARRAY.clear();
    gv().meters = 5;
    gv().generateEnemies();
    gv().generate1ZombieOnStation();
    gv().generateZombieMangangagat();
    advance(2.0);
    EXPECT_EQ(count("enemy"), 0);
}

TEST_F(SpawnDirectorTest, WaveCallsTheDrawnSpawnersByName) {
    only("generateEnemyGirl");
    gv().meters = 5; // an empty car early on: a bound of 3, no extra count
    gv().generateEnemies();
    // The wave does not appear within the call; 1.6 s is long enough for its delayed spawns to
    // arrive.
    advance(1.6);
    const std::vector<eng::SceneObject*> girls = tagged("enemy");
    ASSERT_GE(girls.size(), 1u);
    ASSERT_LE(girls.size(), 3u);
    for (eng::SceneObject* g : girls) {
        EXPECT_EQ(g->name(), "enemyGirl");
        const eng::Vec3 p = g->transform().position();
        EXPECT_GE(p.x, 12.f);
        EXPECT_LE(p.x, 18.f);
        EXPECT_GE(p.y, 2.33f);
        EXPECT_LE(p.y, 2.425f);
    }
    gv().generateEnemies(); // not into a car that already has zombies, this early
    advance(1.6);
    EXPECT_EQ(tagged("enemy").size(), girls.size());
}

TEST_F(SpawnDirectorTest, EverySpawnerIsReachableByItsNameAndHandsOutItsKind) {
    for (const ZombieSpawner& s : zombieSpawners()) {
        // Pooling the previous zombie keeps the count at exactly one and stops earlier rounds from
        // filling the living cap.
        toPool("enemy");
        // The old man's spawner closes this gate behind itself for a while, so it is opened again
        // in each round.
        gv().canGenLolo = true;
        gv().invoke(s.name, 0.f);
        frames(1);
        // The spawner's name and the kind it takes from the pool are separate entries in the
        // table, and this ties the two together.
        EXPECT_EQ(named(std::string(s.poolKind)), 1) << s.name;
        EXPECT_EQ(count("enemy"), 1) << s.name;
    }
}

TEST_F(SpawnDirectorTest, SpawnersRefuseAtTheLivingCap) {
    gv().maximum_enemyCount = 2;
    eng::Log::clear();
    // Two of the four calls fill the cap, and the other two must be refused and logged.
    for (int i = 0; i < 4; ++i)
        gv().generateEnemyThief();
    EXPECT_EQ(count("enemy"), 2);
    EXPECT_TRUE(eng::Log::contains("PEKTUS!"));
    for (const ZombieSpawner& s : zombieSpawners()) {
        // Without the open gate the old man's spawner could refuse for its own reason, and the cap
        // would not be what is checked.
        gv().canGenLolo = true;
        gv().call(s.name);
    }
    EXPECT_EQ(count("enemy"), 2);

    // The dead are not counted against the cap while they fall, nor once pooled; a copy that
    // comes back from the pool lives again.
    std::vector<Enemy*> aboard;
    for (eng::SceneObject* o : tagged("enemy"))
        aboard.push_back(o->getComponent<Enemy>());
    ASSERT_EQ(aboard.size(), 2u);
    ASSERT_TRUE(aboard[0] && aboard[1]);
    // The body stays in the scene, so the count by tag is still 2 while the living count drops to
    // 1.
    aboard[0]->InstantDead();
    EXPECT_EQ(count("enemy"), 2);
    EXPECT_EQ(gv().GetEnemyCount(), 1);
    aboard[0]->InstantDead(); // killed twice, counted once
    EXPECT_EQ(gv().GetEnemyCount(), 1);
    // One zombie is alive, so a cap of 3 has room for exactly two more. With the body still lying
    // there the scene then holds four.
    gv().maximum_enemyCount = 3;
    gv().generateEnemyKiller();
    gv().generateEnemyKiller();
    EXPECT_EQ(gv().GetEnemyCount(), 3);
    EXPECT_EQ(count("enemy"), 4);
    // Pooling removes the body from the scene but must not lower the living count again, as the
    // death already did.
    aboard[0]->poolMe();
    EXPECT_EQ(count("enemy"), 3);
    EXPECT_EQ(gv().GetEnemyCount(), 3);
    gv().generateEnemyKiller();
    EXPECT_EQ(gv().GetEnemyCount(), 3) << "at the cap";
    // Raising the cap by one lets one more in, which shows that the refusal before it came from
    // the cap and not from an empty pool.
    gv().maximum_enemyCount = 4;
    gv().generateEnemyKiller();
    EXPECT_EQ(gv().GetEnemyCount(), 4);
}

TEST_F(SpawnDirectorTest, ExhaustedKindSilentlySpawnsNothing) {
    const int stored = pool().storedCount("enemySadako");
    ASSERT_GT(stored, 0);
    eng::Log::clear();
    // Asks for three more than the pool holds. The living cap has to lie at or above the stored
    // number, or the count below would stop short of it.
    for (int i = 0; i < stored + 3; ++i)
        gv().generateEnemySadako();
    EXPECT_EQ(named("enemySadako"), stored);
    EXPECT_EQ(pool().storedCount("enemySadako"), 0);
    EXPECT_FALSE(eng::Log::contains("warning"));
}

TEST_F(SpawnDirectorTest, OldManRisesFromTheFirstShownSeatRightOfTheView) {
    const std::vector<eng::SceneObject*>& seats = station().trainSitPoint->children();
    ASSERT_EQ(seats.size(), 5u); // at x -4.5, 1.5, 7.5, 13.5, 19.5
    gv().canGenLolo = true;      // as every run starts
    gv().generateEnemyLolo();
    const std::vector<eng::SceneObject*> first = tagged("enemy");
    ASSERT_EQ(first.size(), 1u);
    // The seat at 13.5 is the first one beyond the view, and the old man appears 1.5 to its right
    // and 2.75 above it, at (15, 1.82). The seats at 7.5 and below are passed over although they
    // are shown.
    EXPECT_NEAR(first[0]->transform().position().x, 13.5f + 1.5f, 1e-4);
    EXPECT_NEAR(first[0]->transform().position().y, -0.93f + 2.75f, 1e-4);
    // The used seat is hidden, which also keeps it from being chosen by the next call.
    EXPECT_FALSE(seats[3]->activeSelf());

    gv().generateEnemyLolo(); // one old man per 1.2 s
    EXPECT_EQ(count("enemy"), 1);
    advance(1.25);
    gv().generateEnemyLolo();
    EXPECT_EQ(count("enemy"), 2);
    EXPECT_FALSE(seats[4]->activeSelf());
    advance(1.25);
    gv().generateEnemyLolo(); // no shown seat right of the view is left
    EXPECT_EQ(count("enemy"), 2);

    // A used seat that has scrolled into view is shown again.
    seats[3]->transform().setPosition({8.f, -0.93f, 0.f});
    gv().checkForResetTrainSit();
    EXPECT_TRUE(seats[3]->activeSelf());
    EXPECT_FALSE(seats[4]->activeSelf());
}

TEST_F(SpawnDirectorTest, ZombieAtAnEarlyStopClearsTheCarsRightEndThenAlertsEveryone) {
    only("generateEnemyThief");
    // One zombie at the right end, x 10, and one further in, at x 5; only the first is to be
    // cleared away at this early stop.
    pool().GetObjectForType("enemyKiller", true, {10.f, 1.8f}, 0);
    pool().GetObjectForType("enemyKiller", true, {5.f, 1.8f}, 0);
    AlertCounter& watcher = zombieAboard(3.f);
    station().stage_num = 1;
    gv().generate1ZombieOnStation();
    EXPECT_EQ(named("enemyKiller"), 1);
    advance(0.1);
    EXPECT_EQ(named("enemyThief"), 1) << "the station's zombie comes at once";
    // The alert comes in a later step than the spawn: none after 0.1 s and one after 0.2 s, so the
    // new zombie is already aboard when everyone is alerted.
    EXPECT_EQ(watcher.alerts, 0);
    advance(0.1);
    EXPECT_EQ(watcher.alerts, 1);

    // From this stop on nobody is cleared, so the zombie left at x 5 and the new one at x 10 both
    // remain.
    station().stage_num = 2;
    pool().GetObjectForType("enemyKiller", true, {10.f, 1.8f}, 0);
    gv().generate1ZombieOnStation();
    EXPECT_EQ(named("enemyKiller"), 2) << "later stops keep everyone aboard";
}

TEST_F(SpawnDirectorTest, PhoneBurstComesWhileTheDoorsAreOpen) {
    only("generateEnemyThief");
    gv().meters = 200;
    station().DOOR_IS_OPEN = true;
    station().HIHINTO_MAGREADY = true;
    gv().generateEnemies();
    advance(1.6);
    EXPECT_EQ(count("enemy"), 0) << "no normal wave with the doors open";

    // The call is the only thing changed from the first half, so it alone lets zombies come
    // through the open doors.
    gv().SON_IS_CALLING = true;
    gv().generateEnemies();
    advance(1.6);
    EXPECT_GE(count("enemy"), 1);
    EXPECT_LE(count("enemy"), 3);
}

// Each row sets one condition that must stop a wave by itself. The row then lifts it and expects a
// wave, which shows that the zero count came from that condition and not from something else in
// the set-up.
TEST_F(SpawnDirectorTest, WaveDoesNotComeWhileSomethingHoldsItBack) {
    const std::vector<std::pair<std::string, std::function<void()>>> holds = {
        {"paused", [&] { manager().gameIsPaused = true; }},
        {"outside-station wait", [&] { gv().IS_ON_TRAINSTOP_MODE = true; }},
        {"the old train arriving", [&] { gv().MALAPIT_NA_SA_CALAMBA_TRAIN = true; }},
        {"near Calamba", [&] { LabasStationGame::instance->dontGenZombyCauseNearCalamba = true; }},
        {"tongue boss", [&] { gv().superZomby_dila->setActive(true); }},
        {"witch", [&] { gv().superZomby_witch->setActive(true); }},
        {"doors open", [&] { station().DOOR_IS_OPEN = true; }},
        {"passengers coming", [&] { gv().mayPaparatingNaSurvivor = true; }},
    };
    only("generateEnemyThief");
    for (const auto& [what, hold] : holds) {
        SCOPED_TRACE(what);
        // Zombies from the previous row would spoil the zero count and could hold back a new wave
        // themselves.
        toPool("enemy");
        gv().meters = 200;
        hold();
        gv().generateEnemies();
        advance(1.6);
        EXPECT_EQ(count("enemy"), 0);
        // All the holds are released, not just the one this row set, so the rows stay independent
        // of their order.
        manager().gameIsPaused = false;
        gv().IS_ON_TRAINSTOP_MODE = gv().MALAPIT_NA_SA_CALAMBA_TRAIN = gv().mayPaparatingNaSurvivor = false;
        LabasStationGame::instance->dontGenZombyCauseNearCalamba = false;
        gv().superZomby_dila->setActive(false);
        gv().superZomby_witch->setActive(false);
        station().DOOR_IS_OPEN = false;
        gv().generateEnemies();
        advance(1.6);
        EXPECT_GE(count("enemy"), 1) << "released, the next wave comes";
    }
}

TEST_F(SpawnDirectorTest, PassengersBoardAClearCarAndFromStageNineABiterFollows) {
    only("generateEnemyThief");
    station().stage_num = 9;
    const int expected = station().eachStationProperties[9].SURVIVOR.survivorMaxGen;
    // Stands in the car as a living zombie, so boarding is put off and tried again.
    eng::SceneObject& blocker = zombieAboard(8.f).gameObject();
    gv().generateSurvivor();
    EXPECT_TRUE(gv().mayPaparatingNaSurvivor);
    advance(1.0);
    EXPECT_EQ(count("survivor"), 0) << "nobody boards while a zombie is aboard";

    // An inactive object no longer counts as aboard. The next try comes within the 0.34 s and
    // brings all the passengers at once.
    blocker.setActive(false);
    advance(0.34);
    EXPECT_EQ(count("survivor"), expected);
    for (eng::SceneObject* s : tagged("survivor")) {
        EXPECT_GE(s->transform().position().x, 15.f);
        EXPECT_LE(s->transform().position().x, 19.f);
        EXPECT_FLOAT_EQ(s->transform().position().y, -0.55f);
    }
    // The repeated attempt has to end once the passengers are aboard, or a second group would
    // follow.
    EXPECT_FALSE(gv().isInvoking("genSur"));
    advance(1.05); // stage 9 gives the passengers 0.55 to 1 s
    // The flag that holds back normal waves is lowered, the next group is already scheduled, and
    // one zombie has come in behind the passengers.
    EXPECT_FALSE(gv().mayPaparatingNaSurvivor);
    EXPECT_TRUE(gv().isInvoking("generateSurvivor"));
    EXPECT_EQ(named("enemyThief"), 1);
}

// The same retry as with a zombie aboard, but held up by the standing train: nobody boards in the
// first second, and the full group comes within 0.34 s of its moving off.
TEST_F(SpawnDirectorTest, PassengersWaitWhileTheTrainStands) {
    station().stage_num = 2;
    station().trainIsOnStop = true;
    gv().generateSurvivor();
    advance(1.0);
    EXPECT_EQ(count("survivor"), 0);
    station().trainIsOnStop = false;
    advance(0.34);
    EXPECT_EQ(count("survivor"), station().eachStationProperties[2].SURVIVOR.survivorMaxGen);
}

TEST_F(SpawnDirectorTest, DuckRowsAndTheFourDuckRow) {
    struct Row {
        void (GameVars::*op)();
        int ducks;
    };
    // The third operation lays four ducks, not the five in its name, and the stage table below
    // relies on that count.
    for (const Row r : {Row{&GameVars::generate1Ducks, 1}, Row{&GameVars::generate3Ducks, 3},
                        Row{&GameVars::generate5Ducks, 4}, Row{&GameVars::generate7Ducks, 7}}) {
        toPool("duck");
        (gv().*r.op)();
        std::vector<float> xs;
        for (eng::SceneObject* d : tagged("duck")) {
            EXPECT_FLOAT_EQ(d->transform().position().y, -1.47f);
            xs.push_back(d->transform().position().x);
        }
        // Objects come back by tag in no promised order, so they are sorted before being matched.
        // Ducks stand 1 apart from x 10: a row of four is at 10, 11, 12 and 13.
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(static_cast<int>(xs.size()), r.ducks);
        for (int i = 0; i < r.ducks; ++i)
            EXPECT_FLOAT_EQ(xs[static_cast<std::size_t>(i)], 10.f + static_cast<float>(i));
    }
}

TEST_F(SpawnDirectorTest, DucksLaidByStage) {
    // Stage number to the row sizes that may be laid there. Later stages drop the short rows:
    // single ducks are gone by stage 4 and rows of three by stage 11.
    const std::map<int, std::set<int>> rowsByStage = {
        {0, {1, 3, 4}}, {2, {1, 3, 4}}, {4, {3, 4, 7}}, {7, {3, 4, 7}}, {11, {4, 7}}};
    for (const auto& [stage, rows] : rowsByStage) {
        station().stage_num = stage;
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            // The old row is pooled first, so the count is the size of a single row. Sixty draws
            // give each permitted size ample chance to occur.
            toPool("duck");
            gv().generateDuck();
            seen.insert(count("duck"));
        }
        EXPECT_EQ(seen, rows) << "stage " << stage;
    }
    toPool("duck");
    gv().IS_ON_TRAINSTOP_MODE = true;
    gv().generateDuck();
    EXPECT_EQ(count("duck"), 0);
}

TEST_F(SpawnDirectorTest, WeaponBagsOnlyBetweenTheFirstAndTheLastStation) {
    station().stage_num = 0;
    gv().generateWeaponBag();
    EXPECT_FALSE(gv().isInvoking("generateWeaponBag2"));
    gv().generateWeaponBag2(); // no record before the first station: nothing, and no fault
    EXPECT_EQ(count("weaponBag"), 0);

    station().stage_num = 3;
    gv().generateWeaponBag();
    EXPECT_TRUE(gv().isInvoking("generateWeaponBag2"));
    // Removed so that the next check sees only what the call at stage 15 schedules.
    gv().cancelInvoke("generateWeaponBag2");
    station().stage_num = 15;
    gv().generateWeaponBag();
    EXPECT_FALSE(gv().isInvoking("generateWeaponBag2"));
}

TEST_F(SpawnDirectorTest, BagOffersTheStationsLockedWeaponAndTriesTheSecondLater) {
    WeaponProperties& wp = *WeaponProperties::instance;
    // The weapons on offer come from the record of the station before the current one: stage 1
    // reads record 0.
    StationLevelProperties& left = station().eachStationProperties[0];
    left.weaponToUnlockName = "mc11";
    left.weaponToUnlckNme2 = "sniper";
    // Only a weapon that is still locked is worth a bag, so both are locked to make the result
    // independent of the loaded content.
    wp.spec(wp.indexOf("mc11"))->isLocked = true;
    wp.spec(wp.indexOf("sniper"))->isLocked = true;
    station().stage_num = 1;
    gv().generateWeaponBag();
    ASSERT_EQ(count("weaponBag"), 1);
    EXPECT_EQ(gv().stationUnlockWeaponName, "mc11");
    const eng::Vec3 at = rt.scene().findWithTag("weaponBag")->transform().position();
    EXPECT_FLOAT_EQ(at.x, 11.f);
    EXPECT_FLOAT_EQ(at.y, -1.85f);
    toPool("weaponBag");
    // The first call has also scheduled the second bag, which would otherwise fall into the time
    // measured below.
    gv().cancelInvoke("generateWeaponBag2");

    // Already unlocked: no first bag, but the second is still tried 10 to 12 s later.
    wp.spec(wp.indexOf("mc11"))->isLocked = false;
    gv().generateWeaponBag();
    EXPECT_EQ(count("weaponBag"), 0);
    // Stops just short of the 10 s minimum. The 2.2 s that follow reach 12.1 s, just past the
    // maximum, so the bag must come in between whatever delay was drawn.
    advance(9.9);
    EXPECT_EQ(count("weaponBag"), 0);
    advance(2.2);
    ASSERT_EQ(count("weaponBag"), 1);
    EXPECT_EQ(rt.scene().findWithTag("weaponBag")->name(), "weaponBag2");
    EXPECT_EQ(gv().stationUnlockWeaponName, "sniper");
}

TEST_F(SpawnDirectorTest, BonusWeaponOnlyForTheMainHandgunWithASpecialWeaponUnlocked) {
    WeaponProperties& wp = *WeaponProperties::instance;
    gv().isUsingMainHandgun = false;
    gv().generateBonusWeapon();
    EXPECT_EQ(count("bonusWeapon"), 0);
    gv().isUsingMainHandgun = true;
    // Starts at entry 2, past the bat and the main handgun, since neither counts as a special
    // weapon for the box. Unlocking a single later entry is then enough to bring one.
    for (std::size_t i = 2; i < wp.weapons.size(); ++i)
        wp.weapons[i].isLocked = true;
    gv().generateBonusWeapon();
    EXPECT_EQ(count("bonusWeapon"), 0) << "nothing to put in the box";
    wp.weapons.back().isLocked = false;
    gv().generateBonusWeapon();
    ASSERT_EQ(count("bonusWeapon"), 1);
    EXPECT_FLOAT_EQ(rt.scene().findWithTag("bonusWeapon")->transform().position().x, 11.f);
}

TEST_F(SpawnDirectorTest, TongueBossWaitsUntilTheMainHandgunIsPutAway) {
    gv().isUsingMainHandgun = true;
    gv().ShowAttackEnemyDilaNow();
    // The request is not dropped but keeps being tried while the main handgun is in use, so the
    // boss appears within 0.26 s of its being put away.
    advance(2.0);
    EXPECT_FALSE(gv().superZomby_dila->activeSelf());
    gv().isUsingMainHandgun = false;
    advance(0.26);
    EXPECT_TRUE(gv().superZomby_dila->activeSelf());
    // Once the boss is shown the repeated attempt must stop.
    EXPECT_FALSE(gv().isInvoking("ShowAttackEnemyDilaNow"));

    gv().ShowAttackEnemyTankNow();
    // The tank is shown within the call itself, with no time advanced.
    EXPECT_TRUE(gv().superZomby_tank->activeSelf());
}

TEST_F(SpawnDirectorTest, HealthPickupsOnlyOneAtATimeAndOnlyWhenOwned) {
    // The shop lock and the number owned are separate conditions. Both counts start at 1, so the
    // lock is the only thing that stops the first bag.
    manager().healthbag_count = 1;
    manager().medicKit_count = 1;
    manager().isHealthBagLock = true;
    gv().generateHealthBag();
    EXPECT_EQ(count("healthBag"), 0) << "locked in the shop";
    manager().isHealthBagLock = false;
    gv().generateHealthBag();
    gv().generateHealthBag();
    EXPECT_EQ(count("healthBag"), 1);
    // The two kinds of health pickup exclude each other: the medic kit is refused while a bag lies
    // there and comes once that bag is pooled.
    gv().generateHealthCase();
    EXPECT_EQ(count("medicKit"), 0) << "not while a bag lies in the car";
    toPool("healthBag");
    gv().generateHealthCase();
    ASSERT_EQ(count("medicKit"), 1);
    EXPECT_FLOAT_EQ(rt.scene().findWithTag("medicKit")->transform().position().y, -1.6f);
    toPool("medicKit");
    // The kit from before is already pooled, so the empty stock is what refuses this one.
    manager().medicKit_count = 0;
    gv().generateHealthCase();
    EXPECT_EQ(count("medicKit"), 0) << "none left to use";
}

TEST_F(SpawnDirectorTest, SmartPhoneNeverAtTheWreckStretch) {
    station().CURRENT_STATION_NUM = 5;
    gv().generateSmartPhone();
    EXPECT_EQ(count("smartPhone"), 0);
    // Moved off the wreck stretch, so that the ringing call alone explains the second refusal.
    station().CURRENT_STATION_NUM = 4;
    gv().SON_IS_CALLING = true;
    gv().generateSmartPhone();
    EXPECT_EQ(count("smartPhone"), 0);
    gv().SON_IS_CALLING = false;
    gv().generateSmartPhone();
    EXPECT_EQ(count("smartPhone"), 1);
}

} // namespace
} // namespace relvano
