// A run kept as its inputs: the build's version, the seed, a digest of every content table, the
// saves it started from, then every control event and console line with the frame that took it
// (and each window frame's length where it was not the usual step). Played back through the same
// input queue, it ends in the same state hash. The file is line-based text:
//
//   relvano-replay 1
//   version 0.1.0
//   seed 7
//   content data/weapons.json 9f0c3a...      one per file under data/
//   pref i save_ducks 40                     i, f (hex float), b, s (percent-escaped)
//   adverts off                              the player's advert settings, where not the defaults:
//   adid androidAdUnitId 123                 the switch, replaced identifiers, refused units
//   adfail rewardedVideo
//   step 0x1.111112p-6                       the usual frame length (hex float)
//   dt 120 0x1.0p-6                          frame 120 lasted another length
//   ev 120 press fire                        press, release or tap
//   pointer 130 down 0x1.4p+9 0x1.2p+8       the pointer: down X Y, move X Y, up
//   console 300 call%20GameVars.startNow     a console line (percent-escaped)
//   key 310 F                                a key the controls panel caught (percent-escaped)
//   end 30000 2edcdb0ac7b1d9e2               the last frame and its state hash
#pragma once

#include "engine/AdNetwork.h"
#include "engine/Input.h"
#include "engine/Value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Runtime;
class PrefsStore;
} // namespace eng

namespace relvano::app {

struct ReplayEntry {
    enum class Kind { Press, Release, Tap, Console, FrameLength, PointerDown, PointerMove, PointerUp, Key };
    std::int64_t frame = 0;
    Kind kind = Kind::Tap;
    std::string text;    // the control, the console line or the key's name
    float seconds = 0.f; // FrameLength only
    eng::Vec2 point{};   // PointerDown and PointerMove: the canvas point
};

struct Replay {
    std::string version;
    std::uint64_t seed = 1;
    std::vector<std::pair<std::string, std::uint64_t>> content; // file name, digest
    std::vector<std::pair<std::string, eng::Value>> prefs;      // the saves the run started from
    eng::AdSettings adverts;                                    // they change what the game shows
    float step = 0.f;
    std::vector<ReplayEntry> entries; // by frame, in the order they happened
    std::int64_t endFrame = 0;
    std::uint64_t endHash = 0;
};

inline constexpr int kReplayFormat = 1;
// Larger files are refused before they are read (a ten-minute window run is well under 1 MiB).
inline constexpr std::uintmax_t kMaxReplayBytes = 64u << 20;

std::string writeReplay(const Replay& replay);
// Strict: an unknown, missing, repeated or out-of-order line is refused with its line number
// and, past the header, its frame.
bool parseReplay(std::string_view text, Replay& out, std::string& error);
bool readReplayFile(const std::filesystem::path& file, Replay& out, std::string& error);
bool writeReplayFile(const std::filesystem::path& file, const Replay& replay, std::string& error);

// Every file under <contentDir>/data, by name, with its digest.
std::vector<std::pair<std::string, std::uint64_t>> contentDigest(const std::filesystem::path& contentDir);
// Empty when the replay can play here; else what differs (the version, which content files).
std::string replayMismatch(const Replay& replay, std::string_view version,
                           const std::vector<std::pair<std::string, std::uint64_t>>& content);

// The saves as the replay keeps them, and back.
std::vector<std::pair<std::string, eng::Value>> snapshotPrefs(const eng::PrefsStore& prefs);
void restorePrefs(eng::PrefsStore& prefs, const std::vector<std::pair<std::string, eng::Value>>& saved);

// Records a run: made before the launch (it keeps the saves the run starts from), started before
// the first frame, tell it each frame's length and console line.
class ReplayRecorder final {
public:
    ReplayRecorder(eng::Runtime& runtime, std::string version, std::uint64_t seed,
                   std::vector<std::pair<std::string, std::uint64_t>> content, float step);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // From here on every outside control event is kept (call it once the game has launched:
    // what the launch itself queues follows from the saves and the seed).
    void start();
    void beforeFrame(float seconds);
    void console(std::string_view line);
    // Closes the record at the current frame and state hash.
    Replay finish();

private:
    eng::Runtime& runtime_;
    Replay replay_;
};

// Plays a replay back: before each frame it queues that frame's events and runs its console
// lines, and says how long the frame is.
class ReplayPlayer final {
public:
    using ConsoleLine = std::function<void(std::string_view)>;
    ReplayPlayer(const Replay& replay, ConsoleLine console) : replay_(replay), console_(std::move(console)) {}

    bool finished(const eng::Runtime& runtime) const;
    float beforeFrame(eng::Runtime& runtime);

private:
    const Replay& replay_;
    ConsoleLine console_;
    std::size_t next_ = 0;
};

// Where the window keeps its last runs, and how many.
inline constexpr int kKeptReplays = 10;
std::filesystem::path replayFolder(const std::filesystem::path& dataDir);
// Saves the run as the newest file and removes all but the newest kKeptReplays.
bool keepReplay(const std::filesystem::path& dataDir, const Replay& replay, std::string& error);
std::optional<std::filesystem::path> lastReplay(const std::filesystem::path& dataDir);

} // namespace relvano::app
