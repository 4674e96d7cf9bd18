// The ways the program runs the game — headless here, in a window through the SDL front end (from
// main, the one file linked with it) — and the launch they share: seed, the game's scenes from the
// content folder, the first scene; plus the content check and the summary line of headless runs.
#pragma once

#include "app/CommandLine.h"
#include "app/Replay.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace eng {
class Runtime;
class PrefsStore;
} // namespace eng

namespace relvano::app {

struct RunPaths {
    std::filesystem::path contentDir; // data/ and assets/
    std::filesystem::path
        generatedDir; // the build's generated assets/ (synthesized sounds): the program's folder
};

// The content folder the options name (it must exist), else the one found beside the program
// (see findContentDir); the generated assets beside the program. Nothing, with a message on err,
// when --content names no folder.
std::optional<RunPaths> choosePaths(const Options& options, const char* argv0, std::ostream& err);

// Where the window keeps saves: --data-dir, else the user's data folder (nothing when the
// environment names none).
std::optional<std::filesystem::path> windowDataDir(const Options& options);

// The advert part of settings.json in dataDir (none: the defaults) into the runtime's networks,
// before the game launches. With report, problems are logged and a damaged file is set aside as
// any settings load does; without, it only reads (the window loads the whole file itself after).
void applyAdSettings(eng::Runtime& runtime, const std::filesystem::path& dataDir, bool report);

// Seeds the runtime, registers the game's scenes from contentDir and starts the first one; the
// built-in test scene instead when the options force it or the game has no scenes yet. Prints
// every content problem on err and returns false when the game cannot start.
bool launchGame(eng::Runtime& runtime, const Options& options, const std::filesystem::path& contentDir,
                std::ostream& err);

// --check-data: every problem on err and status 2, or "content ok" on out and status 0.
// With dataDir, the player's settings and saves there are checked too (read-only).
int runCheckData(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err,
                 const std::optional<std::filesystem::path>& dataDir = std::nullopt);

// A run without a window: frames of kHeadlessFrameSeconds, driven by the script (read from
// scriptInput when the options say "-"), by the bot, or by nothing. It ends when the script
// does, at the --seconds limit, or when a stop is requested, and then prints the summary line.
// --seconds counts game time, and also frames: a run never lasts more than S seconds' worth of
// frames, so a game that stops or slows time still ends on schedule. Without a script or
// --seconds it runs until a stop is requested. Preferences live in memory unless --data-dir is
// given. The clips are those of the audio folders, registered without a sound device. Returns an
// ExitStatus.
int runHeadless(const Options& options, const RunPaths& paths, std::ostream& out, std::ostream& err,
                std::istream& scriptInput);

// --replay: the named recording ("last": the newest the window kept in dataDir), checked against
// this build's version and content. False with a message naming what differs or what is wrong.
bool loadReplay(const Options& options, const RunPaths& paths,
                const std::optional<std::filesystem::path>& dataDir, Replay& replay, std::ostream& err);

// After a replay: the run must have reached the recorded last frame in the recorded state hash;
// false with a message on err otherwise.
bool checkReplayEnd(eng::Runtime& runtime, const Replay& replay, std::ostream& err);

// "summary: seconds=S frames=N runs=R best_station=B kills=K ducks=D state_hash=H"
std::string summaryLine(eng::Runtime& runtime, const eng::PrefsStore* prefs);

// Asks a running headless loop to stop after its current frame (from a signal handler: it only
// sets a flag). installStopHandlers routes SIGINT and SIGTERM here.
void requestStop();
bool stopRequested();
void installStopHandlers();

// Reads a scenario script from a file, or from standard input for "-"; false with a message on
// err when it cannot be read.
bool readScript(const std::string& name, std::istream& standardInput, std::string& text, std::ostream& err);

} // namespace relvano::app
