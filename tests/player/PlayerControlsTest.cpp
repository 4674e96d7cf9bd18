/*
 * Drives the player through queued input and checks the flags that each control leaves on the
 * player, the game manager and the run state. The press and release helpers queue one event and
 * step one frame, so an expectation after them reads the state once that frame has run. The tests
 * cover the touch controls, the two item buttons that start hidden, and the development keys,
 * which depend on the build flag and on the pause state.
 */
#include "PlayerFixture.h"

#include "core/SceneLinks.h"

namespace relvano::test {
namespace {

TEST_F(PlayerTest, TheMoveControlsMoveAndRememberTheirButtons) {
    press("left");
    EXPECT_TRUE(korvan->movingBackward);
    EXPECT_TRUE(korvan->leftButtonIsPressed);
    release("left");
    EXPECT_FALSE(korvan->movingBackward);
    EXPECT_FALSE(korvan->leftButtonIsPressed);
    press("right");
    EXPECT_TRUE(korvan->movingForward);
    EXPECT_TRUE(korvan->rightButtonIsPressed);
    release("right");
    EXPECT_FALSE(korvan->movingForward);
    EXPECT_FALSE(korvan->rightButtonIsPressed);
}

TEST_F(PlayerTest, FireAndBatControlsAttack) {
    press("fire");
    EXPECT_TRUE(korvan->isMouseDown);
    EXPECT_TRUE(gv->stopGroundSpeed) << "the scenery halts for the attack";
    EXPECT_EQ(sequence(), "attack_handgun");
    release("fire");
    EXPECT_FALSE(korvan->isMouseDown);
    press("bat");
    EXPECT_FALSE(korvan->canBat);
    EXPECT_TRUE(gv->currentlyOnBat);
    EXPECT_EQ(sequence(), "attack_pamalo");
}

// The infection, one antidote and one mask are set up first, so in the first half only the hidden
// buttons can be what stops the taps. The same two taps are then repeated with the buttons shown.
// Both taps are queued before a single frame, so one frame has to handle both.
TEST_F(PlayerTest, TheInjectionAndMaskButtonsActOnlyWhileShown) {
    gv->IS_INFECTED = true;
    manager->antidote_count = 1;
    manager->mask_count = 1;
    rt.input.queueTap("injection");
    rt.input.queueTap("mask");
    frames(1);
    EXPECT_FALSE(korvan->isInjecting);
    EXPECT_FALSE(gv->IS_WEARING_MASK);

    show(manager->buttonUseInjection);
    show(manager->buttonUseMask);
    rt.input.queueTap("injection");
    rt.input.queueTap("mask");
    frames(1);
    EXPECT_TRUE(korvan->isInjecting);
    EXPECT_TRUE(gv->IS_WEARING_MASK);
    EXPECT_FALSE(isShown(manager->buttonUseInjection)) << "each button hides itself once used";
    EXPECT_FALSE(isShown(manager->buttonUseMask));
}

TEST_F(PlayerTest, HiddenControlsDoNothing) {
    hide(controls);
    press("right");
    press("fire");
    EXPECT_FALSE(korvan->movingForward);
    EXPECT_FALSE(korvan->isMouseDown);
}

// acts is the expected result for the movement key, while the fire key is compared with
// development itself. The two agree in both rows below.
struct DevKeyCase {
    const char* name;
    bool development;
    bool acts;
};

class DevelopmentKeysTest : public PlayerTest, public ::testing::WithParamInterface<DevKeyCase> {};

TEST_P(DevelopmentKeysTest, TheDevelopmentKeysWorkOnlyInADevelopmentBuildWhileTheGameRuns) {
    const DevKeyCase& c = GetParam();
    manager->isDevelopmentEnvironment = c.development;
    hide(controls); // the keys do not need the touch controls
    press("devRight");
    EXPECT_EQ(korvan->movingForward, c.acts);
    EXPECT_EQ(korvan->rightButtonIsPressed, c.acts);
    release("devRight");
    EXPECT_FALSE(korvan->movingForward);
    press("devFire");
    EXPECT_EQ(korvan->isMouseDown, c.development);
    release("devFire");
    EXPECT_FALSE(korvan->isMouseDown);
}

INSTANTIATE_TEST_SUITE_P(Builds, DevelopmentKeysTest,
                         ::testing::Values(DevKeyCase{"release", false, false},
                                           DevKeyCase{"development", true, true}),
                         [](const ::testing::TestParamInfo<DevKeyCase>& p) {
                             // The returned text becomes the suffix of the test's name, so each
                             // case needs a unique name made only of letters, digits and
                             // underscores.
                             return std::string(p.param.name);
                         });

TEST_F(PlayerTest, TheDevelopmentKeysRestWhileTheGameIsPaused) {
    manager->isDevelopmentEnvironment = true;
    // The development flag is on here, so the pause alone has to keep the keys from acting.
    manager->gameIsPaused = true;
    press("devLeft");
    press("devFire");
    EXPECT_FALSE(korvan->movingBackward);
    EXPECT_FALSE(korvan->leftButtonIsPressed);
    EXPECT_FALSE(korvan->isMouseDown);
}

} // namespace
} // namespace relvano::test
