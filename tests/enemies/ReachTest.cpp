// Zombies against the real player in the game scene: a zombie that walks up and bites stands
// where the player point's rules expect it (the bat reaches it, the forward press is blocked,
// a shot from any muzzle hits it, fire next to the player burns hard), and Sadako drops in
// front of the player, not behind.
#include "core/GameFixture.h"
#include "core/ObjectPool.h"
#include "enemies/Enemy.h"
#include "journey/Station.h"
#include "player/CharacterData.h"
#include "player/Korvan.h"
#include "player/PlayerBuilder.h"
#include "player/WeaponProperties.h"

#include "engine/Collider2D.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace relvano {
namespace {

class ReachTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        toMainMenu();
        gv().moveTrainThenStart();
        advance(1.7);
        ASSERT_TRUE(manager().IS_ON_LIVE_GAME);
        // Nothing comes in on its own: each test brings its own zombies.
        gv().cancelInvoke();
        manager().cancelInvoke("genAnotherBonusWeapon");
        // Nor does the train stop (a stop brings its own zombies).
        if (Station::instance) Station::instance->cancelInvoke("HINTO_SA_STATION");
        ASSERT_EQ(gv().overAllBestStation, 0);
        // Bites for as long as a test needs them.
        korvan().life = korvan().originalLife = manager().origLife = 100.f;
    }

    Korvan& korvan() { return *Korvan::instance; }
    float figureX() { return korvan().gameObject().findChild("Yelma")->transform().position().x; }

    Enemy& spawn(const char* kind, float x, float y) {
        eng::SceneObject* o = ObjectPool::instance->GetObjectForType(kind, true, {x, y}, 0);
        EXPECT_NE(o, nullptr) << kind;
        return *o->getComponent<Enemy>();
    }

    // Lets the zombie come on until it bites (or the time runs out).
    bool walkUp(Enemy& z, double seconds = 20.0) {
        const double until = rt.time.time + seconds;
        while (rt.time.time < until && !z.ON_BITING_ZONE)
            frames(1);
        return z.ON_BITING_ZONE;
    }
};

struct KindCase {
    const char* kind;
    float y;
};

class WalkedUp : public ReachTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(WalkedUp, ABitingZombieIsWithinTheBatAndBlocksTheWay) {
    Enemy& z = spawn(GetParam().kind, korvan().transform().position().x + 4.f, GetParam().y);
    ASSERT_TRUE(walkUp(z));
    EXPECT_GE(z.distanceToPlayer, 4.5f);
    EXPECT_LE(z.distanceToPlayer, 5.5f) << "the forward block acts at 5.5";
    EXPECT_LT(z.distanceToPlayer, 6.12f) << "the shortest bat reach";
    // The figures touch: the zombie stands in front of the player, not inside or behind.
    EXPECT_GT(z.transform().position().x, figureX() + 1.f);

    advance(0.4); // the proximity check runs every 0.3 s
    EXPECT_TRUE(korvan().mayMalapitNaZomby);
    const float x = korvan().transform().position().x;
    rt.input.queuePress("right");
    advance(0.5);
    EXPECT_FLOAT_EQ(korvan().transform().position().x, x) << "no walking through a biting zombie";
}

INSTANTIATE_TEST_SUITE_P(Kinds, WalkedUp,
                         ::testing::Values(KindCase{"enemyThief", 1.84f}, KindCase{"enemyGirl", 2.425f},
                                           KindCase{"enemyKiller", 2.08f}, KindCase{"enemyPolice", 2.08f},
                                           KindCase{"enemyAdict", 2.08f}),
                         [](const auto& p) { return std::string(p.param.kind); });

// The characters' bite zones differ in width; the widest still has the tallest zombie (the girl)
// stop within the forward block.
class EveryCharacter : public ReachTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryCharacter, HasABitingGirlWithinTheForwardBlock) {
    useCharacter(korvan(), GetParam());
    Enemy& z = spawn("enemyGirl", korvan().transform().position().x + 4.f, 2.425f);
    ASSERT_TRUE(walkUp(z));
    EXPECT_LE(z.distanceToPlayer, 5.5f);
    EXPECT_GE(z.distanceToPlayer, 4.5f);
}

INSTANTIATE_TEST_SUITE_P(Characters, EveryCharacter, ::testing::Values(kYelma, kLola, kBouncer, kSas));

TEST_F(ReachTest, OneBatSwingKillsABitingThiefEarlyOn) {
    Enemy& z = spawn("enemyThief", korvan().transform().position().x + 4.f, 1.84f);
    ASSERT_TRUE(walkUp(z));
    tap("bat");
    advance(korvan().batHitPointInterval + 0.1);
    EXPECT_TRUE(z.isDead);
    EXPECT_EQ(gv().kills, 1);
}

// Every gun's shot starts inside a biting zombie's box, so it hits, however far the muzzle
// sticks out.
class ShotAtABiter : public ReachTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShotAtABiter, HitsIt) {
    Enemy& z = spawn("enemyKiller", korvan().transform().position().x + 4.f, 2.08f);
    ASSERT_TRUE(walkUp(z));
    z.life = 1000.f;
    const int k = WeaponProperties::instance->indexOf(GetParam());
    ASSERT_GE(k, 0);
    korvan().setWeaponPropertiesAndEquipWpn(k);
    gv().magazine = 100;
    korvan().fireGunDown();
    advance(0.6);
    korvan().fireGunUp();
    EXPECT_LT(z.life, 1000.f) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Guns, ShotAtABiter,
                         ::testing::Values("handgun", "ak47", "m16", "mp5", "shotgun", "sniper", "minigun",
                                           "desert", "silencer", "flamethrower"));

TEST_F(ReachTest, AHandgunShotKillsABitingThief) {
    Enemy& z = spawn("enemyThief", korvan().transform().position().x + 4.f, 1.84f);
    ASSERT_TRUE(walkUp(z));
    ASSERT_TRUE(gv().isUsingMainHandgun);
    tap("fire");
    advance(0.5);
    EXPECT_TRUE(z.isDead);
}

TEST_F(ReachTest, FireBurnsABiterFiftyATick) {
    Enemy& z = spawn("enemyKiller", korvan().transform().position().x + 4.f, 2.08f);
    ASSERT_TRUE(walkUp(z));
    z.life = 1000.f;
    z.MinusHealthOnFire(); // not burning: nothing
    EXPECT_FLOAT_EQ(z.life, 1000.f);
    z.isOnFire = true;
    z.MinusHealthOnFire();
    EXPECT_FLOAT_EQ(z.life, 950.f);
}

TEST_F(ReachTest, SadakoDropsInFrontOfThePlayer) {
    Enemy& z = spawn("enemySadako", 14.f, 2.08f);
    const double until = rt.time.time + 30.0;
    while (rt.time.time < until && !z.sadakoAlreadyDrop)
        frames(1);
    ASSERT_TRUE(z.sadakoAlreadyDrop);
    EXPECT_GT(z.transform().position().x, figureX() + 2.f) << "she drops a few steps ahead";
    ASSERT_TRUE(walkUp(z));
    EXPECT_GT(z.transform().position().x, figureX()) << "and bites from the front";
}

// A close kill with the bat in hand is a headshot one time in five (when the player is not
// low on life); the strike flag comes after the hit, so it does not hide the chance.
TEST_F(ReachTest, CloseBatKillsAreHeadshotsAboutOneInFive) {
    rt.seed(5);
    const int swings = 120;
    for (int i = 0; i < swings; ++i) {
        Enemy& z = spawn("enemyThief", korvan().transform().position().x + 4.f, 1.84f);
        ASSERT_TRUE(walkUp(z));
        advance(0.25);
        tap("bat");
        advance(korvan().batRepititionInterval + 0.2);
        ASSERT_TRUE(z.isDead) << "swing " << i;
        z.poolMe();
        frames(1);
    }
    EXPECT_EQ(gv().kills, swings);
    EXPECT_GE(gv().st_headshots, swings / 10);
    EXPECT_LE(gv().st_headshots, swings * 35 / 100);
}

} // namespace
} // namespace relvano
