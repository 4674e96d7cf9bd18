/*
 * Covers the life of a replay: writing it as text, reading it back, refusing damaged text,
 * comparing it with the running game's version and content, and keeping a limited number on disk.
 * One sample replay feeds nearly all of these tests. The damage cases edit its written form, so
 * they depend on the exact line format writeReplay produces. The last test covers the saved
 * preferences, which are copied from one store and restored into another.
 */
#include "app/Replay.h"
#include "app/AppHost.h"

#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace relvano::app;

namespace {

// Fills the replay with awkward values on purpose. The text format separates fields by spaces, so
// names and strings with a space, a percent sign or a line break, and an empty string, come back
// intact only if they are escaped.
Replay sample() {
    Replay r;
    r.version = "0.1.0";
    r.seed = 42;
    r.content = {{"data/pool.json", 0x1234}, {"data/weapons.json", 0xfeedbeefcafe0001ULL}};
    r.prefs = {{"save_ducks", eng::Value::of(40)},
               {"save volume", eng::Value::of(0.3f)},
               {"save_name", eng::Value::of("Yelma 100%\nsure")},
               {"save_empty", eng::Value::of("")}};
    // The player's advert settings change what the game shows, so they travel with the run.
    r.adverts.enabled = false;
    r.adverts.ids = {{"androidAdUnitId", "id with space%"}};
    r.adverts.failLoads = {"rewardedVideo"};
    r.step = 1.f / 60.f;
    // Two entries share frame 12: frames may repeat but must not go down, and the order within a
    // frame has to survive the round trip.
    r.entries = {{12, ReplayEntry::Kind::Press, "fire", 0.f},
                 {12, ReplayEntry::Kind::FrameLength, "", 0.0171f},
                 {13, ReplayEntry::Kind::Release, "fire", 0.f},
                 {40, ReplayEntry::Kind::Console, "call GameVars.startNow", 0.f},
                 {41, ReplayEntry::Kind::Tap, "pause", 0.f},
                 {50, ReplayEntry::Kind::PointerDown, "", 0.f, {640.5f, -3.25f}},
                 {51, ReplayEntry::Kind::PointerMove, "", 0.f, {700.f, 300.f}},
                 {52, ReplayEntry::Kind::PointerUp, "", 0.f},
                 {53, ReplayEntry::Kind::Key, "Left Shift", 0.f}};
    r.endFrame = 90;
    r.endHash = 0x2edcdb0ac7b1d9e2ULL;
    return r;
}

} // namespace

TEST(ReplayFile, WritesAndReadsBackEveryFieldExactly) {
    const Replay r = sample();
    Replay back;
    std::string error;
    ASSERT_TRUE(parseReplay(writeReplay(r), back, error)) << error;
    EXPECT_EQ(back.version, r.version);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.content, r.content);
    ASSERT_EQ(back.prefs.size(), r.prefs.size());
    for (std::size_t i = 0; i < r.prefs.size(); ++i) {
        EXPECT_EQ(back.prefs[i].first, r.prefs[i].first);
        const eng::Value& a = back.prefs[i].second;
        const eng::Value& b = r.prefs[i].second;
        // Compares the type as well as the payload, so a whole number that came back as a float
        // would fail even with an equal value.
        EXPECT_TRUE(a.type == b.type && a.i == b.i && a.f == b.f && a.s == b.s) << r.prefs[i].first;
    }
    EXPECT_EQ(back.adverts.enabled, false);
    EXPECT_EQ(back.adverts.ids, r.adverts.ids);
    EXPECT_EQ(back.adverts.failLoads, r.adverts.failLoads);
    EXPECT_EQ(back.step, r.step); // bit for bit: a frame length that drifts changes the run
    // Must stop on a different count, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(back.entries.size(), r.entries.size());
    for (std::size_t i = 0; i < r.entries.size(); ++i) {
        EXPECT_EQ(back.entries[i].frame, r.entries[i].frame);
        EXPECT_EQ(back.entries[i].kind, r.entries[i].kind);
        EXPECT_EQ(back.entries[i].text, r.entries[i].text);
        EXPECT_EQ(back.entries[i].seconds, r.entries[i].seconds);
        EXPECT_EQ(back.entries[i].point.x, r.entries[i].point.x);
        EXPECT_EQ(back.entries[i].point.y, r.entries[i].point.y);
    }
    EXPECT_EQ(back.endFrame, r.endFrame);
    EXPECT_EQ(back.endHash, r.endHash);
}

TEST(ReplayFile, RefusesDamagedFilesNamingTheLineAndFrame) {
    const std::string good = writeReplay(sample());
    // Returns a copy of the good text with the first match of a fragment swapped, leaving the
    // original for the next case. The check inside is an EXPECT because an ASSERT can't be used in
    // a function that returns a value.
    auto replaceLine = [&](std::string_view from, std::string_view to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        std::string expected; // part of the message
    };
    // Where the text is cut decides the message. Dropping just the final newline leaves a partial
    // last line, "cut short", while cutting at the start of an event leaves whole lines and is
    // reported as a missing end line. Turning frame 41 into 11 breaks the order, since the entry
    // before it is at frame 40.
    const Case cases[] = {
        {"", "ends before its end line"},
        {"PK\x03\x04 zip", "not a relvano replay file"},
        {replaceLine("relvano-replay 1", "relvano-replay 9"), "format '9'"},
        {good.substr(0, good.size() - 1), "cut short"},
        {good.substr(0, good.find("ev 41")), "ends before its end line"},
        {replaceLine("ev 13 release", "ev 13 squeeze"), "frame 13: unknown event 'squeeze'"},
        {replaceLine("ev 41 tap pause", "ev 41 tap pa;use"), "frame 41: 'pa;use' is not a control name"},
        {replaceLine("ev 41", "ev 11"), "frame 11 comes after frame 40"},
        {replaceLine("pointer 51 move", "pointer 51 drag"), "frame 51: expected 'pointer FRAME"},
        {replaceLine("ev 41", "ev x"), "'ev' without a frame number"},
        {replaceLine("seed 42", "seed -1"), "expected 'seed N'"},
        {replaceLine("step ", "step -"), "expected 'step SECONDS'"},
        {replaceLine("pref i save_ducks 40", "pref i save_ducks 99999999999"), "not a whole number"},
        {replaceLine("end 90 ", "end 90 zz"), "frame 90: expected 'end FRAME HASH'"},
        {replaceLine("key 53 Left%20Shift", "key 53"), "frame 53: expected 'key FRAME NAME'"},
        {good + "ev 91 tap fire\n", "after the end line"},
        {replaceLine("ev 12 press fire", "ev 12 press fire\r"), "control character"},
    };
    for (const Case& c : cases) {
        Replay out;
        std::string error;
        EXPECT_FALSE(parseReplay(c.text, out, error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        // Searching backwards from position 0 can match only at the very start, so this requires
        // the message to begin with "line ", even for empty text.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

TEST(ReplayFile, MismatchNamesTheVersionOrEachChangedFile) {
    const Replay r = sample();
    EXPECT_EQ(replayMismatch(r, "0.1.0", r.content), "");
    EXPECT_NE(replayMismatch(r, "0.2.0", r.content).find("recorded by relvano 0.1.0; this is relvano 0.2.0"),
              std::string::npos);
    auto content = r.content;
    // Flipping the lowest bit turns the recorded 0xfeedbeefcafe0001 into 0xfeedbeefcafe0000, the
    // smallest possible change to a file's hash. The first entry stays as recorded, which is why
    // pool.json must not appear in the message.
    content[1].second ^= 1;
    content.emplace_back("data/stations.json", 7);
    const std::string msg = replayMismatch(r, "0.1.0", content);
    EXPECT_NE(msg.find("data/weapons.json (changed)"), std::string::npos) << msg;
    EXPECT_NE(msg.find("data/stations.json (new here)"), std::string::npos) << msg;
    EXPECT_EQ(msg.find("pool.json"), std::string::npos) << msg;
}

TEST(ReplayFile, TheWindowKeepsTheLastTenRuns) {
    // The process id keeps two test processes running at once from deleting each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("relvano-replays-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string error;
    Replay r = sample();
    // The seed doubles as the run number, so the newest file can be recognised by its content and
    // not just by its name.
    for (int i = 1; i <= 12; ++i) {
        r.seed = static_cast<std::uint64_t>(i);
        ASSERT_TRUE(keepReplay(dir, r, error)) << error;
    }
    int count = 0;
    for (const auto& e : fs::directory_iterator(replayFolder(dir))) {
        (void)e;
        ++count;
    }
    EXPECT_EQ(count, kKeptReplays);
    const auto last = lastReplay(dir);
    ASSERT_TRUE(last);
    Replay back;
    ASSERT_TRUE(readReplayFile(*last, back, error)) << error;
    EXPECT_EQ(back.seed, 12u);
    // Twelve runs were saved and ten are kept, so 1 and 2 are gone and 3 to 12 remain. Checking
    // both sides of that edge shows that the oldest go first and that numbering goes on after
    // files are removed.
    EXPECT_FALSE(fs::exists(replayFolder(dir) / "run-000002.replay"));
    EXPECT_TRUE(fs::exists(replayFolder(dir) / "run-000003.replay"));
    fs::remove_all(dir);
}

TEST(ReplayFile, RestoredSavesHashLikeTheRecordedOnes) {
    eng::MemoryPrefs a;
    a.setInt("save_ducks", 7);
    a.setFloat("save_volume", 0.25f);
    a.setString("save_name", "Lola");
    eng::MemoryPrefs b;
    // A key the snapshot lacks: restoring must replace the whole store, not merge into it, so just
    // the three recorded keys are left.
    b.setInt("stale", 1);
    restorePrefs(b, snapshotPrefs(a));
    EXPECT_EQ(b.keys().size(), 3u);
    EXPECT_EQ(b.getInt("save_ducks"), 7);
    EXPECT_EQ(b.getFloat("save_volume"), 0.25f);
    EXPECT_EQ(b.getString("save_name"), "Lola");
    EXPECT_FALSE(b.hasKey("stale"));
}
