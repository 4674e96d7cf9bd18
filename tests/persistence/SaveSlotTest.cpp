/*
 * Exercises the choice of save slot: a mode goes in, a slot name comes out, and a SAVE_DATA_IS
 * line naming the slot is expected in the log. Fixed modes map to constant names, while the
 * changing mode reads and advances the changingKey counter in the store it is given, so a second
 * call on that store yields the next name. The fixture gives each test a fresh in-memory store and
 * an emptied log. The relaunch test works on disk instead, and the manager test on the runtime's
 * own store.
 */
#include "persistence/SaveSlot.h"

#include "persistence/StoredKeys.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using relvano::SaveNameList;

namespace {

// Matches a whole line, not part of one: a search for "SAVE_DATA_IS: debug1" inside lines would
// also accept the line for debug13.
bool loggedExactly(const std::string& line) {
    const auto& lines = eng::Log::lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SaveSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        eng::Log::clear();
    }
    eng::MemoryPrefs store;
};

TEST_F(SaveSlotTest, FixedModesNameTheirSlotAndLogIt) {
    struct Case {
        SaveNameList mode;
        const char* slot;
    };
    const Case cases[] = {{SaveNameList::RELEASE_SAVE, "save_kelmo"},
                          {SaveNameList::DEBUG1, "debug1"},
                          {SaveNameList::DEBUG7, "debug7"},
                          {SaveNameList::DEBUG20, "debug20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Emptied for each case, so the line found below was logged by this call.
        eng::Log::clear();
        EXPECT_EQ(relvano::chooseSaveSlot(c.mode, store), c.slot);
        EXPECT_TRUE(loggedExactly(std::string("SAVE_DATA_IS: ") + c.slot));
    }
    EXPECT_TRUE(store.keys().empty()) << "fixed slots store nothing";
}

TEST_F(SaveSlotTest, ChangingEveryPlayGivesEachLaunchAFreshSlot) {
    EXPECT_EQ(relvano::chooseSaveSlot(SaveNameList::CHANGING_EVERY_PLAY, store), "saveName_temp0");
    EXPECT_TRUE(loggedExactly("SAVE_DATA_IS: saveName_temp0"));
    EXPECT_EQ(relvano::chooseSaveSlot(SaveNameList::CHANGING_EVERY_PLAY, store), "saveName_temp1");
    // The name carries the count before the call and the store the count after it: two calls from
    // an empty store use 0 and 1 and leave 2.
    EXPECT_EQ(store.getInt("changingKey"), 2);
}

TEST_F(SaveSlotTest, ChangingEveryPlaySurvivesARelaunchAndIsKeptAtOnce) {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for repeats within one process.
    const fs::path dir = fs::temp_directory_path() /
                         ("relvano-slot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    {
        eng::FilePrefs first(dir);
        EXPECT_EQ(relvano::chooseSaveSlot(SaveNameList::CHANGING_EVERY_PLAY, first), "saveName_temp0");
        // Read back while the first launch is still running: the counter is already on disk.
        const eng::FilePrefs meanwhile(dir);
        EXPECT_EQ(meanwhile.getInt("changingKey"), 1);
    }
    {
        // The first store is gone by now, so the count of 1 behind this name can only have come
        // from the folder.
        eng::FilePrefs relaunch(dir);
        EXPECT_EQ(relvano::chooseSaveSlot(SaveNameList::CHANGING_EVERY_PLAY, relaunch), "saveName_temp1");
    }
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing and failing the test.
    fs::remove_all(dir, ec);
}

TEST_F(SaveSlotTest, AModeOutsideTheListPlaysOnTheReleaseSlot) {
    EXPECT_EQ(relvano::chooseSaveSlot(static_cast<SaveNameList>(40), store), "save_kelmo");
    EXPECT_TRUE(eng::Log::contains("unknown save-slot mode 40"));
    EXPECT_TRUE(loggedExactly("SAVE_DATA_IS: save_kelmo"));
}

TEST_F(SaveSlotTest, TheManagersChoiceUsesTheRuntimeStore) {
    eng::Runtime rt;
    // No store is passed here, so the Runtime above has to be alive before the call; the count
    // then turns up in its prefs.
    EXPECT_EQ(relvano::CHECK_FOR_FILE_SAVEDNAME(SaveNameList::CHANGING_EVERY_PLAY), "saveName_temp0");
    EXPECT_EQ(rt.prefs().getInt("changingKey"), 1);
}

TEST_F(SaveSlotTest, ModeNamesMatchTheBuildSetting) {
    // Each value goes to a name and back, so two modes sharing one name would fail for one of
    // them.
    for (int v = 0; v <= 21; ++v) {
        const auto mode = static_cast<SaveNameList>(v);
        EXPECT_EQ(relvano::saveNameListFromName(relvano::saveNameListName(mode)), mode);
    }
    EXPECT_EQ(relvano::saveNameListName(SaveNameList::DEBUG13), "DEBUG13");
    EXPECT_EQ(relvano::saveNameListFromName("DEBUG21"), std::nullopt);
    // The lookup is exact about case as well as about the range of names.
    EXPECT_EQ(relvano::saveNameListFromName("release_save"), std::nullopt);
}

TEST_F(SaveSlotTest, CheckDebugReadsTheStoredDepartureTime) {
    // Parts that were never stored read as 0, and numbers are not padded: minute 7 appears as 7,
    // not 07.
    EXPECT_EQ(relvano::CheckDebug(store, "debug3"), " : 0 : 0 : 0 : 0 : 0");
    store.setInt(relvano::keyDepartureTimeDay("debug3"), 5);
    store.setInt(relvano::keyDepartureTimeMonth("debug3"), 11);
    store.setInt(relvano::keyDepartureTimeYear("debug3"), 2024);
    store.setInt(relvano::keyDepartureTimeHour("debug3"), 19);
    store.setInt(relvano::keyDepartureTimeMin("debug3"), 7);
    EXPECT_EQ(relvano::CheckDebug(store, "debug3"), " : 5 : 11 : 2024 : 19 : 7");
}

} // namespace
