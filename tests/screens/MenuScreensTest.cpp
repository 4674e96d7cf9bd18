// The main menu and the screens it opens: the character in the train, the bullet caps, the
// medal, the music under another screen, options, the like-us reward, the development stage
// select and the web pages.
#include "ScreensFixture.h"

#include "core/GameFixture.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "journey/Station.h"
#include "persistence/StoredKeys.h"
#include "player/CharacterManager.h"
#include "screens/MainMenu.h"
#include "screens/MainMenuManager.h"

#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <numeric>

namespace relvano {
namespace {

// Drives the main menu by named taps and stepped frames, then reads back what is shown, heard,
// stored and logged. Set-up ends on the main menu, or for the stage select on its open screen, so
// each test body starts there. Tests set public fields such as the best station or the character
// kind and then call startMainMenu, which brings the menu up from them. The sound record and the
// log keep growing until cleared, so a test clears them before the action it wants to judge.
class MenuScreensTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        // The clips and the opener switch come before the base set-up, so they already hold for
        // whatever that set-up runs.
        test::registerRecipeClips(rt);
        // No browser opens from a test.
        rt.platform().setOpenerLogsOnly(true);
        GameSceneTest::SetUp();
        toMainMenu();
    }
    MainMenuManager& menu() { return *MainMenuManager::instance; }
    // Counts the caps in flight as the pool's 24 less those stored: 20 stored means 4 out.
    int casingsOut() { return 24 - ObjectPool::instance->storedCount("bulletCapMenu"); }
};

TEST_F(MenuScreensTest, TheChosenCharacterSwingsTheBatInTheTrain) {
    for (int kind : {0, 3, 1}) {
        CharacterManager::instance->CHAR_KIND = kind;
        menu().startMainMenu();
        frames(1);
        // Each pass restarts the menu over the previous one, so a count of 1 also shows that the
        // last character was removed. It is an ASSERT because front() on an empty list is
        // undefined.
        ASSERT_EQ(menu().containerCharacterInsideTrain->children().size(), 1u) << kind;
        eng::SceneObject* copy = menu().containerCharacterInsideTrain->children().front();
        const auto* anim = copy->getComponent<eng::FrameAnimation>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->currentSequence(), "attack_pamalo");
        EXPECT_TRUE(anim->isLooping());
        EXPECT_EQ(copy->getComponent<eng::Sprite>()->order, 8);
        // The last value, 0.286, is for kind 3. The 1e-4 tolerance keeps the three scales apart.
        const float scale = kind == 0 ? 0.31f : kind == 1 ? 0.3f : 0.286f;
        EXPECT_NEAR(copy->transform().localScale().x, scale, 1e-4f) << kind;
    }
    // Starting a run takes the character out with the train.
    advance(4.0);
    tap("start");
    advance(0.6);
    EXPECT_TRUE(menu().containerCharacterInsideTrain->children().empty());
}

TEST_F(MenuScreensTest, BulletCapsSprayInBurstsOnlyWhileTheMenuShows) {
    // The sprays run 1.2 s on, 5.55 s off, from 2 s after the scene started.
    MainMenu& caps = *rt.scene().find("MainMenu")->getComponent<MainMenu>();
    while (!caps.canGen)
        frames(1);
    // Stepping single frames puts this within a frame of the moment the spray begins, which the
    // 0.05 s tolerances allow for.
    const double on = rt.time.time;
    const int before = casingsOut();
    while (caps.canGen)
        frames(1);
    EXPECT_NEAR(rt.time.time - on, 1.2, 0.05);
    // This is a net change: caps that return to the pool during the burst lower it, so 8 is a
    // floor and not the number sprayed.
    EXPECT_GE(casingsOut() - before, 8);
    while (!caps.canGen)
        frames(1);
    EXPECT_NEAR(rt.time.time - on, 1.2 + 5.55, 0.05);

    startRun();
    // The on and off cycle keeps running during play, so this wait still ends; what must stop is
    // the spraying inside the open window.
    while (!caps.canGen)
        frames(1);
    const int inPlay = casingsOut();
    advance(1.0);
    // The 1 s just passed lies within the 1.2 s window. Caps already out may come back, so the
    // count may fall but not rise.
    EXPECT_LE(casingsOut(), inPlay);
}

TEST_F(MenuScreensTest, TheMedalShowsOnlyForTheWholeLine) {
    // 14 and 16 must both hide the medal, so the rule is exactly 15 and not 15 or more.
    for (int best : {14, 15, 16}) {
        gv().overAllBestStation = best;
        menu().startMainMenu();
        EXPECT_EQ(isShown(menu().medalOfHonor), best == 15) << best;
    }
}

TEST_F(MenuScreensTest, BackToTheMenuUnderTheShopOrThePopcornGameKeepsTheirMusic) {
    for (const char* screen : {"upgradeScreen", "popCornGameScreen"}) {
        // A bare object plays the open screen, and one pointer is set per pass so that each screen
        // is tried alone.
        eng::SceneObject& open = rt.scene().createObject(screen);
        menu().upgradeScreen = std::string(screen) == "upgradeScreen" ? &open : nullptr;
        menu().popcornGameScreen = std::string(screen) == "popCornGameScreen" ? &open : nullptr;
        menu().startMainMenu();
        // The music starts after startMainMenu and the record is then cleared, so the checks cover
        // what the menu does over the next 3.9 s.
        const int music =
            rt.audio.play(std::string(screen) == "upgradeScreen" ? "music_shop" : "music_popcorn", 1.f, true);
        rt.audio.clearPlayed();
        advance(3.9);
        EXPECT_TRUE(rt.audio.isPlaying(music)) << screen;
        EXPECT_FALSE(rt.audio.wasPlayed("music_gameplay")) << screen;
        // Shows that the menu's entrance got this far; without it, the missing gameplay music
        // could just mean that too little time had passed.
        EXPECT_TRUE(isShown(menu().tapToStart)) << screen;
        rt.scene().destroy(open);
        frames(1);
    }
    menu().upgradeScreen = nullptr;
    menu().popcornGameScreen = nullptr;
}

TEST_F(MenuScreensTest, OptionsOpenAndCloseByTheirControlsWithTheirSounds) {
    tap("options");
    EXPECT_TRUE(isShown(manager().optionScreen));
    EXPECT_TRUE(rt.audio.wasPlayed("soundTabClick"));
    EXPECT_TRUE(isShown(manager().likeUsRewardText));
    EXPECT_FALSE(isShown(manager().stageSelectButton)); // a development aid
    tap("optionsClose");
    EXPECT_FALSE(isShown(manager().optionScreen));
    EXPECT_TRUE(rt.audio.wasPlayed("soundClose"));

    // Not while a run is starting.
    tap("start");
    tap("options");
    EXPECT_FALSE(isShown(manager().optionScreen));
}

TEST_F(MenuScreensTest, TheLikeUsRewardIsPaidOncePerSave) {
    const int before = manager().TOTAL_DUCK;
    tap("options");
    tap("likeUs");
    ASSERT_TRUE(isShown(manager().likeUsScreen));
    eng::Log::clear();
    tap("likeUsClaim");
    EXPECT_EQ(manager().TOTAL_DUCK, before + 500);
    // The claim flag is stored along with the new total, so a save that holds the ducks also
    // remembers that they were paid.
    EXPECT_EQ(rt.prefs().getInt(keyFbIsClaim(kReleaseSaveFileName)), 1);
    EXPECT_EQ(rt.prefs().getInt(keySaveTotalDucks(kReleaseSaveFileName)), before + 500);
    EXPECT_TRUE(eng::Log::contains("would open address: https://"));
    EXPECT_FALSE(isShown(manager().likeUsScreen));
    EXPECT_FALSE(isShown(manager().likeUsRewardText));

    // The second press only opens the page, straight away.
    eng::Log::clear();
    tap("likeUs");
    EXPECT_FALSE(isShown(manager().likeUsScreen));
    EXPECT_TRUE(eng::Log::contains("would open address: https://"));
    // Called directly, past the button, to show that the single payment does not depend on which
    // control is visible.
    manager().GotoFacebookLike();
    EXPECT_EQ(manager().TOTAL_DUCK, before + 500);

    // Options opened later no longer offer the reward.
    tap("optionsClose");
    tap("options");
    EXPECT_FALSE(isShown(manager().likeUsRewardText));
}

TEST_F(MenuScreensTest, WebPagesOpenOnlyAsHttpAddresses) {
    eng::Log::clear();
    tap("options");
    tap("webPage");
    tap("moreGames");
    EXPECT_TRUE(eng::Log::contains("would open address: " + manager().webPageAddress));
    EXPECT_TRUE(eng::Log::contains("would open address: " + manager().storePageAddress));
    // A settings file naming something else is refused.
    rt.platform().setAddress("webPage", "file:///etc/passwd");
    eng::Log::clear();
    // The address was replaced while options stayed open, so the check has to happen on the press
    // itself.
    tap("webPage");
    EXPECT_TRUE(eng::Log::contains("refused to open address"));
    // The shorter text matches an opening line for whatever address, so nothing at all may have
    // been opened since the log was cleared.
    EXPECT_FALSE(eng::Log::contains("would open"));
}

TEST_F(MenuScreensTest, TheStageSelectIsADevelopmentAid) {
    // The development flag is off here. Both methods are called directly, so they must refuse by
    // themselves and not rely on the hidden button.
    manager().showCheatStageSelect();
    EXPECT_FALSE(isShown(manager().screenStageSelect));
    // 3 is a stage within the list, so the refusal comes from the missing flag and not from the
    // number.
    manager().setStartLEVELCheat(3);
    advance(0.5);
    EXPECT_FALSE(manager().IS_ON_LIVE_GAME);
    EXPECT_FALSE(gv().CHEAT_IS_ON);
}

class StageSelectTest : public MenuScreensTest {
protected:
    void SetUp() override {
        MenuScreensTest::SetUp();
        // Set before options opens, because the stage select button is expected as soon as that
        // screen shows. A failed ASSERT in SetUp keeps the test body from running.
        manager().isDevelopmentEnvironment = true;
        tap("options");
        ASSERT_TRUE(isShown(manager().stageSelectButton));
        tap("stageSelect");
        ASSERT_TRUE(isShown(manager().screenStageSelect));
    }
    // Adds up records 0 to stretches - 1, reading the field as meters. The argument must not
    // exceed the number of records.
    int distanceOfFirst(int stretches) {
        int meters = 0;
        for (int i = 0; i < stretches; ++i)
            meters += Station::instance->eachStationProperties[static_cast<std::size_t>(i)]
                          .timeBeforeNextStopStation;
        return meters;
    }
};

TEST_F(StageSelectTest, StageSixStartsOutsideWithTheDistanceOfTheFirstSevenStretches) {
    EXPECT_TRUE(gv().CHEAT_IS_ON);
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with "pwr: ".
    EXPECT_EQ(textOf(rt.scene().findWithTag("pwrCheat")).rfind("pwr: ", 0), 0u);
    tap("stage6");
    EXPECT_FALSE(isShown(manager().screenStageSelect));
    EXPECT_EQ(Station::instance->samp_stagenum, 6);
    // The run's start then times the first stretch by the record before the start station.
    EXPECT_EQ(Station::instance->FIRST_HINTO,
              Station::instance->eachStationProperties[5].timeBeforeNextStopStation);
    // Stage 6 counts records 0 to 6, seven in all, while the first stretch above is timed by
    // record 5.
    EXPECT_EQ(gv().meters, distanceOfFirst(7));
    // The literal pins the records too: the helper alone would follow a change in them.
    EXPECT_EQ(gv().meters, 440);
}

TEST_F(StageSelectTest, AStageOutsideTheListIsRefused) {
    const int records = static_cast<int>(Station::instance->eachStationProperties.size());
    // -1 lies just below the list and records is the first index past its end.
    for (int num : {-1, records, 1000}) {
        eng::Log::clear();
        manager().setStartLEVELCheat(num);
        EXPECT_TRUE(eng::Log::contains("stage select: there is no stage")) << num;
        EXPECT_EQ(gv().meters, 0);
    }
    EXPECT_TRUE(isShown(manager().screenStageSelect));
    tap("stageSelectClose");
    EXPECT_FALSE(isShown(manager().screenStageSelect));
}

} // namespace
} // namespace relvano
