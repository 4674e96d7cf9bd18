// The run's interruptions: the son's phone call, night vision, the dark subway stretch, and the
// cheat's time scale.
#include "core/GameFixture.h"

#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "core/StopWatch.h"
#include "journey/Station.h"
#include "journey/SubwayManager.h"
#include "journey/VirusFog.h"
#include "persistence/StoredKeys.h"
#include "player/CharacterManager.h"
#include "player/Korvan.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/DrawList.h"
#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "engine/UiButton.h"
#include "engine/UiText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <string>

namespace relvano::test {
namespace {

// Matches a substring in whatever lines the log holds now, including lines from earlier steps. A
// test that wants to prove a message is absent has to clear the log first.
bool logged(const std::string& text) {
    const auto& lines = eng::Log::lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// ---- the tables, drawn from the seeded rule generator ----

class PhoneTablesTest : public ::testing::Test, public Headless {};

// Rows with a fixed answer have to give it under twenty different seeds, which shows that no draw
// leaks into them. The two rows for stage 5 differ only in the best station: 0 gives a 12 second
// call and 9 gives 17.
TEST_F(PhoneTablesTest, FixedRowsAndTheLastRuleThatApplies) {
    struct Row {
        int stage;
        int best;
        int seconds;
        int minutes;
        float length;
    };
    // -1: drawn, checked below.
    const Row rows[] = {
        {0, 0, 30, 0, 6.5f}, {2, 0, 30, 0, 7.f},  {3, 9, 45, 0, 16.f},
        {5, 0, 45, 0, 12.f}, {5, 9, 45, 0, 17.f}, {8, 8, -1, 0, 18.f},
    };
    for (const Row& r : rows) {
        for (int seed = 1; seed <= 20; ++seed) {
            // Seeding right before the lookup makes each round repeatable and independent of how
            // many draws the earlier rounds used.
            kelmoTools::rules().setSeed(static_cast<std::uint64_t>(seed));
            const GameVars::PhoneCountdown c = GameVars::phoneCountdownFor(r.stage);
            // A negative value marks the stage 8 row, whose seconds are drawn and may be anything
            // from 30 to 40, both ends included. Its minutes and call length are still exact.
            if (r.seconds >= 0) {
                EXPECT_EQ(c.seconds, r.seconds) << "stage " << r.stage;
            } else {
                EXPECT_TRUE(c.seconds >= 30 && c.seconds <= 40) << c.seconds;
            }
            EXPECT_EQ(c.minutes, r.minutes) << "stage " << r.stage;
            EXPECT_FLOAT_EQ(GameVars::phoneCallLengthFor(r.stage, r.best), r.length) << "stage " << r.stage;
        }
    }
}

// Checks ranges and one frequency over 700 seeds. An expected share of one in seven is 100 hits,
// and the strict bounds at the end accept 61 to 139.
TEST_F(PhoneTablesTest, DrawnRowsStayInTheirRanges) {
    int exactMinutesAt14 = 0;
    constexpr int kDraws = 700;
    for (int seed = 1; seed <= kDraws; ++seed) {
        kelmoTools::rules().setSeed(static_cast<std::uint64_t>(seed));
        const GameVars::PhoneCountdown at11 = GameVars::phoneCountdownFor(11);
        EXPECT_EQ(at11.minutes, 1);
        EXPECT_TRUE(at11.seconds == 1 || at11.seconds == 2);
        const GameVars::PhoneCountdown at14 = GameVars::phoneCountdownFor(14);
        // Only draws of a whole minute are counted, and those must carry zero seconds. The other
        // outcomes at this stage just lower the count.
        if (at14.minutes == 1) {
            EXPECT_EQ(at14.seconds, 0);
            ++exactMinutesAt14;
        }
        const float alabang = GameVars::phoneCallLengthFor(6, 0);
        EXPECT_TRUE(alabang >= 17.f && alabang <= 23.f) << alabang;
        // Far players get a few seconds more, from the last range that applies only.
        const float far = GameVars::phoneCallLengthFor(13, 14);
        // The upper bound is the sum of the longest base call and the largest bonus, 23 + 12 = 35.
        // A second bonus range added on top could push a draw past it.
        EXPECT_TRUE(far >= 15.f && far <= 23.f + 12.f) << far;
        const float seventh = GameVars::phoneCallLengthFor(7, 0);
        EXPECT_TRUE(seventh >= 4.f && seventh <= 10.f) << seventh;
    }
    // One draw in seven, within what 700 seeded draws give.
    EXPECT_GT(exactMinutesAt14, kDraws / 7 - 40);
    EXPECT_LT(exactMinutesAt14, kDraws / 7 + 40);
    EXPECT_TRUE(logged("CALL PHONE ON ALABANG!!!!!!!"));
}

// ---- in the running game ----

class RunEventsFixture : public GameSceneTest {
protected:
    // The base fixture has to build the scene before the menu can be reached, and the run starts
    // from the menu. A run that is already over at this point stops the test here, because its
    // later checks would mean nothing.
    void SetUp() override {
        GameSceneTest::SetUp();
        toMainMenu();
        startRun();
        ASSERT_FALSE(gv().isGameOver);
    }
    SubwayManager& subway() { return *SubwayManager::instance; }
    // Asks for activity in the hierarchy and not just the object's own flag, so a black layer
    // under a switched-off parent counts as not dark.
    bool dark() { return subway().subwayDarkBlack->activeInHierarchy(); }
    // Takes the first catalogue entry whose alien and flame flags both match. The handgun flag
    // plays no part in the search and goes only to the game variables, so two calls that differ
    // only in it select the same entry.
    void holdWeapon(bool handgun, bool alien, bool flame) {
        gv().isHandgun = handgun;
        WeaponProperties& wp = *WeaponProperties::instance;
        for (int k = 0; k < static_cast<int>(wp.weapons.size()); ++k) {
            const WeaponSpecs& s = *wp.spec(k);
            if (s.isAliengun == alien && s.isFlameThrower == flame) {
                gv().korvan->kindIndex = k;
                return;
            }
        }
        // In a helper, FAIL ends only the helper. The calling test is marked failed but keeps
        // running with the previous weapon index.
        FAIL() << "no such weapon in the catalogue";
    }
};

class RunEventsTest : public RunEventsFixture {};

TEST_F(RunEventsTest, StageZeroRingsAfterAboutTwentySevenSecondsForSixAndAHalf) {
    // The stage is set before the countdown starts because both the 30 seconds and the 6.5 second
    // call belong to stage 0.
    Station::instance->stage_num = 0;
    gv().CHEAT_IS_ON = true; // the zombies must not end the run meanwhile
    gv().startPhoneCountdown();
    EXPECT_TRUE(gv().SON_WILL_CALL);
    EXPECT_TRUE(manager().phoneUI->activeSelf());
    EXPECT_TRUE(manager().phoneNoteTextUI->activeSelf());
    const double start = rt.time.time;
    advance(0.1);
    // The watch starts from the whole 30 seconds, not one already gone.
    EXPECT_EQ(StopWatch::instance->sec, 30);
    // About 2.8 seconds in, the note has gone while the countdown itself is still running.
    advance(2.7);
    EXPECT_FALSE(manager().phoneNoteTextUI->activeSelf());
    // 30 displayed seconds of 0.9 s each.
    while (!gv().SON_IS_CALLING && rt.time.time - start < 40.0)
        frames(1);
    const double rang = rt.time.time;
    // The displayed seconds are shorter than real ones: 30 x 0.9 = 27. The waiting loops also stop
    // at a time limit, so a call that never starts or never ends fails these checks instead of
    // hanging the test.
    EXPECT_NEAR(rang - start, 27.0, 0.05); // one tick after the last displayed second
    EXPECT_FALSE(manager().phoneUI->activeSelf());
    EXPECT_TRUE(gv().korvan->phone->activeSelf());
    while (gv().SON_IS_CALLING && rt.time.time - rang < 20.0)
        frames(1);
    EXPECT_NEAR(rt.time.time - rang, 6.5, 0.05);
    EXPECT_FALSE(gv().SON_WILL_CALL);
}

TEST_F(RunEventsTest, NoCallWhilePausedOrAfterTheRun) {
    // Set by hand so that a call is due and the pause is the only thing left to hold it back.
    gv().SON_WILL_CALL = true;
    manager().gameIsPaused = true;
    gv().CALL_PHONE_NOW();
    EXPECT_FALSE(gv().SON_IS_CALLING);
    manager().gameIsPaused = false;
    // The end of a call that never began changes nothing.
    gv().SON_WILL_CALL = false;
    gv().STOP_PHONE_CALL();
    EXPECT_FALSE(gv().SON_IS_CALLING);

    gv().callGameOver();
    advance(0.5);
    // After game over both entrances are tried: the countdown must not arm a call, and a direct
    // request must not start one.
    gv().startPhoneCountdown();
    EXPECT_FALSE(gv().SON_WILL_CALL);
    gv().CALL_PHONE_NOW();
    EXPECT_FALSE(gv().SON_IS_CALLING);
}

// Uses one call as a toggle and follows its effects on the flag, the screen overlays and the tint
// of a train car. Missing charge, held fire and an empty battery are then tried in turn.
TEST_F(RunEventsTest, NightVisionNeedsChargeAndFireHeldTurnsItOff) {
    eng::SceneObject* car = rt.scene().findWithTag("train");
    ASSERT_NE(car, nullptr);
    manager().nightVissionHasCharge = false;
    gv().NIGHT_VISION_ON();
    EXPECT_FALSE(gv().isNightVisionOn);
    // A refused request is not silent: the player is shown the warning sign.
    EXPECT_TRUE(manager().nightVissionProperties.warningSign->activeSelf());

    manager().nightVissionHasCharge = true;
    gv().NIGHT_VISION_ON();
    EXPECT_TRUE(gv().isNightVisionOn);
    EXPECT_TRUE(gv().nightVisionScreenUI->activeSelf());
    EXPECT_TRUE(gv().noiseScreenEffect->activeSelf());
    // Under night vision the car is tinted to full green and no red.
    EXPECT_EQ(car->getComponent<eng::Sprite>()->color.g, 1.f);
    EXPECT_EQ(car->getComponent<eng::Sprite>()->color.r, 0.f);
    gv().NIGHT_VISION_ON();
    EXPECT_FALSE(gv().isNightVisionOn);
    EXPECT_FALSE(gv().nightVisionScreenUI->activeSelf());
    // Switching off brings back the car's own tint, with red near 0.936, and not plain white.
    EXPECT_NEAR(car->getComponent<eng::Sprite>()->color.r, 0.936f, 0.01f);

    // Night vision is off at this point, so a plain toggle would turn it on. Held fire keeps it
    // off.
    gv().korvan->isMouseDown = true;
    gv().NIGHT_VISION_ON();
    EXPECT_FALSE(gv().isNightVisionOn);
    gv().korvan->isMouseDown = false;

    // An empty battery forces it off.
    gv().NIGHT_VISION_ON();
    ASSERT_TRUE(gv().isNightVisionOn);
    manager().nightVissionBatteryCharge = 0.f;
    // The battery step is called directly with the charge at zero, so the test does not have to
    // wait for it to drain. It clears the charge flag as well, which blocks the next attempt to
    // switch on.
    manager().updateNightVBattery();
    EXPECT_FALSE(gv().isNightVisionOn);
    EXPECT_FALSE(manager().nightVissionHasCharge);
}

TEST_F(RunEventsTest, SubwayLengthAndWhatEndsIt) {
    Station::instance->CURRENT_STATION_NUM = 2;
    // At station 2 the requested 5 seconds do not count. The stretch is still on after 17.8
    // seconds and over by 18.2.
    subway().turnOnSubway(5);
    EXPECT_TRUE(gv().ON_THE_SUBWAY);
    EXPECT_TRUE(dark());
    EXPECT_TRUE(subway().subwayBlackWindow->activeSelf());
    advance(17.8);
    EXPECT_TRUE(gv().ON_THE_SUBWAY);
    advance(0.4);
    EXPECT_FALSE(gv().ON_THE_SUBWAY);
    EXPECT_FALSE(subway().SUBWAY_OBJECTS->activeSelf());

    Station::instance->CURRENT_STATION_NUM = 3;
    // At station 3 the argument does decide the length, so the same request is over within 5.2
    // seconds.
    subway().turnOnSubway(5);
    manager().nightVissionHasCharge = true;
    gv().NIGHT_VISION_ON();
    // Night vision takes the dark objects away at once, without waiting for the stretch to end.
    EXPECT_FALSE(subway().SUBWAY_OBJECTS->activeSelf());
    advance(5.2);
    EXPECT_FALSE(gv().ON_THE_SUBWAY);
    EXPECT_FALSE(gv().isNightVisionOn);

    // A length of zero starts nothing, and neither does a positive length while the cheat is on.
    subway().turnOnSubway(0);
    EXPECT_FALSE(gv().ON_THE_SUBWAY);

    gv().CHEAT_IS_ON = true;
    subway().turnOnSubway(5);
    EXPECT_FALSE(gv().ON_THE_SUBWAY);
    gv().CHEAT_IS_ON = false;

    subway().turnOnSubway(30);
    ASSERT_TRUE(gv().ON_THE_SUBWAY);
    // The stretch has nearly all of its 30 seconds left, so only game over can explain its end a
    // tenth of a second later.
    gv().callGameOver();
    advance(0.1);
    EXPECT_FALSE(gv().ON_THE_SUBWAY);
    EXPECT_FALSE(subway().SUBWAY_OBJECTS->activeSelf());
    EXPECT_FALSE(subway().subwayBlackWindow->activeSelf());
}

TEST_F(RunEventsTest, FlashesLastByWeaponAndAreNotExtended) {
    Station::instance->CURRENT_STATION_NUM = 3;
    // Sixty seconds outlasts all the flashes below, so the dark that returns after each one
    // belongs to a stretch still under way. Station 3 is chosen because the requested length
    // counts there.
    subway().turnOnSubway(60);
    advance(0.1);
    struct Case {
        bool handgun, alien;
        double lit;
    };
    // Traced for 0.12: the second shot comes at 0.06 and the check at 0.16. An extended flash
    // would last until 0.18 and still be lit, so finding the dark shows that the second shot added
    // nothing.
    for (const Case c : {Case{true, false, 0.12}, Case{false, false, 0.05}, Case{false, true, 0.7}}) {
        holdWeapon(c.handgun, c.alien, false);
        subway().sparkGun();
        EXPECT_FALSE(dark());
        EXPECT_TRUE(subway().isFlasingGun);
        // The laser light belongs to the alien gun alone; the other two weapons leave it off.
        EXPECT_EQ(subway().laserLightSpark->activeSelf(), c.alien);
        advance(c.lit * 0.5);
        subway().sparkGun(); // no extension
        advance(c.lit * 0.5 + 0.04);
        EXPECT_TRUE(dark()) << c.lit;
        EXPECT_FALSE(subway().isFlasingGun);
        advance(1.1);
    }
    // The flamethrower stays lit until it puts the dark back itself.
    holdWeapon(false, false, true);
    subway().sparkGun();
    // Two seconds is well past the longest timed flash of 0.7, so the light is not on a timer
    // here. It goes out only through the explicit call that follows.
    advance(2.0);
    EXPECT_FALSE(dark());
    subway().enableBlackFromFlameThrower();
    EXPECT_TRUE(dark());

    subway().explostionLightVisible();
    EXPECT_TRUE(subway().explosionSpark->activeSelf());
    advance(0.5);
    // A second explosion half a second into the first does not restart its light. Dark is back a
    // tenth later, which puts the whole flash between 0.5 and 0.6 seconds.
    subway().explostionLightVisible();
    EXPECT_FALSE(dark());
    advance(0.1);
    EXPECT_TRUE(dark());
    EXPECT_FALSE(subway().hasExplosionLight);

    // With night vision nothing lights.
    manager().nightVissionHasCharge = true;
    gv().NIGHT_VISION_ON();
    ASSERT_TRUE(gv().isNightVisionOn);
    subway().sparkGun();
    subway().explostionLightVisible();
    EXPECT_FALSE(subway().isFlasingGun);
    EXPECT_FALSE(subway().hasExplosionLight);
}

// The blink finds its bomb by tag. Without one it logs the missing tag and must leave both the
// spark and the explosion flag off.
TEST_F(RunEventsTest, APipeBombBlinkWithNoBombKeepsItsLightOff) {
    subway().turnOnSubway(60);
    subway().pipeBombBlinkVisible();
    EXPECT_FALSE(subway().pipeBombSpark->activeSelf());
    EXPECT_FALSE(subway().hasExplosionLight);
    EXPECT_TRUE(logged("pipeBomb"));

    eng::SceneObject& bomb = rt.scene().createObject("testBomb");
    bomb.setTag("pipeBomb");
    bomb.transform().setPosition({3.f, -1.f, 0.f});
    subway().pipeBombBlinkVisible();
    EXPECT_TRUE(subway().pipeBombSpark->activeSelf());
    // The spark is moved to the bomb, so its x follows the 3 given above.
    EXPECT_FLOAT_EQ(subway().pipeBombSpark->transform().position().x, 3.f);
    EXPECT_FALSE(dark());
    // Hiding the spark also puts the dark back, so a blink has to be paired with this call.
    subway().hidePipeBombSpark();
    EXPECT_FALSE(subway().pipeBombSpark->activeSelf());
    EXPECT_TRUE(dark());
}

// Without the development flag the toggle changes neither the cheat flag nor the ducks, and the
// pause screen does not show the button.
TEST_F(RunEventsTest, TheCheatIsADevelopmentAidOnly) {
    const int ducks = manager().TOTAL_DUCK;
    gv().toggle_cheat_ON();
    EXPECT_FALSE(gv().CHEAT_IS_ON);
    EXPECT_EQ(manager().TOTAL_DUCK, ducks);
    tap("pause");
    EXPECT_FALSE(gv().cheatButton->activeSelf());
    tap("resume");

    manager().isDevelopmentEnvironment = true;
    // The pause screen is opened afresh after the flag is set, and this time it shows the button.
    tap("pause");
    ASSERT_TRUE(gv().cheatButton->activeSelf());
    tap("cheat");
    EXPECT_TRUE(gv().CHEAT_IS_ON);
    EXPECT_FLOAT_EQ(rt.time.timeScale, 0.f); // still paused
    tap("resume");
    // The cheat was chosen during the pause, when time must stay at zero. Its speed takes effect
    // only on resuming.
    EXPECT_FLOAT_EQ(rt.time.timeScale, GameVars::kCheatTimeScale);
    EXPECT_EQ(manager().TOTAL_DUCK, ducks + GameVars::kCheatDucks);
}

TEST_F(RunEventsTest, CheatOffReturnsToTheGameSpeed) {
    manager().isDevelopmentEnvironment = true;
    const int ducks = manager().TOTAL_DUCK;
    gv().toggle_cheat_ON();
    EXPECT_TRUE(gv().CHEAT_IS_ON);
    EXPECT_FLOAT_EQ(rt.time.timeScale, GameVars::kCheatTimeScale);
    gv().toggle_cheat_ON();
    EXPECT_FALSE(gv().CHEAT_IS_ON);
    // Speed goes back to the run's own game speed, which need not be 1.
    EXPECT_FLOAT_EQ(rt.time.timeScale, gv().gameSpeed);
    // Ducks are granted on every toggle, off as well as on, hence twice the amount.
    EXPECT_EQ(manager().TOTAL_DUCK, ducks + 2 * GameVars::kCheatDucks);

    gv().toggleMute();
    // The mute flag is static and outlives this scene's objects, so the test toggles it twice to
    // leave sound on.
    EXPECT_TRUE(Manager::isMute);
    gv().toggleMute();
    EXPECT_FALSE(Manager::isMute);
}

} // namespace
} // namespace relvano::test

namespace relvano::test {
namespace {

// A separate fixture name gives the fog its own test suite with the same started run.
class VirusFogTest : public RunEventsFixture {};

TEST_F(VirusFogTest, DriftsOnlyWhileTheTrainMovesAndEndsWithTheMaskOff) {
    VirusFog& fog = *VirusFog::instance;
    gv().CHEAT_IS_ON = true; // the zombies must not end the run meanwhile
    // The train stands at a station.
    Station::instance->trainIsOnStop = true;
    // Standing still takes two flags, the train's stop and the ground's. Both are cleared again
    // further down before the cloud is expected to move.
    gv().stopGroundSpeed = true;
    fog.SHOW_VIRUS_FOG();
    ASSERT_TRUE(fog.fog->activeSelf());
    EXPECT_FLOAT_EQ(fog.fog->transform().position().x, VirusFog::kStartX);
    advance(2.0);
    EXPECT_FLOAT_EQ(fog.fog->transform().position().x, VirusFog::kStartX);
    Station::instance->trainIsOnStop = false;
    gv().stopGroundSpeed = false;
    gv().IS_WEARING_MASK = true;
    advance(1.0);
    // The cloud drifts towards smaller x, from its start value to its end value.
    EXPECT_LT(fog.fog->transform().position().x, VirusFog::kStartX);
    // Masked: not infected even with the cloud over the player; unmasked, infected at once.
    fog.fog->transform().setPosition({0.f, 0.f, 0.f});
    advance(1.0);
    EXPECT_FALSE(gv().IS_INFECTED);
    gv().IS_WEARING_MASK = false;
    advance(0.5);
    EXPECT_TRUE(gv().IS_INFECTED);
    // The mask goes back on so that finding it off at the end is the work of the finishing cloud
    // and not left over from the step above.
    gv().IS_WEARING_MASK = true;
    // Placed 0.01 short of the end, the cloud crosses it with the next bit of drift, which saves
    // waiting for the whole journey.
    fog.fog->transform().setPosition({VirusFog::kEndX + 0.01f, 0.f, 0.f});
    advance(0.5);
    EXPECT_FALSE(fog.fog->activeSelf());
    EXPECT_FALSE(gv().IS_WEARING_MASK);
    // The repeating infection check is cancelled with the cloud. It is looked up by its name as
    // text, so renaming the method means changing this string too.
    EXPECT_FALSE(fog.isInvoking("CheckForSurvivorsMakeItZomby"));
}

TEST_F(VirusFogTest, AStretchWithTwoWavesGetsExactlyTwo) {
    VirusFog& fog = *VirusFog::instance;
    Station& st = *Station::instance;
    st.stage_num = 1;
    // Stage 1 goes with the record at index 0.
    StationLevelProperties& record = st.eachStationProperties.at(0);
    record.virusFogMultipleApearance = true;
    record.virusFog2ndApearAfterSec = 3;
    fog.SHOW_VIRUS_FOG();
    // Ending the first wave by hand marks the second batch and books it 3 seconds ahead, so it is
    // up when 3.2 seconds have passed.
    fog.VirusFogFinish();
    EXPECT_TRUE(fog.fogIsSecondBatch);
    EXPECT_TRUE(fog.isInvoking("SHOW_VIRUS_FOG_SECOND_WAVE"));
    advance(3.2);
    EXPECT_TRUE(fog.fog->activeSelf());
    fog.VirusFogFinish();
    // The second ending must not book another wave, although the record still asks for multiple
    // appearances.
    EXPECT_FALSE(fog.isInvoking("SHOW_VIRUS_FOG_SECOND_WAVE"));
    EXPECT_FALSE(fog.fog->activeSelf());

    // Game over puts a drifting cloud away.
    fog.SHOW_VIRUS_FOG();
    gv().callGameOver();
    advance(0.2);
    EXPECT_FALSE(fog.fog->activeSelf());
    EXPECT_FALSE(fog.isInvoking("CheckForSurvivorsMakeItZomby"));
}

} // namespace
} // namespace relvano::test

namespace relvano::test {
namespace {

TEST(EndingTest, ArrivalCardDateIsUtcInEnglishCapitals) {
    using namespace std::chrono;
    // 23:30 UTC on the 23rd: still the 23rd whatever the machine's zone.
    const auto t = sys_days{year{2026} / December / 23} + hours{23} + minutes{30};
    EXPECT_EQ(GameVars::arrivalCardText(t), "ARRIVAL ON MARLUNA\nDECEMBER 23, 2026");
    // A single-digit day is padded with a zero.
    EXPECT_EQ(GameVars::arrivalCardText(sys_days{year{2027} / March / 5}),
              "ARRIVAL ON MARLUNA\nMARCH 05, 2027");
    // The arguments are survivors and stage. Having no survivors still scores 1, not 0.
    EXPECT_EQ(GameVars::endingScore(5, 14), 76);
    EXPECT_EQ(GameVars::endingScore(0, 3), 1);
}

TEST_F(RunEventsTest, TheEndingUsesThePlatformClockAndStoresTheScoreAtOnce) {
    using namespace std::chrono;
    // The clock is fixed before the ending opens, because the card's date is read from the
    // platform at that moment.
    rt.platform().setClock(
        std::make_shared<eng::FixedClock>(sys_days{year{2026} / December / 23} + hours{12}));
    gv().survivorCount = 5;
    // A large kill count that must not show up in the score, which stays at 76 for 5 survivors at
    // stage 14.
    gv().kills = 99;
    Station::instance->stage_num = 14;
    gv().showEndingScreen();
    EXPECT_EQ(gv().score, 76);
    // The score is already stored while the ending is still on screen, so leaving the game there
    // does not lose it.
    EXPECT_EQ(rt.prefs().getInt(keyHighScore(gv().saveFileName)), 76);
    EXPECT_TRUE(gv().isGameOver);
    EXPECT_TRUE(manager().gameIsPaused);
    const auto* card = manager().endingScreen.text1->getComponent<eng::UiText>();
    EXPECT_EQ(card->text, "ARRIVAL ON MARLUNA\nDECEMBER 23, 2026");
    const auto* stats = manager().endingScreen.StatsText->getComponent<eng::UiText>();
    EXPECT_NE(stats->text.find("BEST SCORE   76"), std::string::npos) << stats->text;
    // Yelma sings on the platform, over the scene, facing the card.
    const auto& figures = gv().containerEndingScreenCharacter->children();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0]->getComponent<eng::Sprite>()->sortingLayer, "ENDING");
    EXPECT_EQ(figures[0]->getComponent<eng::FrameAnimation>()->currentSequence(), "endingSong");
    // A negative x scale mirrors the figure.
    EXPECT_LT(figures[0]->transform().localScale().x, 0.f);
    advance(11.5);
    // A request to close after 11.5 seconds is ignored, and one at about 12.1 is accepted. The
    // credits take over within the next 1.3 seconds.
    gv().hideEndingScreen();
    EXPECT_TRUE(manager().endingScreen.screen->activeSelf());
    advance(0.6);
    gv().hideEndingScreen();
    advance(1.3);
    EXPECT_FALSE(manager().endingScreen.screen->activeSelf());
    EXPECT_TRUE(gv().creditsScreen->activeSelf());
    tap("creditsClose");
    EXPECT_FALSE(gv().creditsScreen->activeSelf());
}

// Where each of the ending's pictures lands in the frame: its index in the draw list and its
// rectangle on a 1280 x 720 screen.
struct Drawn {
    // Stays -1 when the object is not in the draw list, so callers can tell a missing picture from
    // one drawn first.
    int index = -1;
    eng::Rect screen;
};

// Compares handles and returns the first match. The index doubles as drawing order: a later item
// is painted over an earlier one.
Drawn drawnAt(const eng::DrawList& list, const eng::SceneObject* o) {
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i].object == o->handle()) return {static_cast<int>(i), list.items[i].screen};
    return {};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from x 0
// to 10 and one starting at x 10 are clear of each other.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(RunEventsTest, TheEndingsFiguresStandOnThePlatformUnderTheBlackAndClearOfTheTexts) {
    const Manager::EndingScreen& e = manager().endingScreen;
    for (int kind = 0; kind <= 3; ++kind) {
        SCOPED_TRACE("character " + std::to_string(kind));
        CharacterManager::instance->CHAR_KIND = kind;
        gv().showEndingScreen();
        const std::vector<eng::SceneObject*> figures = gv().containerEndingScreenCharacter->children();
        // Character 0 stands alone; each of the other three has a second figure beside it.
        ASSERT_EQ(figures.size(), kind == 0 ? 1u : 2u);
        eng::DrawList list;
        // The arrival card reads over the black, which hides the platform and its figures.
        eng::buildDrawList(rt.scene(), list, {1280.f, 720.f});
        const Drawn picture = drawnAt(list, e.screen);
        const Drawn black = drawnAt(list, e.blackFade);
        ASSERT_GE(picture.index, 0);
        for (const eng::SceneObject* f : figures) {
            const Drawn figure = drawnAt(list, f);
            EXPECT_GT(figure.index, picture.index);
            EXPECT_LT(figure.index, black.index);
        }
        // Items from uiBegin onwards are interface elements, drawn after the scene, so the card
        // stays readable over the black.
        EXPECT_GE(drawnAt(list, e.text1).index, static_cast<int>(list.uiBegin));

        // Once the black has gone and the statistics are up, every figure stands whole on the
        // screen, below the statistics and the congratulations and off the button.
        advance(9.5);
        eng::buildDrawList(rt.scene(), list, {1280.f, 720.f});
        const Drawn stats = drawnAt(list, e.StatsText);
        const Drawn congrats = drawnAt(list, e.congrats);
        const Drawn button = drawnAt(list, e.button);
        // Makes sure the statistics are really drawn, since being clear of a missing text would
        // prove nothing.
        ASSERT_GE(stats.index, 0);
        for (const eng::SceneObject* f : figures) {
            const eng::Rect r = drawnAt(list, f).screen;
            EXPECT_GE(r.x, 0.f);
            EXPECT_LE(r.x + r.w, 1280.f);
            EXPECT_GE(r.y, 0.f);
            EXPECT_LE(r.y + r.h, 720.f);
            EXPECT_FALSE(overlap(r, stats.screen));
            EXPECT_FALSE(overlap(r, congrats.screen));
            EXPECT_FALSE(overlap(r, button.screen));
        }
        // Together with the 9.5 seconds above this makes 12.5, past the time during which closing
        // is ignored.
        advance(3.0);
        gv().hideEndingScreen();
        advance(1.5);
        // The figures are removed with the screen, so the next character starts with an empty
        // container. The pointers gathered above must not be used from here on.
        EXPECT_TRUE(gv().containerEndingScreenCharacter->children().empty());
        tap("creditsClose");
    }
}

TEST_F(RunEventsTest, TheStatisticsScreenShowsTheSlotsLifetimeTotalsAndClosesByItsButton) {
    gv().overAllKills = 321;
    gv().overAllHeadshots = 45;
    gv().overAllSurvivor = 12;
    gv().overAllBadges = 678;
    gv().overAllBestStation = 2;
    // The best score and the birthdays come from this slot's stored preferences, while the other
    // rows come from the running totals set above.
    rt.prefs().setInt(keyHighScore(gv().saveFileName), 76);
    rt.prefs().setInt(keyHowOldAreYou(gv().saveFileName), 3);
    gv().showStatsScreen();
    ASSERT_TRUE(gv().statscreen->activeSelf());
    const Manager::StatsProperties& s = manager().statProperties;
    auto text = [](const eng::SceneObject* o) { return o->getComponent<eng::UiText>()->text; };
    EXPECT_EQ(text(s.zombieKilled), "321");
    EXPECT_EQ(text(s.headshots), "45");
    EXPECT_EQ(text(s.birthdays), "3");
    EXPECT_EQ(text(s.bestScore), "76");
    EXPECT_EQ(text(s.survivorSaved), "12");
    EXPECT_EQ(text(s.ducksGeted), "678");
    std::string station = Station::instance->stationNames.at(2);
    // The screen shows the name in capitals, so the expected text is converted too. The unsigned
    // char parameter matters because toupper is undefined for negative values other than EOF.
    std::transform(station.begin(), station.end(), station.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // An empty name is also what an unknown station shows, so the comparison below only counts
    // with a real name.
    EXPECT_FALSE(station.empty());
    EXPECT_EQ(text(s.bestStation), station);
    // A best station the table does not know leaves the row empty rather than failing.
    gv().overAllBestStation = 999;
    // Calling it again while the screen is open refreshes the texts in place.
    gv().showStatsScreen();
    EXPECT_EQ(text(s.bestStation), "");
    tap("statsClose");
    EXPECT_FALSE(gv().statscreen->activeSelf());
}

} // namespace
} // namespace relvano::test

namespace relvano::test {
namespace {

class SideScreensTest : public GameSceneTest {};

TEST_F(SideScreensTest, TheStatisticsOpenFromTheMenuAndTheirBackdropKeepsTheMenuFromTaps) {
    toMainMenu();
    advance(1.0);
    // The menu's start sign, where a finger on the statistics' backdrop would land.
    const eng::Vec2 startSign{640.f, 580.f};
    eng::UiButton* start = eng::Ui::buttonAt(rt.scene(), startSign, {1280.f, 720.f});
    ASSERT_NE(start, nullptr);
    tap("stats");
    frames(1);
    ASSERT_TRUE(gv().statscreen->activeSelf());
    // No button is found at the same point now, so the backdrop covers the menu. Once the screen
    // is closed the very same button has to be found again.
    EXPECT_EQ(eng::Ui::buttonAt(rt.scene(), startSign, {1280.f, 720.f}), nullptr);
    tap("statsClose");
    frames(1);
    EXPECT_FALSE(gv().statscreen->activeSelf());
    EXPECT_EQ(eng::Ui::buttonAt(rt.scene(), startSign, {1280.f, 720.f}), start);
    // The credits come up over the menu the ending returns to, and keep it from taps too.
    show(gv().creditsScreen);
    EXPECT_EQ(eng::Ui::buttonAt(rt.scene(), startSign, {1280.f, 720.f}), nullptr);
}

TEST(ShareTest, QueryValuesAreEscaped) {
    // Escaping works on UTF-8 bytes, so the accented letter becomes two codes, C3 and A9. A space
    // becomes %20, not a plus sign.
    EXPECT_EQ(GameVars::escapeForAddress("a b&c=d/é?#"), "a%20b%26c%3Dd%2F%C3%A9%3F%23");
    EXPECT_EQ(GameVars::escapeForAddress("Keep-this_.~9"), "Keep-this_.~9");
}

TEST_F(RunEventsTest, ShareAddressesComeFromSettingsEscapedAndOnlyWebOnesOpen) {
    // Keeps the test from opening a real browser: addresses are only logged.
    rt.platform().setOpenerLogsOnly(true);
    rt.platform().setAddress("shareAppName", "Relvano & friends");
    rt.platform().setAddress("storePage", "https://store.example/app?id=1&x=2");
    gv().score = 42;
    const std::string feed = gv().feedPostAddress();
    EXPECT_NE(feed.find("name=Relvano%20%26%20friends"), std::string::npos) << feed;
    // The store link carries its own question mark and ampersand. Unescaped, its second parameter
    // would be read as one of the feed address's own.
    EXPECT_NE(feed.find("link=https%3A%2F%2Fstore.example%2Fapp%3Fid%3D1%26x%3D2"), std::string::npos)
        << feed;
    EXPECT_NE(feed.find("description=I%20scored%2042"), std::string::npos) << feed;
    EXPECT_NE(feed.find("&display=touch"), std::string::npos) << feed;
    // Cleared so that the missing refusal below speaks for this post only and not for earlier log
    // lines.
    eng::Log::clear();
    gv().FacebookPost();
    EXPECT_FALSE(logged("refused"));
    // A settings page that is not a web address is refused and logged, never opened.
    rt.platform().setAddress("shareSocialPage", "file:///etc/passwd");
    gv().GooglePlusPost();
    EXPECT_TRUE(logged("refused to open address"));
    // The store page from the rate-us prompt marks this version as rated.
    gv().gotoAppSite();
    // The mark is kept per version and per save slot.
    EXPECT_EQ(rt.prefs().getInt(keyIsRateUs(eng::Platform::version(), gv().saveFileName)), 1);
}

} // namespace
} // namespace relvano::test
