// A player's launch from the splash: the old man's act ends the splash by its closing message,
// a fresh save plays the first-launch story once, and a save that has seen it goes straight
// to the menu.
#include "core/GameFixture.h"

#include "ScreensFixture.h"

#include "core/SceneLinks.h"
#include "persistence/StoredKeys.h"
#include "scene/GameScenes.h"
#include "screens/MainMenuManager.h"
#include "screens/Sponsor.h"
#include "screens/Tutorials.h"

#include "engine/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace relvano {
namespace {

const std::string kIntroKey = keyIsDoneShowingIntro(kReleaseSaveFileName);

class LaunchScreensTest : public ::testing::Test, public test::Headless {
protected:
    void launch() {
        test::registerRecipeClips(rt);
        std::vector<ContentProblem> problems;
        ASSERT_TRUE(registerGameScenes(rt, RELVANO_SOURCE_DIR, problems));
        ASSERT_TRUE(rt.startScene(firstSceneName()));
    }
    // Frames until the clock reaches t, noting when each clip first played and when the game
    // scene came.
    void runUntil(double t) {
        while (rt.time.time + 1e-9 < t) {
            rt.frame(1.f / 60.f);
            clips.note(rt);
            if (gameSceneAt < 0 && rt.sceneName() == "game") gameSceneAt = rt.time.time;
            if (menuAt < 0 && menuShowing()) menuAt = rt.time.time;
        }
    }
    bool menuShowing() const {
        return MainMenuManager::instance && MainMenuManager::instance->tapToStart &&
               MainMenuManager::instance->tapToStart->activeInHierarchy();
    }
    double at(const std::string& clip) const { return clips.at(clip); }
    Manager& manager() { return *Manager::instance; }

    test::ClipClock clips;
    double gameSceneAt = -1.0;
    double menuAt = -1.0;
};

TEST_F(LaunchScreensTest, TheClosingMessageOfTheActRequestsTheGameSceneAfterEveryCue) {
    rt.prefs().setInt(kIntroKey, 1);
    launch();
    runUntil(4.4);
    EXPECT_EQ(rt.sceneName(), "splash");
    EXPECT_FALSE(sponsor::isOnGame);
    runUntil(15.0);
    ASSERT_GT(gameSceneAt, 4.46);
    EXPECT_LT(gameSceneAt, 15.0);
    for (const char* cue : {"soundSit", "soundChalk", "soundWoop", "soundController", "soundPoink",
                            "soundHit", "oldmanBack", "awBack", "soundFootsteps", "soundStick"}) {
        EXPECT_GT(at(cue), 2.33) << cue;
        EXPECT_LT(at(cue), gameSceneAt) << cue;
    }
    EXPECT_LE(at("soundPoink"), at("soundHit"));
    EXPECT_TRUE(eng::Log::contains("Has Internet Connection..."));
}

TEST_F(LaunchScreensTest, AFreshSavePlaysTheSixScenesOnceThenTheMenuAndItsMusic) {
    launch();
    runUntil(8.0);
    ASSERT_EQ(rt.sceneName(), "game");
    const double storyAt = gameSceneAt + 0.98;
    runUntil(storyAt + 0.1);
    // Stored as the story starts, so a story cut short never plays again.
    EXPECT_EQ(rt.prefs().getInt(kIntroKey), 1);
    EXPECT_EQ(manager().introCnt, 0);
    ASSERT_NE(Tutorials::Instance(), nullptr);
    EXPECT_FALSE(Tutorials::Instance()->allTutorialIsFinished);
    EXPECT_NEAR(at("soundIntroMusicZomby"), storyAt, 0.05);

    // Scene 0 shows 7.75 s, the others 6.7 s each.
    const double scene1 = storyAt + 7.75;
    for (int scene = 0; scene <= 5; ++scene) {
        const double shownAt = scene == 0 ? storyAt : scene1 + 6.7 * (scene - 1);
        runUntil(shownAt + 0.3);
        EXPECT_EQ(manager().introCnt, scene);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(isShown(manager().introScenes[static_cast<std::size_t>(i)]), i == scene)
                << "scene " << scene << " picture " << i;
        EXPECT_FALSE(menuShowing());
    }
    EXPECT_NEAR(at("soundIntroRoar"), scene1, 0.05);
    EXPECT_NEAR(at("soundIntroShock"), scene1 + 1.0, 0.05);
    EXPECT_NEAR(at("soundIntroZombieTawa"), scene1 + 6.7 + 0.77, 0.05);
    EXPECT_NEAR(at("soundIntroGulat"), scene1 + 6.7 * 4, 0.05);

    const double menuStart = scene1 + 6.7 * 5;
    runUntil(menuStart + 4.0);
    EXPECT_NEAR(menuAt, menuStart + 3.78, 0.05);
    EXPECT_NEAR(at("music_gameplay"), menuStart + 3.78, 0.05);
    EXPECT_EQ(manager().INTRO_SCREEN, nullptr); // gone with its pictures
}

TEST_F(LaunchScreensTest, ASaveThatHasSeenTheStoryGoesStraightToTheMenu) {
    rt.prefs().setInt(kIntroKey, 1);
    launch();
    runUntil(13.0);
    ASSERT_GT(menuAt, 0.0);
    EXPECT_NEAR(menuAt, gameSceneAt + 0.98 + 3.78, 0.05);
    EXPECT_EQ(manager().introCnt, 0);
    EXPECT_LT(at("soundIntroMusicZomby"), 0.0);
    EXPECT_GT(at("music_gameplay"), 0.0);
}

// Only 1 means seen: a damaged or foreign value plays the story, which then stores 1.
TEST_F(LaunchScreensTest, AStoredKeyOtherThanOneShowsTheStory) {
    rt.prefs().setInt(kIntroKey, 2);
    launch();
    runUntil(9.5);
    EXPECT_GT(at("soundIntroMusicZomby"), 0.0);
    EXPECT_EQ(rt.prefs().getInt(kIntroKey), 1);
}

TEST_F(LaunchScreensTest, AStorySkippedHalfwayNeverReturns) {
    launch();
    runUntil(25.0); // two scenes in
    ASSERT_EQ(manager().introCnt, 2);
    rt.input.queueTap("introSkip");
    runUntil(25.6);
    EXPECT_EQ(manager().INTRO_SCREEN, nullptr);
    runUntil(30.0);
    EXPECT_TRUE(menuShowing());
    EXPECT_EQ(manager().introCnt, 2);
    // Nothing the story had scheduled comes after the skip, and a second hand-over is harmless.
    EXPECT_FALSE(manager().isInvoking("nextIntroScene"));
    manager().gotoMainMenu();
    runUntil(35.0);
    EXPECT_TRUE(menuShowing());

    // The key the next launch reads (ASaveThatHasSeenTheStoryGoesStraightToTheMenu).
    EXPECT_EQ(rt.prefs().getInt(kIntroKey), 1);
}

class OfflinePlatform final : public eng::Platform {
public:
    bool isNetworkReachable() const override { return false; }
};

TEST_F(LaunchScreensTest, OfflineTheNoticeShowsAsTheGameSceneIsRequested) {
    rt.setPlatform(std::make_unique<OfflinePlatform>());
    launch();
    frames(1);
    eng::SceneObject* notice = sponsor::instance->nointernetTXT;
    EXPECT_FALSE(isShown(notice));
    sponsor::instance->gotoGame();
    EXPECT_TRUE(isShown(notice));
    EXPECT_FALSE(sponsor::hasInternetConnection);
}

} // namespace
} // namespace relvano
