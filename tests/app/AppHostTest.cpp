#include "app/AppHost.h"

#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

RunResult runHeadlessWith(Options options, const std::string& script) {
    options.headless = true;
    options.testScene = true;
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
    const auto at = r.out.rfind("summary: ");
    return at == std::string::npos ? "" : r.out.substr(at);
}

class AppHostTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("relvano-apphost-" + std::to_string(::getpid()));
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
    EXPECT_NE(summaryOf(a), "");
    EXPECT_EQ(summaryOf(a), summaryOf(b));
    const RunResult c = runHeadlessWith(o, "advance 2\ncall TestProbe.spawnEnemy\nadvance 1\n");
    EXPECT_NE(summaryOf(a), summaryOf(c)) << "a different input must change the state";
}

TEST_F(AppHostTest, SecondsLimitEndsARunEvenWhenTimeIsStopped) {
    Options o;
    o.seconds = 1.0;
    const RunResult plain = runHeadlessWith(o, "");
    EXPECT_EQ(plain.status, kExitOk);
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
    const RunResult r = runHeadlessWith({}, "advance 1\nadvance soon\n");
    EXPECT_EQ(r.status, kExitBadInput);
    EXPECT_NE(r.err.find("line 2:"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(AppHostTest, PreferencesPersistOnlyWithADataDir) {
    Options withDir;
    withDir.dataDir = dir_;
    ASSERT_EQ(runHeadlessWith(withDir, "prefs set ducks 7\n").status, kExitOk);
    const RunResult again = runHeadlessWith(withDir, "expect prefs ducks 7\n");
    EXPECT_EQ(again.status, kExitOk) << again.err;

    const RunResult inMemory = runHeadlessWith({}, "expect prefs ducks 7\n");
    EXPECT_EQ(inMemory.status, kExitFailed);
}

TEST_F(AppHostTest, AStationListWithoutAnEndStopsTheLaunchNamingFileAndField) {
    fs::create_directories(dir_);
    fs::copy(fs::path(RELVANO_SOURCE_DIR) / "data", dir_ / "data", fs::copy_options::recursive);
    const fs::path stations = dir_ / "data" / "stations.json";
    std::ifstream in(stations);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const auto at = text.find("\"isEndingStation\": true");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("\"isEndingStation\": true").size(), "\"isEndingStation\": false");
    std::ofstream(stations) << text;

    for (bool check : {true, false}) {
        Options o;
        o.headless = true;
        o.checkData = check;
        std::istringstream none;
        std::ostringstream out, err;
        EXPECT_EQ(runHeadless(o, {dir_, RELVANO_SOURCE_DIR}, out, err, none), kExitBadInput) << check;
        EXPECT_NE((out.str() + err.str()).find("data/stations.json: eachStationProperties: no record carries "
                                               "isEndingStation"),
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
    o.contentDir = RELVANO_SOURCE_DIR;
    const auto paths = choosePaths(o, "relvano", err);
    ASSERT_TRUE(paths);
    EXPECT_EQ(paths->contentDir, fs::path(RELVANO_SOURCE_DIR));
}

} // namespace
