// Enter, Escape and a pad's menu buttons press the button of the screen in front, and nothing
// when no screen they serve is showing.
#include "engine/sdl/MenuKeys.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::sdl::MenuKey;
using eng::sdl::menuControlFor;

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

} // namespace
