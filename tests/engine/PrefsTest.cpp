/*
 * Tests the preference stores: MemoryPrefs for typed reads, defaults and the dirty flag, FilePrefs
 * for carrying the same values to disk and back. A file test writes through one FilePrefs, or
 * places raw bytes with writeAll, then opens another on the same folder to see what the next
 * launch would load. Values reach the file through save on the calling thread, through tick or
 * saveSoon on a worker, or through the destructor. Tests call finishWrites before they look at
 * what a worker wrote. Files that cannot be read must be renamed and kept, with the backup loaded
 * in their place.
 */
#include "engine/Prefs.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::FilePrefs;
using eng::Log;
using eng::MemoryPrefs;

namespace {

// Reads raw bytes; a file that cannot be opened gives an empty string, so a check for content
// fails instead of throwing.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the length from the view, so text with zero bytes in it is written whole. The folder must
// already exist.
void writeAll(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Matches by prefix, since the rest of the name after ".corrupt-" is not fixed. The backup's own
// set-aside files start with "player.prefs.json.bak.corrupt-" and so are not counted for the main
// file. The order is whatever the directory gives.
std::vector<fs::path> setAsideFiles(const fs::path& dir, const fs::path& of) {
    std::vector<fs::path> out;
    const std::string prefix = of.filename().string() + ".corrupt-";
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
}

// Comparing bits tells -0 from 0, which == treats as equal.
std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// A fresh folder per test, removed afterwards; the log is quiet and empty at the start.
class PrefsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, the counter keeps tests within one process
        // apart.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("relvano-prefs-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(counter++) + "-" + info->name());
        fs::create_directories(dir);
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override {
        // The error_code form keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path file() const { return dir / "player.prefs.json"; }
    fs::path backup() const { return dir / "player.prefs.json.bak"; }
    fs::path tmp() const { return dir / "player.prefs.json.tmp"; }

    // The file contents FilePrefs writes for {"stage": stage}.
    std::string savedText(int stage) {
        // Has FilePrefs itself write the text, so tests can compare whole files without spelling
        // the format out. The scratch folder is removed again and leaves nothing behind in dir.
        fs::path scratch = dir / "scratch";
        {
            // Nothing calls save: the destructor writes the file, so this scope must end before
            // the file is read.
            FilePrefs p(scratch);
            p.setInt("stage", stage);
        }
        std::string text = readAll(scratch / "player.prefs.json");
        fs::remove_all(scratch);
        return text;
    }

    fs::path dir;
};

} // namespace

TEST(MemoryPrefs, ReadsAreTypedWithDefaults) {
    MemoryPrefs p;
    p.setInt("ducks", 12);
    p.setFloat("volume", 0.5f);
    p.setString("name", "Kelmo");

    EXPECT_EQ(p.getInt("ducks"), 12);
    EXPECT_EQ(p.getFloat("volume"), 0.5f);
    EXPECT_EQ(p.getString("name"), "Kelmo");

    // Another type, or no key at all, reads as the default.
    EXPECT_EQ(p.getFloat("ducks"), 0.f);
    // The stored 12 is not converted to 12.0; the caller's default comes back.
    EXPECT_EQ(p.getFloat("ducks", 2.5f), 2.5f);
    EXPECT_EQ(p.getString("ducks", "none"), "none");
    EXPECT_EQ(p.getInt("volume", -1), -1);
    EXPECT_EQ(p.getInt("name"), 0);
    EXPECT_EQ(p.getInt("missing"), 0);
    EXPECT_EQ(p.getFloat("missing"), 0.f);
    EXPECT_EQ(p.getString("missing"), "");
    EXPECT_EQ(p.getInt("missing", 7), 7);

    // Setting a key under another type replaces it.
    p.setString("ducks", "many");
    EXPECT_EQ(p.getInt("ducks", -1), -1);
    EXPECT_EQ(p.getString("ducks"), "many");
}

// Keys come back in sorted order whatever their type or order of entry: b, a, c go in and a, b, c
// come out. An empty string is still a value, so its key exists.
TEST(MemoryPrefs, HasDeleteAndSortedKeys) {
    MemoryPrefs p;
    p.setInt("b", 1);
    p.setFloat("a", 1.f);
    p.setString("c", "");
    EXPECT_TRUE(p.hasKey("c"));
    EXPECT_EQ(p.keys(), (std::vector<std::string>{"a", "b", "c"}));

    p.deleteKey("b");
    EXPECT_FALSE(p.hasKey("b"));
    EXPECT_EQ(p.getInt("b", 9), 9);
    EXPECT_EQ(p.keys(), (std::vector<std::string>{"a", "c"}));

    p.deleteAll();
    EXPECT_TRUE(p.keys().empty());
    EXPECT_FALSE(p.hasKey("a"));
}

// Floats are compared as stored, not with ==. Setting NaN again is no change although NaN never
// equals itself, and 0 to -0 is a change although the two compare equal. The type counts too: the
// int 3 replaced by 3.0 marks the store dirty.
TEST(MemoryPrefs, OnlyRealChangesMarkDirty) {
    struct Case {
        const char* what;
        std::function<void(MemoryPrefs&)> change;
        bool dirty;
    };
    const Case cases[] = {
        {"same int", [](MemoryPrefs& p) { p.setInt("i", 3); }, false},
        {"other int", [](MemoryPrefs& p) { p.setInt("i", 4); }, true},
        {"same float", [](MemoryPrefs& p) { p.setFloat("f", 0.25f); }, false},
        {"same NaN", [](MemoryPrefs& p) { p.setFloat("nan", NAN); }, false},
        {"zero to negative zero", [](MemoryPrefs& p) { p.setFloat("zero", -0.f); }, true},
        {"same string", [](MemoryPrefs& p) { p.setString("s", "x"); }, false},
        {"same value, other type", [](MemoryPrefs& p) { p.setFloat("i", 3.f); }, true},
        {"new key", [](MemoryPrefs& p) { p.setInt("new", 0); }, true},
        {"delete missing key", [](MemoryPrefs& p) { p.deleteKey("missing"); }, false},
        {"delete key", [](MemoryPrefs& p) { p.deleteKey("s"); }, true},
        {"delete all", [](MemoryPrefs& p) { p.deleteAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPrefs p;
        p.setInt("i", 3);
        p.setFloat("f", 0.25f);
        p.setFloat("nan", NAN);
        p.setFloat("zero", 0.f);
        p.setString("s", "x");
        // Saving clears the flag, so what is read after the change comes from that change alone.
        p.save();
        ASSERT_FALSE(p.dirty());
        c.change(p);
        EXPECT_EQ(p.dirty(), c.dirty);
    }
    // With nothing to delete, deleteAll changes nothing.
    MemoryPrefs empty;
    empty.deleteAll();
    EXPECT_FALSE(empty.dirty());
}

TEST_F(PrefsFiles, ReloadKeepsEveryTypeExactly) {
    // The extremes of float, its smallest subnormal, negative zero and a fraction with no exact
    // decimal. JSON has no number for the infinities or NaN, so these need a form of their own in
    // the file.
    const float floats[] = {0.0015f,   -0.f,     FLT_MIN,   FLT_MAX, FLT_TRUE_MIN,
                            1.f / 3.f, INFINITY, -INFINITY, NAN};
    {
        FilePrefs p(dir);
        p.setInt("min", INT_MIN);
        p.setInt("max", INT_MAX);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            p.setFloat("f" + std::to_string(i), floats[i]);
        p.setString("greeting", "Magandang gabi, Café — 日本 🚆");
        p.setString("quote \"key\" ñ", "line\nbreak\ttab\\");
        p.setString("empty", "");
        p.save();
    }
    FilePrefs p(dir);
    EXPECT_EQ(p.getInt("min"), INT_MIN);
    EXPECT_EQ(p.getInt("max"), INT_MAX);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(p.hasKey("f" + std::to_string(i)));
        // The default 99 is not among the values, so a value of the wrong type in the file cannot
        // pass as a match.
        float got = p.getFloat("f" + std::to_string(i), 99.f);
        if (std::isnan(floats[i]))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(bits(got), bits(floats[i])) << got;
    }
    EXPECT_EQ(p.getString("greeting"), "Magandang gabi, Café — 日本 🚆");
    EXPECT_EQ(p.getString("quote \"key\" ñ"), "line\nbreak\ttab\\");
    EXPECT_TRUE(p.hasKey("empty"));
    EXPECT_FALSE(p.dirty());
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(PrefsFiles, TextThatIsNotUtf8StillSaves) {
    {
        FilePrefs p(dir);
        // The byte 0xFF never occurs in UTF-8. It is replaced by U+FFFD and logged, so one bad
        // string does not keep the other values from being saved.
        p.setString("name", "Kel\xffmo");
        p.setInt("ducks", 3);
        p.save();
        EXPECT_FALSE(p.dirty());
    }
    FilePrefs p(dir);
    EXPECT_EQ(p.getString("name"), "Kel\uFFFDmo");
    EXPECT_EQ(p.getInt("ducks"), 3);
    EXPECT_TRUE(Log::contains("not valid UTF-8"));
}

TEST_F(PrefsFiles, FileKeepsItsFormat) {
    {
        // The second argument names the file, and both missing folders are made when it is
        // written.
        FilePrefs p(dir / "new" / "folder", "save_kelmo");
        p.setInt("ducks", 5);
        p.setFloat("volume", 0.75f);
        p.setString("name", "Kelmo");
    }
    auto doc = nlohmann::json::parse(readAll(dir / "new" / "folder" / "save_kelmo.prefs.json"));
    // A reader refuses another format name or version as damage, as
    // DamagedFileIsSetAsideAndBackupLoaded shows, so these two fields decide whether a file loads
    // at all.
    EXPECT_EQ(doc["format"], "relvano-prefs");
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["ints"], nlohmann::json({{"ducks", 5}}));
    EXPECT_EQ(doc["floats"], nlohmann::json({{"volume", 0.75}}));
    EXPECT_EQ(doc["strings"], nlohmann::json({{"name", "Kelmo"}}));
}

TEST_F(PrefsFiles, WritesAreBatchedToOnceASecond) {
    FilePrefs p(dir);
    // The first tick starts the second: 10.5 and 10.99 fall inside it, and 11.0 is the first tick
    // at which a write is due.
    p.tick(10.0);
    p.setInt("stage", 1);
    p.tick(10.5);
    p.tick(10.99);
    EXPECT_FALSE(fs::exists(file()));
    p.tick(11.0); // handed to the worker
    p.finishWrites();
    EXPECT_EQ(FilePrefs(dir).getInt("stage"), 1);

    p.setInt("stage", 2);
    // Only half a second after the write at 11.0, so the file still holds 1 until save writes
    // without regard to the interval.
    p.tick(11.5);
    EXPECT_EQ(FilePrefs(dir).getInt("stage"), 1);
    p.save();
    EXPECT_EQ(FilePrefs(dir).getInt("stage"), 2);

    // Nothing changed: no write, even when asked.
    fs::remove(file());
    // The stage is already 2, so the store stays clean. With the file removed first, any write
    // would show by bringing it back.
    p.setInt("stage", 2);
    p.save();
    p.tick(20.0);
    EXPECT_FALSE(fs::exists(file()));
}

// The once-a-second write runs on a worker; what it finds is told on the game's thread on the
// next tick, with the message a write on that thread gives, and nothing is lost.
TEST_F(PrefsFiles, WorkerWriteFailureIsToldOnTheNextTickAndRetried) {
    // A regular file where a folder is needed makes each attempt to create prefsDir fail until it
    // is removed.
    writeAll(dir / "blocker", "x");
    const fs::path prefsDir = dir / "blocker" / "prefs";
    std::string sameThreadMessage;
    {
        // Fails on this thread first, to get the exact message the worker's failure must match.
        FilePrefs direct(prefsDir);
        direct.setInt("ducks", 1);
        direct.save();
        sameThreadMessage = Log::lines().at(0);
        Log::clear();
    }
    // The first object was still dirty when it was destroyed, so its destructor may have tried and
    // logged once more; this drops such a line.
    Log::clear();
    {
        FilePrefs p(prefsDir);
        p.tick(0.0);
        p.setInt("ducks", 40);
        p.tick(1.0);
        // The flag clears at hand-over, before the outcome is known; a failure sets it again once
        // finishWrites has collected the result.
        EXPECT_FALSE(p.dirty()) << "handed over";
        p.finishWrites(); // the next frame, in effect
        EXPECT_TRUE(p.dirty()) << "kept for the next try";
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0], sameThreadMessage);
        EXPECT_EQ(p.getInt("ducks"), 40);

        fs::remove(dir / "blocker");
        p.setInt("ducks", 41); // changed while it waited
        // The failed attempt at 1.0 counts for the interval, so 1.5 is too early and the retry
        // goes out at 2.0 with the newer value 41.
        p.tick(1.5);
        EXPECT_TRUE(p.dirty()) << "within the second: no write yet";
        p.tick(2.0);
        p.finishWrites();
        EXPECT_FALSE(p.dirty());
        EXPECT_TRUE(Log::contains("again"));
        EXPECT_EQ(FilePrefs(prefsDir).getInt("ducks"), 41);

        // A write under way when the game quits is finished, and what changed after it too.
        p.setInt("ducks", 42);
        p.tick(3.0);
        // The write of 42 may still be running here. The destructor has to wait for it and then
        // write 43; the other way round, the file would end with 42.
        p.setInt("ducks", 43);
    }
    EXPECT_EQ(FilePrefs(prefsDir).getInt("ducks"), 43);
    EXPECT_FALSE(fs::exists(prefsDir / "player.prefs.json.tmp"));
}

// The worker's snapshot is kept from write to write; keys added, removed and changed in type
// between writes all reach the file as they stand.
TEST_F(PrefsFiles, EachWorkerWriteHasTheValuesAsTheyStand) {
    FilePrefs p(dir);
    p.tick(0.0);
    p.setInt("a", 1);
    p.setString("m", "short");
    p.setInt("z", 3);
    p.tick(1.0);
    p.finishWrites();
    // Between the two writes one key goes, one text outgrows the old one, one key changes from int
    // to string, and a new key sorts ahead of those that stay. A snapshot updated in place must
    // follow all four.
    p.deleteKey("a");
    p.setString("m", "a much longer text than the string it replaces");
    p.setString("z", "now text");
    p.setFloat("b", 0.5f);
    p.tick(2.0);
    p.finishWrites();
    auto doc = nlohmann::json::parse(readAll(file()));
    // Both "a" and "z" have left the ints, yet the group is still written, as an empty object.
    EXPECT_EQ(doc["ints"], nlohmann::json::object());
    EXPECT_EQ(doc["floats"], nlohmann::json({{"b", 0.5}}));
    EXPECT_EQ(doc["strings"],
              nlohmann::json({{"m", "a much longer text than the string it replaces"}, {"z", "now text"}}));
}

// New keys take entries made ahead, deleted ones go back, and the worker's copy takes and
// returns them too: more keys than there are spares, some longer than a spare's room, some
// deleted and added again between writes, all reach the file exactly.
TEST_F(PrefsFiles, KeysThroughTheSpareEntriesReachTheFileExactly) {
    // Each fifth key gets 60 more letters: 5 gives "key5" followed by 60 times 'f'.
    auto keyOf = [](int i) {
        std::string k = "key" + std::to_string(i);
        if (i % 5 == 0) k += std::string(60, static_cast<char>('a' + i % 26)); // past a spare's room
        return k;
    };
    FilePrefs p(dir);
    p.tick(0.0);
    for (int i = 0; i < 600; ++i)
        p.setInt(keyOf(i), i);
    p.tick(1.0);
    p.finishWrites();
    // Deletes the multiples of 3, 200 keys; the loop after the next write brings back the
    // multiples of 6, 100 of them, with negative values.
    for (int i = 0; i < 600; i += 3)
        p.deleteKey(keyOf(i));
    p.tick(2.0);
    p.finishWrites();
    for (int i = 0; i < 600; i += 6)
        p.setInt(keyOf(i), -i);
    p.setString(keyOf(601), "text");
    p.tick(3.0);
    p.finishWrites();

    FilePrefs back(dir);
    std::size_t expected = 0;
    for (int i = 0; i < 600; ++i) {
        // Key 3 was deleted for good, key 6 came back as -6, and key 4 was never touched and still
        // holds 4.
        const bool gone = i % 3 == 0 && i % 6 != 0;
        ASSERT_EQ(back.hasKey(keyOf(i)), !gone) << keyOf(i);
        if (gone) continue;
        ++expected;
        EXPECT_EQ(back.getInt(keyOf(i)), i % 6 == 0 ? -i : i) << keyOf(i);
    }
    EXPECT_EQ(back.getString(keyOf(601)), "text");
    // 500 ints remain, and the one string makes 501. The total would show a deleted or stray key
    // that the checks by name do not ask for.
    EXPECT_EQ(back.keys().size(), expected + 1);
}

// A scene change hands the values over at once, inside the one-second window too; one asked
// for while a write is under way goes out on the first tick after it.
TEST_F(PrefsFiles, SaveSoonWritesWithoutWaitingForTheSecond) {
    FilePrefs p(dir);
    p.tick(0.0);
    p.setInt("stage", 1);
    p.saveSoon();
    // Clean at once: the values have been handed over although no second has passed since the tick
    // at 0.0.
    EXPECT_FALSE(p.dirty());
    p.setInt("stage", 2);
    p.saveSoon(); // the first write may still be under way
    p.finishWrites();
    // Only 0.1 seconds on, so a request that had to wait for the first write must not also wait
    // for the interval.
    p.tick(0.1);
    p.finishWrites();
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(FilePrefs(dir).getInt("stage"), 2);
}

TEST_F(PrefsFiles, DestructorFlushes) {
    {
        FilePrefs p(dir);
        p.setString("name", "Kelmo");
    }
    EXPECT_EQ(FilePrefs(dir).getString("name"), "Kelmo");
}

// The first save has no earlier file to keep, so no backup appears. Each later save keeps the file
// it replaces: after 1, 2 and 3 the backup holds 2.
TEST_F(PrefsFiles, BackupIsThePreviousFile) {
    FilePrefs p(dir);
    p.setInt("stage", 1);
    p.save();
    EXPECT_FALSE(fs::exists(backup()));
    p.setInt("stage", 2);
    p.save();
    p.setInt("stage", 3);
    p.save();
    EXPECT_EQ(readAll(backup()), savedText(2));
    EXPECT_EQ(readAll(file()), savedText(3));
    EXPECT_FALSE(fs::exists(tmp()));
}

TEST_F(PrefsFiles, CrashMidWriteLeavesOldOrNewValues) {
    const std::string oldText = savedText(1);
    const std::string newText = savedText(2);
    struct Case {
        const char* what;
        std::string mainText, backupText, tmpText; // empty: no such file
        int stage;
    };
    // Each case is a folder as a killed process could leave it. The temporary file is never taken
    // as a source, not even when complete: in the second case the stage stays 1. The garbage text
    // gives its length of 4, since it would otherwise end at its first zero byte.
    const Case cases[] = {
        {"temporary file half written", oldText, "", newText.substr(0, newText.size() / 2), 1},
        {"temporary file complete, not yet renamed", oldText, oldText, newText, 1},
        {"garbage temporary file beside a finished write", newText, oldText, std::string("\0\0\xff{", 4), 2},
        {"only the backup left", "", oldText, newText.substr(0, 10), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove_all(e.path());
        if (!c.mainText.empty()) writeAll(file(), c.mainText);
        if (!c.backupText.empty()) writeAll(backup(), c.backupText);
        writeAll(tmp(), c.tmpText);
        Log::clear();

        FilePrefs p(dir);
        EXPECT_EQ(p.getInt("stage"), c.stage);
        // A leftover temporary file is no damage to the main file, so nothing is set aside.
        EXPECT_TRUE(setAsideFiles(dir, file()).empty());
        if (c.mainText.empty())
            EXPECT_TRUE(Log::contains("loaded the backup"));
        else
            EXPECT_TRUE(Log::lines().empty());

        // The next save has to get past the leftover temporary file and leave none behind.
        p.setInt("stage", 5);
        p.save();
        EXPECT_EQ(FilePrefs(dir).getInt("stage"), 5);
        EXPECT_FALSE(fs::exists(tmp()));
    }
}

TEST_F(PrefsFiles, DamagedFileIsSetAsideAndBackupLoaded) {
    const std::string good = savedText(1);
    // Besides text that is cut short or has the wrong shape, these hold values that parse as JSON
    // but do not fit: 4294967296 is 2^32, too large for an int, 1e300 is beyond a float's maximum
    // of about 3.4e38, 1.5 is no int, and one key appears under two types. Each refuses the whole
    // file, not just the value.
    const std::string damaged[] = {
        good.substr(0, good.size() - 5),
        "",
        "[1, 2]",
        R"({"format":"other","version":1})",
        R"({"format":"relvano-prefs","version":2,"ints":{}})",
        R"({"format":"relvano-prefs","version":1,"ints":{"stage":"one"}})",
        R"({"format":"relvano-prefs","version":1,"ints":{"stage":1.5}})",
        R"({"format":"relvano-prefs","version":1,"ints":{"stage":4294967296}})",
        R"({"format":"relvano-prefs","version":1,"floats":{"v":1e300}})",
        R"({"format":"relvano-prefs","version":1,"ints":{"k":1},"strings":{"k":"x"}})",
        R"({"format":"relvano-prefs","version":1,"strings":[]})",
        "77777777777777777e7555554", // a number too large for JSON's types (found by the fuzzer)
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove_all(e.path());
        writeAll(file(), text);
        writeAll(backup(), good);
        Log::clear();

        FilePrefs p(dir);
        EXPECT_EQ(p.getInt("stage"), 1);
        auto aside = setAsideFiles(dir, file());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readAll(aside[0]), text);
        // The place, the new name and the backup used all belong in a single line.
        ASSERT_EQ(Log::lines().size(), 1u);
        const std::string& line = Log::lines()[0];
        EXPECT_NE(line.find(file().string()), std::string::npos) << line;
        EXPECT_NE(line.find("set it aside as '" + aside[0].string() + "'"), std::string::npos) << line;
        EXPECT_NE(line.find("loaded the backup '" + backup().string() + "' instead"), std::string::npos)
            << line;

        // Saving on from the backup never touches the damaged bytes.
        p.setInt("stage", 2);
        p.save();
        // A second save, so that the step which turns the old file into the backup runs too.
        p.setInt("stage", 3);
        p.save();
        EXPECT_EQ(readAll(aside[0]), text);
        EXPECT_EQ(FilePrefs(dir).getInt("stage"), 3);
    }
}

// A value nested 80,000 deep (160 KB) once crashed every launch while its message was written, and
// a huge bad value became a message as large as the file. Both are named by type and place in one
// short line, the backup is loaded, and the next launch is clean.
TEST_F(PrefsFiles, HugeOrDeepBadValuesGiveAShortMessageAndTheBackup) {
    const std::string good = savedText(1);
    const std::string deep = R"({"format":"relvano-prefs","version":1,"ints":{"stage":)" +
                             std::string(80000, '[') + std::string(80000, ']') + "}}";
    const std::string huge =
        R"({"format":"relvano-prefs","version":1,"ints":{"stage":")" + std::string(2000000, 'x') + "\"}}";
    // The text before the value is 54 characters long, so the value starts at column 55, where the
    // long string is reported. The outer object and "ints" are levels 1 and 2, so the 63rd
    // bracket, at column 54 + 63 = 117, opens level 65, the first past the limit of 64. The
    // members are references, which spares copying the large texts.
    const struct {
        const std::string& text;
        const char* reason;
    } cases[] = {
        {deep, "player.prefs.json:1:117: field ints.stage[0][0][0][0]"},
        {huge, "player.prefs.json:1:55: field ints.stage: unexpected value the string \"xxxx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove_all(e.path());
        writeAll(file(), c.text);
        writeAll(backup(), good);
        Log::clear();
        {
            FilePrefs p(dir);
            EXPECT_EQ(p.getInt("stage"), 1);
        }
        ASSERT_EQ(Log::lines().size(), 1u);
        const std::string& line = Log::lines()[0];
        // Leaves room for the folder paths but is far below the 160 KB and 2 MB of the bad values.
        EXPECT_LT(line.size(), 600u);
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find(c.text == deep ? "…: nested more than 64 levels deep" : "…\""), std::string::npos)
            << line;
        EXPECT_NE(line.find("loaded the backup"), std::string::npos) << line;
        ASSERT_EQ(setAsideFiles(dir, file()).size(), 1u);

        // A launch that finds only a backup logs that it loaded it. Silence here therefore means
        // the first launch also put a good main file back, although no value was changed.
        Log::clear();
        FilePrefs next(dir);
        EXPECT_EQ(next.getInt("stage"), 1);
        EXPECT_TRUE(Log::lines().empty());
    }
}

TEST_F(PrefsFiles, RepeatedDamageKeepsEveryDamagedFile) {
    writeAll(file(), "first");
    { FilePrefs p(dir); }
    // The second damaged file needs a name of its own, or setting it aside would overwrite the
    // first.
    writeAll(file(), "second");
    FilePrefs p(dir);
    auto aside = setAsideFiles(dir, file());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> texts{readAll(aside[0]), readAll(aside[1])};
    // Directory order is not specified, so the texts are sorted before they are compared.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Log::contains("there is no backup, starting with empty preferences"));
    EXPECT_TRUE(p.keys().empty());
}

TEST_F(PrefsFiles, DamagedBackupIsAlsoSetAside) {
    writeAll(file(), "{");
    writeAll(backup(), "}");
    FilePrefs p(dir);
    EXPECT_TRUE(p.keys().empty());
    EXPECT_TRUE(Log::contains("could not be loaded either"));
    // Each file is set aside under its own name, so the two are counted separately.
    EXPECT_EQ(setAsideFiles(dir, file()).size(), 1u);
    ASSERT_EQ(setAsideFiles(dir, backup()).size(), 1u);
    EXPECT_EQ(readAll(setAsideFiles(dir, backup())[0]), "}");
}

TEST_F(PrefsFiles, NoFileStartsEmptyAndQuiet) {
    FilePrefs p(dir / "not-yet");
    EXPECT_TRUE(p.keys().empty());
    EXPECT_TRUE(Log::lines().empty());
    // Opening a store only reads; the folder is made when there is something to write.
    EXPECT_FALSE(fs::exists(dir / "not-yet"));
}

TEST_F(PrefsFiles, WriteFailureKeepsValuesAndRetries) {
    // A regular file where the folder should be: unwritable even for root.
    writeAll(dir / "blocker", "x");
    const fs::path prefsDir = dir / "blocker" / "prefs";
    {
        FilePrefs p(prefsDir);
        p.setInt("ducks", 40);
        p.save();
        EXPECT_TRUE(p.dirty());
        EXPECT_EQ(p.getInt("ducks"), 40);
        EXPECT_TRUE(Log::contains("could not save preferences"));

        // The ticks may try the write again, but a failure already logged adds no second line.
        p.tick(0.0);
        p.tick(5.0);
        EXPECT_EQ(Log::lines().size(), 1u) << "the same failure is logged once";

        fs::remove(dir / "blocker");
        p.save();
        EXPECT_FALSE(p.dirty());
        EXPECT_TRUE(Log::contains("again"));
    }
    EXPECT_EQ(FilePrefs(prefsDir).getInt("ducks"), 40);

    // Leaving scope while the write still fails must neither throw nor claim success.
    fs::remove_all(dir / "blocker");
    writeAll(dir / "blocker", "x");
    // The earlier failure logged the same words, so without this the last check would pass
    // whatever the destructor did.
    Log::clear();
    {
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // process.
        FilePrefs p(prefsDir);
        p.setInt("ducks", 41);
    }
    EXPECT_TRUE(Log::contains("could not save preferences"));
}

TEST(FilePrefsProfile, NameMustStayInsideTheFolder) {
    const fs::path dir = fs::temp_directory_path() / ("relvano-prefs-profile-" + std::to_string(::getpid()));
    // The name becomes part of a file name. Separators, a leading dot, a space and an empty name
    // are refused in the constructor, while dots and hyphens further in are allowed.
    for (const char* bad : {"", "../escape", "a/b", ".hidden", "with space", "/abs"})
        EXPECT_THROW(FilePrefs(dir, bad), std::invalid_argument) << bad;
    EXPECT_NO_THROW(FilePrefs(dir, "save_kelmo-2.debug"));
    std::error_code ec;
    fs::remove_all(dir, ec);
}
