/*
 * Checks how settings are loaded from and saved to a JSON file when its contents are partly or
 * wholly unusable. Each test writes a file into a folder of its own, loads it and compares the
 * resulting values and the collected warnings. Single bad values are corrected one by one, while a
 * file that cannot be read as settings is replaced as a whole, by its backup or by the defaults.
 */
#include "engine/Settings.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::Settings;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Warnings are expected in these tests, so the log's echo is off until TearDown turns it
        // on again.
        eng::Log::setEcho(false);
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("relvano-settings-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        eng::Log::setEcho(true);
    }
    fs::path file() const { return dir / "settings.json"; }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load follows.
    void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Stands in for the keyboard: a one-character name such as "J" is a key, and so are the four
    // words, but "Banana" is not.
    static bool knownKey(std::string_view k) {
        return k.size() == 1 || k == "Space" || k == "Escape" || k == "Left" || k == "Right";
    }

    fs::path dir;
};

// Each value that cannot be used is corrected and said once, by file and key; the rest stays.
TEST_F(SettingsFile, EveryCorrectionIsReportedOnceByFileAndKey) {
    write(file(), R"({
  "musicVolume": 7,
  "effectsVolume": 0.25,
  "mute": "yes",
  "bindings": {
    "fire": ["J", "K", "K", 4, "Banana"],
    "bat": ["J"],
    "jump": ["Space"]
  },
  "windowScale": 2
})");
    std::vector<std::string> warnings;
    const Settings s = Settings::load(file(), warnings, knownKey);
    const std::string f = file().string();
    const std::vector<std::string> wanted = {
        f + ":2:18: field musicVolume: expected a volume from 0 to 1, got the number 7; 1 is used",
        f + ":4:11: field mute: expected true or false, got the string \"yes\"; false is used",
        f + ":8:13: field bindings.jump: no such control (the controls are left, right, fire, bat, "
            "injection, "
            "mask, nightVision, pause); ignored",
        f + ":6:24: field bindings.fire[2]: the key \"K\" is already bound to fire; it stays there",
        f + ":6:29: field bindings.fire[3]: expected a string, got the number 4",
        f + ":6:32: field bindings.fire[4]: no key is named \"Banana\"; ignored",
        f + ":7:13: field bindings.bat[0]: the key \"J\" is already bound to fire; it stays there",
        f + ":7:12: field bindings.bat: no key is left for bat; bind one in the settings",
        f + ":10:18: field windowScale: unknown setting; kept as it is",
    };
    EXPECT_EQ(warnings, wanted);
    // An out-of-range number is moved to the nearest limit, here from 7 to 1.
    EXPECT_FLOAT_EQ(s.musicVolume, 1.f);
    EXPECT_FLOAT_EQ(s.effectsVolume, 0.25f);
    EXPECT_FALSE(s.mute);
    EXPECT_EQ(s.bindings.at("fire"), (std::vector<std::string>{"J", "K"}));
    EXPECT_TRUE(s.bindings.at("bat").empty());                                 // its default, K, went to fire
    EXPECT_EQ(s.bindings.at("left"), (std::vector<std::string>{"Left", "A"})); // not in the file: defaults

    // Saved back: the unknown key is still there, the previous file is the backup.
    const std::string before = read(file());
    ASSERT_TRUE(s.save(file()));
    EXPECT_EQ(read(dir / "settings.json.bak"), before);
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    warnings.clear();
    const Settings again = Settings::load(file(), warnings, knownKey);
    // The corrected values, the empty list for bat included, load again without a warning; just
    // the unknown setting is mentioned once more.
    ASSERT_EQ(warnings.size(), 1u) << warnings[0] << "\n" << warnings.back();
    EXPECT_NE(warnings[0].find("field windowScale: unknown setting; kept"), std::string::npos);
    EXPECT_EQ(again.unknown.at("windowScale"), 2);
}

// A binding to a key no keyboard has: said once with the file and the key, the default kept.
TEST_F(SettingsFile, AnUnknownKeyNameKeepsTheDefault) {
    write(file(), R"({"bindings": {"mask": ["Banana"], "fire": ["Space", "Kiwi"]}})");
    std::vector<std::string> warnings;
    const Settings s = Settings::load(file(), warnings, knownKey);
    const std::string f = file().string();
    // The warnings for fire come first although the file names mask first, so they follow the
    // order of the controls and not of the file. Column 23 is the bracket that opens the list for
    // mask, column 24 its first entry.
    const std::vector<std::string> wanted = {
        f + ":1:53: field bindings.fire[1]: no key is named \"Kiwi\"; ignored",
        f + ":1:24: field bindings.mask[0]: no key is named \"Banana\"; ignored",
        f + ":1:23: field bindings.mask: none of its keys can be used; its default keys that are free are "
            "used",
    };
    EXPECT_EQ(warnings, wanted);
    // None of the listed keys is usable, so the default comes back, and M is still free. For fire
    // one good key is enough and no default is added.
    EXPECT_EQ(s.bindings.at("mask"), std::vector<std::string>{"M"});
    EXPECT_EQ(s.bindings.at("fire"), std::vector<std::string>{"Space"});
}

// A file that is not settings at all is set aside like a damaged save and its backup used.
TEST_F(SettingsFile, ADamagedFileIsSetAsideAndTheBackupLoaded) {
    Settings good = Settings::defaults();
    good.musicVolume = 0.3f;
    write(dir / "settings.json.bak", good.text());
    // Three kinds of damage: an object cut off in the middle, nesting 100000 levels deep, and
    // valid JSON whose top level is not an object.
    for (const std::string& damaged :
         {std::string("{\"musicVolume\": "), std::string(100000, '['), std::string("[]")}) {
        SCOPED_TRACE(damaged.substr(0, 20));
        // Clears away what the previous round set aside, so each round begins with just the
        // backup.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != "settings.json.bak") fs::remove_all(e.path());
        write(file(), damaged);
        std::vector<std::string> warnings;
        const Settings s = Settings::load(file(), warnings);
        EXPECT_FLOAT_EQ(s.musicVolume, 0.3f);
        ASSERT_EQ(warnings.size(), 2u);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(warnings[0].rfind(file().string() + ":1:", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[1].find("set it aside as " + file().string() + ".corrupt-"), std::string::npos)
            << warnings[1];
        EXPECT_NE(warnings[1].find("loaded the backup"), std::string::npos) << warnings[1];
        EXPECT_FALSE(fs::exists(file()));
        int aside = 0;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0 &&
                read(e.path()) == damaged)
                ++aside;
        EXPECT_EQ(aside, 1);
    }
}

TEST_F(SettingsFile, AFolderInPlaceOfTheFileGivesTheDefaults) {
    // Makes a folder under the very name the settings file should have.
    fs::create_directories(file());
    std::vector<std::string> warnings;
    const Settings s = Settings::load(file(), warnings);
    EXPECT_FLOAT_EQ(s.musicVolume, Settings::defaults().musicVolume);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("a folder, not a file"), std::string::npos);
}

} // namespace
