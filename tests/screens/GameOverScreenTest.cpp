// The game-over screen: where the train pulls in and how it leaves, the zombie copy of the
// player stepping out, the cake's candles for the runs played, and the way back to the menu.
#include "ScreensFixture.h"

#include "core/GameFixture.h"
#include "core/SceneLinks.h"
#include "journey/Station.h"
#include "journey/TrainSwitchManager.h"
#include "persistence/StoredKeys.h"
#include "player/CharacterManager.h"
#include "screens/GameOverManager.h"
#include "screens/MainMenuManager.h"

#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace relvano {
namespace {

// Takes a run to its game-over screen and measures clip times from the moment that screen appears.
// Tests call gameOverAt first, then runFor to move on, then since or cakeShows to read the result.
class GameOverScreenTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        test::registerRecipeClips(rt);
        GameSceneTest::SetUp();
        toMainMenu();
        startRun();
    }
    GameOverManager& over() { return *GameOverManager::instance; }
    // The run ends at that station; returns when the screen comes up, 2 s later.
    void gameOverAt(int station, bool oldTrain = false) {
        // The station and the train's skin are set before the call, so the game over finds them in
        // place.
        Station::instance->CURRENT_STATION_NUM = station;
        Station::instance->stage_num = station;
        TrainSwitchManager::instance->isOldTrainSkinActive = oldTrain;
        gv().callGameOver();
        // Forgets the clips played during the run, so the notes begin with the game over.
        rt.audio.clearPlayed();
        // The screen is a pending call by name, and the wait ends on the frame that runs it. If
        // nothing is pending the loop ends at once.
        while (gv().isInvoking("apearGameOver"))
            step();
        startedAt = rt.time.time;
    }
    // Notes the clips after each frame; frames advanced in another way are not noted, and a clip's
    // time could be missed.
    void step() {
        frames(1);
        clips.note(rt);
    }
    void runFor(double seconds) {
        // Counted from the screen's appearance, not from now: runFor(4.1) stops at 4.1 s however
        // much has already passed. The small margin below prevents an extra frame caused by
        // rounding.
        const double until = startedAt + seconds;
        while (rt.time.time + 1e-9 < until)
            step();
    }
    double since(const char* clip) const {
        const double t = clips.at(clip);
        // A clip not heard gives -1, which cannot be mistaken for one played at 0.
        return t < 0.0 ? -1.0 : t - startedAt;
    }
    // The digits the cake shows, left to right ("" when no layout shows).
    std::string cakeShows() {
        for (std::size_t layout = 0; layout < over().candleDigitObj.size(); ++layout) {
            eng::SceneObject* l = over().candleDigitObj[layout];
            if (!isShown(l)) continue;
            std::string digits;
            // Layout 1 has two places, candleNumbers1 and candleNumbers2. Two candles lit in one
            // place would add two digits, so that mistake shows in the result.
            for (std::size_t i = 1; i <= layout + 1; ++i)
                for (int d = 0; d <= 9; ++d)
                    if (isShown(l->findChild("candleNumbers" + std::to_string(i) + "/candle (" +
                                             std::to_string(d) + ")")))
                        digits += static_cast<char>('0' + d);
            return digits;
        }
        return {};
    }

    test::ClipClock clips;
    double startedAt = 0.0;
};

TEST_F(GameOverScreenTest, ARunEndedBeforeAnyStationShowsNoBillboardAndTheModernTrainsTimes) {
    gameOverAt(0);
    EXPECT_FALSE(isShown(over().billboard));
    // The plate is the station before the one where the run ended, so 0 gives -1 and there is none
    // to show.
    EXPECT_EQ(gv().yourLastGameStation, -1);
    EXPECT_FALSE(over().isOldTrain);
    EXPECT_TRUE(isShown(over().mrtTrainSkin));
    EXPECT_EQ(cakeShows(), "1");
    runFor(5.2);
    EXPECT_NEAR(since("music_bday"), 0.0, 0.05);
    EXPECT_NEAR(since("doorOpenSound"), 4.0, 0.05);
    EXPECT_NEAR(since("soundTrainApproaching"), 5.0, 0.05);
}

TEST_F(GameOverScreenTest, TheOldTrainAfterStationSixIsSlowerAndShowsThePlateBeforeIt) {
    gameOverAt(8, true);
    EXPECT_TRUE(over().isOldTrain);
    EXPECT_TRUE(isShown(over().oldTrainSkin));
    EXPECT_EQ(gv().yourLastGameStation, 7);
    EXPECT_TRUE(isShown(over().billboard));
    for (std::size_t i = 0; i < over().stationNames.size(); ++i)
        EXPECT_EQ(isShown(over().stationNames[i]), i == 7) << i;
    // Just past the last cue expected, at 6.23 s.
    runFor(6.4);
    EXPECT_NEAR(since("doorOpenSound"), 5.25, 0.05);
    EXPECT_NEAR(since("soundTrainApproaching"), 6.23, 0.05);
}

TEST_F(GameOverScreenTest, ThePlayersZombieStepsOutOfTheTrainAtTheDoorSound) {
    // Chosen before the game over, which puts the copy on the train.
    CharacterManager::instance->CHAR_KIND = 1;
    gameOverAt(2);
    eng::SceneObject* copy = over().characterOnTrain;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), over().containerLoobTrain);
    EXPECT_EQ(copy->getComponent<eng::FrameAnimation>()->currentSequence(), "zombie");
    EXPECT_EQ(copy->getComponent<eng::Sprite>()->order, 9);
    EXPECT_NEAR(copy->transform().localPosition().x, -334.7f, 1e-3f);
    EXPECT_NEAR(copy->transform().localScale().x, 0.31f, 1e-4f);
    // Just after the door sound, which the modern train plays at 4.0 s.
    runFor(4.1);
    // The same object moves from one container to the other, with a new draw order and scale; it
    // is not replaced by a second copy.
    ASSERT_EQ(over().characterOnTrain, copy);
    EXPECT_EQ(copy->parent(), over().containerLabasTrain);
    EXPECT_EQ(copy->getComponent<eng::Sprite>()->order, 3);
    EXPECT_NEAR(copy->transform().localPosition().y, 2.78f, 1e-3f);
    EXPECT_NEAR(copy->transform().localScale().x, 0.49f, 1e-4f);
}

struct CakeCase {
    int stored;       // the count before this game over adds its run
    int field;        // what the screen keeps
    const char* cake; // what the candles say
};

class CakeTest : public GameOverScreenTest, public ::testing::WithParamInterface<CakeCase> {
protected:
    void prepare(eng::PrefsStore& prefs) override {
        // Stored through this hook because SetUp has already started the run by the time the test
        // body begins.
        prefs.setInt(keyHowOldAreYou(kReleaseSaveFileName), GetParam().stored);
    }
};

TEST_P(CakeTest, TheCandlesSpellTheRunsPlayedUpToFiveDigits) {
    gameOverAt(1);
    EXPECT_EQ(over().howOldAreYou, GetParam().field);
    // The digit count must match the text, so 42 gives 2.
    EXPECT_EQ(over().howManyDigit, static_cast<int>(std::string(GetParam().cake).size()));
    EXPECT_EQ(cakeShows(), GetParam().cake);
}

// One run is added and the result stops at 99999: 41 becomes 42, 99999 stays, and a stored 123455
// comes down to the limit.
INSTANTIATE_TEST_SUITE_P(Counts, CakeTest,
                         ::testing::Values(CakeCase{8, 9, "9"}, CakeCase{41, 42, "42"},
                                           CakeCase{12344, 12345, "12345"}, CakeCase{99999, 99999, "99999"},
                                           CakeCase{123455, 99999, "99999"}));

TEST_F(GameOverScreenTest, ABadStoredCountAndAMissingCandleAreSurvived) {
    gameOverAt(1);
    over().howOldAreYou = -40;
    // Cleared so that the message found below comes from this update.
    eng::Log::clear();
    over().updateCandle();
    EXPECT_EQ(over().howOldAreYou, 0);
    EXPECT_EQ(cakeShows(), "0");
    EXPECT_TRUE(eng::Log::contains("below 0"));

    // A layout missing a candle shows the others.
    eng::SceneObject* two = over().candleDigitObj[1];
    rt.scene().destroy(*two->findChild("candleNumbers2/candle (3)"));
    frames(1);
    // Needs candle 3 in both places; the second has lost its own, and the first must still light.
    over().howOldAreYou = 33;
    over().updateCandle();
    EXPECT_TRUE(isShown(two->findChild("candleNumbers1/candle (3)")));
}

TEST_F(GameOverScreenTest, RestartFadesToTheMenuAndItsMusic) {
    gameOverAt(1);
    runFor(7.2);
    ASSERT_TRUE(isShown(over().BUTTON_FOR_RESTART));
    tap("restart");
    const double pressed = rt.time.time;
    // Drops the earlier notes, so the time read for music_gameplay belongs to the return to the
    // menu.
    clips.forget();
    // The limit of 2 s keeps a restart that never finishes from hanging the test; the time check
    // below then fails.
    while (gv().isOnGameOverScreen && rt.time.time < pressed + 2.0)
        step();
    EXPECT_NEAR(rt.time.time - pressed, 0.77, 0.05);
    EXPECT_EQ(over().characterOnTrain, nullptr);
    const double menuAt = rt.time.time;
    while (!isShown(MainMenuManager::instance->tapToStart) && rt.time.time < menuAt + 5.0)
        step();
    EXPECT_NEAR(rt.time.time - menuAt, 3.78, 0.05);
    // The same delay as the tap-to-start prompt: both are due 3.78 s after the game-over screen is
    // left.
    EXPECT_NEAR(clips.at("music_gameplay") - menuAt, 3.78, 0.05);
}

} // namespace
} // namespace relvano
