/*
 * Drives the headless host the way a command line would and checks exit status, output and error
 * text. Most tests go through runHeadlessWith, which feeds a script as standard input and collects
 * both streams. Others break copies of the game's data in a temporary folder and expect the
 * message to name the place. The temporary folders carry the process id, so test processes running
 * side by side don't disturb each other.
 */
#include "app/AppHost.h"

#include "app/ScenarioRunner.h"
#include "scene/ContentTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace relvano::app;

namespace {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a script against the test scene with the source tree as content. The options are taken by
// value, so a test can use the same set for several runs.
RunResult runHeadlessWith(Options options, const std::string& script) {
    options.headless = true;
    options.testScene = true;
    // "-" makes the host read the script from the stream passed as in. An empty script leaves the
    // option as the caller set it.
    if (!script.empty()) options.script = "-";
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    RunResult r;
    r.status = runHeadless(options, {RELVANO_SOURCE_DIR, RELVANO_SOURCE_DIR}, out, err, in);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::string summaryOf(const RunResult& r) {
    // Searches from the end and returns everything from the last summary on, or an empty string
    // when none was printed.
    const auto at = r.out.rfind("summary: ");
    return at == std::string::npos ? "" : r.out.substr(at);
}

class AppHostTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("relvano-apphost-" + std::to_string(::getpid()));
        // Clears the folder but doesn't create it; a test that needs it to exist has to make it.
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(AppHostTest, SameSeedAndInputsGiveTheSameSummary) {
    const std::string script = "tap fire\nadvance 2\ncall TestProbe.spawnEnemy\nadvance 1\n";
    Options o;
    o.seed = 9;
    const RunResult a = runHeadlessWith(o, script);
    const RunResult b = runHeadlessWith(o, script);
    ASSERT_EQ(a.status, kExitOk) << a.err;
    // Two missing summaries would compare equal, so the comparison below means something only
    // after this check.
    EXPECT_NE(summaryOf(a), "");
    EXPECT_EQ(summaryOf(a), summaryOf(b));
    // The same script without "tap fire", so the only difference is that one input.
    const RunResult c = runHeadlessWith(o, "advance 2\ncall TestProbe.spawnEnemy\nadvance 1\n");
    EXPECT_NE(summaryOf(a), summaryOf(c)) << "a different input must change the state";
}

TEST_F(AppHostTest, SecondsLimitEndsARunEvenWhenTimeIsStopped) {
    Options o;
    o.seconds = 1.0;
    const RunResult plain = runHeadlessWith(o, "");
    EXPECT_EQ(plain.status, kExitOk);
    // One second is 60 frames here, which the stopped run below has to match.
    EXPECT_NE(plain.out.find("summary: seconds=1.00 frames=60 "), std::string::npos) << plain.out;

    const RunResult paused = runHeadlessWith(o, "set Time.timeScale 0\nframes 1000\n");
    EXPECT_EQ(paused.status, kExitFailed);
    EXPECT_NE(paused.err.find("line 2: the --seconds limit was reached"), std::string::npos) << paused.err;
    EXPECT_NE(paused.out.find("summary: seconds=0.00 frames=60 "), std::string::npos) << paused.out;
}

TEST_F(AppHostTest, FailedScriptStillPrintsTheSummary) {
    const RunResult r = runHeadlessWith({}, "expect TestProbe.count 5\n");
    EXPECT_EQ(r.status, kExitFailed);
    EXPECT_NE(summaryOf(r), "");
}

TEST_F(AppHostTest, UnparsableScriptRunsNothing) {
    // The first line is valid but must not run either: the empty output shows that the whole
    // script is parsed before anything starts.
    const RunResult r = runHeadlessWith({}, "advance 1\nadvance soon\n");
    EXPECT_EQ(r.status, kExitBadInput);
    EXPECT_NE(r.err.find("line 2:"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(AppHostTest, PreferencesPersistOnlyWithADataDir) {
    Options withDir;
    withDir.dataDir = dir_;
    // SetUp removed the folder, so this run also shows that a data folder that doesn't exist yet
    // can be used.
    ASSERT_EQ(runHeadlessWith(withDir, "prefs set ducks 7\n").status, kExitOk);
    const RunResult again = runHeadlessWith(withDir, "expect prefs ducks 7\n");
    EXPECT_EQ(again.status, kExitOk) << again.err;

    // Without a data folder the value saved by the earlier runs must not be visible.
    const RunResult inMemory = runHeadlessWith({}, "expect prefs ducks 7\n");
    EXPECT_EQ(inMemory.status, kExitFailed);
}

TEST_F(AppHostTest, AStationListWithoutAnEndStopsTheLaunchNamingFileAndField) {
    fs::create_directories(dir_);
    // The list is broken in a copy, so the real data stays as it is.
    fs::copy(fs::path(RELVANO_SOURCE_DIR) / "data", dir_ / "data", fs::copy_options::recursive);
    const fs::path stations = dir_ / "data" / "stations.json";
    std::ifstream in(stations);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Only the first match is changed, so the test relies on the list marking a single ending
    // station, written with exactly this spacing.
    const auto at = text.find("\"isEndingStation\": true");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("\"isEndingStation\": true").size(), "\"isEndingStation\": false");
    std::ofstream(stations) << text;

    // The same message and status are expected from a data check and from a normal launch.
    for (bool check : {true, false}) {
        Options o;
        o.headless = true;
        o.checkData = check;
        std::istringstream none;
        std::ostringstream out, err;
        // Called directly because runHeadlessWith would switch on the test scene and use the
        // source tree instead of the broken copy.
        EXPECT_EQ(runHeadless(o, {dir_, RELVANO_SOURCE_DIR}, out, err, none), kExitBadInput) << check;
        EXPECT_NE(relvano::content_test::withoutPlace(err.str()).find(
                      "data/stations.json: eachStationProperties: no record carries isEndingStation"),
                  std::string::npos)
            << out.str() << err.str();
    }
}

TEST(ContentChoiceTest, NamedContentFolderMustExist) {
    Options o;
    o.contentDir = "/nonexistent/relvano-content";
    std::ostringstream err;
    EXPECT_FALSE(choosePaths(o, "relvano", err));
    EXPECT_NE(err.str().find("is not a folder"), std::string::npos);
    // The same options with a folder that exists must now be accepted and passed on as the content
    // folder.
    o.contentDir = RELVANO_SOURCE_DIR;
    const auto paths = choosePaths(o, "relvano", err);
    ASSERT_TRUE(paths);
    EXPECT_EQ(paths->contentDir, fs::path(RELVANO_SOURCE_DIR));
}

} // namespace

namespace {

// One broken file of each kind the game reads: the check names it by file, line, column and
// field in one line, and exits 2.
TEST(CheckDataTest, ABrokenFileOfEachKindIsOneLineAndExitStatus2) {
    const fs::path root = fs::temp_directory_path() / ("relvano-check-" + std::to_string(getpid()));
    using nlohmann::json;
    const struct {
        const char* file; // under the content folder, or the data folder for the player's files
        bool player;
        std::function<void(json&)> change; // of the real file (a fresh one for the player's)
        const char* line;                  // the one message after "FILE:LINE:COLUMN: "
    } cases[] = {
        {"data/pool.json", false,
         [](json& j) {
             // Two numbers, so the shape is right; only the range check up to 100 can reject 1e19.
             j["kinds"][0]["collider"]["size"] = {1e19, 1};
         },
         "field kinds[0].collider.size: expected two numbers [x, y], each from 0.01 to 100, got an array of "
         "2 "
         "items"},
        {"data/animations/lola.json", false, [](json& j) { j["sequences"][1]["last"] = -1; },
         "field sequences[1].last: expected an integer from 0 to 1000000, got the number -1"},
        {"assets/art/puppets/lola.json", false, [](json& j) { j["box"] = "tall"; },
         "field box: expected two positive numbers, got the string \"tall\""},
        {"settings.json", true, [](json& j) { j["vsync"] = 1; },
         "field vsync: expected true or false, got the number 1; true is used"},
        {"player.prefs.json", true,
         [](json& j) {
             // Replaces the whole document, because a player's file starts from an empty object.
             j = {{"format", "relvano-prefs"}, {"version", 1}, {"ints", {{"ducks", "many"}}}};
         },
         "field ints.ducks: unexpected value the string \"many\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts from fresh copies. A file left broken by the case before would add a
        // second line of errors.
        fs::remove_all(root);
        fs::create_directories(root / "content" / "assets" / "art");
        fs::copy(fs::path(RELVANO_SOURCE_DIR) / "data", root / "content" / "data",
                 fs::copy_options::recursive);
        fs::copy(fs::path(RELVANO_SOURCE_DIR) / "assets" / "art" / "puppets",
                 root / "content" / "assets" / "art" / "puppets", fs::copy_options::recursive);
        fs::create_directories(root / "saves");
        const fs::path file = (c.player ? root / "saves" : root / "content") / c.file;
        json j = json::object();
        // Nothing has been written to the saves folder yet, so only content files are parsed
        // first.
        if (!c.player) j = json::parse(std::ifstream(file));
        c.change(j);
        std::ofstream(file, std::ios::trunc) << j.dump(2);
        std::ostringstream out, err;
        EXPECT_EQ(runCheckData(root / "content", out, err, root / "saves"), 2);
        // Messages name a player's file by its full path and a content file by its path within the
        // content folder.
        const std::string shown = c.player ? file.string() : std::string(c.file);
        // Puts a backslash before characters of the path that a regular expression could read as
        // syntax: "data/pool.json" becomes "data\/pool\.json", so the dot matches only a dot.
        const std::regex one("^" + std::regex_replace(shown, std::regex(R"([.\[\]/])"), R"(\$&)") +
                             ":[0-9]+:[0-9]+: (.*)\n$");
        std::smatch m;
        // The match results point into this string, so it has to stay alive until m has been read.
        const std::string all = err.str();
        // The whole output must match, and "." doesn't match a line break, so a second message
        // would fail here.
        ASSERT_TRUE(std::regex_match(all, m, one)) << all;
        EXPECT_EQ(m[1].str(), c.line);
    }
    fs::remove_all(root);
}

} // namespace

namespace {

TEST(ReadScriptTest, DevicesAndPipesAreReadFoldersAndMissingFilesAreNamed) {
    std::istringstream none;
    std::ostringstream err;
    // Starts non-empty, so the empty result below proves that readScript replaced the text.
    std::string text = "x";
    // A device isn't a regular file but can still be read, and reading this one gives an empty
    // script.
    EXPECT_TRUE(readScript("/dev/null", none, text, err));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(readScript(RELVANO_SOURCE_DIR, none, text, err));
    EXPECT_NE(err.str().find("it is a folder, not a file"), std::string::npos) << err.str();
    // err still holds the folder message from the call before, so the next check looks for its own
    // wording.
    EXPECT_FALSE(readScript("/nonexistent/relvano.scn", none, text, err));
    EXPECT_NE(err.str().find("no such file"), std::string::npos) << err.str();
}

} // namespace
