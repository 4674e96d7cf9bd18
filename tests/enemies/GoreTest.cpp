/*
 * Checks what is left of a zombie after each kind of violent end, and that the pieces find their
 * way back to the pool. Most tests lay a trigger zone over a zombie, step two frames so that the
 * contact can take effect, and then look at the zombie, the kill counter and the number of copies
 * in store. A copy missing from the store is the proof that a body, duck or splash was thrown out,
 * and its return is timed in game time. Zones are removed once they have done their work, so that
 * they do not strike whatever comes next.
 */
#include "ZombieFixture.h"

#include "app/PoolAudit.h"
#include "enemies/ZombieKinds.h"
#include "engine/Collider2D.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"

#include <string>
#include <vector>

namespace relvano::test {
namespace {

class GoreTest : public ZombieFixture {
protected:
    // A trigger box with a name or a tag, the way explosions, the laser and the cannon reach zombies.
    eng::SceneObject& zone(std::string_view name, std::string_view tag, eng::Vec2 center) {
        // The explosions here are told apart by the object's name and carry no tag, while the
        // laser and the cannon go by their tag.
        eng::SceneObject& o = rt.scene().createObject(name);
        if (!tag.empty()) o.setTag(tag);
        o.transform().setPosition({center.x, center.y, 0.f});
        o.addComponent<eng::Collider2D>(eng::Vec2{3.f, 6.f}, eng::Vec2{}, true);
        return o;
    }

    // Game time until the pool holds `count` copies of the kind again (or the limit passes).
    double timeUntilStored(std::string_view kind, int count, double limit) {
        // Returns 0 at once if enough copies are already stored, so the piece must be out before
        // the call. When the time runs out it returns at least the limit, which then fails the
        // caller's upper bound.
        const double from = rt.time.time;
        while (pool->storedCount(std::string(kind)) < count && rt.time.time - from < limit)
            rt.frame(kFrame);
        return rt.time.time - from;
    }
};

// Goes through the kind table itself, so a kind added there is tested too and needs a pooled body
// named after it, such as bomb_enemyThief for enemyThief.
TEST_F(GoreTest, AnExplosionBlowsEachKindIntoItsOwnBodyThatIsBackInThePoolAfterAbout1_89s) {
    for (const ZombieKind& k : zombieKinds()) {
        if (k.police) continue; // armour: below
        SCOPED_TRACE(k.templateName);
        Enemy& e = spawnReady(k.templateName, {8.f, kZombieY});
        if (k.lolo) e.gotoAnimationWalkLolo(); // seated, he has no collider
        if (k.sadako) {                        // crawling, she has no collider either
            // Follows the order of her real entrance, the drop first and then the walk, which
            // leaves her with a collider the blast can touch.
            e.gotoAnimationSadakoDrop();
            e.gotoAnimationWalk();
        }
        const std::string body = "bomb_" + std::string(k.templateName);
        const int bodies = pool->storedCount(body);
        const int kills = vars->kills;
        eng::SceneObject& blast = zone("explotion", "", {8.f, 0.f});
        rt.frame(kFrame);
        rt.frame(kFrame);
        EXPECT_FALSE(e.gameObject().activeSelf()) << "the zombie itself is gone at once";
        EXPECT_EQ(vars->kills, kills + 1);
        ASSERT_EQ(pool->storedCount(body), bodies - 1);
        // The next kind appears at the same spot and would be blown up while still getting ready.
        rt.scene().destroy(blast);
        const double back = timeUntilStored(body, bodies, 5.0);
        EXPECT_NEAR(back, 1.89, 0.1);
    }
}

// The same zombie meets two blasts. The first only makes the worn armour flash; the second, after
// the armour is dropped by hand, has to destroy him.
TEST_F(GoreTest, StrongArmourShrugsOffExplosionsUntilItHasFallen) {
    Enemy& e = spawn("enemyPolice", {8.f, kZombieY}, false, true);
    advance(0.5);
    const auto& armorSprite = *e.strongArmor->children().front()->getComponent<eng::Sprite>();
    eng::SceneObject& blast = zone("explotion", "", {8.f, 0.f});
    rt.frame(kFrame);
    rt.frame(kFrame);
    EXPECT_TRUE(e.gameObject().activeSelf());
    EXPECT_FALSE(e.isDead);
    EXPECT_EQ(armorSprite.color, (eng::Color{1.f, 0.f, 0.f, 1.f})) << "the armour flashes red";
    advance(0.2);
    EXPECT_EQ(armorSprite.color, eng::Color::white());
    rt.scene().destroy(blast);
    // One more frame with the first blast gone, so that it cannot be what kills him once the
    // armour is off.
    rt.frame(kFrame);

    e.laglagUngPoliceArmorStrong();
    // Placed at his current position, because he may have moved since he was spawned at 8.
    zone("explotionBig", "", {e.transform().position().x, 0.f});
    rt.frame(kFrame);
    rt.frame(kFrame);
    EXPECT_FALSE(e.gameObject().activeSelf());
}

TEST_F(GoreTest, TheLaserTurnsAZombieToAshWithoutCountingAKill) {
    Enemy& e = spawnReady("enemyThief", {8.f, kZombieY});
    const int kills = vars->kills;
    const int stored = pool->storedCount("enemyThief");
    eng::SceneObject& beam = zone("beam", "laserBeem", {8.f, 0.f});
    rt.frame(kFrame);
    rt.frame(kFrame);
    EXPECT_TRUE(e.isDead);
    EXPECT_TRUE(e.isAboNa);
    EXPECT_TRUE(e.ashAnimation->gameObject().activeSelf());
    EXPECT_FALSE(e.mySpriteAnimation->gameObject().activeSelf());
    rt.scene().destroy(beam);
    // The count was read while this zombie was out of the pool, so its return shows as one more
    // than that.
    EXPECT_NEAR(timeUntilStored("enemyThief", stored + 1, 5.0), 2.55, 0.1);
    EXPECT_EQ(vars->kills, kills);
}

TEST_F(GoreTest, TheCannonTurnsAZombieIntoThreeToFiveDucks) {
    // The number of ducks varies, so several rounds are played to give a count outside 3 to 5 a
    // chance to show.
    for (int round = 0; round < 8; ++round) {
        Enemy& e = spawnReady("enemyThief", {8.f, kZombieY});
        const int ducks = pool->storedCount("duckStation");
        eng::SceneObject& shot = zone("cannonShot", "cannon", {8.f, 0.f});
        rt.frame(kFrame);
        rt.frame(kFrame);
        EXPECT_FALSE(e.gameObject().activeSelf());
        const int out = ducks - pool->storedCount("duckStation");
        EXPECT_GE(out, 3);
        EXPECT_LE(out, 5);
        rt.scene().destroy(shot);
        rt.frame(kFrame);
        // The ducks are handed back by hand so that each round starts with them in store and the
        // difference counts only its own.
        std::vector<eng::SceneObject*> dropped;
        rt.scene().findAllWithTag("duck", dropped);
        for (eng::SceneObject* d : dropped)
            pool->PoolObject(*d);
    }
}

struct GoreCase {
    const char* kind;
    double backAfter; // seconds in the car, at most
    // The lower bound catches a piece that goes home at once and would never be seen.
    double atLeast;
};

const GoreCase kGoreCases[] = {
    {"blood", 3.0, 0.2}, // flung up, falls below the floor line
    {"bloodHead", 3.0, 0.2},
    {"bloodFloor", 1.6, 1.5},   // lies 1.55 s
    {"policeShield", 1.6, 1.5}, // 1.55 s
    {"policeStrongArmor", 1.6, 1.5},
};

TEST_F(GoreTest, EveryPieceOfGoreGoesBackToThePoolOnItsOwn) {
    for (const GoreCase& c : kGoreCases) {
        SCOPED_TRACE(c.kind);
        advance(2.0); // the splashes of earlier drops are home
        const int stored = pool->storedCount(c.kind);
        ASSERT_NE(pool->GetObjectForType(c.kind, true, {3.f, 1.f}, 0), nullptr);
        const double back = timeUntilStored(c.kind, stored, 10.0);
        EXPECT_LE(back, c.backAfter);
        EXPECT_GE(back, c.atLeast);
        std::string problem;
        EXPECT_TRUE(app::auditPool(*pool, problem)) << problem;
    }
}

TEST_F(GoreTest, AnOrdinaryDeathSpraysBloodAndTheHeadFliesOff) {
    vars->weaponDamage = 1000.f;
    Enemy& e = spawnReady("enemyThief", {8.f, kZombieY});
    // Read before the killing hit, so blood from the death and from the direct call below both
    // count.
    const int drops = pool->storedCount("blood");
    e.minusLife(false, nullptr, false, false);
    EXPECT_TRUE(e.isDead);
    // Unlike in a close headshot, where the head is hidden and a splash shown, here the head
    // itself must be visible.
    EXPECT_TRUE(e.headAnim->gameObject().activeSelf());
    EXPECT_EQ(e.mySpriteAnimation->currentState(), "thiefDead");
    e.generateBlood();
    EXPECT_LT(pool->storedCount("blood"), drops);
}

} // namespace
} // namespace relvano::test
