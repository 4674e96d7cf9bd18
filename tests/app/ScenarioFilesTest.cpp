// The landed scenario scripts play from the main menu: each first marks the first-launch story
// as seen (it would otherwise play its 41 s first), except the story's own scenarios.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ScenarioFiles, EachMarksTheStoryAsSeenUnlessItIsTheStorysOwn) {
    const fs::path root = RELVANO_SOURCE_DIR;
    int checked = 0;
    for (const char* dir : {"tests/scenarios", "tests/relaunch", "tests/window"}) {
        for (const auto& entry : fs::directory_iterator(root / dir)) {
            if (entry.path().extension() != ".scn") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string script = text.str();
            if (script.find("The story's own scenario") != std::string::npos) continue;
            EXPECT_EQ(script.substr(0, script.find('\n')), "prefs set save_kelmo_isDoneShowingIntro 1")
                << entry.path();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
