/*
 * Plays runs in a full game scene, from the main menu through start, pause, death, the game-over
 * screen and restart, and checks the run record, the manager and the stored preferences after each
 * step. Taps and advancing time drive the scene, so many checks sit just before and just after a
 * delay ends. A run is settled in two stages: callGameOver banks the score, ducks and lifetime
 * figures at once, while the high score waits about two seconds for the game-over screen. The last
 * two fixtures check what a launch loads from the save slot, with and without earlier data.
 */
#include "run/GameVars.h"

#include "core/GameFixture.h"

#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "journey/Station.h"
#include "player/Korvan.h"
#include "run/Manager.h"
#include "screens/GameOverManager.h"
#include "screens/MainMenuManager.h"

#include <gtest/gtest.h>

namespace relvano {
namespace {

// Expected preference keys are built from this slot name, and the side it goes on differs:
// highScore, isFirstTry and the ov_ keys carry it at the end, the saved totals and howOldAreYou at
// the front.
constexpr const char* kSlot = "save_kelmo";

// Leaves the scene on the main menu with no run going, so a test can change the record or the
// preferences before it calls startRun.
class RunTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        toMainMenu();
    }
    Station& station() { return *Station::instance; }
    int stored(const std::string& key) { return rt.prefs().getInt(key); }
    // Goes by the whole parent chain, so an object switched on inside a hidden screen counts as
    // not shown. A null object also counts as not shown instead of crashing the test.
    bool shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }
    // A run that ends now with these figures.
    void dieWith(int stage, int station_, int kills, int survivors, int ducks) {
        // Goes straight to callGameOver, without the damage and death animation of a real death.
        // Call it after startRun, so that these figures are the last thing written before the game
        // over reads them. The parameter is station_ because a plain station would hide the
        // station() method used here.
        station().stage_num = stage;
        station().CURRENT_STATION_NUM = station_;
        gv().kills = kills;
        gv().survivorCount = survivors;
        gv().st_badges = ducks;
        gv().callGameOver();
    }
};

// The run record asks the window for 60 frames a second; a window without vsync holds to that,
// else to the display's rate, else 60, and never spins.
TEST_F(RunTest, TheGameAsksForSixtyFramesASecond) {
    EXPECT_EQ(rt.time.targetFrameRate, 60);
    struct Case {
        int target, display, cap;
    };
    // A 0 stands for no target or no known display rate: {0, 144} takes the display's 144, and {0,
    // 0} falls through both to 60.
    for (const Case c : {Case{60, 144, 60}, Case{0, 144, 144}, Case{0, 0, 60}, Case{30, 0, 30}})
        EXPECT_EQ(eng::windowFrameCap(c.target, c.display), c.cap) << c.target << " on " << c.display;
}

TEST_F(RunTest, TheMenuWaitsForTheStartControl) {
    EXPECT_TRUE(shown(MainMenuManager::instance->tapToStart));
    EXPECT_TRUE(shown(gv().mainMenuSceneObject));
    EXPECT_FALSE(gv().notOnMainMenu);
    EXPECT_FALSE(manager().IS_ON_LIVE_GAME);
    EXPECT_EQ(gv().meters, 0);
}

TEST_F(RunTest, StartGoesLiveOneAndAHalfSecondsAfterThePress) {
    tap("start");
    EXPECT_TRUE(gv().napindutNaUngStart);
    tap("start"); // a second press while starting does nothing
    // The checks at 1.3 s and 1.6 s bracket the delay of one and a half seconds.
    advance(1.3);
    EXPECT_FALSE(manager().IS_ON_LIVE_GAME);
    advance(0.3);
    EXPECT_TRUE(manager().IS_ON_LIVE_GAME);
    // A static count over the launch, not per run; 1 here also shows that the second press did not
    // start a run of its own.
    EXPECT_EQ(GameVars::runsStarted, 1);
    EXPECT_TRUE(gv().notOnMainMenu);
    EXPECT_FALSE(gv().napindutNaUngStart);
    EXPECT_FALSE(gv().isGameOver);
    EXPECT_FALSE(manager().gameIsPaused);
    EXPECT_TRUE(shown(gv().controlsSceneObject));
    EXPECT_TRUE(shown(gv().gameStatSceneObject));
    EXPECT_FALSE(shown(gv().mainMenuSceneObject));
    EXPECT_TRUE(gv().isInfiniteMagazine);
    EXPECT_EQ(Korvan::instance->transform().position(), (eng::Vec3{-1.f, -1.92f, 0.f}));
}

// Two separate things stop the count: the pause menu, which sets the time scale to 0, and
// gameIsPaused alone, while time runs on. The meters are compared with atStart so that time spent
// inside startRun does not matter: 10 s, a pause, 3 s and another pause give 13.
TEST_F(RunTest, MetersCountOnceASecondOfUnpausedRunTime) {
    startRun();
    const int atStart = gv().meters;
    advance(10.0);
    EXPECT_EQ(gv().meters - atStart, 10);

    tap("pause");
    EXPECT_FLOAT_EQ(rt.time.timeScale, 0.f);
    frames(600); // ten seconds of real time, none of game time
    EXPECT_EQ(gv().meters - atStart, 10);
    tap("resume");
    advance(3.0);
    EXPECT_EQ(gv().meters - atStart, 13);

    manager().gameIsPaused = true; // a paused run does not grow
    advance(3.0);
    EXPECT_EQ(gv().meters - atStart, 13);
}

TEST_F(RunTest, PauseMenuStopsTimeAndItsResumeRestoresTheGameSpeedNotOne) {
    startRun();
    tap("pause");
    EXPECT_TRUE(shown(gv().pauseMenu));
    EXPECT_TRUE(manager().gameIsPaused);
    EXPECT_FLOAT_EQ(rt.time.timeScale, 0.f);
    gv().showPauseMenu(); // already paused: nothing
    tap("resume");
    EXPECT_FALSE(shown(gv().pauseMenu));
    EXPECT_FALSE(manager().gameIsPaused);
    // 1.23 is the speed a run plays at. Resuming at 1 would leave the game slower after the first
    // pause than before it.
    EXPECT_FLOAT_EQ(rt.time.timeScale, 1.23f);
}

TEST_F(RunTest, GameOverPausesTheGameWithoutTouchingTheTimeScale) {
    startRun();
    // Unlike the pause menu, a game over stops the run through its flags and leaves time running;
    // the game-over screen still has to come up about two seconds later.
    gv().callGameOver();
    EXPECT_TRUE(gv().isGameOver);
    EXPECT_TRUE(gv().isOnGameOverScreen);
    EXPECT_TRUE(manager().gameIsPaused);
    EXPECT_FALSE(manager().IS_ON_LIVE_GAME);
    EXPECT_FLOAT_EQ(rt.time.timeScale, 1.23f);
    EXPECT_FALSE(shown(gv().controlsSceneObject));
    EXPECT_EQ(GameVars::gameOverCount, 1);
    gv().kills = 50;
    gv().callGameOver(); // once per run
    EXPECT_EQ(GameVars::gameOverCount, 1);
}

struct ScoreCase {
    int stage, kills, survivors, score;
};

class ScoreTest : public RunTest, public ::testing::WithParamInterface<ScoreCase> {};

// The score is (stage + 1) * (kills * survivors + 1), so {2, 10, 3} gives 3 * 31 = 93. The inner
// plus one keeps a run without kills or survivors above zero: {3, 0, 7} gives 4 * 1 = 4. The last
// row would be 15 * 10000000001, far past an int, and must stop at 2147483647 instead of wrapping.
TEST_P(ScoreTest, StagePlusOneTimesKillsTimesSurvivorsPlusOne) {
    const ScoreCase c = GetParam();
    startRun();
    dieWith(c.stage, c.stage, c.kills, c.survivors, 0);
    EXPECT_EQ(gv().score, c.score);
}

INSTANTIATE_TEST_SUITE_P(Table, ScoreTest,
                         ::testing::Values(ScoreCase{2, 10, 3, 93}, ScoreCase{0, 12, 0, 1},
                                           ScoreCase{3, 0, 7, 4}, ScoreCase{0, 1, 1, 2},
                                           ScoreCase{14, 5, 5, 390},
                                           ScoreCase{14, 100000, 100000, 2147483647}));

TEST_F(RunTest, DucksAwardedArePickedUpDucksTimesStationPlusOne) {
    const int before = manager().TOTAL_DUCK;
    startRun();
    // Stage 0 multiplies by 0 + 1, so the 20 ducks picked up are worth 20. The stored total must
    // match the one in memory right away, before the game-over screen is up.
    dieWith(0, 0, 0, 0, 20);
    EXPECT_EQ(manager().TOTAL_DUCK - before, 20);
    EXPECT_EQ(stored(std::string(kSlot) + "SAVE_TOTAL_DUCKS"), manager().TOTAL_DUCK);
}

TEST_F(RunTest, DucksAtALaterStationAreMultiplied) {
    startRun();
    dieWith(3, 3, 0, 0, 7);
    // 7 ducks times 3 + 1 is 28. The total is compared directly, which relies on a fresh slot that
    // owns no ducks yet.
    EXPECT_EQ(manager().TOTAL_DUCK, 28);
}

TEST_F(RunTest, LifetimeStatisticsAreStoredAtGameOver) {
    startRun();
    // dieWith takes no headshots, so they are set here, after the start and before the game over
    // that stores them.
    gv().st_headshots = 4;
    dieWith(2, 2, 9, 3, 5);
    EXPECT_EQ(stored(std::string("ov_kills") + kSlot), 9);
    EXPECT_EQ(stored(std::string("ov_headshots") + kSlot), 4);
    EXPECT_EQ(stored(std::string("ov_survivor") + kSlot), 3);
    EXPECT_EQ(stored(std::string("ov_badges") + kSlot), 5);
    EXPECT_EQ(stored(std::string("ov_bestStation") + kSlot), 2);
    EXPECT_EQ(stored(std::string(kSlot) + "howOldAreYou"), 1);
    EXPECT_EQ(manager().TOTAL_SURVIVOR, 3);
    EXPECT_EQ(stored(std::string(kSlot) + "SAVE_TOTAL_SURVIVOR"), 3);
}

TEST_F(RunTest, TheBestStationOnlyGrows) {
    gv().overAllBestStation = 5;
    startRun();
    dieWith(3, 3, 0, 0, 0);
    EXPECT_EQ(gv().overAllBestStation, 5);
    // The run ended at station 3 against a best of 5, so the best stays and the badge for a new
    // route stays off.
    EXPECT_FALSE(GameOverManager::instance->notifyMapCard->activeSelf());
    EXPECT_EQ(stored(std::string("ov_bestStation") + kSlot), 5);
}

TEST_F(RunTest, ABetterStationBecomesTheBestAndShowsTheNewRouteBadge) {
    gv().overAllBestStation = 2;
    startRun();
    dieWith(3, 3, 0, 0, 0);
    EXPECT_EQ(gv().overAllBestStation, 3);
    // Reads the badge's own switch instead of shown(), because the game over has only just been
    // called and its screen is not up yet.
    EXPECT_TRUE(GameOverManager::instance->notifyMapCard->activeSelf());
}

struct TicketCase {
    int best;
    bool ticketBought;
    bool ticketScreen;
};

class TicketTest : public RunTest, public ::testing::WithParamInterface<TicketCase> {};

// The ticket screen starts at a best station of 4: 3 still starts a run, 4 and 9 do not, and a
// bought ticket lets 4 through. The pressed-start flag must be down in either case, or the start
// control would stay blocked after the ticket screen.
TEST_P(TicketTest, FarPlayersGetTheTicketScreenInsteadOfAStart) {
    const TicketCase c = GetParam();
    gv().overAllBestStation = c.best;
    gv().nakabiliNaNgTicket = c.ticketBought;
    startRun();
    EXPECT_EQ(shown(manager().TICKET_SCREEN), c.ticketScreen);
    EXPECT_EQ(manager().IS_ON_LIVE_GAME, !c.ticketScreen);
    EXPECT_EQ(gv().napindutNaUngStart, false);
}

INSTANTIATE_TEST_SUITE_P(Table, TicketTest,
                         ::testing::Values(TicketCase{3, false, false}, TicketCase{4, false, true},
                                           TicketCase{9, false, true}, TicketCase{4, true, false}));

TEST_F(RunTest, TheHighScoreIsSettledOnTheGameOverScreenNotAtDeath) {
    // The old best is put both in the record and in the preferences, so the test can see that
    // neither moves before the screen appears between 1.9 s and 2.1 s.
    gv().highscore = 50;
    rt.prefs().setInt(std::string("highScore") + kSlot, 50);
    startRun();
    dieWith(2, 2, 10, 3, 0); // 93
    EXPECT_EQ(gv().highscore, 50);
    advance(1.9);
    EXPECT_EQ(gv().highscore, 50);
    EXPECT_EQ(stored(std::string("highScore") + kSlot), 50);
    EXPECT_FALSE(shown(gv().gameOverScreenUI));
    advance(0.2);
    EXPECT_TRUE(shown(gv().gameOverScreenUI));
    EXPECT_EQ(gv().highscore, 93);
    EXPECT_EQ(stored(std::string("highScore") + kSlot), 93);
    EXPECT_TRUE(shown(gv().newBestText));
}

TEST_F(RunTest, ALowerScoreLeavesTheHighScore) {
    gv().highscore = 500;
    startRun();
    dieWith(2, 2, 10, 3, 0);
    advance(2.1);
    EXPECT_EQ(gv().highscore, 500);
    EXPECT_FALSE(gv().newBestText->activeSelf());
    // The 500 was set in the record only, so a key found here would mean that the losing score of
    // 93 had caused a write.
    EXPECT_FALSE(rt.prefs().hasKey(std::string("highScore") + kSlot));
}

TEST_F(RunTest, DeathEndsTheRunAfterTheDeathAnimation) {
    startRun();
    manager().minusLifeYelma(0.6f);
    EXPECT_TRUE(gv().IS_INFECTED) << "life at 0.5 or less infects";
    EXPECT_TRUE(shown(manager().uiInfectedMeterContainer));
    // Death itself is immediate, but the game over waits for the animation, so isDead is already
    // true while isGameOver is still false.
    manager().minusLifeYelma(5.f);
    EXPECT_TRUE(Korvan::instance->isDead);
    EXPECT_FALSE(gv().isGameOver);
    advance(1.25);
    EXPECT_TRUE(gv().isGameOver);
}

TEST_F(RunTest, TheScreensShowTheRunsFigures) {
    startRun();
    dieWith(2, 2, 10, 3, 20);
    EXPECT_EQ(textOf(gv().scoreText), "93");
    // About 2 s until the screen comes up and 7.2 s for its figures to finish. The ducks are shown
    // as a sum not yet worked out: 20 picked up, times station 2 + 1.
    advance(2.0 + 7.2);
    EXPECT_EQ(textOf(GameOverManager::instance->survTxt), "= 3");
    EXPECT_EQ(textOf(GameOverManager::instance->duckTxt), "= 20 x 3");
    EXPECT_EQ(GameOverManager::instance->howOldAreYou, 1);
    EXPECT_EQ(gv().yourLastGameStation, 1);
    EXPECT_EQ(textOf(rt.scene().findWithTag("popDucksCounterNotify")), "x3")
        << "survivors wait for the popcorn game";
}

TEST_F(RunTest, ObjectsDriftWithTheGroundFasterTheFurtherRightThePlayerStands) {
    startRun();
    Korvan::instance->transform().setPosition({5.5f, -1.92f, 0.f});
    gv().groundSpeed = 0.5f;
    eng::SceneObject& prop = rt.scene().createObject("prop");
    prop.transform().setPosition({3.f, 2.f, 4.f});
    gv().globalMoveX(prop.transform(), -0.4f);
    const eng::Vec3 p = prop.transform().position();
    // A move of -0.4 at ground speed 0.5 gives the 0.2; the player's place on the right raises the
    // factor to 1.2 * 0.77 + 1.85 = 2.774. The prop therefore shifts left by 0.5548, from 3 to
    // about 2.445. Its y is kept, while its z goes from 4 to 0.
    EXPECT_NEAR(p.x, 3.f - (1.2f * 0.77f + 1.85f) * 0.2f, 1e-5);
    EXPECT_EQ(p.y, 2.f);
    EXPECT_EQ(p.z, 0.f);
}

TEST_F(RunTest, InfectionStartsOncePerRun) {
    startRun();
    gv().INFECTED_BY_ZOMBIES();
    // Moves the meter to a value a fresh infection would not leave, so a second call that started
    // the infection over would show.
    manager().infectedMeterVal = 0.4f;
    gv().INFECTED_BY_ZOMBIES();
    EXPECT_FLOAT_EQ(manager().infectedMeterVal, 0.4f);
}

TEST_F(RunTest, TheGameOverScreenClearsTheCarIntoThePool) {
    startRun();
    ObjectPool& pool = *ObjectPool::instance;
    // Counted before anything is requested. Equal counts at the end show that the thief and the
    // duck went back into the pool and were not just removed from the scene.
    const int thieves = pool.storedCount("enemyThief");
    const int ducks = pool.storedCount("duck");
    ASSERT_TRUE(pool.requestAt("enemyThief", 14.f, 1.84f));
    ASSERT_TRUE(pool.requestAt("duck", 10.f, -1.47f));
    ASSERT_TRUE(pool.requestAt("Survivor", 17.f, -0.55f));
    ASSERT_TRUE(pool.requestAt("blood", 3.f, 1.f));
    EXPECT_EQ(rt.scene().countWithTag("enemy"), 1);
    gv().callGameOver();
    advance(2.1);
    EXPECT_EQ(rt.scene().countWithTag("enemy"), 0);
    EXPECT_EQ(rt.scene().countWithTag("duck"), 0);
    EXPECT_EQ(rt.scene().countWithTag("survivor"), 0);
    EXPECT_EQ(rt.scene().countWithTag("blood"), 0);
    EXPECT_EQ(pool.storedCount("enemyThief"), thieves);
    EXPECT_EQ(pool.storedCount("duck"), ducks);
}

TEST_F(RunTest, RestartReturnsToTheMainMenuAndAnotherRunCanStart) {
    startRun();
    gv().callGameOver();
    advance(2.0 + 7.2); // the game-over screen's restart button comes up 7.1 s in
    ASSERT_TRUE(shown(GameOverManager::instance->BUTTON_FOR_RESTART));
    tap("restart");
    advance(0.8);
    EXPECT_FALSE(shown(gv().gameOverScreenUI));
    EXPECT_FALSE(gv().isOnGameOverScreen);
    EXPECT_FALSE(gv().notOnMainMenu);
    EXPECT_TRUE(manager().gameIsPaused);
    EXPECT_EQ(gv().yourLastGameStation, -1);
    EXPECT_TRUE(shown(gv().mainMenuSceneObject));
    // Back on the menu the player object is parked far below the scene, not destroyed.
    EXPECT_LT(Korvan::instance->transform().position().y, -99.f);
    advance(4.0);
    startRun();
    EXPECT_EQ(GameVars::runsStarted, 2);
    EXPECT_FALSE(gv().isGameOver);
    EXPECT_FALSE(manager().gameIsPaused);
    EXPECT_EQ(gv().meters, 0);
}

TEST_F(RunTest, TheRateUsPromptComesOnEveryThirdGameOver) {
    // A best of 3 stays below the ticket screen's 4, so startRun really starts a run each time
    // round.
    gv().overAllBestStation = 3;
    gv().nakabiliNaNgTicket = false;
    for (int over = 1; over <= 3; ++over) {
        startRun();
        gv().callGameOver();
        advance(2.0);
        gv().restartGame();
        EXPECT_EQ(shown(gv().rateUsScreen), over == 3) << "game over " << over;
        advance(4.0);
    }
}

TEST_F(RunTest, NoRateUsPromptOnceThePlayerRatedThisVersion) {
    rt.prefs().setInt("isRateus_" + eng::Platform::version() + kSlot, 1);
    gv().overAllBestStation = 3;
    // Makes the next game over the third, the one that would bring the prompt, so that only the
    // stored rating can hold it back.
    GameVars::gameOverCount = 2;
    startRun();
    gv().callGameOver();
    gv().restartGame();
    EXPECT_FALSE(shown(gv().rateUsScreen));
}

// The very first run of a new slot brings passengers almost at once; later runs wait 7-11 s.
TEST_F(RunTest, TheFirstRunOfAFreshSlotOpensFaster) {
    startRun();
    advance(1.2);
    EXPECT_FALSE(gv().isInvoking("generateSurvivor"));
    gv().callGameOver();
    advance(2.0);
    gv().restartGame();
    advance(4.0);
    startRun();
    // 5.3 s is short of the earliest 7 s, and the further 5.8 s makes 11.1 s, just past the latest
    // 11 s.
    advance(5.3);
    EXPECT_TRUE(gv().isInvoking("generateSurvivor"));
    advance(5.8);
    EXPECT_FALSE(gv().isInvoking("generateSurvivor"));
}

// ---- launches of a slot played before ----

class ReturningPlayerTest : public test::GameSceneTest {
protected:
    // Fills the slot for the launch to load. The values differ from one another, so a figure read
    // from the wrong key would show up in the test.
    void prepare(eng::PrefsStore& prefs) override {
        prefs.setString(std::string("isFirstTry") + kSlot, "no");
        prefs.setInt(std::string("highScore") + kSlot, 700);
        prefs.setInt(std::string("ov_bestStation") + kSlot, 6);
        prefs.setInt(std::string("ov_kills") + kSlot, 41);
        prefs.setInt(std::string(kSlot) + "howOldAreYou", 3);
        prefs.setInt(std::string(kSlot) + "SAVE_TOTAL_DUCKS", 250);
        prefs.setInt("highScoresave1", 9999); // another slot's, never read
    }
};

TEST_F(ReturningPlayerTest, StatisticsAndTotalsComeBackFromTheSlot) {
    advance(0.5);
    EXPECT_EQ(manager().isFirstTry, "no");
    EXPECT_EQ(gv().highscore, 700);
    EXPECT_EQ(gv().overAllBestStation, 6);
    EXPECT_EQ(gv().overAllKills, 41);
    EXPECT_EQ(gv().overAllBday, 3);
    EXPECT_EQ(manager().howOldAreYou, 3);
    EXPECT_EQ(manager().TOTAL_DUCK, 250);
}

using FirstLaunchTest = test::GameSceneTest;

TEST_F(FirstLaunchTest, TheFirstLaunchOfASlotIsAFirstTryOnlyOnce) {
    advance(0.5);
    // The launch keeps "yes" in memory for its own use but has already stored "no", so the next
    // launch of this slot is not a first try.
    EXPECT_EQ(manager().isFirstTry, "yes");
    EXPECT_EQ(rt.prefs().getString(std::string("isFirstTry") + kSlot), "no");
    EXPECT_EQ(gv().highscore, 0);
}

} // namespace
} // namespace relvano
