// The pages the options open can be named in the window's settings file; anything but a text
// is ignored, and the names survive a save.
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(SettingsPages, ReadAndKeptAcrossASave) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "relvano-settings-pages";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "settings.json";
    {
        std::ofstream out(file);
        out << R"({"pages": {"webPage": "https://example.org/", "storePage": 7}, "mute": true})";
    }
    eng::Settings s = eng::Settings::load(file);
    EXPECT_EQ(s.pages.size(), 1u);
    EXPECT_EQ(s.pages["webPage"], "https://example.org/");
    EXPECT_TRUE(s.mute);
    ASSERT_TRUE(s.save(file));
    EXPECT_EQ(eng::Settings::load(file).pages, s.pages);
    std::filesystem::remove_all(dir);
}

} // namespace
