/*
 * Checks the character table's loader against the repository's file and against copies with a
 * single defect. Both tests go through `load`, which runs the loader on a content directory and
 * turns its problems into one string, empty on success. The broken cases start from the parsed
 * repository table, apply one edit and write the result to a scratch directory, so each case
 * states only how it differs from a good table.
 */
#include "scene/CharacterContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace relvano {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json repositoryCharacters() {
    std::ifstream in(fs::path(RELVANO_SOURCE_DIR) / kCharactersFile);
    return json::parse(in);
}

// `out` is filled even when loading fails, so a caller should look at the returned text before
// using it.
std::string load(const fs::path& dir, CharacterListDef* out = nullptr) {
    std::vector<ContentProblem> problems;
    CharacterListDef def;
    const bool ok = loadCharacterList(dir, def, problems);
    // Holds the loader to its contract on every call: it returns true exactly when it lists no
    // problems.
    EXPECT_EQ(ok, problems.empty());
    if (out) *out = def;
    std::string all;
    for (const ContentProblem& p : problems)
        all += p.message + "\n";
    return all;
}

TEST(CharacterContentTest, TheRepositoryTableLoadsInKindOrderWithYelmaFree) {
    CharacterListDef def;
    EXPECT_EQ(load(RELVANO_SOURCE_DIR, &def), "");
    EXPECT_EQ(def.characters[0].price, 0);
    for (std::size_t i = 1; i < def.characters.size(); ++i)
        EXPECT_GT(def.characters[i].price, 0) << i;
    EXPECT_EQ(def.characters[2].saleName, "Bouncer");
}

struct BrokenCase {
    const char* what;
    std::function<void(json&)> edit; // nullptr: no file at all
    const char* message;
};

class BrokenCharacters : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCharacters, AreNamedByFileAndFieldPath) {
    // `what` names both the directory and the test, so it must be unique and made of letters,
    // digits or underscores.
    const fs::path dir = fs::path(::testing::TempDir()) / ("characters_" + std::string(GetParam().what));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // With no edit the data directory stays empty, which is the missing-file case.
    if (GetParam().edit) {
        json j = repositoryCharacters();
        GetParam().edit(j);
        std::ofstream(dir / kCharactersFile) << j.dump(2);
    }
    const std::string messages = load(dir);
    EXPECT_NE(messages.find(GetParam().message), std::string::npos) << messages;
    // File and field are searched separately because a line and column can stand between them in
    // the message.
    EXPECT_NE(messages.find("data/characters.json"), std::string::npos) << messages;
    fs::remove_all(dir);
}

// Erasing index 3 leaves three of the four entries, which trips the count check.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenCharacters,
    ::testing::Values(BrokenCase{"missing", nullptr, "data/characters.json"},
                      BrokenCase{"three", [](json& j) { j["characters"].erase(3); },
                                 "field characters: expected 4 characters"},
                      BrokenCase{"name", [](json& j) { j["characters"][1]["saleName"] = "Lola"; },
                                 "field characters[1].saleName: \"Lola\" must lower-case to \"grandma\""},
                      BrokenCase{"price", [](json& j) { j["characters"][2]["price"] = -10; },
                                 "field characters[2].price: must not be negative"},
                      BrokenCase{"type", [](json& j) { j["characters"][3]["hp"] = "lots"; },
                                 "characters[3].hp"}),
    [](const auto& c) { return std::string(c.param.what); });

} // namespace
} // namespace relvano
