// Grenades, mines, pipe bombs, their blasts and the cannon duck's beam in the game scene: fuses
// and bounces, a mine that only goes off once it lies on the floor, one pipe bomb at a time with
// its lure and its big blast, blasts that go back to the pool, and the beam's live window.
#include "enemies/BossFixture.h"

#include "core/ObjectPool.h"
#include "enemies/Enemy.h"
#include "player/CannonBlaster.h"
#include "player/Grenade.h"
#include "player/MineBomb.h"
#include "player/PipeBomb.h"
#include "run/GameVars.h"

#include "engine/Collider2D.h"

#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include <algorithm>
#include <vector>

namespace relvano::test {
namespace {

// The tests take the objects straight from the pool, then either deliver contacts by hand or let
// physics run. Fuses are pinned by two checks just before and just after the moment they end.
class Explosives : public BossFixture {
protected:
    // The kind must still have a free object in the pool, since the reference is taken from the
    // pointer the pool returns.
    eng::SceneObject& request(std::string_view kind, eng::Vec2 at) {
        eng::SceneObject* o = ObjectPool::instance->GetObjectForType(kind, true, at, 0);
        EXPECT_NE(o, nullptr) << kind;
        return *o;
    }
    // Held still in the air, so only the contacts a test makes count.
    void holdStill(eng::SceneObject& o) {
        // Both settings are needed: without gravity the body gains no speed, and zeroing the
        // velocity drops any it already had.
        auto* rb = o.getComponent<eng::Rigidbody2D>();
        rb->setGravityScale(0.f);
        rb->setVelocity({0.f, 0.f});
    }
    // Blasts that went back to the pool are not counted, so 0 after a 1 means the blast was
    // returned.
    int blasts() { return rt.scene().countWithTag("explotion"); }
};

TEST_F(Explosives, CannonHitAreaIsLiveFromOneOhEightToThreeFiftyFiveSeconds) {
    eng::SceneObject* cannon = gv().cannonDuckGmObj;
    eng::SceneObject* z = ObjectPool::instance->GetObjectForType("enemyThief", true, {4.f, 2.06f}, 0);
    ASSERT_NE(z, nullptr);
    player().ShowCanonDuckBeem();
    ASSERT_TRUE(cannon->activeInHierarchy());
    // The checks sit on both sides of each end of the window: 1.0 and 1.1 s around its opening,
    // 3.5 and 3.6 s around its closing.
    advance(1.0);
    EXPECT_TRUE(z->activeInHierarchy());
    EXPECT_EQ(rt.scene().countWithTag("cannon"), 0);
    advance(0.1);
    EXPECT_EQ(rt.scene().countWithTag("cannon"), 1);
    // The zombie standing in front when it came up popped into ducks.
    EXPECT_FALSE(z->activeInHierarchy());
    EXPECT_GE(rt.scene().countWithTag("duck"), 3);
    advance(2.4); // 3.5 s
    EXPECT_EQ(rt.scene().countWithTag("cannon"), 1);
    advance(0.1);
    EXPECT_EQ(rt.scene().countWithTag("cannon"), 0);
    // At 4.7 s the whole cannon object is off, more than a second after its hit area has closed.
    advance(1.1);
    EXPECT_FALSE(cannon->activeInHierarchy());
}

TEST_F(Explosives, TheRedWaveRollsByGameTimeNotByFrames) {
    gv().cannonDuckGmObj->setActive(true);
    eng::SceneObject* wave = gv().cannonDuckGmObj->findChild("redWave");
    frames(1);
    // The same stretch of game time at 30 and at 60 frames a second moves it the same way.
    for (int perSecond : {30, 60}) {
        const float x0 = wave->transform().position().x;
        const double t0 = rt.time.time;
        // Half a second either way: 15 frames of 1/30 s, then 30 frames of 1/60 s.
        for (int i = 0; i < perSecond / 2; ++i)
            rt.frame(1.f / static_cast<float>(perSecond));
        // The distance is compared with the game time that really passed on the clock, not with
        // the number of frames.
        const float gameSeconds = static_cast<float>(rt.time.time - t0);
        // 0.012 x 60 is 0.72 units per game second, so 0.36 for half a second. A fixed 0.012 per
        // frame would give only 0.18 at 30 frames a second and fail the first pass.
        EXPECT_NEAR(wave->transform().position().x - x0, 0.012f * 60.f * gameSeconds, 0.005f) << perSecond;
    }
}

TEST_F(Explosives, AGrenadeBouncesThriceWithThreeSoundsAndGoesOffOnce) {
    eng::SceneObject& g = request("grenade", {0.f, 3.f});
    // A real fall would add floor contacts of its own and spoil the count of three.
    holdStill(g);
    Grenade& grenade = *g.getComponent<Grenade>();
    const eng::Collision2D contact{};
    grenade.onCollisionEnter(contact);
    advance(0.2);
    grenade.onCollisionEnter(contact);
    advance(0.2);
    grenade.onCollisionEnter(contact);
    EXPECT_EQ(played("bounceGrenade"), 3);
    // The contacts came at 0, 0.2 and 0.4 s. The fuse runs from the first one: quiet at 0.68 s,
    // gone off at 0.74 s. Had a later contact restarted it, the grenade would still be whole then.
    advance(0.28); // 0.68 s after the first
    EXPECT_EQ(played("soundExplode1"), 0);
    EXPECT_TRUE(g.activeInHierarchy());
    advance(0.06);
    EXPECT_EQ(played("soundExplode1"), 1);
    EXPECT_EQ(blasts(), 1);
    EXPECT_FALSE(g.activeInHierarchy());
    // Long enough for a fuse of the second or third contact to end too, so the count staying at 1
    // shows that they started none.
    advance(1.0);
    EXPECT_EQ(played("soundExplode1"), 1);
    EXPECT_EQ(blasts(), 0); // the blast went back at the end of its animation
}

TEST_F(Explosives, WithNoFreeBlastTheGrenadeStillGoes) {
    int taken = 0;
    // Takes blasts until the pool hands out null. No time passes in between, so none of them can
    // come back.
    while (ObjectPool::instance->GetObjectForType("explotion", true, {0.f, 9.f}, 0))
        ++taken;
    // Without at least one blast taken, an unknown kind would look just like an emptied pool.
    ASSERT_GT(taken, 0);
    eng::SceneObject& g = request("grenade", {0.f, 3.f});
    holdStill(g);
    // Called directly, as the fuse does not matter here: the grenade has to go back even though it
    // gets no blast to show.
    g.getComponent<Grenade>()->genExplotion();
    EXPECT_FALSE(g.activeInHierarchy());
    EXPECT_TRUE(eng::Log::contains("no free explotion"));
}

TEST_F(Explosives, AMineTouchedInFlightDoesNothingAndOnTheFloorAZombieSetsItOff) {
    eng::SceneObject& m = request("mineBomb", {0.f, 0.f});
    MineBomb& mine = *m.getComponent<MineBomb>();
    EXPECT_FALSE(m.getComponent<eng::Collider2D>()->enabled());
    // Stands for a touch in flight. The mine ignores it until isOnTheGroundNa is set, even when
    // the call comes straight to it and not through its collider.
    mine.genExplotion();
    EXPECT_TRUE(m.activeInHierarchy());
    EXPECT_EQ(played("soundExplode1"), 0);
    int guard = 0;
    // The mine lands by real physics. The limit of 600 frames turns a mine that never lands into a
    // failed check instead of an endless loop.
    while (!mine.isOnTheGroundNa && m.activeInHierarchy() && ++guard < 600)
        frames(1);
    ASSERT_TRUE(mine.isOnTheGroundNa);
    EXPECT_TRUE(m.getComponent<eng::Collider2D>()->enabled());
    EXPECT_TRUE(m.getComponent<eng::Rigidbody2D>()->isKinematic());

    // The flight may have carried the mine sideways, so the zombie is put at the x where it came
    // to rest.
    const float x = m.transform().position().x;
    eng::SceneObject* z = ObjectPool::instance->GetObjectForType("enemyThief", true, {x, 2.06f}, 0);
    ASSERT_NE(z, nullptr);
    advance(0.1);
    EXPECT_FALSE(m.activeInHierarchy());
    EXPECT_EQ(played("soundExplode1"), 1);
}

TEST_F(Explosives, AVolleyReadsItsTableEntryByNumberAndClampsOutsideIt) {
    const auto& table = player().mineBombX;
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(MineBomb::volleyForce(i), table[static_cast<std::size_t>(i)]) << i;
    // Each number outside 0 to 4 gives the last entry, the negative one too: -1 does not fall back
    // to the first.
    for (int bad : {5, -1, 99}) {
        // Cleared on each pass, so the message found below belongs to this number and not to the
        // one before.
        eng::Log::clear();
        EXPECT_FLOAT_EQ(MineBomb::volleyForce(bad), table.back()) << bad;
        EXPECT_TRUE(eng::Log::contains("outside the table")) << bad;
    }
}

TEST_F(Explosives, FiveMinesOfAVolleyFlyFartherByTheirEntries) {
    player().setWeaponPropertiesAndEquipWpn(14);
    ASSERT_TRUE(gv().isMineBomb);
    gv().magazine = 10;
    player().THROW_BOMB();
    std::vector<eng::SceneObject*> mines;
    rt.scene().findAllWithTag("mineBomb", mines);
    // Ends the test if the count is off, because the code below takes the front mine and indexes
    // five speeds.
    ASSERT_EQ(mines.size(), 5u);
    EXPECT_EQ(player().mineBombCounter, 5);
    // Each launch is (entry - 10..33) x 1.77 for one physics step; the entries lie 80 apart, so the
    // five speeds, sorted, fall one in each entry's band.
    frames(2);
    std::vector<float> speeds;
    for (eng::SceneObject* m : mines) {
        speeds.push_back(m->getComponent<eng::Rigidbody2D>()->velocity().x);
    }
    // The scene's order of mines need not follow the table, and the bands can only be matched by
    // rank.
    std::sort(speeds.begin(), speeds.end());
    // A force held for one step of 0.02 s changes the speed by force x 0.02 / mass. This is that
    // factor for a force of 1.
    const float step = 0.02f / mines.front()->getComponent<eng::Rigidbody2D>()->mass();
    for (std::size_t i = 0; i < 5; ++i) {
        // A band is 43 wide before scaling, from 10 below the entry to 33 above it. With entries
        // 80 apart the bands cannot overlap, so a speed fits one entry only.
        const float entry = player().mineBombX[i];
        EXPECT_GE(speeds[i], (entry - 10.f) * 1.77f * step - 0.01f) << i;
        EXPECT_LE(speeds[i], (entry + 33.f) * 1.77f * step + 0.01f) << i;
    }
}

TEST_F(Explosives, APipeBombArmsLuresAndGoesOffBigThenTheNextMayBeThrown) {
    eng::SceneObject* z = ObjectPool::instance->GetObjectForType("enemyThief", true, {9.f, 2.06f}, 0);
    ASSERT_NE(z, nullptr);
    // Set by hand, since this bomb comes from the pool and not from a throw.
    gv().currentlyHasPipebomb = true;
    eng::SceneObject& b = request("pipeBomb", {0.f, 3.f});
    holdStill(b);
    // The bomb arms between 1.1 and 1.14 s, and only then are the lure and the red light checked.
    advance(1.1);
    EXPECT_FALSE(gv().PIPE_BOMB_IS_ON);
    advance(0.04);
    EXPECT_TRUE(gv().PIPE_BOMB_IS_ON);
    EXPECT_TRUE(z->getComponent<Enemy>()->pumuntaSaPipeBomb);
    EXPECT_TRUE(b.findChild("redLightContainer")->activeInHierarchy());

    PipeBomb& bomb = *b.getComponent<PipeBomb>();
    const eng::Collision2D contact{};
    const int beeps = played("soundPipeBombBeep"); // the armed bomb's own beeping
    bomb.onCollisionEnter(contact);
    // Two contacts make two bounce sounds but only one more beep.
    bomb.onCollisionEnter(contact);
    EXPECT_EQ(played("soundPipeBombBeep"), beeps + 1);
    EXPECT_EQ(played("bounceGrenade"), 2);
    // The big blast comes between 3.9 and 3.94 s after these contacts.
    advance(3.9);
    EXPECT_EQ(played("soundExplodeBig"), 0);
    advance(0.04);
    EXPECT_EQ(played("soundExplodeBig"), 1);
    EXPECT_EQ(blasts(), 1);
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_FALSE(gv().PIPE_BOMB_IS_ON);
    // Clearing this flag is what lets the next pipe bomb be thrown, and the zombie's lure has to
    // end with the blast as well.
    EXPECT_FALSE(gv().currentlyHasPipebomb);
    EXPECT_FALSE(z->getComponent<Enemy>()->pumuntaSaPipeBomb);
}

TEST_F(Explosives, APipeBombPutAwayEarlyCancelsItsTimersAndOnlyClearsTheArmedFlag) {
    gv().currentlyHasPipebomb = true;
    eng::SceneObject& b = request("pipeBomb", {0.f, 3.f});
    holdStill(b);
    advance(1.2);
    ASSERT_TRUE(gv().PIPE_BOMB_IS_ON);
    // The contact comes first so that the bomb is put away after a bounce, with its timers under
    // way.
    b.getComponent<PipeBomb>()->onCollisionEnter(eng::Collision2D{});
    ObjectPool::instance->PoolObject(b);
    EXPECT_FALSE(gv().PIPE_BOMB_IS_ON);
    // Differs from the blast, which clears both flags: putting the bomb away leaves this one set.
    EXPECT_TRUE(gv().currentlyHasPipebomb);
    // Longer than the 3.94 s within which a touched bomb goes off, so a timer left running would
    // be heard.
    advance(4.0);
    EXPECT_EQ(played("soundExplodeBig"), 0);
}

TEST_F(Explosives, WhileAPipeBombIsOutTheFireControlThrowsNoOther) {
    player().setWeaponPropertiesAndEquipWpn(16);
    ASSERT_TRUE(gv().isPipeBomb);
    gv().magazine = 5;
    // Only the flag says that a bomb is out. None is in the scene, so a count of 0 below means
    // that the press threw nothing.
    gv().currentlyHasPipebomb = true;
    const int before = gv().magazine;
    tap("fire");
    advance(1.0);
    EXPECT_EQ(rt.scene().countWithTag("pipeBomb"), 0);
    EXPECT_EQ(gv().magazine, before);
}

} // namespace
} // namespace relvano::test
