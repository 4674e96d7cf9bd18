/*
 * Turns a JSON settings file into a Settings value and back. Reading starts from the defaults and
 * replaces what is present and valid, so a bad entry costs a warning and not the rest of the file.
 * load tries the file, then its backup, then the defaults; parse reads a text and check only
 * gathers problems, and all three share readSettings. Unrecognised top-level settings travel in
 * unknown, so that text, and through it save, writes them back.
 */
#include "engine/Settings.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <algorithm>
#include <system_error>

namespace eng {

using nlohmann::json;

Settings Settings::defaults() {
    Settings s;
    s.resetBindings();
    return s;
}

// The whole map is replaced. readBindings falls back on these keys too, so each name here has to
// match one in controls.
void Settings::resetBindings() {
    bindings = {
        {"left", {"Left", "A"}}, {"right", {"Right", "D"}}, {"fire", {"Space", "J"}}, {"bat", {"K"}},
        {"injection", {"I"}},    {"mask", {"M"}},           {"nightVision", {"N"}},   {"pause", {"Escape"}},
    };
}

AdSettings Settings::adSettings() const {
    AdSettings a;
    a.enabled = ads;
    for (const auto& [key, id] : adIds)
        a.ids.emplace(key, id);
    for (const std::string& unit : adFailLoads)
        a.failLoads.insert(unit);
    return a;
}

// The order settles conflicts: readBindings gives a key claimed by two controls to the one listed
// first. A new control also needs default keys in resetBindings and a place in the warning text of
// readBindings.
const std::vector<std::string>& Settings::controls() {
    static const std::vector<std::string> names = {"left",      "right", "fire",        "bat",
                                                   "injection", "mask",  "nightVision", "pause"};
    return names;
}

namespace {

constexpr std::size_t kMaxKeysPerControl = 8;

// Works in two passes. The first takes the valid keys from the file and notes the owner of each;
// the second builds s.bindings, giving controls without keys those defaults that have no owner.
// With only {"fire": ["A"]} in the file, fire owns A, so left, whose defaults are Left and A,
// keeps just Left.
void readBindings(JsonReader& r, const json& list, Settings& s, const Settings::KeyCheck& knownKey) {
    if (!list.is_object()) {
        r.fail("bindings", "expected an object of control -> key names, got " + describeJson(list) +
                               "; the default keys are used");
        return;
    }
    std::map<std::string, std::string> owner; // key name -> the control that has it
    // Controls the file leaves out keep their default keys, unless the file gave those keys away.
    Settings fallback = Settings::defaults();
    std::map<std::string, std::vector<std::string>> chosen;
    const auto& known = Settings::controls();
    // Unknown controls are only reported. s.bindings is rebuilt from the known ones, so the next
    // save drops them.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            r.fail(jsonFieldPath("bindings", it.key().substr(0, 40)),
                   "no such control (the controls are left, right, fire, bat, injection, mask, nightVision, "
                   "pause); ignored");
    // In the controls' own order, so a key given to two controls stays with the same one every time.
    for (const std::string& control : known) {
        auto found = list.find(control);
        if (found == list.end()) continue;
        const json& keys = *found;
        const std::string at = jsonFieldPath("bindings", control);
        if (!keys.is_array()) {
            r.fail(at, "expected an array of key names, got " + describeJson(keys) +
                           "; the default keys are used");
            // No entry is made in chosen, so the second pass treats the control as if the file had
            // left it out.
            continue;
        }
        std::vector<std::string> names;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string kat = jsonIndexPath(at, i);
            std::string name;
            if (!r.stringValue(keys[i], kat, name, 40)) continue;
            // knownKey may be empty, as it is when check calls; names are then accepted without
            // this test.
            if (knownKey && !knownKey(name)) {
                r.fail(kat, "no key is named \"" + name + "\"; ignored");
                continue;
            }
            // A key repeated within one control lands here too: ["K", "K"] binds K once and warns.
            if (auto it = owner.find(name); it != owner.end()) {
                r.fail(kat,
                       "the key \"" + name + "\" is already bound to " + it->second + "; it stays there");
                continue;
            }
            // Tested before the key gets an owner, so a ninth key stays free for another control.
            if (names.size() >= kMaxKeysPerControl) {
                r.fail(kat,
                       "more than " + std::to_string(kMaxKeysPerControl) + " keys for one control; ignored");
                continue;
            }
            owner.emplace(name, control);
            names.push_back(name);
        }
        // Stored even when empty, which lets the second pass tell a list that lost its keys from a
        // control with no list.
        chosen[control] = std::move(names);
    }
    s.bindings.clear();
    for (const std::string& control : Settings::controls()) {
        if (auto it = chosen.find(control); it != chosen.end() && !it->second.empty()) {
            s.bindings[control] = it->second;
            continue;
        }
        // An empty array counts as emptied too, but gets its defaults without a warning, since no
        // key in it was refused.
        const bool emptied = chosen.count(control) > 0;
        std::vector<std::string> names;
        // emplace both tests and claims: it fails for a key that has an owner, and otherwise keeps
        // that key from the controls still to come.
        for (const std::string& key : fallback.bindings[control])
            if (owner.emplace(key, control).second) names.push_back(key);
        // A control left with no key cannot be played: it gets back what is free of its defaults.
        if (emptied && list[control].is_array() && !list[control].empty())
            r.fail(jsonFieldPath("bindings", control),
                   names.empty() ? "no key is left for " + control + "; bind one in the settings"
                                 : "none of its keys can be used; its default keys that are free are used");
        // The list may be empty here, but the control still gets its entry.
        s.bindings[control] = std::move(names);
    }
}

// The settings of an opened file; usable is false when nothing in it can be used.
Settings readSettings(JsonReader& r, const Settings::KeyCheck& knownKey, bool& usable) {
    Settings s = Settings::defaults();
    usable = r.root() != nullptr;
    if (!usable) return s;
    const json& doc = *r.root();
    if (!doc.is_object()) {
        r.fail("", "expected an object of settings, got " + describeJson(doc));
        usable = false;
        return s;
    }
    // An absent key leaves the default in out silently; a value of the wrong type leaves it there
    // with a warning.
    auto number = [&](const char* key, float& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return;
        // Comparing the value with itself turns away NaN, which clamp would let through.
        if (it->is_number() && it->get<double>() == it->get<double>()) {
            const double v = it->get<double>();
            // 1.5 becomes 1 and -0.2 becomes 0, each with a warning.
            const double kept = std::clamp(v, 0.0, 1.0);
            if (kept != v)
                r.fail(key, "expected a volume from 0 to 1, got " + describeJson(*it) + "; " +
                                jsonNumberText(kept) + " is used");
            out = static_cast<float>(kept);
            return;
        }
        r.fail(key, "expected a volume from 0 to 1, got " + describeJson(*it) + "; " + jsonNumberText(out) +
                        " is used");
    };
    auto flag = [&](const char* key, bool& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return;
        // Only a JSON true or false passes; 1 or "true" is reported and out keeps its default.
        if (it->is_boolean()) {
            out = it->get<bool>();
            return;
        }
        r.fail(key, "expected true or false, got " + describeJson(*it) + "; " + (out ? "true" : "false") +
                        " is used");
    };
    number("musicVolume", s.musicVolume);
    number("effectsVolume", s.effectsVolume);
    flag("mute", s.mute);
    flag("fullscreen", s.fullscreen);
    flag("vsync", s.vsync);
    flag("steadyScreen", s.steadyScreen);
    flag("reducedFlashing", s.reducedFlashing);
    flag("ads", s.ads);
    if (auto it = doc.find("adIds"); it != doc.end()) {
        if (!it->is_object()) {
            r.fail("adIds", "expected an object of identifier name -> identifier, got " + describeJson(*it) +
                                "; the game's own identifiers are used");
        } else {
            // An identifier that cannot be read drops only itself; the others are still taken.
            for (auto id = it->begin(); id != it->end(); ++id) {
                std::string value;
                if (r.stringValue(id.value(), jsonFieldPath("adIds", id.key().substr(0, 40)), value, 200))
                    s.adIds[id.key().substr(0, 40)] = std::move(value);
            }
        }
    }
    if (auto it = doc.find("adFailLoads"); it != doc.end()) {
        if (!it->is_array()) {
            r.fail("adFailLoads", "expected an array of unit names, got " + describeJson(*it) + "; ignored");
        } else {
            // Reading stops after 16 entries, however long the array is.
            for (std::size_t i = 0; i < it->size() && i < 16; ++i) {
                std::string unit;
                if (r.stringValue((*it)[i], jsonIndexPath("adFailLoads", i), unit, 200))
                    s.adFailLoads.push_back(std::move(unit));
            }
        }
    }
    if (auto it = doc.find("bindings"); it != doc.end()) readBindings(r, *it, s, knownKey);
    if (auto it = doc.find("pages"); it != doc.end()) {
        if (!it->is_object()) {
            r.fail("pages",
                   "expected an object of page name -> address, got " + describeJson(*it) + "; ignored");
        } else {
            for (auto page = it->begin(); page != it->end(); ++page) {
                std::string address;
                if (r.stringValue(page.value(), jsonFieldPath("pages", page.key().substr(0, 40)), address,
                                  2048))
                    s.pages[page.key()] = std::move(address);
            }
        }
    }
    // A setting read above has to be listed in known as well, or it would be reported here and
    // stored a second time in unknown.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        static constexpr std::string_view known[] = {
            "musicVolume",  "effectsVolume",   "mute", "fullscreen", "vsync",      "bindings", "pages",
            "steadyScreen", "reducedFlashing", "ads",  "adIds",      "adFailLoads"};
        if (std::find(std::begin(known), std::end(known), it.key()) != std::end(known)) continue;
        r.fail(it.key().substr(0, 40), "unknown setting; kept as it is");
        s.unknown[it.key()] = *it;
    }
    return s;
}

} // namespace

Settings Settings::parse(const std::string& text, const std::string& shownAs,
                         std::vector<std::string>& warnings, const KeyCheck& knownKey, bool& usable) {
    JsonReader r(shownAs, warnings);
    // The result is not looked at, because readSettings recognises a failed parse by the missing
    // root.
    r.parse(text);
    return readSettings(r, knownKey, usable);
}

// The backup comes in only when the file is missing, cannot be read or is not a JSON object. A
// single bad value does not bring it in: that value falls back by itself and the rest of the file
// counts.
Settings Settings::load(const std::filesystem::path& file, std::vector<std::string>& warnings,
                        const KeyCheck& knownKey) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Appended to the full name: settings.json gives settings.json.bak.
    const fs::path backup = fs::path(file) += ".bak";
    auto readOne = [&](const fs::path& path, std::vector<std::string>& messages, bool& usable) {
        JsonReader r(path.string(), messages);
        r.open(path);
        return readSettings(r, knownKey, usable);
    };
    std::vector<std::string> found;
    Settings s = defaults();
    // symlink_status does not follow links, so a link to nowhere counts as present and is handled
    // as an unreadable file, not a missing one.
    const bool present = fs::exists(fs::symlink_status(file, ec));
    bool usable = false;
    if (present) s = readOne(file, found, usable);
    if (!present || !usable) {
        // Kept apart from found, because these messages matter only if the backup is the one used.
        std::vector<std::string> fromBackup;
        bool backupUsable = false;
        Settings b = defaults();
        if (fs::exists(fs::symlink_status(backup, ec))) b = readOne(backup, fromBackup, backupUsable);
        // Stays empty when there is neither a file nor a usable backup, so a first start takes the
        // defaults without a warning.
        std::string what;
        if (present) {
            std::string error;
            auto aside = setAsideDamagedFile(file, error);
            what = "settings file " + file.string() + " could not be read; " +
                   (aside ? "set it aside as " + aside->string() : "could not set it aside (" + error + ")");
        }
        if (backupUsable) {
            s = std::move(b);
            found.insert(found.end(), fromBackup.begin(), fromBackup.end());
            if (!what.empty() || present)
                what += "; loaded the backup " + backup.string();
            else
                what = "settings file " + file.string() + " is missing; loaded the backup " + backup.string();
        } else if (present) {
            s = defaults();
            what += "; the default settings are used";
        }
        if (!what.empty()) found.push_back(what);
    }
    // The messages are logged here and also handed to the caller, who therefore need not log them
    // again.
    for (std::string& m : found)
        Log::warning(m);
    warnings.insert(warnings.end(), found.begin(), found.end());
    return s;
}

Settings Settings::load(const std::filesystem::path& file, const KeyCheck& knownKey) {
    // This list is thrown away; its messages have reached the log by then.
    std::vector<std::string> warnings;
    return load(file, warnings, knownKey);
}

bool Settings::check(const std::filesystem::path& file, std::vector<std::string>& problems) {
    // problems may already hold entries from earlier calls, so only growth counts as a failure. An
    // unknown setting or a volume out of range makes it grow too, although load would accept such
    // a file.
    const std::size_t before = problems.size();
    JsonReader r(file.string(), problems);
    bool usable = false;
    if (r.open(file)) readSettings(r, {}, usable);
    return problems.size() == before;
}

std::string Settings::text() const {
    // The known settings are written over the unknown ones, so a known name wins if both have it.
    // unknown need not hold an object, and then an empty one is the start.
    json j = unknown.is_object() ? unknown : json::object();
    j["musicVolume"] = musicVolume;
    j["effectsVolume"] = effectsVolume;
    j["mute"] = mute;
    j["fullscreen"] = fullscreen;
    j["vsync"] = vsync;
    j["steadyScreen"] = steadyScreen;
    j["reducedFlashing"] = reducedFlashing;
    j["bindings"] = bindings;
    if (!pages.empty()) j["pages"] = pages;
    j["ads"] = ads;
    if (!adIds.empty()) j["adIds"] = adIds;
    if (!adFailLoads.empty()) j["adFailLoads"] = adFailLoads;
    // With replace, bytes that are not valid UTF-8 become a replacement character; the library's
    // default handler would throw out of save instead.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Settings::save(const std::filesystem::path& file) const {
    std::error_code ec;
    // A bare file name has no parent and needs no folder. ec is not looked at: without the folder
    // the replacement below cannot succeed, and that failure is the one reported.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string failure;
    if (!replaceFileKeepingBackup(file, text(), failure)) {
        Log::error("could not save settings to " + file.string() + ": " + failure);
        return false;
    }
    return true;
}

} // namespace eng
