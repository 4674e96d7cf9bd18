/*
 * Runs zombies through their life one behaviour at a time: entering, taking damage, biting,
 * leaving, and the entrances and lures that only some situations bring. A test takes a zombie from
 * the pool with spawn or spawnReady, steps game time with rt.frame or advance, and then reads the
 * zombie's public fields, the shared counters in vars and the pool's stored counts. Many tests
 * loop over a table of cases inside one fixture, so the rows share the clock, the player and the
 * pool. That is why such loops hand the zombie back with poolMe and remove their zones before the
 * next row starts.
 */
#include "ZombieFixture.h"

#include "app/PoolAudit.h"
#include "core/SavedPassenger.h"
#include "enemies/ZombieKinds.h"
#include "engine/StateAnimator.h"

#include <cmath>
#include <string>
#include <vector>

namespace relvano::test {
namespace {

class EnemyTest : public ZombieFixture {};

// ---- entering ----

struct KindCase {
    const char* kind;
    const char* firstState; // what the body plays on entering
    // There is no column for the fat flag: the test expects it to follow the killer flag.
    bool girl, killer, police, sadako, lolo;
};

const KindCase kKindCases[] = {
    {"enemyThief", "thiefWalk", false, false, false, false, false},
    {"enemyGirl", "zombieGirlWalk", true, false, false, false, false},
    {"enemyKiller", "killerWalk", false, true, false, false, false},
    {"enemyAdict", "idle", false, false, false, false, false},
    {"enemyPolice", "policeWalk", false, false, true, false, false},
    {"enemySadako", "sadakoCrawl", false, false, false, true, false},
    {"enemyLolo", "loloSit", false, false, false, false, true},
};

// The animation names are compared with the kind table, while the flags and the first state come
// from the literals above. A kind whose first state is not its walk, such as the seated loloSit,
// is therefore still pinned down. The zombies stay out between rows, which works because each row
// takes a different kind.
TEST_F(EnemyTest, EachKindSetsItselfUpFromItsTemplateNameOnItsFirstLife) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.kind);
        Enemy& e = spawn(c.kind, {9.f, kZombieY});
        const ZombieKind* k = findZombieKind(c.kind);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(e.walkNameAnim, k->walk);
        EXPECT_EQ(e.deadNameAnim, k->dead);
        EXPECT_EQ(e.attackNameAnim, k->attack);
        EXPECT_EQ(e.isGirlZomby, c.girl);
        EXPECT_EQ(e.isKiller, c.killer);
        EXPECT_EQ(e.isFatZomby, c.killer);
        EXPECT_EQ(e.isPoliceEnemy, c.police);
        EXPECT_EQ(e.isSadako, c.sadako);
        EXPECT_EQ(e.isLolo, c.lolo);
        EXPECT_EQ(e.bombZombyName, c.kind);
        EXPECT_EQ(e.mySpriteAnimation->currentState(), c.firstState);
    }
}

struct ImmunityCase {
    const char* name;
    bool fromDoor;
    double immuneFor; // seconds of game time after entering
};

const ImmunityCase kImmunityCases[] = {
    {"fresh from the pool", false, 0.1},
    {"in through a station door", true, 0.45},
};

// Each row hits three times with damage 1: on entering, about 0.03 s before the protection ends
// and about 0.03 s after. For a zombie fresh from the pool that is at 0, 0.07 and 0.13 s; through
// a door it is at 0, 0.42 and 0.48 s. Only the last hit may cost life.
TEST_F(EnemyTest, AFreshZombieCannotBeHurtUntilItsProtectionEnds) {
    vars->weaponDamage = 1.f;
    for (const ImmunityCase& c : kImmunityCases) {
        SCOPED_TRACE(c.name);
        Enemy& e = spawn("enemyKiller", {9.f, kZombieY}, c.fromDoor);
        const float full = e.life;
        const double entered = rt.time.time;
        e.minusLife(true, nullptr, false, false);
        EXPECT_EQ(e.life, full);
        // This stops on the first frame at or past the mark, so the overshoot of up to one frame
        // has to fit in the 0.03 s that are left.
        while (rt.time.time < entered + c.immuneFor - 0.03)
            rt.frame(kFrame);
        e.minusLife(true, nullptr, false, false);
        EXPECT_EQ(e.life, full) << "still protected at " << rt.time.time - entered << " s";
        advance(0.06);
        e.minusLife(true, nullptr, false, false);
        // Exactly one point is gone, so the two earlier hits were dropped and not saved up for
        // later.
        EXPECT_EQ(e.life, full - 1.f);
        e.poolMe();
    }
}

// ---- damage ----

TEST_F(EnemyTest, AHeadshotKillIsCountedOnceEvenWhenMoreShotsLandOnTheBody) {
    // Close to the player and the player not swinging: a bullet kill there is always a headshot.
    Enemy& e = spawnReady("enemyThief", {4.f, kZombieY});
    // Far more damage than the thief has life, so the first bullet kills and the other two land on
    // a body.
    vars->weaponDamage = 1000.f;
    eng::SceneObject& bullet = rt.scene().createObject("bulletHit");
    bullet.transform().setPosition({4.f, 0.f, 0.f});
    e.minusLife(true, &bullet, false, false);
    // The second hit comes in the same frame as the kill and the third 0.2 s later, so both an
    // immediate and a delayed repeat must leave the counters at one.
    e.minusLife(true, &bullet, false, false);
    advance(0.2);
    e.minusLife(true, &bullet, false, false);
    EXPECT_TRUE(e.isDead);
    EXPECT_EQ(vars->st_headshots, 1);
    EXPECT_EQ(vars->kills, 1);
    EXPECT_TRUE(e.headSplash->gameObject().activeSelf());
    EXPECT_FALSE(e.headAnim->gameObject().activeSelf());
}

struct ArmorCase {
    const char* name;
    bool strong;
    // The hit that uses up the last points counts as well. At 10 a bullet, 25 points go 15, 5, 0,
    // which is three hits, and 100 points take exactly ten.
    int hitsToBreak; // bullets of damage 10
    const char* dropped;
};

const ArmorCase kArmorCases[] = {
    {"shield, 25 points", false, 3, "policeShield"},
    {"strong armour, 100 points", true, 10, "policeStrongArmor"},
};

// While armour is worn, life must not move at all, even on the hit that breaks it. The shield's
// third bullet has 5 damage more than the points left, and that surplus is lost instead of passing
// through to the body.
TEST_F(EnemyTest, PoliceArmourTakesTheHitsUntilItsPointsRunOut) {
    vars->overAllBestStation = 0; // the early-game boost doubles 5 to 10
    vars->weaponDamage = 5.f;
    for (const ArmorCase& c : kArmorCases) {
        SCOPED_TRACE(c.name);
        Enemy& e = spawn("enemyPolice", {9.f, kZombieY}, false, c.strong);
        // Waits out the protection after entering; a hit ignored for that reason would throw off
        // the count.
        advance(0.5);
        eng::SceneObject* worn = c.strong ? e.strongArmor : e.policeShield;
        // Read before the first hit, because the falling piece is a pooled object of its own and
        // shows up as one copy fewer in store.
        const int storedBefore = pool->storedCount(c.dropped);
        const float full = e.life;
        for (int hit = 1; hit <= c.hitsToBreak; ++hit) {
            EXPECT_TRUE(worn->activeSelf()) << "hit " << hit;
            e.minusLife(true, nullptr, false, false);
            EXPECT_EQ(e.life, full) << "hit " << hit;
        }
        EXPECT_FALSE(worn->activeSelf());
        EXPECT_EQ(e.policeArmorVal, 0.f);
        EXPECT_EQ(pool->storedCount(c.dropped), storedBefore - 1) << "the dropped armour flies off";
        e.minusLife(true, nullptr, false, false);
        // With the armour gone the same bullet reaches the body, and it costs 10 because the base
        // damage of 5 is still doubled.
        EXPECT_EQ(e.life, full - 10.f);
        e.poolMe();
    }
}

struct BatCase {
    float distance; // to the player point
    bool hits;
};

// The reach of the default character is a random value in [6.12, 6.55].
const BatCase kBatCases[] = {{5.f, true}, {6.1f, true}, {6.6f, false}, {9.f, false}};

// The distances 6.1 and 6.6 lie just outside the random range on either side, so the outcome is
// the same whatever reach is drawn.
TEST_F(EnemyTest, ABatSwingOnlyReachesZombiesWithinTheCharactersReach) {
    vars->currentlyOnBat = true;
    for (const BatCase& c : kBatCases) {
        SCOPED_TRACE(c.distance);
        Enemy& e = spawnReady("enemyKiller", {-7.f + c.distance, kZombieY});
        const float full = e.life;
        // Set by hand right before the swing, with no frame in between, so the swing is judged on
        // exactly the distance of the row.
        e.distanceToPlayer = c.distance;
        e.baseBallBatHit();
        EXPECT_EQ(e.currentlyHitByBaseballBat, c.hits);
        EXPECT_EQ(e.life < full, c.hits);
        e.poolMe();
    }
}

TEST_F(EnemyTest, AZombieBackInThePoolTakesNoMoreFireDamage) {
    vars->weaponDamage = 1.f;
    Enemy& e = spawnReady("enemyKiller", {9.f, kZombieY});
    e.SetOnFire();
    e.poolMe();
    // Both values are read after pooling, so whatever poolMe itself changes is not mistaken for
    // fire damage. The ten seconds that follow would expose any burn tick still running.
    const int kills = vars->kills;
    const float life = e.life;
    advance(10.0);
    EXPECT_EQ(e.life, life);
    EXPECT_EQ(vars->kills, kills);
}

// ---- the bite loop ----

struct BiteCase {
    const char* kind;
};

const BiteCase kBiteCases[] = {{"enemyThief"}, {"enemyGirl"}, {"enemyKiller"}};

// Measures the rhythm from outside, by watching the player's life fall from frame to frame. The
// expected gap between two bites is the length of the kind's attack state plus the zombie's own
// pause, so a change to either moves the expectation along with it.
TEST_F(EnemyTest, AZombieInTheBiteZoneBitesOncePerAttackStatePlusThePause) {
    for (const BiteCase& c : kBiteCases) {
        SCOPED_TRACE(c.kind);
        // Every kind starts against a full 100, which the sum after the fifth bite relies on.
        setPlayerLife(100.f);
        // Alerted at once (within 12 of the player point), it charges into the zone.
        eng::SceneObject& zone = biteZone({1.f, 0.f}, {2.f, 6.f});
        Enemy& e = spawn(c.kind, {4.5f, kZombieY});
        const ZombieKind* k = findZombieKind(c.kind);
        float attackLength = 0.f;
        for (const ZombieState& s : k->states)
            if (s.name == k->attack) attackLength = s.length;
        const double period = attackLength + e.biteSecRepititions;

        std::vector<double> bites;
        float life = player->life;
        // The 30 s limit is on the running clock and not on the row, so all the kinds together
        // have to finish within it.
        while (bites.size() < 5 && rt.time.time < 30.0) {
            rt.frame(kFrame);
            // The small margin keeps rounding in the float from being counted as a bite.
            if (player->life < life - 1e-4f) bites.push_back(rt.time.time);
            life = player->life;
        }
        ASSERT_EQ(bites.size(), 5u);
        // Starts at the second bite, since the first one also includes the walk into the zone. A
        // bite is only noticed at the end of a frame, hence the tolerance of 2.5 frames, scaled by
        // the game speed.
        for (std::size_t i = 1; i < bites.size(); ++i)
            EXPECT_NEAR(bites[i] - bites[i - 1], period, 2.5 * kFrame * vars->gameSpeed) << "bite " << i;
        EXPECT_NEAR(player->life, 100.f - 5 * e.biteDamage, 1e-4f);
        // A zone left standing would overlap the one that the next kind gets in the same place.
        rt.scene().destroy(zone);
        e.poolMe();
        advance(0.1);
    }
}

// ---- leaving ----

TEST_F(EnemyTest, AZombieThatLeavesOnTheLeftGoesBackToThePoolExactlyOnce) {
    const int stored = pool->storedCount("enemyThief");
    Enemy& e = spawn("enemyThief", {-14.f, kZombieY});
    EXPECT_EQ(pool->storedCount("enemyThief"), stored - 1);
    advance(5.0);
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(pool->storedCount("enemyThief"), stored);
    // Late calls from its animation or a clean-up find it already home.
    e.poolMe();
    e.mySpriteAnimation->gameObject().sendMessage("reset");
    EXPECT_EQ(pool->storedCount("enemyThief"), stored);
    std::string problem;
    EXPECT_TRUE(app::auditPool(*pool, problem)) << problem;
    // A matching count does not show which objects are stored. Taking out as many copies as there
    // were at the start and comparing each pair finds a zombie that was put back twice, as it
    // would come out twice.
    std::vector<eng::SceneObject*> handedOut;
    for (int i = 0; i < stored; ++i)
        handedOut.push_back(pool->GetObjectForType("enemyThief", true, {9.f, 2.f}, 0));
    for (int i = 0; i < stored; ++i) {
        ASSERT_NE(handedOut[static_cast<std::size_t>(i)], nullptr);
        for (int j = 0; j < i; ++j)
            EXPECT_NE(handedOut[static_cast<std::size_t>(i)], handedOut[static_cast<std::size_t>(j)]);
    }
}

struct DriftCase {
    const char* name;
    bool carHalted;
};

const DriftCase kDriftCases[] = {{"car moving", false}, {"car halted", true}};

// The zombie dies inside a bite zone, so a living one there would go on hurting the player. Its
// movement must equal the car's drift per fixed step, and must be zero when the car is halted.
TEST_F(EnemyTest, ADeadZombieOnlyDriftsWithTheCar) {
    for (const DriftCase& c : kDriftCases) {
        SCOPED_TRACE(c.name);
        setPlayerLife(100.f);
        Enemy& e = spawnReady("enemyThief", {2.f, kZombieY});
        eng::SceneObject& zone = biteZone({2.f, 0.f}, {3.f, 6.f});
        advance(0.2);
        e.gotoAnimationDead(false);
        vars->stopGroundSpeed = c.carHalted;
        const float life = player->life;
        const float x0 = e.transform().position().x;
        // Movement is checked against the number of fixed steps really run, since the number that
        // falls into 1.5 s depends on how the frames line up.
        const auto steps0 = rt.time.fixedStepCount;
        advance(1.5);
        const auto steps = static_cast<float>(rt.time.fixedStepCount - steps0);
        const float perStep =
            c.carHalted ? 0.f : (kPlayerX / 5.5f * 1.2f * 0.77f + 1.85f) * vars->groundSpeed * -0.35f;
        EXPECT_NEAR(e.transform().position().x, x0 + steps * perStep, 1e-3f);
        EXPECT_EQ(player->life, life) << "the dead do not bite";
        // Restored before the next row, whose spawn and first 0.2 s run before it sets the flag
        // for itself.
        vars->stopGroundSpeed = false;
        rt.scene().destroy(zone);
        e.poolMe();
        advance(0.1);
    }
}

} // namespace
} // namespace relvano::test

namespace relvano::test {
namespace {

// ---- kinds with their own entrance, the marker, the lure, passengers ----

class EnemyEntranceTest : public ZombieFixture {
protected:
    // The zombie's own collider being off is what makes it impossible to hit during an entrance.
    bool collides(const Enemy& e) const { return e.gameObject().getComponent<eng::Collider2D>()->enabled(); }
    void placePlayer(float x) { player->transform().setPosition({x, kZombieY, 0.f}); }
};

TEST_F(EnemyEntranceTest, SadakoCrawlsInUntouchableAndDropsWithin7UnitsBeforeSheWalks) {
    Enemy& e = spawn("enemySadako", {5.f, kZombieY});
    advance(0.2);
    EXPECT_TRUE(e.isCrawling);
    EXPECT_FALSE(collides(e)) << "she cannot be hit while crawling";
    // Stepping one frame at a time catches the drop on the frame it begins, so the distance read
    // next is the one that set it off.
    while (!e.currentlySadakoDroping && rt.time.time < 20.0)
        rt.frame(kFrame);
    EXPECT_LE(e.distanceToPlayer, 7.f);
    EXPECT_EQ(e.mySpriteAnimation->currentState(), "drop");
    const float x = e.transform().position().x;
    advance(0.5);
    EXPECT_FLOAT_EQ(e.transform().position().x, x) << "still while dropping";
    // The two waits straddle the drop: at 0.5 s she still has to be in place, and at 1.1 s she has
    // to be walking.
    advance(0.6);
    EXPECT_EQ(e.mySpriteAnimation->currentState(), "sadakoWalk");
    EXPECT_TRUE(collides(e));
}

TEST_F(EnemyEntranceTest, TheOldManDriftsSeatedStandsWithin10_5AndChargesOnlyOnceUp) {
    Enemy& e = spawn("enemyLolo", {8.f, kZombieY});
    advance(0.3);
    EXPECT_TRUE(e.isLoloSitting);
    EXPECT_FALSE(collides(e));
    EXPECT_LT(e.transform().position().x, 8.f) << "he drifts with the car";
    placePlayer(9.f); // the player point comes within 10.5
    rt.frame(kFrame);
    EXPECT_FALSE(e.isLoloSitting);
    EXPECT_EQ(e.mySpriteAnimation->currentState(), "loloStand");
    // Standing up is a stage of its own: he has noticed the player but may not charge until the
    // stand animation is over.
    EXPECT_FALSE(e.sugodMgaKapatid);
    advance(1.1);
    EXPECT_EQ(e.mySpriteAnimation->currentState(), "loloWalk");
    EXPECT_TRUE(e.sugodMgaKapatid);
    EXPECT_TRUE(collides(e));
}

TEST_F(EnemyEntranceTest, TheStartledMarkerBlinksThreeTimesAndEndsHidden) {
    Enemy& e = spawnReady("enemyThief", {9.f, kZombieY});
    e.activateAlert();
    int shown = 0;
    bool was = false;
    for (double until = rt.time.time + 1.5; rt.time.time < until;) {
        rt.frame(kFrame);
        const bool now = e.gulatGmObj->activeSelf();
        // Counts changes from hidden to shown, so a blink that lasts several frames is still one
        // blink.
        if (now && !was) ++shown;
        was = now;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(e.gulatGmObj->activeSelf());
}

struct LureCase {
    const char* name;
    float startX;
    bool bites; // reaches its stopping point and bites the bomb
};

// The stopping points are drawn in [3.3, 6.5] and [7.7, 9.2].
const LureCase kLureCases[] = {{"right of both points", 11.f, true}, {"between the points", 7.f, false}};

// From 11 the zombie walks left to its right-hand point and bites the bomb. From 7 it is already
// past that point, so it stays exactly where it entered and bites nothing.
TEST_F(EnemyEntranceTest, AZombieEnabledWhileAPipeBombLiesNeverChargesAndStopsAtItsPoint) {
    placePlayer(10.f); // unlured, every one of them would notice the player at once
    // Has to be on before the spawn, because the case is a zombie that is enabled while the bomb
    // already lies there.
    vars->PIPE_BOMB_IS_ON = true;
    for (const LureCase& c : kLureCases) {
        SCOPED_TRACE(c.name);
        Enemy& e = spawn("enemyThief", {c.startX, kZombieY});
        advance(2.0);
        EXPECT_FALSE(e.gatcha);
        EXPECT_FALSE(e.sugodMgaKapatid);
        EXPECT_EQ(e.kagatinAngPipeBomb, c.bites);
        const float x = e.transform().position().x;
        if (c.bites)
            EXPECT_NEAR(x, e.pipeBombZombyPosRight, 0.3f);
        else
            EXPECT_FLOAT_EQ(x, c.startX);
        e.NoMorePipebomb();
        EXPECT_TRUE(e.gatcha) << "the lure ends in an alert";
        advance(1.0);
        EXPECT_TRUE(e.sugodMgaKapatid);
        e.poolMe();
    }
}

// A passenger as the zombies see it: its name, a trigger, whether it was saved, and the bite.
class FakeSurvivor final : public eng::Component, public SavedPassenger {
    // Stands in for a real passenger and merely counts how often it is bitten.
    ENG_COMPONENT(FakeSurvivor)
public:
    void describe(eng::Describer& d) override {
        d.field("isGeted", isGeted);
        d.op("TURN_TO_ZOMBY", &FakeSurvivor::TURN_TO_ZOMBY);
    }
    void TURN_TO_ZOMBY() { ++bitten; }
    int bitten = 0;
};

// The passengers' boxes are 1 wide and centred at 2.8, 3 and 3.5, so all three cover the zombie at
// 3.2. Being left alone is therefore a matter of the rules and not of reach.
TEST_F(EnemyEntranceTest, AZombieBitesOnePassengerInItsLifeAndChargesASecondLater) {
    placePlayer(-30.f); // far: only the passenger sets it off
    auto passenger = [&](float x) -> FakeSurvivor& {
        eng::SceneObject& o = rt.scene().createObject("Survivor");
        o.transform().setPosition({x, 0.f, 0.f});
        o.addComponent<eng::Collider2D>(eng::Vec2{1.f, 6.f}, eng::Vec2{}, true);
        return o.addComponent<FakeSurvivor>();
    };
    FakeSurvivor& saved = passenger(2.8f);
    saved.isGeted = true; // the player got there first: left alone
    FakeSurvivor& first = passenger(3.f);
    FakeSurvivor& second = passenger(3.5f);
    Enemy& e = spawnReady("enemyThief", {3.2f, kZombieY});
    // The sum is checked because either of the two unsaved passengers may be the one bitten.
    EXPECT_EQ(first.bitten + second.bitten, 1);
    EXPECT_TRUE(e.nakagatNaNgSurvivor);
    EXPECT_FALSE(e.sugodMgaKapatid);
    advance(0.7);
    EXPECT_TRUE(e.sugodMgaKapatid);
    advance(1.0);
    EXPECT_EQ(first.bitten + second.bitten, 1);
    EXPECT_EQ(saved.bitten, 0);
}

} // namespace
} // namespace relvano::test
