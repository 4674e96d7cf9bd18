// Plays the game in a desktop window: SDL2 video, sound, keyboard, mouse, touch and game
// controllers, a letterboxed fixed aspect, fullscreen on F11 / Alt+Enter, a pause when the
// window loses focus, the backquote console, and a PNG of the last frame on request.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Runtime;
}

namespace eng::sdl {

struct HostOptions {
    std::filesystem::path contentDir;   // data/ and assets/
    std::filesystem::path generatedDir; // the build's generated assets (synthesized sounds)
    std::filesystem::path dataDir;      // saves and settings.json
    std::string screenshotPath;         // PNG of the last frame at exit, if set
    double seconds = 0.0;               // stop after this much game time (0: play until closed)
    // Runs before every frame (the attract-mode bot).
    std::function<void(Runtime&)> beforeFrame;
    // Told each real-time frame's length just before the frame runs (the run's recorder).
    std::function<void(float seconds)> frameLength;
    // Asked after every frame; true closes the window (the console's "replay last").
    std::function<bool()> closeRequested;
    // A replay plays in the window: the player's keys, pointer and pads do not steer the game;
    // Space pauses, Tab held fast-forwards, and the driver's frames are paced to their length.
    bool replaying = false;
    // Executes one console line and returns what it printed.
    std::function<std::string(std::string_view line)> console;
    // When set, drives the window instead of the real-time loop (a scenario script): it is handed
    // a step that handles the window's events, runs one frame of the given length and draws it,
    // and returns false once the window was closed. Its result is the exit status.
    std::function<int(const std::function<bool(float frameSeconds)>& step)> driver;
};

// On SDL's offscreen driver (screenshots, tests, benchmarks): draw with the software renderer
// into a plain picture in memory. Call after SDL_Init and before the renderer is created.
void useSoftwareWhenOffscreen();

// Returns the process exit status.
int runWindowed(Runtime& runtime, const HostOptions& options);

} // namespace eng::sdl
