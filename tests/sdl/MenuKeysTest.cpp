// Enter, Escape and a pad's menu buttons press the button of the screen in front, and nothing
// when no screen they serve is showing.
#include "engine/sdl/MenuKeys.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using eng::sdl::menuControlFor;
using eng::sdl::MenuKey;

struct Showing final : eng::ControlListener {};

struct Case {
    std::vector<std::string> showing;
    const char* submit;
    const char* back;
};

TEST(MenuKeys, TheScreenInFrontAnswers) {
    const Case cases[] = {
        {{}, "", ""},
        {{"start"}, "start", ""},
        {{"start", "optionsClose", "likeUs"}, "optionsClose", "optionsClose"},
        {{"start", "optionsClose", "likeUsClaim", "likeUsClose"}, "likeUsClaim", "likeUsClose"},
        {{"start", "optionsClose", "stageSelectClose"}, "stageSelectClose", "stageSelectClose"},
        {{"introSkip"}, "introSkip", "introSkip"},
        {{"resume", "pause"}, "resume", "resume"},
        {{"restart", "popcorn"}, "restart", ""},
        // The controls panel over the options or the pause screen, its wait and its question.
        {{"optionsClose", "controlsClose", "bindFire1"}, "controlsClose", "controlsClose"},
        {{"resume", "controlsClose", "bindCancel"}, "bindCancel", "bindCancel"},
        {{"optionsClose", "controlsClose", "conflictKeepNew", "conflictKeepOld"},
         "conflictKeepNew",
         "conflictKeepOld"},
        {{"start", "stats", "statsClose"}, "statsClose", "statsClose"},
        {{"creditsClose"}, "creditsClose", "creditsClose"},
        {{"endingContinue"}, "endingContinue", ""},
        // The rewarded card over the ticket screen takes Enter and Escape from it.
        {{"start", "ticketStart", "ticketClose", "adCardSkip"}, "adCardSkip", "adCardSkip"},
    };
    for (const Case& c : cases) {
        eng::Input input;
        std::vector<Showing> buttons(c.showing.size());
        for (std::size_t i = 0; i < c.showing.size(); ++i)
            input.addListener(c.showing[i], buttons[i]);
        const std::string on = ::testing::PrintToString(c.showing);
        EXPECT_EQ(menuControlFor(input, MenuKey::Submit), c.submit) << on;
        EXPECT_EQ(menuControlFor(input, MenuKey::Back), c.back) << on;
    }
}

TEST(MenuKeys, TheControlsPanelsKeyBoxesComeInTheControlsOrder) {
    eng::Input input;
    Showing b[6];
    const char* showing[] = {"optionsClose", "controlsClose", "controlsReset",
                             "bindFire2",    "bindLeft1",     "bindPause1"};
    for (std::size_t i = 0; i < std::size(showing); ++i)
        input.addListener(showing[i], b[i]);
    EXPECT_EQ(eng::sdl::frontButtons(input), (std::vector<std::string>{"bindLeft1", "bindFire2", "bindPause1",
                                                                       "controlsReset", "controlsClose"}));
}

TEST(MenuKeys, TheFocusWalksTheFrontScreensButtonsAndEnterPressesIt) {
    eng::Input input;
    Showing b[12];
    const char* showing[] = {"start",        "options", "shop",    "popcorn",
                             "optionsClose", "likeUs",  "webPage", "moreGames"};
    for (std::size_t i = 0; i < std::size(showing); ++i)
        input.addListener(showing[i], b[i]);
    eng::sdl::MenuFocus focus;
    EXPECT_EQ(focus.submit(input), "optionsClose"); // nothing focused: the panel's main button
    ASSERT_TRUE(focus.move(input, 1));
    EXPECT_EQ(focus.focused(input), "likeUs");
    focus.move(input, 1);
    focus.move(input, 1);
    EXPECT_EQ(focus.submit(input), "moreGames");
    focus.move(input, 1);
    EXPECT_EQ(focus.focused(input), "optionsClose");
    focus.move(input, 1); // wraps round
    EXPECT_EQ(focus.focused(input), "likeUs");

    // The panel closes: the focus is gone and Enter presses the menu's main button again.
    for (std::size_t i = 4; i < std::size(showing); ++i)
        input.removeListener(showing[i], b[i]);
    EXPECT_EQ(focus.focused(input), "");
    EXPECT_EQ(focus.submit(input), "start");
    focus.move(input, -1);
    EXPECT_EQ(focus.focused(input), "options");

    // The stage select lists its numbered stages in order, then its close button.
    Showing s[4];
    for (const char* c : {"stage10", "stage2", "stageSelectClose"})
        input.declareControl(c);
    input.addListener("stage10", s[0]);
    input.addListener("stage2", s[1]);
    input.addListener("stageSelectClose", s[2]);
    EXPECT_EQ(eng::sdl::frontButtons(input),
              (std::vector<std::string>{"stage2", "stage10", "stageSelectClose"}));

    // No screen with buttons: the keys keep their bindings.
    eng::Input play;
    EXPECT_FALSE(eng::sdl::MenuFocus().move(play, 1));
}

} // namespace
