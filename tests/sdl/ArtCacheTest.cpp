// The art cache's alias table: scene ids reach shared drawings through aliases.json, and a broken
// table or entry costs only that alias, never the game.
#include "engine/sdl/ArtCache.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

struct AliasCase {
    const char* what;
    const char* file; // aliases.json's text; nullptr: no file
    const char* id;
    const char* drawing;
};

class ArtCacheAliases : public ::testing::TestWithParam<AliasCase> {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("relvano_art_" + std::to_string(rd()));
        fs::create_directories(dir_);
        eng::Log::setEcho(false);
    }
    void TearDown() override {
        eng::Log::setEcho(true);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_P(ArtCacheAliases, ResolvesTheDrawing) {
    const AliasCase& c = GetParam();
    if (c.file) std::ofstream(dir_ / "aliases.json") << c.file;
    eng::sdl::ArtCache cache(nullptr, dir_); // resolving never draws
    EXPECT_EQ(cache.resolve(c.id), c.drawing) << c.what;
}

const AliasCase kCases[] = {
    {"an alias", R"({"bgInsideTrain": "train_interior"})", "bgInsideTrain", "train_interior"},
    {"an id without an alias", R"({"bgInsideTrain": "train_interior"})", "duck", "duck"},
    {"no table", nullptr, "bgInsideTrain", "bgInsideTrain"},
    {"a table that does not parse", R"({"bgInsideTrain": )", "bgInsideTrain", "bgInsideTrain"},
    {"a table that is not an object", R"(["train_interior"])", "bgInsideTrain", "bgInsideTrain"},
    {"a drawing that is not a string", R"({"a": 3, "b": "duck"})", "a", "a"},
    {"its good neighbour still counts", R"({"a": 3, "b": "duck"})", "b", "duck"},
    {"a drawing outside the art folder", R"({"a": "../secret"})", "a", "a"},
};

INSTANTIATE_TEST_SUITE_P(Table, ArtCacheAliases, ::testing::ValuesIn(kCases));

} // namespace
