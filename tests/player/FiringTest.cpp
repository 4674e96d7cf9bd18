// The player's firing in the game scene: presses, the attack sequences' trigger frames, each
// family's shots and throws, ammunition, the flame and the bat.
#include "player/Korvan.h"

#include "core/GameFixture.h"
#include "core/ObjectPool.h"
#include "player/CharacterManager.h"
#include "player/WeaponProperties.h"

#include "engine/FrameAnimation.h"
#include "engine/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace relvano {
namespace {

// SetUp brings the game from the main menu into a live run and stops the timers that would bring
// in zombies and bonus weapons. The tests then equip a weapon by its catalogue name, call the
// player's press and release directly, and read the result from the magazine, the reel's sequence
// and the pool.
class FiringTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The sounds the build made, so what plays is recorded.
        eng::registerClipFolder(rt.audio,
                                std::filesystem::path(RELVANO_BINARY).parent_path() / "assets" / "audio");
        toMainMenu();
        gv().moveTrainThenStart();
        // The train has to move off before the run goes live. The check below stops here if it has
        // not, as the tests' presses need a live run.
        advance(1.7);
        ASSERT_TRUE(manager().IS_ON_LIVE_GAME);
        // Nothing comes in on its own: each test brings its own zombies.
        gv().cancelInvoke();
        // Cancelled by name, so anything else the manager has scheduled keeps running.
        manager().cancelInvoke("genAnotherBonusWeapon");
    }

    Korvan& korvan() { return *Korvan::instance; }
    WeaponProperties& wp() { return *WeaponProperties::instance; }
    eng::FrameAnimation& reel() { return *korvan().reel(); }

    // A failed ASSERT here leaves this helper only. The test itself runs on with the weapon it had
    // before.
    void equip(const char* name) {
        const int k = wp().indexOf(name);
        ASSERT_GE(k, 0) << name;
        korvan().setWeaponPropertiesAndEquipWpn(k);
    }
    int stored(const char* kind) { return ObjectPool::instance->storedCount(kind); }
    eng::Scene& scene() { return rt.scene(); }
    // Frames until n more physics steps have run.
    void steps(int n) {
        // Counted on the step counter, because frames and physics steps do not line up: a single
        // frame may run no step at all.
        const std::int64_t until = rt.time.fixedStepCount + n;
        while (rt.time.fixedStepCount < until)
            frames(1);
    }
    void press() { korvan().fireGunDown(); }
    void release() { korvan().fireGunUp(); }
};

TEST_F(FiringTest, APressDuringAnInjectionOnlyCancelsIt) {
    equip("handgun");
    const int before = gv().magazine;
    // Set directly, without an infection or an antidote, as only the flag matters to the press.
    korvan().isInjecting = true;
    press();
    release();
    advance(0.6);
    EXPECT_FALSE(korvan().isInjecting);
    // The press was spent on ending the injection: no shot, and no attack sequence either.
    EXPECT_EQ(gv().magazine, before);
    EXPECT_NE(reel().currentSequence(), "attack_handgun");

    // The same press again, now with no injection, costs one round. This shows that the first was
    // refused because of the injection and not for lack of time.
    press();
    release();
    advance(0.6);
    EXPECT_EQ(gv().magazine, before - 1);
}

TEST_F(FiringTest, APipeBombOutBlocksTheNextThrowUntilTheBatIsSwung) {
    equip("pipebomb");
    gv().magazine = 3; // more than one in hand, so the weapon is not used up by the first
    press();
    release();
    // Time for the throw sequence to reach the frame that lets go of the bomb.
    advance(0.8);
    EXPECT_TRUE(gv().currentlyHasPipebomb);
    EXPECT_EQ(scene().countWithTag("pipeBomb"), 1);
    EXPECT_EQ(gv().magazine, 2);

    press();
    release();
    advance(0.8);
    // The second press is refused before it starts the attack sequence, so it costs no bomb.
    EXPECT_EQ(gv().magazine, 2);
    EXPECT_NE(reel().currentSequence(), "attack_pipebomb");

    // Swinging the bat clears the flag at once, without waiting for the bomb to go off.
    korvan().useBatWeapon();
    EXPECT_FALSE(gv().currentlyHasPipebomb);
    // Lets the swing finish, so that the next press meets nothing but the cleared flag.
    advance(0.8);
    press();
    release();
    advance(0.8);
    // Three throws were tried and two went through: 3, 2, 2, 1.
    EXPECT_EQ(gv().magazine, 1);
}

TEST_F(FiringTest, TheAlienGunTakesNoPressWhileItsBeamShows) {
    equip("aliengun");
    press();
    advance(0.2);
    release();
    advance(0.5);
    ASSERT_NE(korvan().laserBeem, nullptr);
    ASSERT_TRUE(korvan().laserBeem->activeSelf());
    const int left = gv().magazine;
    // A shot of this gun takes scaleBarDecVal off the magazine, not a single round.
    EXPECT_EQ(left, gv().originalMagazineLoad - wp().spec(korvan().kindIndex)->scaleBarDecVal);

    press();
    // The refused press does not even count as held, so it cannot turn into a shot once the beam
    // is gone.
    EXPECT_FALSE(korvan().isMouseDown);
    advance(0.5);
    EXPECT_FALSE(korvan().laserBeem->activeSelf());
    press();
    EXPECT_TRUE(korvan().isMouseDown);
}

TEST_F(FiringTest, AVolleyWithThreeMinesLeftLaysThreeAndFallsBackToTheHandgun) {
    equip("mine");
    gv().magazine = 3;
    // The mines laid are counted as the drop in the pool's stock, from here to the empty magazine.
    const int free = stored("mineBomb");
    press();
    release();
    // The mines leave over several frames. The limit of 120 keeps the test from hanging if the
    // magazine never empties.
    for (int guard = 0; gv().magazine > 0 && guard < 120; ++guard)
        frames(1);
    EXPECT_EQ(free - stored("mineBomb"), 3);
    EXPECT_EQ(korvan().mineBombCounter, 3);
    EXPECT_EQ(gv().magazine, 0);
    frames(1); // the game manager sees the empty weapon
    EXPECT_EQ(gv().weaponName, "handgun");
    // Entry 1 of the catalogue is the main handgun.
    EXPECT_EQ(korvan().kindIndex, 1);
    EXPECT_TRUE(gv().isUsingMainHandgun);
}

struct HandgunDamageCase {
    int bestStation;
    float damage; // < 0: the catalogue's
};

class MainHandgunDamage : public FiringTest, public ::testing::WithParamInterface<HandgunDamageCase> {};

TEST_P(MainHandgunDamage, FollowsTheBestStation) {
    const HandgunDamageCase c = GetParam();
    equip("handgun");
    gv().overAllBestStation = c.bestStation;
    // Starts from 1, so the 20 and the 10 of the table can only come from FIRE_WEAPON itself.
    gv().weaponDamage = 1.f;
    korvan().FIRE_WEAPON();
    // A negative damage in the case stands for whatever the catalogue gives entry 1, so changing
    // the catalogue does not break the table.
    EXPECT_EQ(gv().weaponDamage, c.damage < 0.f ? wp().weapons[1].damage : c.damage);
}

// The steps lie at stations 6 and 7: up to 5 the damage is 20, at 6 it is 10, and from 7 on the
// cases expect the catalogue's value.
INSTANTIATE_TEST_SUITE_P(Table, MainHandgunDamage,
                         ::testing::Values(HandgunDamageCase{0, 20.f}, HandgunDamageCase{5, 20.f},
                                           HandgunDamageCase{6, 10.f}, HandgunDamageCase{7, -1.f},
                                           HandgunDamageCase{13, -1.f}));

TEST_F(FiringTest, AHandgunShotPlaysToItsWalkFrameAfterTheRelease) {
    equip("handgun");
    const int before = gv().magazine;
    press();
    release();
    advance(0.1);
    EXPECT_EQ(reel().currentSequence(), "attack_handgun") << "the release does not cut the shot short";
    // Half a second after the press the shot has played out and the reel walks again by itself.
    advance(0.4);
    EXPECT_EQ(reel().currentSequence(), "walk_handgun");
    // Two trigger frames, one shot.
    EXPECT_EQ(gv().magazine, before - 1);
}

// Tapping the main handgun faster than its shot plays does not shoot faster: a press while the
// shot plays keeps that pass, so there is at most one shot per pass however fast the taps come.
struct TapCase {
    const char* name;
    double interval;
};

// The intervals cover taps from 50 to 150 ms. The names in the table become the names of the
// tests.
class MainHandgunTapping : public FiringTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MainHandgunTapping, FiresAtMostOncePerPass) {
    equip("handgun");
    ASSERT_TRUE(gv().isUsingMainHandgun);
    const eng::TimelineSequence* attack = reel().timeline()->find("attack_handgun");
    ASSERT_NE(attack, nullptr);
    // The last frame belongs to the sequence, hence the + 1: frames 10 to 15 at 30 frames a second
    // are 6 frames, or 0.2 s.
    const double pass = (attack->last - attack->first + 1) / reel().timeline()->frameRate;
    const int before = gv().magazine;
    const double start = rt.time.time;
    while (rt.time.time - start < 3.0) {
        press();
        release();
        advance(GetParam().interval);
    }
    // Measured after the loop, because the last wait can run past the 3 seconds.
    const double seconds = rt.time.time - start;
    const int shots = before - gv().magazine;
    // The + 1 allows for a shot of a pass that has begun but not ended. With a pass of 0.25 s, 3
    // seconds hold 12 passes and allow 6 to 13 shots.
    EXPECT_LE(shots, static_cast<int>(seconds / pass) + 1) << "a pass lasts " << pass << " s";
    EXPECT_GE(shots, static_cast<int>(seconds / pass) / 2) << "held taps still fire pass after pass";
}

INSTANTIATE_TEST_SUITE_P(Taps, MainHandgunTapping,
                         ::testing::Values(TapCase{"every50ms", 0.05}, TapCase{"every80ms", 0.08},
                                           TapCase{"every150ms", 0.15}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FiringTest, AnAutomaticFiresTwicePerLoopWhileHeldAndStopsOnRelease) {
    equip("ak47");
    // Far more than the loops below can use, so running dry does not end the fire early.
    gv().magazine = 500;
    const eng::TimelineSequence* attack = reel().timeline()->find("attack_ak47");
    ASSERT_NE(attack, nullptr);
    const double loop = (attack->last - attack->first + 1) / reel().timeline()->frameRate;
    press();
    // Ten loops of two shots are 20. The checks allow one either way for a shot that falls on the
    // edge of the time.
    advance(loop * 10);
    const int shots = 500 - gv().magazine;
    EXPECT_GE(shots, 19);
    EXPECT_LE(shots, 21);
    EXPECT_EQ(reel().currentSequence(), "attack_ak47");
    release();
    const int atRelease = gv().magazine;
    advance(1.0);
    EXPECT_EQ(gv().magazine, atRelease);
    EXPECT_NE(reel().currentSequence(), "attack_ak47");
}

TEST_F(FiringTest, TheBatSwingsAgainOnlyAfterItsInterval) {
    const float interval = korvan().batRepititionInterval;
    // The waits below are the interval less 0.1 s, which must stay above zero.
    ASSERT_GT(interval, 0.1f);
    korvan().useBatWeapon();
    EXPECT_FALSE(korvan().canBat);
    EXPECT_TRUE(gv().currentlyOnBat);
    advance(interval - 0.1);
    EXPECT_FALSE(korvan().canBat);
    // Forgets the first swing's sound, so that a sound found below could only come from the
    // refused one.
    rt.audio.clearPlayed();
    korvan().useBatWeapon(); // too soon: nothing at all
    EXPECT_FALSE(rt.audio.wasPlayed("soundSwing1") || rt.audio.wasPlayed("soundSwing2"));
    // Now 0.05 s past the interval, counted from the first swing.
    advance(0.15);
    EXPECT_TRUE(korvan().canBat);
}

struct ImpactCase {
    int character;
    const char* clip;
};

class BatImpact : public FiringTest, public ::testing::WithParamInterface<ImpactCase> {};

// Two hits at the same moment, such as two zombies in one swing, give one impact sound.
TEST_P(BatImpact, SoundsOncePerMomentWhateverIsHit) {
    CharacterManager::instance->CHAR_KIND = GetParam().character;
    // Opened by hand. The first hit closes it to the second, and it is open again within 0.15 s.
    gv().canBaseBallHitSounds = true;
    rt.audio.clearPlayed();
    korvan().baseBallHitSound();
    korvan().baseBallHitSound();
    // A clip counts if its name contains the expected one, so variants of the same sound are
    // counted too.
    int impacts = 0;
    for (const std::string* clip : rt.audio.played())
        if (clip->find(GetParam().clip) != std::string::npos) ++impacts;
    EXPECT_EQ(impacts, 1);
    advance(0.15);
    EXPECT_TRUE(gv().canBaseBallHitSounds);
}

INSTANTIATE_TEST_SUITE_P(Table, BatImpact,
                         ::testing::Values(ImpactCase{0, "soundPunch"}, ImpactCase{1, "bastonSound"},
                                           ImpactCase{2, "guitarHit"}, ImpactCase{3, "soundBatuta"}));

TEST_F(FiringTest, TheFlameRisesOnThePressAndDiesDownAfterTheRelease) {
    equip("flamethrower");
    const int fuel = gv().magazine;
    press();
    EXPECT_EQ(korvan().flameThrowerValDec, 90.f);
    ASSERT_NE(korvan().flameThrower, nullptr);
    EXPECT_TRUE(korvan().flameThrower->activeSelf());
    // Reads the emitter anew at each call, so one helper serves before and after the release.
    auto rate = [&] { return korvan().flameSmoke->getComponent<eng::ParticleEmitter>()->emissionRate; };
    EXPECT_EQ(rate(), 90.f);
    // What the press itself has used is set aside first, so that the ten steps are measured alone.
    const int drained = fuel - gv().magazine;
    steps(10);
    EXPECT_EQ(fuel - gv().magazine, drained + 10) << "the fuel drains every physics step while held";

    release();
    std::vector<float> rates;
    // One frame into each stretch of 0.15 s the rate is read, then the rest of the stretch is
    // waited out. The samples stay 0.15 s apart and do not fall on the moment of a change.
    for (int i = 0; i < 4; ++i) {
        frames(1);
        rates.push_back(rate());
        advance(0.15 - 1.0 / 60);
    }
    // The release drops the rate from 90 to 15 within a frame, and then it falls by 5 at a time.
    EXPECT_EQ(rates, (std::vector<float>{15.f, 10.f, 5.f, 0.f}));
    // The repeating step has to cancel itself at 0, or it would go on running after the flame is
    // out.
    EXPECT_FALSE(korvan().isInvoking("decreaseFlameOnFlameThrower"));
}

TEST_F(FiringTest, EquippingLooksUpThePointsOfTheCharacterInUse) {
    equip("sniper");
    ASSERT_NE(gv().weaponPointGen, nullptr);
    EXPECT_EQ(gv().weaponPointGen->name(), "sniper_pnt");
    EXPECT_TRUE(gv().weaponPointGen->activeInHierarchy());
    ASSERT_NE(gv().weaponPointCap, nullptr);
    EXPECT_EQ(gv().weaponPointCap->name(), "moreLeftCap");
    eng::SceneObject* cap = gv().weaponPointCap;
    equip("grenade"); // no casing point of its own
    // A weapon without a casing point leaves the pointer on the sniper's, while the muzzle point
    // does change.
    EXPECT_EQ(gv().weaponPointCap, cap);
    EXPECT_EQ(gv().weaponPointGen->name(), "grenade_pnt");
}

} // namespace
} // namespace relvano
