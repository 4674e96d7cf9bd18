/*
 * Checks the sorting layer table through the whole-content check and through the launch. The
 * fixture copies the full data directory to a scratch place, and a test may then overwrite only
 * the layer table there before calling `check`, which returns the messages. The good table must
 * give none and reach the renderer in its written order; each bad table must give exactly one.
 */
#include "scene/SortingLayerContent.h"
#include "scene/ContentTestSupport.h"
#include "scene/GameScenes.h"

#include "engine/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace relvano {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json repositoryLayers() {
    std::ifstream in(fs::path(RELVANO_SOURCE_DIR) / kSortingLayersFile);
    return json::parse(in);
}

// A copy of the repository's content with the layer table replaced.
class SortingLayerContentTest : public ::testing::Test {
protected:
    // For a parameterised test the name contains a slash, so the path gains a level;
    // create_directories makes both levels.
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("layers_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The check compares layers with what templates and scenes draw on, so the rest of the
        // data must be there, subdirectories included.
        fs::copy(fs::path(RELVANO_SOURCE_DIR) / "data", dir_ / "data", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The temporary stream closes at the end of the statement, so `check` reads a complete file.
    void writeText(const std::string& text) { std::ofstream(dir_ / kSortingLayersFile) << text; }
    std::vector<std::string> check() {
        std::vector<ContentProblem> problems;
        const bool ok = checkContent(dir_, problems);
        EXPECT_EQ(ok, problems.empty());
        std::vector<std::string> messages;
        for (const ContentProblem& p : problems)
            messages.push_back(p.message);
        return messages;
    }

    fs::path dir_;
};

TEST_F(SortingLayerContentTest, TheRepositorysTableCoversEveryLayerTheScenesUse) {
    EXPECT_TRUE(check().empty());
    // And the launch draws with it, back to front as written.
    eng::Runtime rt;
    std::vector<ContentProblem> problems;
    ASSERT_TRUE(registerGameScenes(rt, dir_, problems));
    std::vector<std::string> names;
    const json table = repositoryLayers();
    for (const auto& n : table["layers"])
        names.push_back(n.get<std::string>());
    // Compares the whole list, so a lost, added or reordered layer fails; the two checks below pin
    // the order itself, since a lower index is drawn further back.
    EXPECT_EQ(rt.render.sortingLayers.names(), names);
    EXPECT_LT(rt.render.sortingLayers.indexOf("TRAIN"), rt.render.sortingLayers.indexOf("ENEMIES"));
    EXPECT_LT(rt.render.sortingLayers.indexOf("ENEMIES"), rt.render.sortingLayers.indexOf("Player"));
}

struct BadTable {
    const char* name;
    std::string text;     // the table's file; empty: the repository's without `drop`
    const char* drop;     // a layer left out of the repository's table
    const char* expected; // the one message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadTable's namespace;
// failures then show the case's name instead of raw bytes.
void PrintTo(const BadTable& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface because the fixture already derives from ::testing::Test, and
// TestWithParam would bring in a second copy of that base.
class BadLayerTables : public SortingLayerContentTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BadLayerTables, AreReportedByFileAndLayer) {
    const BadTable& c = GetParam();
    // `drop` decides the route: when it is set, `text` is ignored and the repository's table is
    // written back without that layer.
    if (c.drop) {
        json j = repositoryLayers();
        auto& layers = j["layers"];
        for (auto it = layers.begin(); it != layers.end(); ++it)
            if (*it == c.drop) {
                // Erasing invalidates the iterator, so the loop must end right after it.
                layers.erase(it);
                break;
            }
        writeText(j.dump());
    } else {
        writeText(c.text);
    }
    const std::vector<std::string> messages = check();
    // A dropped layer must give one message however many things draw on it. The size test keeps
    // the failure text from indexing an empty list.
    ASSERT_EQ(messages.size(), 1u) << (messages.size() > 1 ? messages[1] : "");
    // rfind from position 0 can match only at the start, so this is a prefix test, and an expected
    // text may stop early, as at "(drawn on by ".
    EXPECT_EQ(content_test::withoutPlace(messages[0]).rfind(c.expected, 0), 0u) << messages[0];
}

// In "twice", TRAIN stands at indexes 1 and 5, and the message points to the repeat, layers[5].
INSTANTIATE_TEST_SUITE_P(
    Table, BadLayerTables,
    ::testing::Values(BadTable{"notJson", "{\"layers\": [\"TRAIN\",", nullptr,
                               "data/sorting_layers.json: layers[0]: not valid JSON"},
                      BadTable{"twice",
                               R"({"layers": ["Default", "TRAIN", "ENEMIES", "EYES", "Player", "TRAIN"]})",
                               nullptr,
                               "data/sorting_layers.json: layers[5]: layer \"TRAIN\" is named twice"},
                      BadTable{"notAName", R"({"layers": ["Default", 3]})", nullptr,
                               "data/sorting_layers.json: layers[1]: expected a layer name"},
                      BadTable{"emptyList", R"({"layers": []})", nullptr,
                               "data/sorting_layers.json: layers: expected a list"},
                      BadTable{"missingPlayer", "", "Player",
                               "data/sorting_layers.json: no layer \"Player\" (drawn on by "},
                      BadTable{"missingEyes", "", "EYES",
                               "data/sorting_layers.json: no layer \"EYES\" (drawn on by template"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace relvano
