// The pause screen and the move hint in the game scene: the hint shows for its few seconds (or
// until the player moves) and never over the pause, game-over or menu screens; the pause asks
// before YES leaves the run for the main menu, and NO plays on.
#include "core/GameFixture.h"
#include "core/SceneLinks.h"
#include "screens/Tutorials.h"

#include "engine/Scene.h"
#include "engine/UiText.h"

#include <gtest/gtest.h>

namespace relvano {
namespace {

class PauseAndHintTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        toMainMenu();
        startRun();
        ASSERT_TRUE(manager().IS_ON_LIVE_GAME);
    }
    eng::SceneObject* hint() { return Tutorials::Instance()->inGameMoveTutorial; }
};

TEST_F(PauseAndHintTest, TheMoveHintShowsForItsTimeButNotOverThePause) {
    advance(4.3); // due 4.12 s into the first run on a save
    ASSERT_TRUE(isShown(hint()));
    tap("pause");
    EXPECT_FALSE(isShown(hint())) << "not over the pause screen";
    tap("resume");
    EXPECT_TRUE(isShown(hint())) << "back with the rest of its time";
    advance(10.0 - 4.3);
    EXPECT_FALSE(isShown(hint())) << "gone 10 s into the run";
}

TEST_F(PauseAndHintTest, TheMoveHintGoesWhenThePlayerMovesOrTheRunEnds) {
    advance(4.3);
    ASSERT_TRUE(isShown(hint()));
    rt.input.queuePress("right");
    frames(2);
    EXPECT_FALSE(isShown(hint()));
    rt.input.queueRelease("right");
    frames(1);
    advance(1.0);
    EXPECT_FALSE(isShown(hint())) << "it does not come back";
}

TEST_F(PauseAndHintTest, AHintDueAfterTheRunEndedNeverShows) {
    advance(2.0);
    gv().callGameOver();
    advance(4.0); // the game-over screen is up when the hint falls due
    EXPECT_FALSE(isShown(hint()));
}

TEST_F(PauseAndHintTest, YesLeavesTheRunForTheMenu) {
    advance(2.0);
    tap("pause");
    ASSERT_TRUE(isShown(gv().pauseMenu));
    EXPECT_EQ(rt.time.timeScale, 0.f);
    const eng::SceneObject* question = gv().pauseMenu->findChild("pauseQuestion");
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->getComponent<eng::UiText>()->text.find("MENU?"), std::string::npos);
    const int overs = GameVars::gameOverCount;

    tap("pauseYes");
    EXPECT_FALSE(isShown(gv().pauseMenu));
    EXPECT_FLOAT_EQ(rt.time.timeScale, gv().gameSpeed);
    EXPECT_TRUE(manager().gameIsPaused) << "as the menu has it";
    EXPECT_FALSE(manager().IS_ON_LIVE_GAME);
    EXPECT_FALSE(gv().notOnMainMenu);
    EXPECT_EQ(GameVars::gameOverCount, overs) << "leaving is not a game over";
    // Nothing of the run goes on behind the menu.
    advance(20.0);
    EXPECT_EQ(rt.scene().countWithTag("enemy"), 0);
    EXPECT_FALSE(isShown(hint()));

    // And the next run starts as any other.
    startRun();
    EXPECT_TRUE(manager().IS_ON_LIVE_GAME);
    EXPECT_FALSE(manager().gameIsPaused);
}

TEST_F(PauseAndHintTest, NoPlaysOn) {
    advance(1.0);
    tap("pause");
    tap("resume");
    EXPECT_FALSE(isShown(gv().pauseMenu));
    EXPECT_FALSE(manager().gameIsPaused);
    EXPECT_FLOAT_EQ(rt.time.timeScale, gv().gameSpeed);
    EXPECT_TRUE(manager().IS_ON_LIVE_GAME);
}

} // namespace
} // namespace relvano
