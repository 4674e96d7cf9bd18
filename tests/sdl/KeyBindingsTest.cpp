// settings.json's key bindings: a key name SDL does not know is reported once, naming the file
// and the key, and a control left without any key keeps its default keys.
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int linesContaining(std::string_view text) {
    const auto& lines = eng::Log::lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

bool pressHolds(eng::sdl::SdlInput& sdl, SDL_Scancode code, std::string_view control) {
    eng::Runtime rt;
    eng::Scene scene(rt);
    eng::Input& input = rt.input;
    input.declareControl(control);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    sdl.handle(e, input);
    input.dispatch(scene);
    return input.isHeld(control);
}

} // namespace

TEST(KeyBindings, AnUnknownKeyNameIsReportedOnceWithFileAndKeyAndTheDefaultStays) {
    eng::Log::setEcho(false);
    eng::Log::clear();
    eng::sdl::Settings s = eng::sdl::Settings::defaults();
    s.file = "/home/p/.local/share/relvano/settings.json";
    s.bindings["fire"] = {"Spcae"};            // only an unknown name: the defaults stay
    s.bindings["bat"] = {"Kay", "B"};          // one good name: that one
    eng::sdl::SdlInput sdl(s);
    sdl.rebind(s); // applied again: still one message each
    EXPECT_EQ(linesContaining("settings.json: unknown key \"Spcae\" for fire; its default keys are used"), 1);
    EXPECT_EQ(linesContaining("settings.json: unknown key \"Kay\" for bat; its other keys stay"), 1);
    EXPECT_TRUE(pressHolds(sdl, SDL_SCANCODE_SPACE, "fire"));
    EXPECT_TRUE(pressHolds(sdl, SDL_SCANCODE_B, "bat"));
    EXPECT_FALSE(pressHolds(sdl, SDL_SCANCODE_K, "bat"));
    eng::Log::setEcho(true);
}
