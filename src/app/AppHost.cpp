/*
 * Sets up and runs the game for its hosts: picks folders, builds scenes and starts the first one,
 * checks content and saves, and plays a whole run without a window. The headless run refuses bad
 * scripts and replays before a runtime exists, then sets preferences, advert settings, sounds and
 * platform before launching. After that one step function drives each frame, whether a scenario or
 * a plain loop calls it. A process-wide stop flag, set by a signal or by a call, is polled between
 * frames, so a stopped run still saves and prints its summary. Failures are written to the error
 * stream and returned as false, an empty optional or an exit code.
 */
#include "app/AppHost.h"

#include "app/AppPaths.h"
#include "app/AppPrefs.h"
#include "app/Autoplay.h"
#include "app/Console.h"
#include "app/PoolAudit.h"
#include "app/ScenarioRunner.h"
#include "app/StateHash.h"
#include "app/TestScene.h"
#include "core/ObjectPool.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "scene/GameScenes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace relvano::app {
namespace fs = std::filesystem;

namespace {

// Nothing resets this flag, so a stop asked for before a run begins ends that run before its first
// frame. Relaxed order is enough because no other data is published along with it.
std::atomic<bool> gStop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set from a signal handler");

// A signal can interrupt the program in the middle of an allocation or a stream write, so the
// handler must do nothing beyond this lock-free store. Saving and printing are left to the run's
// normal way out.
extern "C" void onStopSignal(int) {
    gStop.store(true, std::memory_order_relaxed);
}

// Game time adds up float frame deltas; within this of the limit is at the limit.
constexpr double kTimeEpsilon = 1e-6;

} // namespace

// The name "-" reads standardInput instead of a file. The text is assigned only on success, so a
// refused script leaves the caller's string as it was. An empty input is a success with empty
// text.
bool readScript(const std::string& name, std::istream& standardInput, std::string& text, std::ostream& err) {
    std::istream* in = &standardInput;
    std::ifstream file;
    if (name != "-") {
        // A pipe or /dev/null is read like any file; only what cannot hold a script is refused.
        std::error_code ec;
        // With an error code the status query does not throw. A path that cannot be examined for
        // some other reason than being absent goes on to the open below, which reports it.
        const fs::file_status st = fs::status(name, ec);
        if (st.type() == fs::file_type::not_found) {
            err << "relvano: cannot read script '" << printable(name) << "': no such file\n";
            return false;
        }
        if (fs::is_directory(st)) {
            err << "relvano: cannot read script '" << printable(name) << "': it is a folder, not a file\n";
            return false;
        }
        file.open(name, std::ios::binary);
        if (!file) {
            err << "relvano: cannot read script '" << name << "'\n";
            return false;
        }
        in = &file;
    }
    std::ostringstream buffer;
    buffer << in->rdbuf();
    if (in->bad()) {
        err << "relvano: cannot read script '" << name << "'\n";
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

// Gives no value only when a content folder was named and is not a folder; a search that starts
// from the executable and the working directory always returns paths. The executable's folder is
// the second path in both cases, so naming the content folder does not move it.
std::optional<RunPaths> choosePaths(const Options& options, const char* argv0, std::ostream& err) {
    std::error_code ec;
    const fs::path exeDir = executablePath(argv0 ? argv0 : "relvano").parent_path();
    if (options.contentDir) {
        if (!fs::is_directory(*options.contentDir, ec)) {
            err << "relvano: --content '" << options.contentDir->string() << "' is not a folder\n";
            return std::nullopt;
        }
        return RunPaths{*options.contentDir, exeDir};
    }
    fs::path cwd = fs::current_path(ec);
    // The working directory can be unreadable or already deleted; the search then goes on from "."
    // instead of failing.
    if (ec) cwd = ".";
    return RunPaths{findContentDir(exeDir, cwd), exeDir};
}

// runHeadless does not use this fallback: with no data folder named it opens its preferences
// without one, and so leaves the default folder alone.
std::optional<fs::path> windowDataDir(const Options& options) {
    if (options.dataDir) return options.dataDir;
    return defaultDataDir();
}

// With report set the file goes through Settings::load; otherwise it is parsed here, its problems
// are collected and dropped, and it is applied only if the parser calls it usable. In both modes a
// missing file leaves the runtime's advert settings unchanged.
void applyAdSettings(eng::Runtime& runtime, const fs::path& dataDir, bool report) {
    std::error_code ec;
    const fs::path file = dataDir / "settings.json";
    // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
    // be read.
    if (!fs::exists(fs::symlink_status(file, ec))) return;
    if (report) {
        runtime.setAdSettings(eng::Settings::load(file).adSettings());
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> ignored;
    bool usable = false;
    const eng::Settings s = eng::Settings::parse(text.str(), file.string(), ignored, {}, usable);
    if (usable) runtime.setAdSettings(s.adSettings());
}

bool launchGame(eng::Runtime& runtime, const Options& options, const fs::path& contentDir,
                std::ostream& err) {
    // Seeding comes before any scene is registered or started, so random draws made while they are
    // set up already follow the seed.
    runtime.seed(options.seed);
    std::string first;
    // The runner's own scenarios force the test scene; they do not depend on the game's content.
    if (!options.testScene) {
        std::vector<ContentProblem> problems;
        const bool registered = registerGameScenes(runtime, contentDir, problems);
        for (const ContentProblem& p : problems)
            err << p.message << '\n';
        // Every problem has been printed by now, and a single one refuses the launch even when
        // registration itself returned true.
        if (!registered || !problems.empty()) {
            if (problems.empty()) err << "relvano: the game's scenes could not be set up\n";
            return false;
        }
        first = firstSceneName();
        if (first.empty()) err << "relvano: the game has no scenes yet; starting the built-in test scene\n";
    }
    if (first.empty()) {
        registerTestScene(runtime);
        first = kTestSceneName;
    }
    if (!runtime.startScene(first)) {
        err << "relvano: could not start the scene '" << first << "'\n";
        return false;
    }
    return true;
}

// Collects all problems before answering, so one check lists everything. A data folder that is
// absent or not a folder is skipped without a message.
int runCheckData(const fs::path& contentDir, std::ostream& out, std::ostream& err,
                 const std::optional<fs::path>& dataDir) {
    std::vector<ContentProblem> problems;
    const bool ok = checkContent(contentDir, problems);
    // With a saves folder named, the player's own files are checked too, read-only: nothing is
    // set aside or rewritten by a check.
    std::vector<std::string> playerProblems;
    std::error_code ec;
    if (dataDir && fs::is_directory(*dataDir, ec)) {
        if (fs::exists(fs::symlink_status(*dataDir / "settings.json", ec)))
            eng::Settings::check(*dataDir / "settings.json", playerProblems);
        std::vector<fs::path> saves;
        // The error-code forms keep the listing from throwing; an error ends the loop with the
        // files found so far.
        for (fs::directory_iterator it(*dataDir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // ".prefs.json" is 11 characters, so the length test asks for a name in front of it:
            // "a.prefs.json" has 12 and is checked, the bare suffix is not.
            if (name.size() > 11 && name.ends_with(".prefs.json")) saves.push_back(it->path());
        }
        // Directory order is unspecified; sorting makes the messages come out in the same order
        // each time.
        std::sort(saves.begin(), saves.end());
        for (const fs::path& save : saves) {
            std::string reason;
            if (!eng::checkPrefsFile(save, reason)) playerProblems.push_back(reason);
        }
    }
    for (const ContentProblem& p : problems)
        err << p.message << '\n';
    for (const std::string& p : playerProblems)
        err << p << '\n';
    if (!ok || !problems.empty() || !playerProblems.empty()) {
        if (problems.empty() && playerProblems.empty()) err << "relvano: the content check failed\n";
        return kExitBadInput;
    }
    out << "content ok\n";
    return kExitOk;
}

// The caller must have checked that options.replay is set, since it is dereferenced at once. The
// word "last" stands for the newest kept run in dataDir, so a file really called that has to be
// given as "./last".
bool loadReplay(const Options& options, const RunPaths& paths, const std::optional<fs::path>& dataDir,
                Replay& replay, std::ostream& err) {
    fs::path file = *options.replay;
    if (file == "last") {
        const auto last = dataDir ? lastReplay(*dataDir) : std::nullopt;
        if (!last) {
            err << "relvano: --replay last: no run kept yet"
                << (dataDir ? " in '" + replayFolder(*dataDir).string() + "'"
                            : std::string(" (no data folder)"))
                << '\n';
            return false;
        }
        file = *last;
    }
    std::string problem;
    if (!readReplayFile(file, replay, problem)) {
        err << "relvano: replay refused: " << problem << '\n';
        return false;
    }
    // An empty string means the recording fits this program version and content; any other text is
    // the reason for refusing it.
    problem = replayMismatch(replay, eng::Platform::version(), contentDigest(paths.contentDir));
    if (!problem.empty()) {
        err << "relvano: replay refused: " << file.string() << ": " << problem << '\n';
        return false;
    }
    return true;
}

// The frame count is compared first, because state hashes taken at different frames would differ
// without telling anything about the replay.
bool checkReplayEnd(eng::Runtime& runtime, const Replay& replay, std::ostream& err) {
    if (runtime.time.frameCount != replay.endFrame) {
        err << "relvano: the replay stopped at frame " << runtime.time.frameCount << " of " << replay.endFrame
            << '\n';
        return false;
    }
    const std::uint64_t hash = stateHash(runtime.scene(), &runtime.prefs());
    if (hash != replay.endHash) {
        err << "relvano: the replay ended in state hash " << hashHex(hash) << "; the recorded run ended in "
            << hashHex(replay.endHash) << '\n';
        return false;
    }
    return true;
}

std::string summaryLine(eng::Runtime& runtime, const eng::PrefsStore* prefs) {
    const RunSummary s = summarize(runtime);
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "summary: seconds=%.2f frames=%lld runs=%d best_station=%d kills=%d ducks=%d ",
                  runtime.time.time, static_cast<long long>(runtime.time.frameCount), s.runs, s.bestStation,
                  s.kills, s.ducks);
    // The hash is appended outside the fixed buffer, so a long summary cannot cut it off.
    return buf + ("state_hash=" + hashHex(stateHash(runtime.scene(), prefs)));
}

int runHeadless(const Options& options, const RunPaths& paths, std::ostream& out, std::ostream& err,
                std::istream& scriptInput) {
    // A script that cannot be read or parsed is refused before anything runs.
    std::vector<Command> commands;
    if (options.script) {
        std::string text;
        if (!readScript(*options.script, scriptInput, text, err)) return kExitBadInput;
        std::string error;
        if (!parseScenario(text, commands, error)) {
            err << error << '\n';
            return kExitBadInput;
        }
    }

    std::optional<Replay> replay;
    if (options.replay) {
        replay.emplace();
        if (!loadReplay(options, paths, options.dataDir, *replay, err)) return kExitBadInput;
    }

    eng::Runtime runtime;
    try {
        // A replay starts from the saves it was recorded with, in memory: the player's stay as they are.
        runtime.setPrefs(openPrefs(replay ? std::nullopt : options.dataDir));
    } catch (const std::exception& e) {
        err << "relvano: cannot open the preferences: " << e.what() << '\n';
        return kExitBadInput;
    }
    if (replay) restorePrefs(runtime.prefs(), replay->prefs);
    // The player's advert switch and identifiers hold headless too, so scenarios can test them; a
    // replay plays with the ones it was recorded with.
    if (replay)
        runtime.setAdSettings(replay->adverts);
    else if (options.dataDir)
        applyAdSettings(runtime, *options.dataDir, true);
    for (const fs::path& root : {paths.contentDir, paths.generatedDir})
        eng::registerClipFolder(runtime.audio, root / "assets" / "audio");
    // No browser pops up from a test or a soak run, and its result never depends on the machine's
    // network; reminders are only recorded (the runtime's own notifications show nothing).
    runtime.platform().setOpenerLogsOnly(true);
    runtime.platform().setReachability(options.offline ? eng::Platform::Reachability::Unreachable
                                                       : eng::Platform::Reachability::Reachable);
    std::optional<ReplayRecorder> recorder;
    if (options.record)
        recorder.emplace(runtime, eng::Platform::version(), options.seed, contentDigest(paths.contentDir),
                         kHeadlessFrameSeconds);
    // The options are const, so a copy carries the recorded seed; the command line's seed would
    // make the replay diverge.
    Options launch = options;
    if (replay) launch.seed = replay->seed;
    if (!launchGame(runtime, launch, paths.contentDir, err)) return kExitBadInput;
    if (recorder) recorder->start();
    std::optional<ReplayPlayer> player;
    if (replay)
        player.emplace(*replay, [&runtime](std::string_view line) { executeConsoleLine(runtime, line); });

    std::optional<Autoplay> bot;
    if (options.autoplay) bot.emplace();
    if (bot && options.autoplayNoShop) bot->setShopVisits(false);

    std::int64_t frameCap = -1;
    // The small subtraction absorbs rounding in the division: a quotient of 600.0000003 gives 600
    // frames, where a bare ceil would give 601. The cap stays -1 without a limit and is then not
    // consulted.
    if (options.seconds)
        frameCap = static_cast<std::int64_t>(std::ceil(*options.seconds / kHeadlessFrameSeconds - 1e-6));

    bool poolBroken = false;
    // Returns true after running one frame, or false with the reason in why. The end conditions
    // are tested before the frame, so a limit already reached runs nothing more; only the pool
    // audit stops the run after its frame.
    const FrameStep step = [&](std::string& why) {
        if (stopRequested()) {
            why = "the run was stopped";
            return false;
        }
        float frameSeconds = kHeadlessFrameSeconds;
        // While a replay plays, its recorded end and frame lengths rule, and the --seconds limit
        // is not looked at.
        if (player) {
            if (player->finished(runtime)) {
                why = "the replay ended";
                return false;
            }
            frameSeconds = player->beforeFrame(runtime);
        } else if (options.seconds) {
            // Either test ends the run. With a limit of 10, a summed time of 9.9999995 counts as
            // reached, and the frame cap bounds the run if the float sum lags further behind.
            if (runtime.time.time + kTimeEpsilon >= *options.seconds || runtime.time.frameCount >= frameCap) {
                why = "the --seconds limit was reached";
                return false;
            }
        }
        if (bot) bot->update(runtime);
        if (recorder) recorder->beforeFrame(frameSeconds);
        runtime.frame(frameSeconds);
        const auto frame = static_cast<std::uint64_t>(runtime.time.frameCount);
        // Zero turns tracing off, and testing it first also avoids a division by zero. A value of
        // 60 prints at frames 60, 120 and so on.
        if (options.traceHashEvery > 0 && frame % options.traceHashEvery == 0)
            out << "hash frame=" << frame << ' ' << hashHex(stateHash(runtime.scene(), &runtime.prefs()))
                << '\n';
        if (options.checkPool && ObjectPool::instance) {
            std::string problem;
            if (!auditPool(*ObjectPool::instance, problem)) {
                err << "relvano: frame " << frame << ": " << problem << '\n';
                // Kept apart from why, which the plain loop discards, so the failure still reaches
                // the exit status after either kind of run.
                poolBroken = true;
                why = problem;
                return false;
            }
        }
        return true;
    };

    int status = kExitOk;
    if (options.script) {
        ScenarioRunner runner(runtime, out, err);
        runner.setFrameStep(step);
        status = runner.run(commands);
    } else {
        std::string why;
        // Without a replay or a time limit, only a stop request or a failed pool audit ends this
        // loop.
        while (step(why)) {
        }
    }

    if (poolBroken) status = kExitFailed;
    // Reached after failed and stopped runs too. In a replay this store was opened without the
    // data folder.
    runtime.prefs().save();
    out << summaryLine(runtime, &runtime.prefs()) << '\n';
    out.flush();
    if (replay && !checkReplayEnd(runtime, *replay, err)) status = kExitFailed;
    // This comes last, so a recording that cannot be written replaces any earlier status with
    // kExitBadInput.
    if (recorder) {
        std::string problem;
        if (!writeReplayFile(*options.record, recorder->finish(), problem)) {
            err << "relvano: " << problem << '\n';
            status = kExitBadInput;
        }
    }
    return status;
}

// Takes effect at the next step: the frame under way is finished first.
void requestStop() {
    gStop.store(true, std::memory_order_relaxed);
}
bool stopRequested() {
    return gStop.load(std::memory_order_relaxed);
}

void installStopHandlers() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

} // namespace relvano::app
