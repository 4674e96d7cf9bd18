/*
 * Turns the argument list into an Options value or a single error message, without acting on any
 * option. parseCommandLine looks each name up in kOptions to learn whether it takes a value, finds
 * that value, and hands both to apply, which converts and stores it. The first problem ends the
 * parse, and combinations of options are judged only after the last argument. The number readers
 * write their result only on success, so a default survives a bad value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace relvano::app {
namespace {

// Decides whether the parser looks for a value: a Flag must not have one, a Value must.
enum class Kind { Flag, Value };

struct OptionSpec {
    std::string_view name;
    Kind kind;
};

// One option a line (clang-format would pack a list this long into columns).
// clang-format off
constexpr OptionSpec kOptions[] = {
    {"--headless", Kind::Flag},
    {"--seed", Kind::Value},
    {"--data-dir", Kind::Value},
    {"--content", Kind::Value},
    {"--script", Kind::Value},
    {"--autoplay", Kind::Flag},
    {"--offline", Kind::Flag},
    {"--seconds", Kind::Value},
    {"--check-data", Kind::Flag},
    {"--screenshot", Kind::Value},
    {"--help", Kind::Flag},
    {"-h", Kind::Flag},
    {"--version", Kind::Flag},
    {"--test-scene", Kind::Flag},
    {"--trace-hash", Kind::Value},
    {"--check-pool", Kind::Flag},
    {"--record", Kind::Value},
    {"--replay", Kind::Value},
    {"--autoplay-no-shop", Kind::Flag},
};
// clang-format on

const OptionSpec* findOption(std::string_view name) {
    // Names match in full and by case, so a shortened option is not found.
    for (const OptionSpec& spec : kOptions)
        if (spec.name == name) return &spec;
    return nullptr;
}

// Applies one option; returns an error message or "".
std::string apply(Options& o, std::string_view name, std::string_view value) {
    // The name has already been found in kOptions, so the chain has no branch for an unknown one.
    // A new option needs both a table row and a branch here; with the row alone it would be
    // accepted and change nothing.
    if (name == "--headless") {
        o.headless = true;
    } else if (name == "--autoplay") {
        o.autoplay = true;
    } else if (name == "--offline") {
        o.offline = true;
    } else if (name == "--check-data") {
        o.checkData = true;
    } else if (name == "--help" || name == "-h") {
        o.help = true;
    } else if (name == "--version") {
        o.version = true;
    } else if (name == "--test-scene") {
        o.testScene = true;
    } else if (name == "--check-pool") {
        o.checkPool = true;
    } else if (name == "--autoplay-no-shop") {
        // Turns the bot on as well, so this option works alone and also clashes with --replay
        // below.
        o.autoplay = true;
        o.autoplayNoShop = true;
    } else if (name == "--trace-hash") {
        // Zero is refused because traceHashEvery uses 0 for "not asked for".
        if (!parseUnsigned(value, o.traceHashEvery) || o.traceHashEvery == 0)
            return "--trace-hash expects a whole number of frames above 0, got '" + std::string(value) + "'";
    } else if (name == "--seed") {
        if (!parseUnsigned(value, o.seed))
            return "--seed expects a whole number 0 or more, got '" + std::string(value) + "'";
    } else if (name == "--seconds") {
        // Read into a plain double first, as o.seconds is optional and stays unset unless the text
        // is good.
        double s = 0.0;
        if (!parseNonNegativeSeconds(value, s))
            return "--seconds expects a number of seconds from 0 to 1000000000, got '" + std::string(value) +
                   "'";
        o.seconds = s;
    } else if (name == "--data-dir") {
        o.dataDir = std::filesystem::path(value);
    } else if (name == "--content") {
        o.contentDir = std::filesystem::path(value);
    } else if (name == "--script") {
        // Kept as text, not as a path, because "-" stands for standard input.
        o.script = std::string(value);
    } else if (name == "--screenshot") {
        o.screenshot = std::filesystem::path(value);
    } else if (name == "--record") {
        o.record = std::filesystem::path(value);
    } else if (name == "--replay") {
        o.replay = std::filesystem::path(value);
    }
    return {};
}

} // namespace

bool parseUnsigned(std::string_view text, std::uint64_t& out) {
    // The text must open with a digit, which refuses an empty string, a sign or a leading space
    // before any conversion.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so "12x" would yield 12 but for the
    // end test. The ec test catches numbers too large for 64 bits, such as 18446744073709551616.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool parseNonNegativeSeconds(std::string_view text, double& out) {
    // Digits with an optional fraction; no sign, exponent, "inf" or "nan".
    if (text.empty()) return false;
    bool digits = false;
    bool point = false;
    // Allows ".5" and "5." but not "1.2.3", "-1" or "1e9". from_chars alone would take the
    // exponent and the minus sign.
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // A lone "." gets through the scan above without a digit.
    if (!digits) return false;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Exactly 1000000000 passes. Written as a negated <=, the test would refuse a NaN too.
    if (ec != std::errc() || end != text.data() + text.size() || !(v <= kMaxRunSeconds)) return false;
    out = v;
    return true;
}

bool parseCount(std::string_view text, std::uint64_t& out) {
    std::uint64_t v = 0;
    // 1000000000 is accepted and 1000000001 is not; out is left alone on failure.
    if (!parseUnsigned(text, v) || v > kMaxRunCount) return false;
    out = v;
    return true;
}

ParsedCommandLine parseCommandLine(std::span<const std::string> args) {
    ParsedCommandLine result;
    // Counted by index because a value given as its own argument is consumed inside the loop. When
    // an option is repeated the later value replaces the earlier: "--seed 1 --seed 5" gives 5.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string_view name = arg;
        std::string_view value;
        bool inlineValue = false;
        if (arg.starts_with("--")) {
            // Splits at the first '=' only, so "--data-dir=a=b" gives the value "a=b". Arguments
            // with a single dash are not split.
            const auto eq = arg.find('=');
            if (eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
                inlineValue = true;
            }
        }
        const OptionSpec* spec = findOption(name);
        if (!spec) {
            // Anything starting with a dash is reported as an option, the rest as a stray
            // argument; the program takes no positional arguments.
            result.error = arg.starts_with("-") ? "unknown option '" + std::string(name) + "'"
                                                : "unexpected argument '" + std::string(arg) + "'";
            return result;
        }
        if (spec->kind == Kind::Flag) {
            // inlineValue is tested rather than the value itself, so "--headless=" is an error
            // although nothing follows the sign.
            if (inlineValue) {
                result.error = std::string(name) + " takes no value";
                return result;
            }
        } else if (!inlineValue) {
            // A following option is a forgotten value, not a value ("--script --headless");
            // "-" alone is a value (standard input).
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                result.error = std::string(name) + " needs a value";
                return result;
            }
            // Moves i past the value, or the next turn would read it as an option.
            value = args[++i];
        }
        // Catches "--seed=" as well as an empty string passed as a separate argument.
        if (spec->kind == Kind::Value && value.empty()) {
            result.error = std::string(name) + " needs a value";
            return result;
        }
        // Options applied before the problem stay in the result, so a caller must look at ok()
        // before using them.
        if (std::string problem = apply(result.options, name, value); !problem.empty()) {
            result.error = std::move(problem);
            return result;
        }
    }
    // Checked after the loop so that the order of the options makes no difference. --record
    // together with --autoplay is allowed, since neither test names that pair.
    const Options& o = result.options;
    // A replay is a run's whole input: nothing else may steer it.
    if (o.replay && (o.record || o.script || o.autoplay || o.testScene))
        result.error =
            "--replay plays a recorded run as it was; it takes no --record, --script, --autoplay or "
            "--test-scene";
    else if (o.record && (o.script || o.testScene))
        result.error = "--record keeps a played run; a --script or --test-scene run is already reproducible";
    return result;
}

// Written by hand, not built from kOptions, so a new or changed option has to be described here
// too. The adjacent literals join into one string, and each needs its own "\n".
std::string usageText() {
    return "usage: relvano [options]\n"
           "  --headless          no window, no sound device\n"
           "  --seed N            seed the game's random source (default 1)\n"
           "  --data-dir DIR      where saves live (default: $XDG_DATA_HOME/relvano or\n"
           "                      ~/.local/share/relvano; headless runs keep them in memory\n"
           "                      unless this is given)\n"
           "  --content DIR       where data/ and assets/ are found (default: beside the\n"
           "                      program, then its install prefix, then the working directory)\n"
           "  --script FILE|-     run a scenario script (- reads standard input), then exit\n"
           "  --autoplay          a bot plays\n"
           "  --offline           play as if there were no network (headless runs are\n"
           "                      otherwise always online; the window asks the machine)\n"
           "  --seconds S         stop after S seconds of game time (and after at most S\n"
           "                      seconds of frames, so a paused game still stops)\n"
           "  --check-data        load every content table and puppet, report every problem, exit\n"
           "                      (with --data-dir, also the settings and saves there, read-only)\n"
           "  --screenshot FILE   save a PNG of the last frame at exit (window build)\n"
           "  --record FILE       keep the run's inputs in FILE (the window keeps the last\n"
           "                      ten runs in the data folder's replays/ by itself)\n"
           "  --replay FILE|last  play a recorded run back: the same summary and state hash\n"
           "                      (in the window: Space pauses, Tab held fast-forwards)\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "developer options:\n"
           "  --test-scene        start the scenario runner's built-in test scene, not the game\n"
           "  --trace-hash N      print \"hash frame=F H\" every N frames of a headless run\n"
           "  --check-pool        audit the object pool every frame; stop at the first fault\n"
           "  --autoplay-no-shop  the bot plays but never shops or changes character\n";
}

} // namespace relvano::app
