// The window feeds the world pointer from the mouse and from the first finger down, in the
// 1280 x 720 canvas's units (an offscreen window of that size: one pixel, one unit).
#include "engine/sdl/SdlHost.h"

#include "engine/Input.h"
#include "engine/Runtime.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

struct Seen {
    eng::Vec2 at;
    bool held = false;
};

// Pushes each frame's events, runs the frame, and notes the pointer the game saw.
std::vector<Seen> play(const std::vector<std::vector<SDL_Event>>& frames) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::Runtime rt;
    eng::sdl::HostOptions options;
    options.contentDir = RELVANO_SOURCE_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / "relvano-window-pointer";
    std::vector<Seen> seen;
    options.driver = [&](const std::function<bool(float)>& step) {
        for (const auto& events : frames) {
            for (SDL_Event e : events)
                SDL_PushEvent(&e);
            step(1.f / 60.f);
            seen.push_back({rt.input.pointerPosition(), rt.input.pointerHeld()});
        }
        return 0;
    };
    eng::sdl::runWindowed(rt, options);
    std::filesystem::remove_all(options.dataDir);
    return seen;
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(WindowPointer, MouseAndTheFirstFingerDriveIt) {
    const auto seen = play({
        {mouse(SDL_MOUSEBUTTONDOWN, 320, 180)},
        {mouse(SDL_MOUSEMOTION, 640, 360)},
        {mouse(SDL_MOUSEBUTTONUP, 640, 360)},
        {finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)},
        // A second finger neither moves nor lifts it.
        {finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f)},
        {finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f)},
        {finger(SDL_FINGERUP, 8, 0.8f, 0.8f)},
        {finger(SDL_FINGERUP, 7, 0.5f, 0.25f)},
    });
    ASSERT_EQ(seen.size(), 8u);
    const Seen want[] = {{{320.f, 180.f}, true}, {{640.f, 360.f}, true}, {{640.f, 360.f}, false},
                         {{320.f, 360.f}, true}, {{320.f, 360.f}, true}, {{640.f, 180.f}, true},
                         {{640.f, 180.f}, true}, {{640.f, 180.f}, false}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].at.x, want[i].at.x, 1.f) << "frame " << i;
        EXPECT_NEAR(seen[i].at.y, want[i].at.y, 1.f) << "frame " << i;
        EXPECT_EQ(seen[i].held, want[i].held) << "frame " << i;
    }
}

} // namespace
