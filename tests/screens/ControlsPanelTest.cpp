// The controls panel in the game scene (no window: the runtime's player settings are in memory):
// opened from the options and from the pause screen, a key box bound by the next key, a key in
// use asked about and settled either way, Escape and CANCEL, the reset, the options' calm-screen
// switches; and the calm screen, drawn every frame, changes no state hash.
#include "ScreensFixture.h"

#include "app/AppHost.h"
#include "app/Autoplay.h"
#include "app/StateHash.h"

#include "core/GameFixture.h"
#include "core/SceneLinks.h"
#include "screens/ControlsPanel.h"

#include "engine/DrawList.h"
#include "engine/UiImage.h"

#include <gtest/gtest.h>

#include <sstream>

namespace relvano {
namespace {

using Keys = std::vector<std::string>;

class ControlsPanelTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        test::registerRecipeClips(rt);
        GameSceneTest::SetUp();
        toMainMenu();
    }
    ControlsPanel& panel() { return *ControlsPanel::instance; }
    const eng::KeyMap& keys() { return rt.playerSettings().current().bindings; }
    void press(const char* key) {
        rt.input.queueKey(key);
        frames(1);
    }
    void openFromOptions() {
        tap("options");
        tap("controls");
        ASSERT_TRUE(isShown(panel().screen));
    }
};

TEST_F(ControlsPanelTest, APickedKeyBoxTakesTheNextKeyAndTheListShowsIt) {
    openFromOptions();
    EXPECT_EQ(textOf(panel().rows[2].keys[0]), "SPACE");
    EXPECT_EQ(textOf(panel().rows[2].keys[1]), "J");
    tap("bindFire1");
    EXPECT_TRUE(panel().waitingForKey());
    EXPECT_TRUE(isShown(panel().waitBox));
    EXPECT_TRUE(rt.input.capturingKey());
    press("F");
    EXPECT_FALSE(rt.input.capturingKey());
    EXPECT_FALSE(isShown(panel().waitBox));
    EXPECT_EQ(keys().at("fire"), (Keys{"F", "J"}));
    EXPECT_EQ(textOf(panel().rows[2].keys[0]), "F");
    EXPECT_EQ(textOf(panel().statusText), "FIRE IS NOW ON \"F\"");
    // A key nobody waits for goes nowhere.
    press("G");
    EXPECT_EQ(keys().at("fire"), (Keys{"F", "J"}));

    // Escape and CANCEL stop the wait without a change.
    tap("bindBat2");
    press("Escape");
    EXPECT_FALSE(panel().waitingForKey());
    tap("bindBat2");
    tap("bindCancel");
    EXPECT_FALSE(rt.input.capturingKey());
    EXPECT_EQ(keys().at("bat"), Keys{"K"});

    tap("controlsReset");
    EXPECT_EQ(keys(), eng::Settings::defaults().bindings);
    EXPECT_EQ(textOf(panel().rows[2].keys[0]), "SPACE");
    tap("controlsClose");
    EXPECT_FALSE(isShown(panel().screen));
    EXPECT_TRUE(isShown(manager().optionScreen)) << "back on the options";
}

TEST_F(ControlsPanelTest, AKeyInUseAsksWhichControlKeepsIt) {
    openFromOptions();
    tap("bindBat1");
    press("Space");
    ASSERT_TRUE(panel().conflict());
    EXPECT_TRUE(isShown(panel().conflictBox));
    EXPECT_EQ(textOf(panel().conflictText), "\"SPACE\" IS ALREADY USED FOR FIRE.\nWHICH CONTROL KEEPS IT?");
    EXPECT_EQ(textOf(panel().keepNewLabel), "BAT");
    EXPECT_EQ(textOf(panel().keepOldLabel), "FIRE");
    EXPECT_EQ(keys(), eng::Settings::defaults().bindings) << "nothing changes while it asks";
    tap("bindMask1"); // the question covers the boxes
    EXPECT_FALSE(panel().waitingForKey());

    tap("conflictKeepOld");
    EXPECT_FALSE(isShown(panel().conflictBox));
    EXPECT_EQ(keys(), eng::Settings::defaults().bindings);

    tap("bindBat1");
    press("Space");
    tap("conflictKeepNew");
    EXPECT_EQ(keys().at("bat"), Keys{"Space"});
    EXPECT_EQ(keys().at("fire"), Keys{"J"});
    EXPECT_EQ(textOf(panel().rows[3].keys[0]), "SPACE");
    EXPECT_EQ(textOf(panel().rows[2].keys[0]), "J");
}

TEST_F(ControlsPanelTest, OpensFromThePauseScreenAndClosesBackToIt) {
    startRun();
    tap("pause");
    ASSERT_TRUE(rt.input.hasListener("pauseControls"));
    tap("pauseControls");
    ASSERT_TRUE(isShown(panel().screen));
    tap("bindPause2");
    press("P");
    EXPECT_EQ(keys().at("pause"), (Keys{"Escape", "P"}));
    tap("controlsClose");
    EXPECT_FALSE(isShown(panel().screen));
    EXPECT_TRUE(rt.input.hasListener("resume")) << "still paused, on the pause question";
}

TEST_F(ControlsPanelTest, TheOptionsSwitchesTurnTheCalmScreenOnAndOff) {
    tap("options");
    auto art = [](eng::SceneObject* o) { return o->getComponent<eng::UiImage>()->art; };
    EXPECT_EQ(art(panel().reducedFlashingSwitch), "switch_off");
    tap("reduceFlashing");
    EXPECT_TRUE(rt.playerSettings().current().reducedFlashing);
    EXPECT_TRUE(rt.render.reducedFlashing);
    EXPECT_EQ(art(panel().reducedFlashingSwitch), "switch_on");
    tap("stopShaking");
    EXPECT_TRUE(rt.playerSettings().current().steadyScreen);
    EXPECT_TRUE(rt.render.steadyScreen);
    EXPECT_EQ(art(panel().steadyScreenSwitch), "switch_on");
    tap("reduceFlashing");
    EXPECT_FALSE(rt.render.reducedFlashing);
    EXPECT_EQ(art(panel().reducedFlashingSwitch), "switch_off");
}

// The same seeded bot run, drawn every frame with the calm screen off and then on, through the
// run's fades and night vision: the same state hash every second.
std::vector<std::uint64_t> playDrawn(bool calm) {
    // Counted since the program started, so a second launch in one process begins them again.
    GameVars::gameOverCount = 0;
    GameVars::isDoneInjectTutorial = false;
    GameVars::runsStarted = 0;
    GameVars::killsSinceLaunch = 0;
    eng::Runtime rt;
    eng::Log::setEcho(false);
    rt.prefs().setInt(keyIsDoneShowingIntro(kReleaseSaveFileName), 1);
    rt.platform().setOpenerLogsOnly(true);
    rt.playerSettings().setReducedFlashing(calm);
    rt.playerSettings().setSteadyScreen(calm);
    app::Options options;
    options.seed = 21;
    std::ostringstream err;
    if (!app::launchGame(rt, options, RELVANO_SOURCE_DIR, err)) return {};
    app::Autoplay bot;
    eng::DrawList list;
    std::vector<std::uint64_t> hashes;
    for (int frame = 1; frame <= 60 * 90; ++frame) {
        bot.update(rt);
        if (frame == 60 * 30 && Manager::instance) Manager::instance->FADE_IN_BLACK(1.f);
        if (frame == 60 * 32 && Manager::instance) Manager::instance->FADE_OUT_BLACK(1.f);
        if (frame == 60 * 40 && GameVars::instance) GameVars::instance->NIGHT_VISION_ON();
        rt.frame(1.f / 60.f);
        eng::buildDrawList(rt.scene(), list);
        if (frame % 60 == 0) hashes.push_back(app::stateHash(rt.scene(), &rt.prefs()));
    }
    return hashes;
}

TEST(CalmScreen, DrawnEveryFrameItChangesNoStateHash) {
    const std::vector<std::uint64_t> plain = playDrawn(false);
    ASSERT_EQ(plain.size(), 90u);
    EXPECT_EQ(playDrawn(true), plain);
}

} // namespace
} // namespace relvano
