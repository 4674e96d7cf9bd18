/*
 * Pins down two path choices: which folder the game takes as its content root, and where its
 * per-user data goes. For the first, the fixture builds small folder trees under a temporary root
 * and asks findContentDir from a program folder inside them, with a separate working directory as
 * the fallback. For the second, both environment values are passed in as plain arguments, so these
 * checks don't depend on the real environment.
 */
#include "app/AppPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using relvano::app::defaultDataDir;
using relvano::app::findContentDir;

namespace {

class ContentDirTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("relvano-paths-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "cwd");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(ContentDirTest, SearchOrder) {
    struct Case {
        const char* name;
        std::vector<const char*> dataDirs; // folders (under root) that get a data/ folder
        const char* exeDir;
        const char* expected;
    };
    // Order matters when two folders hold data: a/bin wins over its parent a, and p/share/relvano
    // wins over p for a program in p/bin. Two levels up is still searched (src/build/debug finds
    // src), four levels up is not.
    const Case cases[] = {
        {"beside the program", {"a/bin", "a"}, "a/bin", "a/bin"},
        {"install prefix", {"p/share/relvano", "p"}, "p/bin", "p/share/relvano"},
        {"source tree above a build folder", {"src"}, "src/build/debug", "src"},
        {"nothing found: working directory", {}, "x/bin", "cwd"},
        {"too far up is not searched", {"far"}, "far/1/2/3/4", "cwd"},
    };
    for (const Case& c : cases) {
        fs::remove_all(root_ / "case");
        const fs::path base = root_ / "case";
        for (const char* d : c.dataDirs)
            fs::create_directories(base / d / "data");
        fs::create_directories(base / c.exeDir);
        const fs::path want = std::string(c.expected) == "cwd" ? root_ / "cwd" : base / c.expected;
        EXPECT_EQ(findContentDir(base / c.exeDir, root_ / "cwd"), want) << c.name;
    }
}

TEST(DataDirTest, FollowsTheEnvironment) {
    EXPECT_EQ(defaultDataDir("/x/data", "/home/p"), fs::path("/x/data/relvano"));
    EXPECT_EQ(defaultDataDir(nullptr, "/home/p"), fs::path("/home/p/.local/share/relvano"));
    EXPECT_EQ(defaultDataDir("", "/home/p"), fs::path("/home/p/.local/share/relvano"));
    // A relative path counts as unset, just like an empty one.
    EXPECT_EQ(defaultDataDir("relative", "/home/p"), fs::path("/home/p/.local/share/relvano"));
    EXPECT_FALSE(defaultDataDir(nullptr, nullptr));
    EXPECT_FALSE(defaultDataDir(nullptr, "relative"));
}

} // namespace
