// The player's window settings beside the saves (settings.json): volumes, mute, fullscreen,
// vsync and the keyboard bindings of each named control, remappable by scancode.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace eng::sdl {

struct Settings {
    float musicVolume = 0.8f;
    float effectsVolume = 1.f;
    bool mute = false;
    bool fullscreen = false;
    bool vsync = true;
    // A calmer screen (drawing only, off by default): shaken objects drawn steady; blinking
    // markers steadily lit.
    bool steadyScreen = false;
    bool reducedFlashing = false;
    // control name -> SDL scancode names ("Space", "J", "Left")
    std::map<std::string, std::vector<std::string>> bindings;
    // The pages the menu opens ("socialPage", "webPage", "storePage"); only http(s) addresses
    // are ever opened, whatever this holds.
    std::map<std::string, std::string> pages;
    // The file these were loaded from (for messages about its content); not saved.
    std::filesystem::path file;

    static Settings defaults();
    // Restores the default keyboard bindings, keeping the rest.
    void resetBindings();

    // A missing file gives the defaults; a damaged one is set aside (never overwritten) and
    // the defaults are used, with a message. Unknown keys are ignored, missing ones defaulted.
    static Settings load(const std::filesystem::path& file);
    // Atomic replace; false (with a logged message) when it cannot be written.
    bool save(const std::filesystem::path& file) const;
};

} // namespace eng::sdl
