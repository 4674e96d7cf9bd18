// The weapon catalogue's and the shop's tables: the repository's files load, and each kind of
// damage is reported by file and field path instead of reaching the game.
#include "scene/ContentTestSupport.h"
#include "scene/SceneBuilders.h"
#include "scene/ShopContent.h"
#include "scene/WeaponContent.h"

#include "engine/Timeline.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/wait.h>

namespace relvano {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parsing without the no-throw flag means an absent or malformed file raises an exception, so a
// test stops here rather than going on with an empty table.
json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

TEST(CatalogueContent, TheRepositorysTablesLoadAndAgree) {
    std::vector<ContentProblem> problems;
    GameContent content;
    // The streamed message is evaluated only when the load has failed, so front() relies on a
    // failed load leaving at least one problem in the list.
    ASSERT_TRUE(loadGameContent(RELVANO_SOURCE_DIR, content, problems)) << problems.front().message;
    const auto& weapons = content.weapons.weapons;
    EXPECT_EQ(weapons[0].name, "pamalo");
    EXPECT_TRUE(weapons[1].isMainHandgun);
    // Entry 0 has no card in the shop, so card i belongs to catalogue entry i + 1: 18 weapons give
    // 17 cards, and card 2 goes with entry 3.
    EXPECT_EQ(content.shop.gunUpgrade.size(), weapons.size() - 1);
}

TEST(CatalogueContent, EveryWeaponHasItsPosesInEveryCharactersTimeline) {
    std::vector<ContentProblem> problems;
    WeaponCatalogueDef def;
    ASSERT_TRUE(loadWeaponCatalogue(RELVANO_SOURCE_DIR, def, problems));
    // The catalogue has to load either way; only the pose check depends on the timelines, and the
    // skip leaves the test at this point.
    if (!fs::is_directory(fs::path(RELVANO_SOURCE_DIR) / "data" / "animations"))
        GTEST_SKIP() << "no character timelines in this tree";
    eng::TimelineLibrary timelines;
    std::vector<std::string> errors;
    ASSERT_TRUE(eng::loadTimelines(RELVANO_SOURCE_DIR, timelines, errors)) << errors.front();
    for (const char* character : {"yelma", "lola", "bouncer", "sas"}) {
        const eng::Timeline* t = timelines.find(character);
        // A fatal check, because the loops below dereference the timeline; the pose checks are
        // non-fatal, so one run lists every missing pose.
        ASSERT_NE(t, nullptr) << character;
        // Pose names are a prefix joined to the catalogue name, so entry 0 needs "idle_pamalo",
        // "walk_pamalo" and "attack_pamalo". Renaming a weapon therefore means renaming its poses
        // in all four timelines.
        for (const WeaponSpecs& w : def.weapons)
            for (const char* pose : {"idle_", "walk_", "attack_"})
                EXPECT_NE(t->find(pose + w.name), nullptr) << character << ": " << pose << w.name;
    }
}

TEST(CatalogueContent, EveryWeaponSoundIsAClipTheBuildMakes) {
    std::vector<ContentProblem> problems;
    WeaponCatalogueDef def;
    ASSERT_TRUE(loadWeaponCatalogue(RELVANO_SOURCE_DIR, def, problems));
    const json recipes = readJson(fs::path(RELVANO_SOURCE_DIR) / "tools" / "sounds.json").at("sounds");
    for (const WeaponSpecs& w : def.weapons) {
        // An empty sound name means there is no clip to look up; any other name must be a key of
        // the recipe file's "sounds" object.
        if (w.weaponSounds.empty()) continue;
        EXPECT_TRUE(recipes.contains(w.weaponSounds)) << w.name << ": " << w.weaponSounds;
    }
}

// One row of the table: the base name of the file to damage, an edit made in place on its parsed
// JSON, and text that must occur somewhere in the reported messages. The text may start in the
// middle of a message, which is why some rows leave out the file name.
struct BadCase {
    const char* file; // "weapons", "shop" or "pool"
    std::function<void(json&)> damage;
    const char* message;
};

// The bonus bag's pictures, one per catalogue weapon from entry 2 on.
json& bagKind(json& pool) {
    // Returns a reference into the caller's document, so an edit through it changes what is later
    // written to disk. The bag is found by name, although the expected messages still spell out
    // its position, 21.
    for (json& k : pool["kinds"])
        if (k["name"] == "bonusWeapon") return k;
    // Without a bag kind the edit lands on the top level of the document and no kind is changed.
    return pool;
}

// Indexes in the edits and messages follow the order of the repository's files, so inserting or
// moving an entry there means updating the rows that count past it. The first row shows the
// arithmetic: 18 weapons less the first two need 16 pictures, and erasing index 15 leaves 15.
const BadCase kBadCases[] = {
    {"pool", [](json& j) { bagKind(j)["pictures"].erase(15); },
     "data/pool.json: kinds[21].pictures: 15 pictures for the 16 weapons of the catalogue"},
    {"pool", [](json& j) { bagKind(j).erase("pictures"); }, "data/pool.json: kinds[21].pictures: 0 pictures"},
    {"pool", [](json& j) { bagKind(j)["pictures"][3] = 7; },
     "data/pool.json: kinds[21].pictures[3]: expected an art id"},
    {"weapons", [](json& j) { j["weapons"][3]["damage"] = "lots"; },
     "data/weapons.json: weapons[3].damage: expected a number"},
    {"weapons", [](json& j) { j["weapons"][2]["accuracy"] = "perfect"; },
     "data/weapons.json: weapons[2].accuracy: \"perfect\" is none of great, good, average, low"},
    {"weapons", [](json& j) { j["weapons"][4]["bulletCapPos"] = 2; },
     "weapons[4].bulletCapPos: expected a string"},
    {"weapons", [](json& j) { j["weapons"][5].erase("muzzle"); }, "weapons[5].muzzle: missing"},
    {"weapons", [](json& j) { j["weapons"][5]["muzzle"] = json::array({1}); },
     "weapons[5].muzzle: expected two numbers [x, y]"},
    {"weapons", [](json& j) { std::swap(j["weapons"][0], j["weapons"][1]); },
     "weapons[0]: entry 0 must be the bat"},
    {"weapons", [](json& j) { j["weapons"][3]["name"] = "ak47"; },
     "weapons[3].name: \"ak47\" is listed twice"},
    {"weapons", [](json& j) { j["weapons"][3]["isMainHandgun"] = true; },
     "exactly one weapon is the main handgun"},
    {"weapons", [](json& j) { j["weapons"][6]["bombTemplate"] = ""; },
     "weapons[6].bombTemplate: a thrown weapon needs"},
    {"weapons", [](json& j) { j["weapons"][6]["bombTemplate"] = "rock"; },
     "\"rock\" is no kind of data/pool.json"},
    {"weapons", [](json& j) { j["weapons"][2]["isBoomb"] = true; }, "weapons[2].isBoomb: unknown field"},
    {"weapons", [](json& j) { j["weaponTestIndex"] = 40; }, "weaponTestIndex: must be a catalogue index"},
    {"weapons", [](json& j) { j["weaponPoints"]["casings"].erase("belowCap"); },
     "weaponPoints.casings: no point \"belowCap\""},
    {"weapons",
     [](json& j) {
         // Renaming keeps the number of weapons unchanged, so the row tests the lookup by name and
         // not a length check.
         for (auto& w : j["weapons"])
             if (w["name"] == "dual") w["name"] = "twin";
     },
     "no weapon \"dual\" (the game refers to it by name)"},
    {"shop", [](json& j) { j["gunUpgrade"][2]["WeaponName"] = "m16"; },
     "data/shop.json: gunUpgrade[2].WeaponName: \"m16\": card 2 belongs to catalogue entry 3"},
    {"shop", [](json& j) { j["gunUpgrade"].erase(4); }, "gunUpgrade: expected 17 weapon cards"},
    {"shop", [](json& j) { j["gunUpgrade"][1]["gunLevel"] = json::array(); },
     "gunUpgrade[1].gunLevel: expected a list"},
    {"shop", [](json& j) { j["gunUpgrade"][1]["fireLevel"] = 9; }, "gunUpgrade[1].fireLevel: must be 1 to 5"},
    {"shop", [](json& j) { j["gunUpgrade"][1]["gunLevel"][2]["costFirePOrRange"] = -5; },
     "gunUpgrade[1].gunLevel[2].costFirePOrRange: must not be negative"},
    {"shop", [](json& j) { std::swap(j["itemUpgrade"][0], j["itemUpgrade"][2]); },
     "itemUpgrade[0].itemName: \"healthBag\": item 0 is \"antidote\""},
    {"shop", [](json& j) { j["itemUpgrade"][3]["level"] = json::array({json::object()}); },
     "itemUpgrade[3].level: an item upgraded by level needs at least 2 levels"},
    {"shop", [](json& j) { j["itemUpgrade"][1]["level"][0]["value"] = true; },
     "itemUpgrade[1].level[0].value: expected a number"},
    {"shop", [](json& j) { j["itemUpgrade"].erase(7); }, "itemUpgrade: expected 8 items, found 7"},
};

// Gives each row its own scratch copy of the tables, so one damaged file sits among good ones and
// the repository is not touched.
class BadContent : public ::testing::TestWithParam<BadCase> {
protected:
    void SetUp() override {
        // A parameterised test's name ends in "/" and its index; replacing the slash keeps the
        // scratch directory a single path component, for example "IsReportedByFileAndField-0".
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : name)
            if (ch == '/') ch = '-';
        dir = fs::temp_directory_path() / ("relvano-catalogue-" + name);
        // Clears what an interrupted run may have left, since copy_file fails when its target
        // already exists.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        for (const char* f : {"pool.json", "weapons.json", "shop.json", "stations.json"})
            fs::copy_file(fs::path(RELVANO_SOURCE_DIR) / "data" / f, dir / "data" / f);
        // Without the recursive option this copies the files directly inside the directory but not
        // its subdirectories.
        fs::copy(fs::path(RELVANO_SOURCE_DIR) / "data" / "animations", dir / "data" / "animations");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(BadContent, IsReportedByFileAndField) {
    const BadCase& c = GetParam();
    const fs::path file = dir / "data" / (std::string(c.file) + ".json");
    json j = readJson(file);
    c.damage(j);
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the loader opens it.
    std::ofstream(file) << j.dump(1);
    std::vector<ContentProblem> problems;
    GameContent content;
    EXPECT_FALSE(loadGameContent(dir, content, problems));
    // One edit can set off several messages, so they are joined and searched as one text. Taking
    // out the line and column first lets a row write "data/shop.json: gunUpgrade[2]" whatever
    // position the rewritten file gives the field.
    std::string all;
    for (const ContentProblem& p : problems)
        all += content_test::withoutPlace(p.message) + "\n";
    EXPECT_NE(all.find(c.message), std::string::npos) << "wanted: " << c.message << "\ngot:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Table, BadContent, ::testing::ValuesIn(kBadCases));

// Runs the built program instead of calling the loader, to show that the problem reaches the exit
// code and stderr both when only checking data and when starting a headless game.
TEST(CatalogueContent, ABagWithTooFewPicturesStopsTheLaunch) {
    const fs::path dir = fs::temp_directory_path() / "relvano-catalogue-bag-pictures";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    for (const char* f : {"pool.json", "weapons.json", "shop.json", "stations.json"})
        fs::copy_file(fs::path(RELVANO_SOURCE_DIR) / "data" / f, dir / "data" / f);
    fs::copy(fs::path(RELVANO_SOURCE_DIR) / "data" / "animations", dir / "data" / "animations");
    json pool = readJson(dir / "data" / "pool.json");
    // Dropping the first picture leaves the list one short, which is a matter of count and not of
    // which picture is gone.
    bagKind(pool)["pictures"].erase(0);
    std::ofstream(dir / "data" / "pool.json") << pool.dump(1);
    for (const char* mode : {"--check-data", "--headless --seconds 1"}) {
        const fs::path err = dir / "stderr.txt";
        // Standard output is discarded and stderr goes to a file, which the shell truncates on
        // each pass, so the text read back belongs to the current mode.
        const std::string command = std::string(RELVANO_BINARY) + " --content " + dir.string() + " " + mode +
                                    " >/dev/null 2>" + err.string();
        const int status = std::system(command.c_str());
        // std::system returns a wait status, and WEXITSTATUS has a meaning only once WIFEXITED
        // holds.
        ASSERT_TRUE(WIFEXITED(status)) << mode;
        EXPECT_EQ(WEXITSTATUS(status), 2) << mode;
        std::ifstream in(err);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // stderr is searched as printed, so this message has to carry the file and field with no
        // line and column between them.
        EXPECT_NE(text.find("data/pool.json: kinds[21].pictures"), std::string::npos) << mode << ": " << text;
    }
    fs::remove_all(dir);
}

// Only the pool table is present, so the loader must report the absent weapons file and still go
// on to the shop file.
TEST(CatalogueContent, AMissingTableIsReportedNotCrashed) {
    const fs::path dir = fs::temp_directory_path() / "relvano-catalogue-missing";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::copy_file(fs::path(RELVANO_SOURCE_DIR) / "data" / "pool.json", dir / "data" / "pool.json");
    std::vector<ContentProblem> problems;
    GameContent content;
    EXPECT_FALSE(loadGameContent(dir, content, problems));
    // Guards the two indexed reads below; further problems are allowed, but these two must come
    // first and in this order.
    ASSERT_GE(problems.size(), 2u);
    EXPECT_NE(problems[0].message.find("data/weapons.json: cannot open"), std::string::npos);
    EXPECT_NE(problems[1].message.find("data/shop.json: cannot open"), std::string::npos);
    fs::remove_all(dir);
}

} // namespace
} // namespace relvano
