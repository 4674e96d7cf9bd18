// The player's window settings beside the saves (settings.json): volumes, mute, fullscreen,
// vsync and the keyboard bindings of each named control, remappable by key name. Read through
// the one JSON reader and written like the saves; nothing here touches SDL, so it is checked
// headless (the window passes in which key names its keyboard knows).
#pragma once

#include "engine/AdNetwork.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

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
    // control name -> key names ("Space", "J", "Left")
    std::map<std::string, std::vector<std::string>> bindings;
    // The pages the menu opens ("socialPage", "webPage", "storePage"); only http(s) addresses
    // are ever opened, whatever this holds.
    std::map<std::string, std::string> pages;
    // Adverts: "ads" false switches every advert off (nothing initializes, loads or shows, and the
    // game hides its rewarded offers). "adIds" replaces the game's network identifiers by name;
    // "adFailLoads" lists units the local networks refuse to load (for testing the failure).
    bool ads = true;
    std::map<std::string, std::string> adIds;
    std::vector<std::string> adFailLoads;
    // Keys this version does not know (written by a newer one, or by hand): kept as they were
    // and written back, so nothing the player set is lost.
    nlohmann::json unknown = nlohmann::json::object();

    static Settings defaults();
    // The advert part, as the runtime's networks take it.
    AdSettings adSettings() const;
    // Restores the default keyboard bindings, keeping the rest.
    void resetBindings();
    // The controls a key can be bound to.
    static const std::vector<std::string>& controls();

    // Whether a key name means a key (the window's keyboard decides; empty: any name does).
    using KeyCheck = std::function<bool(std::string_view)>;

    // A missing file gives the defaults. Every value that cannot be used as it stands is
    // corrected and reported once, naming the file and the key (warnings has the messages, also
    // logged). A file that cannot be read at all is set aside as <file>.corrupt-<time> (never
    // overwritten) and its backup is used, or the defaults.
    static Settings load(const std::filesystem::path& file, std::vector<std::string>& warnings,
                         const KeyCheck& knownKey = {});
    static Settings load(const std::filesystem::path& file, const KeyCheck& knownKey = {});
    // The same checks on text already in memory (the settings fuzzer, tests); shownAs names it.
    static Settings parse(const std::string& text, const std::string& shownAs,
                          std::vector<std::string>& warnings, const KeyCheck& knownKey, bool& usable);

    // Whether the file would load without a correction; nothing is moved or written.
    static bool check(const std::filesystem::path& file, std::vector<std::string>& problems);

    // Atomic replace keeping <file>.bak, as the saves do; false (with a logged message) when it
    // cannot be written.
    bool save(const std::filesystem::path& file) const;
    std::string text() const;
};

} // namespace eng
