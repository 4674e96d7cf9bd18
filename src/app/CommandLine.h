// The command line of the relvano program: what each option means, parsed into plain options
// without touching the process, so every rule can be checked by a table test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace relvano::app {

struct Options {
    bool headless = false;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::string> script; // a file name, or "-" for standard input
    bool autoplay = false;
    // The game is told the network is unreachable (the window and headless runs alike).
    bool offline = false;
    std::optional<double> seconds;
    bool checkData = false;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> record; // keep the run's inputs here
    std::optional<std::filesystem::path> replay; // play this recording back ("last": the newest kept)
    bool help = false;
    bool version = false;
    // Hidden: start the built-in test scene instead of the game (the runner's own scenarios).
    bool testScene = false;
    // Hidden, for the determinism and soak tests: print the state hash every N frames, and check
    // the object pool's bookkeeping every frame.
    std::uint64_t traceHashEvery = 0;
    bool checkPool = false;
    // For measuring what the shop is worth: the bot plays but never shops.
    bool autoplayNoShop = false;
};

struct ParsedCommandLine {
    Options options;
    std::string error; // empty when the command line was good

    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Value options take "--opt value" or
// "--opt=value"; a flag given a value, an unknown option, a missing or bad value is an error.
ParsedCommandLine parseCommandLine(std::span<const std::string> args);

// The text --help prints (and a bad command line prints after its error).
std::string usageText();

// Strict readers shared with the scenario language: the whole text must be the number.
bool parseUnsigned(std::string_view text, std::uint64_t& out);
// A run or a wait is at most this long, so every count and duration derived from it fits its type
// (about 31 years of game time; a billion frames or steps).
inline constexpr double kMaxRunSeconds = 1e9;
inline constexpr std::uint64_t kMaxRunCount = 1'000'000'000;
// Seconds from 0 to kMaxRunSeconds.
bool parseNonNegativeSeconds(std::string_view text, double& out);
// A whole number from 0 to kMaxRunCount.
bool parseCount(std::string_view text, std::uint64_t& out);

} // namespace relvano::app
