// Passengers, ducks and bags in the whole game: the player walks into them.
#include "core/GameFixture.h"

#include "core/ObjectPool.h"
#include "journey/Station.h"
#include "player/Korvan.h"
#include "player/WeaponProperties.h"
#include "survivors/BonusItem.h"
#include "survivors/Survivor.h"

#include "engine/Audio.h"

#include <filesystem>

namespace relvano::test {
namespace {

// Plays pickups through the whole game instead of a reduced car. SetUp brings the game to a live
// run and cancels what would spawn by itself; each test then takes one object from the ObjectPool
// at or ahead of the player, steps frames until they meet, and reads the counters and the recorded
// sounds.
class InTheCarTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        eng::registerClipFolder(rt.audio,
                                std::filesystem::path(RELVANO_BINARY).parent_path() / "assets" / "audio");
        toMainMenu();
        gv().moveTrainThenStart();
        advance(1.7);
        ASSERT_TRUE(manager().IS_ON_LIVE_GAME);
        // Nothing comes in on its own: each test brings its own.
        gv().cancelInvoke();
        if (Station::instance) Station::instance->cancelInvoke();
        // Forgets the start-up sounds, so played() reports only what the test caused.
        rt.audio.clearPlayed();
    }

    // Where the player's contact object is: pickups and passengers meet the player there.
    float playerX() {
        // Contact happens at this child; without it the player object's own position serves.
        const eng::SceneObject* contact = Korvan::instance->gameObject().findChild("Yelma");
        return (contact ? contact : &Korvan::instance->gameObject())->transform().position().x;
    }
    bool played(std::string_view clip) const {
        for (const std::string* p : rt.audio.played())
            if (p && *p == clip) return true;
        return false;
    }
};

TEST_F(InTheCarTest, AMovingCarCarriesPassengersIntoThePlayerWhoSavesThem) {
    // The passenger starts 4 units ahead and relies on the moving car to bring it to the player.
    ASSERT_FALSE(gv().stopGroundSpeed);
    ASSERT_GT(gv().groundSpeed, 0.f);
    eng::SceneObject* o =
        ObjectPool::instance->GetObjectForType("Survivor", true, {playerX() + 4.f, -0.55f}, 0);
    ASSERT_NE(o, nullptr);
    // Gives up after 1200 frames, which is 20 s at 60 frames a second.
    for (int f = 0; f < 60 * 20 && !o->getComponent<Survivor>()->isGeted; ++f)
        frames(1);
    EXPECT_TRUE(o->getComponent<Survivor>()->isGeted);
    EXPECT_TRUE(played("getSurvivor"));
    advance(0.9);
    EXPECT_EQ(gv().survivorCount, 1);
}

TEST_F(InTheCarTest, TakingTheBagEquipsItsWeaponAndCountsIt) {
    WeaponProperties& wp = *WeaponProperties::instance;
    // Leaves entry 4 as the only unlocked one from 2 on, so the draw is certain. The bag counts
    // from entry 2, hence chosen is 2 while kindIndex becomes 4.
    for (std::size_t i = 2; i < wp.weapons.size(); ++i)
        wp.weapons[i].isLocked = i != 4;
    // Makes the next bag draw its order anew from the locks just set.
    gv().naRandomizeNaUngBonusWeps = false;
    const int before = gv().weaponBonusCounter;
    eng::SceneObject* o = ObjectPool::instance->GetObjectForType("bonusWeapon", true, {playerX(), -1.44f}, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getComponent<BonusItem>()->chosen, 2);
    frames(3);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(gv().weaponBonusCounter, before + 1);
    EXPECT_EQ(Korvan::instance->kindIndex, 4);
}

TEST_F(InTheCarTest, ADuckThePlayerTouchesCounts) {
    eng::SceneObject* o = ObjectPool::instance->GetObjectForType("duck", true, {playerX(), -1.47f}, 0);
    ASSERT_NE(o, nullptr);
    // The duck already lies at the contact's x, so a few frames are enough.
    frames(3);
    EXPECT_EQ(gv().st_badges, 1);
    EXPECT_TRUE(played("soundBadge"));
}

} // namespace
} // namespace relvano::test
