/*
 * Checks the station list loader, and the checks that compare stations with the weapon and shop
 * tables, by feeding them good and broken data. Most tests take the repository's table as JSON,
 * change one thing in memory, write it to a folder made for that test and look at the messages the
 * load gives back. The error table does this once for each kind of mistake. Others build the
 * records by hand, run the game's whole content check on a copied folder, or compare the
 * repository's own tables with each other. The shared state is the folder, so a table must be
 * written before it is loaded.
 */
#include "scene/StationContent.h"
#include "scene/ContentTestSupport.h"
#include "scene/ShopContent.h"
#include "scene/WeaponContent.h"

#include "run/ZombieSpawners.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace relvano {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parses the file anew on each call, so a test may change its copy without touching another's. A
// missing or broken file makes json::parse throw, which fails the calling test.
json repositoryStations() {
    std::ifstream in(fs::path(RELVANO_SOURCE_DIR) / kStationsFile);
    return json::parse(in);
}

// A content folder of its own for each test, holding the tables given.
class StationContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("stations_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left; remove_all does not mind a folder that is
        // absent.
        fs::remove_all(dir_);
        // For a table case the test name holds a slash, as in NameTheFileAndTheFieldPath/tooShort,
        // so the path is one level deeper, and create_directories makes the levels in between.
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. A second call replaces the earlier text.
    void writeText(const std::string& text) { std::ofstream(dir_ / kStationsFile) << text; }
    // An indent of two, with keys in the sorted order json keeps them in, fixes the line and
    // column of each value; the position expected in the content check test rests on this layout.
    void writeStations(const json& j) { writeText(j.dump(2)); }

    // The messages of a failed load (empty when it loaded).
    std::vector<std::string> load(StationListDef* out = nullptr) {
        std::vector<ContentProblem> problems;
        StationListDef def;
        const bool ok = loadStationList(dir_, def, problems);
        // Every load made through this helper also checks that the result and the problem list
        // agree: success reports nothing, failure reports at least one problem.
        EXPECT_EQ(ok, problems.empty());
        // The list is handed over even after a failed load, so callers assert that no messages
        // came back before they read it.
        if (out) *out = std::move(def);
        std::vector<std::string> messages;
        // The expected texts in the error table carry no line and column, so the place is taken
        // out here and a case does not depend on where its field lands in the file.
        for (const ContentProblem& p : problems)
            messages.push_back(content_test::withoutPlace(p.message));
        return messages;
    }

    // The content root given to the loader; kStationsFile is relative to it.
    fs::path dir_;
};

// One line per message, so a single find searches all of them and a failed check can print them.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

TEST_F(StationContentTest, RepositoryListLoadsAndCoversTheJourney) {
    writeStations(repositoryStations());
    StationListDef def;
    // The second load runs only when the assertion fails, to print the messages.
    ASSERT_TRUE(load(&def).empty()) << joined(load());
    const auto& list = def.eachStationProperties;
    ASSERT_GE(static_cast<int>(list.size()), kStationsReached);
    EXPECT_TRUE(list.back().isEndingStation);
    // Names and records run in parallel, one name for each record.
    EXPECT_EQ(def.stationNames.size(), list.size());

    // Every weapon the shop starts locked is found in a bag after the station its card names
    // ("STATION n": leaving station number n, record n - 1), and no bag offers a weapon the shop
    // starts unlocked, since such a bag never appears.
    WeaponCatalogueDef catalogue;
    ShopDef shop;
    std::vector<ContentProblem> problems;
    ASSERT_TRUE(loadWeaponCatalogue(RELVANO_SOURCE_DIR, catalogue, problems));
    ASSERT_TRUE(loadShopDef(RELVANO_SOURCE_DIR, shop, problems));
    EXPECT_TRUE(checkBagWeaponsInCatalogue(def, catalogue.weapons, problems));
    // Weapon name to the index of the record that offers it, filled from both weapon fields of
    // each record.
    std::map<std::string, int> offeredAt;
    for (std::size_t i = 0; i < list.size(); ++i)
        for (const std::string* w : {&list[i].weaponToUnlockName, &list[i].weaponToUnlckNme2})
            if (!w->empty()) {
                // Looked up before the entry is written, so a second offer is caught whether it
                // comes from another record or from the other field of the same one.
                EXPECT_EQ(offeredAt.count(*w), 0u) << *w << " is offered twice";
                offeredAt[*w] = static_cast<int>(i);
            }
    for (const UpgradeGunProperties& card : shop.gunUpgrade) {
        if (!card.isLock) {
            EXPECT_EQ(offeredAt.count(card.WeaponName), 0u)
                << card.WeaponName << " is unlocked from the start";
            continue;
        }
        // Must stop the test here: operator[] below would add a missing name with index 0 and
        // compare the card with STATION 1.
        ASSERT_EQ(offeredAt.count(card.WeaponName), 1u) << card.WeaponName << " is never offered";
        // A weapon offered by record 3 needs a card that reads "STATION 4".
        EXPECT_EQ(card.locationToUnlock, "STATION " + std::to_string(offeredAt[card.WeaponName] + 1))
            << card.WeaponName;
    }

    // The mixes grow harder down the line: the share of the ordinary thieves, girls and addicts
    // never grows from one station to the next.
    const auto easyShare = [](const ZombyLevelProperties& z) {
        int total = 0;
        // Each spawner points to its own weight field, so the total follows the spawner table and
        // no list of fields is kept here.
        for (const ZombieSpawner& s : zombieSpawners())
            total += z.*(s.weight);
        // The cast comes before the division: weights of 60, 20 and 10 in a total of 100 give 0.9,
        // not 0. A mix with no weights counts as 1.0, which avoids dividing by zero and fails the
        // check below if it follows a lower share.
        return total == 0 ? 1.0 : double(z.prcentZomby1 + z.prcentGirl + z.prcentFormal) / total;
    };
    // The North Ave mix is the starting point, so record 0 is compared too.
    double previous = easyShare(def.northAveZombies);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const double share = easyShare(list[i].ZOMBY);
        // Equal shares pass; the small margin absorbs rounding in the division.
        EXPECT_LE(share, previous + 1e-9) << "station " << i;
        previous = share;
    }
}

// One mistake in the table: change breaks a valid copy in place, and name becomes the end of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct BadCase {
    std::string name;
    std::function<void(json&)> change;
    std::string message; // one reported line contains this
};

class StationListErrors : public StationContentTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(StationListErrors, NameTheFileAndTheFieldPath) {
    json j = repositoryStations();
    GetParam().change(j);
    writeStations(j);
    const std::vector<std::string> messages = load();
    ASSERT_FALSE(messages.empty());
    // A substring search over all messages: the expected one must be there, and further messages
    // caused by the same change do not fail the case.
    EXPECT_NE(joined(messages).find(GetParam().message), std::string::npos) << joined(messages);
}

// Returns a reference into j, so edits reach the table that is written. The index must be inside
// the list, since json's operator[] would extend the array with nulls, and assigning to an unknown
// key adds it, as the unknownField case needs.
json& station(json& j, int i) {
    return j["eachStationProperties"][static_cast<std::size_t>(i)];
}

INSTANTIATE_TEST_SUITE_P(
    Table, StationListErrors,
    ::testing::Values(
        BadCase{"weightNotAnInteger", [](json& j) { station(j, 3)["ZOMBY"]["prcentGirl"] = "many"; },
                "data/stations.json: eachStationProperties[3].ZOMBY.prcentGirl: expected an integer"},
        BadCase{"negativeWeight", [](json& j) { j["northAveZombies"]["prcentZomby1"] = -1; },
                "data/stations.json: northAveZombies.prcentZomby1: expected an integer from 0 to 100, got "
                "the number -1"},
        BadCase{"unknownField", [](json& j) { station(j, 2)["hasTnak"] = true; },
                "eachStationProperties[2].hasTnak: unknown field"},
        BadCase{"missingMix", [](json& j) { station(j, 1).erase("ZOMBY"); },
                "eachStationProperties[1].ZOMBY: missing"},
        BadCase{"missingName", [](json& j) { station(j, 6).erase("stationName"); },
                "eachStationProperties[6].stationName: missing"},
        BadCase{"flagNotABool", [](json& j) { station(j, 2)["hasTank"] = 1; },
                "eachStationProperties[2].hasTank: expected true or false"},
        BadCase{"doorTimeNotANumber", [](json& j) { station(j, 1)["secondsOpenDoor"] = "long"; },
                "eachStationProperties[1].secondsOpenDoor: expected a number"},
        BadCase{"negativeDoorTime", [](json& j) { station(j, 1)["secondsOpenDoor"] = -3; },
                "data/stations.json: eachStationProperties[1].secondsOpenDoor: expected a number from 0 to "
                "600, got the number -3"},
        BadCase{"negativeWaveInterval", [](json& j) { station(j, 3)["intervalZombyGenOnStation"] = -1.25; },
                "eachStationProperties[3].intervalZombyGenOnStation: expected a number from 0 to 60, got the "
                "number -1.25"},
        BadCase{"negativeFogDelay", [](json& j) { station(j, 3)["virusFogStartApearance"] = -10; },
                "eachStationProperties[3].virusFogStartApearance: expected an integer from 0 to 3600, got "
                "the number -10"},
        BadCase{"zeroTravelTime", [](json& j) { station(j, 4)["timeBeforeNextStopStation"] = 0; },
                "eachStationProperties[4].timeBeforeNextStopStation: expected an integer from 1 to 3600, got "
                "the number 0"},
        BadCase{"tongueBossTooEarly",
                [](json& j) {
                    // The lower limit of 2 applies when hasDila is set, so the flag is switched on
                    // along with the low value.
                    station(j, 4)["hasDila"] = true;
                    station(j, 4)["dilaApearEverySec"] = 1;
                },
                "eachStationProperties[4].dilaApearEverySec: must be at least 2 when hasDila is set"},
        BadCase{"tooShort",
                [](json& j) {
                    auto& list = j["eachStationProperties"];
                    // Removes indexes 12 and 13 of 15 and keeps the last record, so 13 remain and
                    // the list still finishes with its ending station.
                    list.erase(list.begin() + 12, list.end() - 1);
                    // The same cut in the names keeps both lists equally long, leaving the length
                    // as the mistake under test.
                    j["stationNames"].erase(j["stationNames"].begin() + 12, j["stationNames"].end() - 1);
                },
                "eachStationProperties: 13 records; the journey reaches index 14, so at least 15 are needed"},
        BadCase{"noEnding", [](json& j) { j["eachStationProperties"].back()["isEndingStation"] = false; },
                "eachStationProperties: no record carries isEndingStation"},
        BadCase{"endingInTheMiddle", [](json& j) { station(j, 5)["isEndingStation"] = true; },
                "eachStationProperties[5].isEndingStation: only the last record may end the journey"},
        BadCase{"namesMissing", [](json& j) { j["stationNames"].erase(j["stationNames"].end() - 1); },
                "stationNames: 14 names for 15 records"},
        BadCase{"listNotAList", [](json& j) { j["eachStationProperties"] = json::object(); },
                "eachStationProperties: expected a list of station records"},
        BadCase{"recordNotAnObject", [](json& j) { station(j, 7) = 7; },
                "eachStationProperties[7]: expected a station record"}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return i.param.name; });

TEST_F(StationContentTest, UnreadableFilesAreReportedNotCrashed) {
    // Has to come first: no table has been written to the folder yet.
    EXPECT_NE(joined(load()).find("data/stations.json: cannot open"), std::string::npos);
    writeText("{ \"stationNames\": [");
    EXPECT_NE(joined(load()).find(": not valid JSON: unexpected end of input"), std::string::npos)
        << joined(load());
    // Valid JSON whose top level is a list, so parsing succeeds and the shape is what gets
    // refused.
    writeText("[1, 2]");
    EXPECT_NE(joined(load()).find("data/stations.json: expected an object"), std::string::npos);
}

TEST_F(StationContentTest, AbsentFieldsTakeTheRecordsDefaults) {
    json j = repositoryStations();
    // A reference into j, so the erasures below change what is written.
    json& r = station(j, 2);
    for (const char* k : {"secondsOpenDoor", "intervalZombyGenOnStation", "duckCountStation",
                          "timeBeforeNextStopStation", "tankStartSecApearance", "hasDuckStation"})
        r.erase(k);
    // An empty object leaves out every survivor field at once, so the nested defaults are checked
    // as well.
    r["SURVIVOR"] = json::object();
    writeStations(j);
    StationListDef def;
    // Leaving these fields out is no error, unlike stationName and ZOMBY, which the error table
    // expects to be reported as missing.
    ASSERT_TRUE(load(&def).empty());
    const StationLevelProperties& s = def.eachStationProperties[2];
    EXPECT_FLOAT_EQ(s.secondsOpenDoor, 25.f);
    EXPECT_FLOAT_EQ(s.intervalZombyGenOnStation, 1.25f);
    EXPECT_EQ(s.duckCountStation, 5);
    EXPECT_EQ(s.timeBeforeNextStopStation, 30);
    EXPECT_FLOAT_EQ(s.tankStartSecApearance, 30.f);
    EXPECT_FALSE(s.hasDuckStation);
    EXPECT_EQ(s.SURVIVOR.survivorMaxGen, 3);
    EXPECT_TRUE(s.SURVIVOR.survivorFat);
}

TEST_F(StationContentTest, BagsNameOnlyWeaponsTheCatalogueCanUnlock) {
    std::vector<WeaponSpecs> catalogue(4);
    catalogue[0].name = "pamalo";
    catalogue[1].name = "handgun";
    catalogue[2].name = "mc11";
    catalogue[3].name = "grenade";
    StationListDef def;
    def.eachStationProperties.resize(3);
    def.eachStationProperties[0].weaponToUnlockName = "mc11";
    def.eachStationProperties[1].weaponToUnlckNme2 = "grenade";
    std::vector<ContentProblem> problems;
    EXPECT_TRUE(checkBagWeaponsInCatalogue(def, catalogue, problems));
    def.eachStationProperties[1].weaponToUnlockName = "bazooka";
    // The handgun is in the catalogue and is still refused: being listed is not enough, it must be
    // among the weapons a bag can unlock, here mc11 and grenade.
    def.eachStationProperties[2].weaponToUnlckNme2 = "handgun";
    EXPECT_FALSE(checkBagWeaponsInCatalogue(def, catalogue, problems));
    // The list was not cleared after the first check, so a count of two also shows that the good
    // list added nothing. The problems come in record order.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].message,
              "data/stations.json: eachStationProperties[1].weaponToUnlockName: \"bazooka\" "
              "is not a weapon a bag can unlock (mc11, grenade)");
    EXPECT_NE(problems[1].message.find("eachStationProperties[2].weaponToUnlckNme2: \"handgun\""),
              std::string::npos);
}

TEST_F(StationContentTest, TheGamesContentCheckReportsABadStationList) {
    // The other tables are copied unchanged, so the single problem expected below can come from
    // the stations alone.
    for (const char* table : {"data/pool.json", "data/weapons.json", "data/shop.json", "data/characters.json",
                              "data/sorting_layers.json"})
        fs::copy_file(fs::path(RELVANO_SOURCE_DIR) / table, dir_ / table);
    // Without the recursive option this copies the files directly in the folder and leaves out
    // subfolders.
    fs::copy(fs::path(RELVANO_SOURCE_DIR) / "data/animations", dir_ / "data/animations");
    json j = repositoryStations();
    station(j, 3)["ZOMBY"]["prcentSadako"] = 1.5;
    writeStations(j);
    std::vector<ContentProblem> problems;
    EXPECT_FALSE(checkContent(dir_, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message,
              "data/stations.json:86:25: field eachStationProperties[3].ZOMBY.prcentSadako: "
              "expected an integer from 0 to 100, got the number 1.5");

    // Starts from a fresh copy, so the bad weight is gone and the weapon name is the one mistake
    // left.
    j = repositoryStations();
    station(j, 3)["weaponToUnlockName"] = "bazooka";
    writeStations(j);
    // Drops the first check's message, which would otherwise upset the count of one.
    problems.clear();
    EXPECT_FALSE(checkContent(dir_, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("eachStationProperties[3].weaponToUnlockName: \"bazooka\""),
              std::string::npos);
}

TEST(StationClips, EveryClipAStopPlaysIsAClipTheBuildMakes) {
    std::ifstream in(fs::path(RELVANO_SOURCE_DIR) / "tools" / "sounds.json");
    const json recipes = json::parse(in).at("sounds");
    // The names are written out by hand, so a clip newly played at a stop is covered once it is
    // added here.
    for (const char* clip :
         {"soundTrainApproaching", "PadatingNaSaStation", "doorOpenSound", "doorCloseSound", "soundClose",
          "chattingVoiceSurvivor", "music_station", "music_finalStretch"})
        EXPECT_TRUE(recipes.contains(clip)) << clip;
}

} // namespace
} // namespace relvano
