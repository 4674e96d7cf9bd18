/*
 * Reads the player's settings from a JSON file and writes them back through a temporary file.
 * load() starts from the defaults and replaces only entries of the expected JSON type, so one bad
 * entry does not cost the others. save() builds its document afresh, so keys that load() ignored
 * are gone after the next save.
 */
#include "engine/sdl/Settings.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace eng::sdl {

Settings Settings::defaults() {
    Settings s;
    s.resetBindings();
    return s;
}

void Settings::resetBindings() {
    bindings = {
        {"left", {"Left", "A"}}, {"right", {"Right", "D"}}, {"fire", {"Space", "J"}}, {"bat", {"K"}},
        {"injection", {"I"}},    {"mask", {"M"}},           {"nightVision", {"N"}},   {"pause", {"Escape"}},
    };
}

Settings Settings::load(const std::filesystem::path& file) {
    Settings s = defaults();
    std::error_code ec;
    // With an error code instead of an exception, a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(file, ec)) return s;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns parse exceptions off; broken or empty text comes back as a
    // discarded value, caught below.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
        std::filesystem::path aside = file;
        // The time stamp gives each damaged file its own name, so an earlier one is not replaced.
        aside += ".corrupt-" + std::to_string(stamp);
        std::filesystem::rename(file, aside, ec);
        Log::error("settings file " + file.string() + " could not be read; it was set aside as " +
                   aside.string() + " and the default settings are used");
        return s;
    }
    // Out-of-range values are pulled in rather than refused: 1.5 becomes 1.
    auto number = [&](const char* key, float& out) {
        if (j.contains(key) && j[key].is_number()) out = std::clamp(j[key].get<float>(), 0.f, 1.f);
    };
    auto flag = [&](const char* key, bool& out) {
        if (j.contains(key) && j[key].is_boolean()) out = j[key].get<bool>();
    };
    number("musicVolume", s.musicVolume);
    number("effectsVolume", s.effectsVolume);
    flag("mute", s.mute);
    flag("fullscreen", s.fullscreen);
    flag("vsync", s.vsync);
    flag("steadyScreen", s.steadyScreen);
    flag("reducedFlashing", s.reducedFlashing);
    if (j.contains("bindings") && j["bindings"].is_object()) {
        for (auto& [control, keys] : j["bindings"].items()) {
            if (!keys.is_array()) continue;
            std::vector<std::string> names;
            for (auto& k : keys)
                if (k.is_string()) names.push_back(k.get<std::string>());
            // Replaces the control's whole default list: "fire" with only "K" loses Space and J,
            // and an empty array leaves it without keys. Controls absent from the file keep their
            // defaults.
            s.bindings[control] = std::move(names);
        }
    }
    if (j.contains("pages") && j["pages"].is_object()) {
        for (auto& [name, address] : j["pages"].items())
            if (address.is_string()) s.pages[name] = address.get<std::string>();
    }
    return s;
}

bool Settings::save(const std::filesystem::path& file) const {
    nlohmann::json j;
    j["musicVolume"] = musicVolume;
    j["effectsVolume"] = effectsVolume;
    j["mute"] = mute;
    j["fullscreen"] = fullscreen;
    j["vsync"] = vsync;
    j["steadyScreen"] = steadyScreen;
    j["reducedFlashing"] = reducedFlashing;
    j["bindings"] = bindings;
    if (!pages.empty()) j["pages"] = pages;
    std::error_code ec;
    // A failure here needs no check of its own, since opening the temporary file then fails and is
    // logged.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Kept in the same directory so that the rename stays on one volume and can replace the old
    // file in one step.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        // The enclosing block closes the stream before the rename, which Windows can refuse on an
        // open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            Log::error("could not write settings to " + tmp.string());
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        Log::error("could not replace settings file " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

} // namespace eng::sdl
