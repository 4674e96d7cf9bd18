// What a shot puts into the scene, in the game scene with its pool: bullets and their spread,
// the piercing sniper round, the pellets' fan, the casings and the laser beam.
#include "core/GameFixture.h"
#include "core/ObjectPool.h"
#include "enemies/Enemy.h"
#include "player/Korvan.h"
#include "screens/MainMenu.h"

#include "engine/ParticleEmitter.h"
#include "engine/Rigidbody2D.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace relvano {
namespace {

// Runs the whole game scene with a filled object pool. Tests request copies by kind, let time pass
// and compare the pool's stored count with the one taken before the request, which shows whether a
// copy has come back.
class ProjectilesTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        eng::registerClipFolder(rt.audio,
                                std::filesystem::path(RELVANO_BINARY).parent_path() / "assets" / "audio");
        advance(1.0);      // the pool starts filling 0.7 s in, a dozen copies a frame
        pool().START_ME(); // the rest at once, as a request before the end would
        ASSERT_TRUE(pool().isFilled());
    }

    ObjectPool& pool() { return *ObjectPool::instance; }
    eng::SceneObject* request(const char* kind, float x, float y) {
        return pool().GetObjectForType(kind, true, {x, y}, 0);
    }
    // Steps whole frames until at least n more fixed steps have run. It counts fixed steps, not
    // frames, because the velocity and position checks are worked out per fixed step.
    void steps(int n) {
        const std::int64_t until = rt.time.fixedStepCount + n;
        while (rt.time.fixedStepCount < until)
            frames(1);
    }
    // A thief standing at x, past its first moments of protection; it is held in place so that
    // the test decides where it is.
    Enemy& zombieAt(float x) {
        eng::SceneObject* z = request("enemyThief", x, 2.06f);
        EXPECT_NE(z, nullptr);
        Enemy& e = *z->getComponent<Enemy>();
        zombies_.push_back(&e);
        return e;
    }
    // Stops only the zombies requested so far, so a test calls it after its last zombieAt.
    // originalSpeed is zeroed as well, so that a speed restored from it would still be zero.
    void holdZombies() {
        for (Enemy* e : zombies_) {
            e->speed = 0.f;
            e->originalSpeed = 0.f;
        }
    }
    int shellSounds() {
        int n = 0;
        // rfind with start position 0 can match only at the beginning, so this counts every played
        // clip whose name starts with bulletShell, whatever follows.
        for (const std::string* clip : rt.audio.played())
            if (clip->rfind("bulletShell", 0) == 0) ++n;
        return n;
    }

    std::vector<Enemy*> zombies_;
};

struct SpreadCase {
    float accuracyStrength;
};

class BulletSpread : public ProjectilesTest, public ::testing::WithParamInterface<SpreadCase> {};

// The expected velocity is that of one push lasting a single fixed step: push times step length.
// With a step of 0.02 s, for example, the forward 3300 gives 66, while a strength of 40 allows at
// most 0.8 to either side and 610 allows 12.2. The small tolerances absorb float rounding.
TEST_P(BulletSpread, IsASidewaysPushWithinTheAccuracyAgainstAFixedForwardOne) {
    const float strength = GetParam().accuracyStrength;
    gv().accuracyStrength = strength;
    const float dt = rt.time.fixedDeltaTime;
    float widest = 0.f;
    for (int i = 0; i < 40; ++i) {
        eng::SceneObject* b = request("bulletHit", -8.f, 3.f);
        ASSERT_NE(b, nullptr);
        steps(1);
        const eng::Vec2 v = b->getComponent<eng::Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, 3300.f * dt, 0.01f);
        EXPECT_LE(std::fabs(v.y), strength * dt + 1e-3f);
        widest = std::max(widest, std::fabs(v.y));
        // Handing each bullet back before the next request keeps forty shots from drawing the pool
        // down.
        pool().PoolObject(*b);
    }
    // The upper bound alone would also pass if the bullets had no spread at all. This asks that at
    // least one of the forty goes beyond half the allowed push; if the draw is even over the
    // range, all forty staying inside half has a chance of one in 2 to the 40th.
    EXPECT_GT(widest, strength * dt * 0.5f) << "the push reaches well across its range";
}

INSTANTIATE_TEST_SUITE_P(Table, BulletSpread, ::testing::Values(SpreadCase{40.f}, SpreadCase{610.f}));

// Both zombies stand at the same x, so the bullet reaches them together and either may be the one
// hurt. The sum therefore only asks that exactly one has lost life.
TEST_F(ProjectilesTest, ABulletHurtsOneZombieEvenWhereTwoStand) {
    Enemy& a = zombieAt(4.f);
    Enemy& b = zombieAt(4.f);
    holdZombies();
    advance(0.3);
    gv().weaponDamage = 1.f;
    const int free = pool().storedCount("bulletHit");
    request("bulletHit", 1.f, -1.f);
    advance(0.3);
    const int hurt = (a.life < a.origLife ? 1 : 0) + (b.life < b.origLife ? 1 : 0);
    EXPECT_EQ(hurt, 1);
    EXPECT_EQ(pool().storedCount("bulletHit"), free) << "the bullet is back in the pool";
}

// The zombies stand at 3, 5 and 7 in front of a round starting at 0, so the farthest is hurt only
// if the round survives the two hits before it.
TEST_F(ProjectilesTest, ASniperRoundHurtsEveryZombieOnItsLine) {
    Enemy& a = zombieAt(3.f);
    Enemy& b = zombieAt(5.f);
    Enemy& c = zombieAt(7.f);
    holdZombies();
    advance(0.3);
    gv().weaponDamage = 1.f;
    const int free = pool().storedCount("bulletHit2");
    request("bulletHit2", 0.f, -1.f);
    advance(0.4);
    for (Enemy* e : {&a, &b, &c})
        EXPECT_LT(e->life, e->origLife);
    EXPECT_EQ(pool().storedCount("bulletHit2"), free) << "the right edge takes it back";
}

// Over five fixed steps the outer pellets move 0.75 up or down, which is 0.15 a step, and the
// straight one moves 5 times 0.88, from -8 to -3.6.
TEST_F(ProjectilesTest, ThePelletsOfAShotFanOutDownStraightAndUp) {
    eng::SceneObject* down = request("bulletHitShotgun1", -8.f, 0.f);
    eng::SceneObject* straight = request("bulletHitShotgun2", -8.f, 0.f);
    eng::SceneObject* up = request("bulletHitShotgun3", -8.f, 0.f);
    steps(5);
    EXPECT_NEAR(down->transform().position().y, -0.75f, 1e-4f);
    EXPECT_NEAR(straight->transform().position().y, 0.f, 1e-4f);
    EXPECT_NEAR(up->transform().position().y, 0.75f, 1e-4f);
    EXPECT_NEAR(straight->transform().position().x, -8.f + 5 * 0.88f, 1e-3f);
}

// The casing is still out after 3.0 s and back by 3.4 s, so its time lies between the two. The
// sound is counted while it is still out, which covers its whole stay up to then.
TEST_F(ProjectilesTest, ACasingClinksOnceAndLeavesAfterItsTime) {
    gv().stopGroundSpeed = true;
    const int free = pool().storedCount("bullet");
    rt.audio.clearPlayed();
    ASSERT_NE(request("bullet", 0.f, -1.f), nullptr);
    advance(3.0);
    EXPECT_EQ(shellSounds(), 1);
    EXPECT_EQ(pool().storedCount("bullet"), free - 1);
    advance(0.4);
    EXPECT_EQ(pool().storedCount("bullet"), free);
}

// The same baseline count, taken before the first request, serves all three casings, so each must
// be back before the next is requested. The first is out at 11.5 s and back by 12.1 s.
TEST_F(ProjectilesTest, AMenuCasingBouncesForTwelveSecondsAndClinksAtMostOnce) {
    ASSERT_FALSE(gv().notOnMainMenu);
    // One casing of its own, without the menu's sprays around it.
    rt.scene().find("MainMenu")->getComponent<MainMenu>()->cancelInvoke();
    const int free = pool().storedCount("bulletCapMenu");
    rt.audio.clearPlayed();
    ASSERT_NE(request("bulletCapMenu", 0.f, -1.f), nullptr);
    advance(11.5);
    EXPECT_LE(shellSounds(), 1);
    EXPECT_EQ(pool().storedCount("bulletCapMenu"), free - 1);
    advance(0.6);
    EXPECT_EQ(pool().storedCount("bulletCapMenu"), free);

    // One still lying on the menu's floor when play begins does not stay in the car, though the
    // run start's hand-back comes after the menu has been left.
    eng::SceneObject* lying = request("bulletCapMenu", 0.f, -1.f);
    ASSERT_NE(lying, nullptr);
    advance(3.0);
    ASSERT_EQ(pool().storedCount("bulletCapMenu"), free - 1);
    gv().notOnMainMenu = true;
    // This casing has lain for only 3 s of its twelve, so its own time cannot be what returns it.
    // The flag is set before the message, so the hand-back is handled as in play.
    lying->sendMessage("balikSaPool");
    steps(1);
    EXPECT_EQ(pool().storedCount("bulletCapMenu"), free);

    // In play the same casing is gone at its first contact.
    gv().notOnMainMenu = true;
    // Two seconds are far less than the twelve a casing stays on the menu, so finding it back by
    // then shows that the shorter rule for play applied.
    ASSERT_NE(request("bulletCapMenu", 0.f, -1.f), nullptr);
    advance(2.0);
    EXPECT_EQ(pool().storedCount("bulletCapMenu"), free);
}

TEST_F(ProjectilesTest, TheLaserBeamGrowsFadesAndHidesItself) {
    eng::SceneObject* beam = Korvan::instance->laserBeem;
    ASSERT_NE(beam, nullptr);
    beam->setActive(true);
    // The scale is read before any frame has run, so activating the beam must itself reset the
    // width to zero. The beam reaches full width by 0.72 s, still active, and is hidden by 0.78 s.
    EXPECT_EQ(beam->transform().localScale().x, 0.f);
    advance(0.72);
    EXPECT_NEAR(beam->transform().localScale().x, 1.f, 1e-3f);
    EXPECT_TRUE(beam->activeSelf());
    advance(0.06);
    EXPECT_FALSE(beam->activeSelf());
}

// Compares the art names held by sprites and particle emitters with the svg files in the source
// tree, so a misspelt or missing picture fails here with the object's name and the picture's.
TEST_F(ProjectilesTest, EveryPictureOfTheWeaponsIsDrawn) {
    const std::filesystem::path art = std::filesystem::path(RELVANO_SOURCE_DIR) / "assets" / "art";
    std::vector<eng::SceneObject*> objects;
    for (const char* kind :
         {"bulletHit", "bulletHit2", "bulletHitShotgun1", "bulletHitShotgun2", "bulletHitShotgun3", "bullet",
          "shotgunShell", "bulletCapMenu", "grenade", "mineBomb", "pipeBomb", "explotion", "explotionBig"})
        objects.push_back(request(kind, -8.f, 3.f));
    for (eng::SceneObject* o : objects) {
        ASSERT_NE(o, nullptr);
        std::vector<eng::Sprite*> sprites;
        o->getComponentsInChildren(sprites, true);
        std::vector<eng::ParticleEmitter*> emitters;
        o->getComponentsInChildren(emitters, true);
        std::vector<std::string> names;
        for (const eng::Sprite* sp : sprites)
            names.push_back(sp->art);
        for (const eng::ParticleEmitter* e : emitters)
            names.push_back(e->art);
        for (const std::string& n : names) {
            // An empty name means that the sprite or emitter has no picture assigned, so there is
            // no file to look for.
            if (n.empty()) continue;
            EXPECT_TRUE(std::filesystem::exists(art / (n + ".svg"))) << o->name() << ": " << n;
        }
    }
    // The player's weapon effects (its own character pictures are the player's to check).
    for (const char* effect : {"flameThrower", "laserBeem", "muzzleFlash"}) {
        eng::SceneObject* o = Korvan::instance->gameObject().findChild(effect);
        ASSERT_NE(o, nullptr) << effect;
        std::vector<eng::Sprite*> sprites;
        o->getComponentsInChildren(sprites, true);
        EXPECT_FALSE(sprites.empty()) << effect;
        // Empty names are not skipped here as they are for the pooled objects: every sprite of
        // these effects must name an existing picture. Their emitters are not looked at.
        for (const eng::Sprite* sp : sprites)
            EXPECT_TRUE(std::filesystem::exists(art / (sp->art + ".svg"))) << effect << ": " << sp->art;
    }
}

} // namespace
} // namespace relvano
