// The relvano program: parses the command line and runs the game in a window, headless, as a
// scenario script or as a content check. Exit status: 0 fine, 1 a script's expectation failed,
// 2 bad input (options, script, content), 3 an unexpected internal error.
#include "app/AppHost.h"
#include "app/ScenarioRunner.h"
#include "engine/Platform.h"

#ifdef RELVANO_HAS_SDL
#include "app/AppPrefs.h"
#include "app/Autoplay.h"
#include "app/Console.h"
#include "app/Replay.h"
#include "app/ScenarioScript.h"
#include "engine/Notifications.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlHost.h"

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#endif

#include <exception>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace relvano::app;
namespace fs = std::filesystem;

#ifdef RELVANO_HAS_SDL
int playInWindow(const Options& options, const RunPaths& paths) {
    const auto dataDir = windowDataDir(options);
    if (!dataDir) {
        std::cerr << "relvano: no folder for saves: set HOME or XDG_DATA_HOME, or give --data-dir\n";
        return kExitBadInput;
    }
    std::optional<Replay> replay;
    if (options.replay) {
        replay.emplace();
        if (!loadReplay(options, paths, dataDir, *replay, std::cerr)) return kExitBadInput;
    }
    eng::Runtime runtime;
    try {
        // A replay plays from the saves it was recorded with, in memory: the player's stay as they are.
        runtime.setPrefs(openPrefs(replay ? std::nullopt : dataDir));
    } catch (const std::exception& e) {
        std::cerr << "relvano: cannot open the preferences: " << e.what() << '\n';
        return kExitBadInput;
    }
    if (replay) restorePrefs(runtime.prefs(), replay->prefs);
    if (replay)
        runtime.setAdSettings(replay->adverts);
    else
        applyAdSettings(runtime, *dataDir, false);
    if (options.offline) runtime.platform().setReachability(eng::Platform::Reachability::Unreachable);
    // Reminders appear on the desktop (a replay only records them: it is a run seen again).
    if (!replay) {
        std::error_code ec;
        const fs::path icon = paths.contentDir / "assets" / "art" / "app_icon.svg";
        runtime.setNotifications(std::make_unique<eng::DesktopNotifications>(
            "notify-send", fs::exists(icon, ec) ? fs::absolute(icon, ec).string() : std::string()));
    }

    // Every played run in the window is kept (the last ten beside the saves); a script is not a
    // played run.
    std::optional<ReplayRecorder> recorder;
    if (!replay && !options.script && !options.testScene)
        recorder.emplace(runtime, eng::Platform::version(), options.seed, contentDigest(paths.contentDir),
                         kHeadlessFrameSeconds);
    Options launch = options;
    if (replay) launch.seed = replay->seed;
    if (!launchGame(runtime, launch, paths.contentDir, std::cerr)) return kExitBadInput;
    if (recorder) recorder->start();

    Autoplay bot;
    eng::sdl::HostOptions host;
    host.contentDir = paths.contentDir;
    host.generatedDir = paths.generatedDir;
    host.dataDir = *dataDir;
    if (options.screenshot) host.screenshotPath = options.screenshot->string();
    // The host reads 0 as "until the window is closed"; an explicit --seconds 0 still means one frame.
    if (options.seconds && !replay)
        host.seconds = *options.seconds > 0.0 ? *options.seconds : std::numeric_limits<double>::min();
    if (options.autoplay) host.beforeFrame = [&bot](eng::Runtime& rt) { bot.update(rt); };
    if (recorder) host.frameLength = [&recorder](float seconds) { recorder->beforeFrame(seconds); };

    // "replay last" closes this run (it is kept too) and plays the newest run kept before it.
    std::optional<fs::path> replayNext;
    host.closeRequested = [&replayNext] { return replayNext.has_value(); };
    host.console = [&](std::string_view line) -> std::string {
        if (line == "replay last") {
            const auto last = lastReplay(*dataDir);
            if (!last) return "no run kept yet in " + replayFolder(*dataDir).string();
            replayNext = *last;
            return "replaying " + last->string();
        }
        if (replay) return "the console is closed during a replay";
        if (!recorder) return executeConsoleLine(runtime, line);
        recorder->console(line);
        runtime.input.setRecordingPaused(true);
        std::string printed = executeConsoleLine(runtime, line);
        runtime.input.setRecordingPaused(false);
        return printed;
    };

    // A script in the window plays frame by frame at the headless frame length, drawing each
    // frame, so testers can watch it and a screenshot shows where it ended.
    std::vector<Command> commands;
    if (options.script) {
        std::string text;
        if (!readScript(*options.script, std::cin, text, std::cerr)) return kExitBadInput;
        std::string error;
        if (!parseScenario(text, commands, error)) {
            std::cerr << error << '\n';
            return kExitBadInput;
        }
        host.driver = [&](const std::function<bool(float)>& frame) {
            ScenarioRunner runner(runtime, std::cout, std::cerr);
            runner.setFrameStep([&](std::string& why) {
                if (frame(kHeadlessFrameSeconds)) return true;
                why = "the window was closed";
                return false;
            });
            return runner.run(commands);
        };
    }
    std::optional<ReplayPlayer> player;
    if (replay) {
        player.emplace(*replay, [&runtime](std::string_view line) { executeConsoleLine(runtime, line); });
        host.replaying = true;
        host.driver = [&](const std::function<bool(float)>& frame) {
            while (!player->finished(runtime))
                if (!frame(player->beforeFrame(runtime))) return kExitOk; // closed before the end
            std::cout << summaryLine(runtime, &runtime.prefs()) << '\n';
            return checkReplayEnd(runtime, *replay, std::cerr) ? kExitOk : kExitFailed;
        };
    }
    int status = eng::sdl::runWindowed(runtime, host);
    if (recorder) {
        const Replay run = recorder->finish();
        std::string problem;
        if (!keepReplay(*dataDir, run, problem))
            std::cerr << "relvano: the run was not kept: " << problem << '\n';
        if (options.record && !writeReplayFile(*options.record, run, problem)) {
            std::cerr << "relvano: " << problem << '\n';
            status = kExitBadInput;
        }
    }
    if (replayNext) {
        Options next = options;
        next.replay = *replayNext;
        next.record.reset();
        next.autoplay = false;
        next.script.reset();
        return playInWindow(next, paths);
    }
    return status;
}
#endif

} // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        const ParsedCommandLine parsed = parseCommandLine(args);
        if (!parsed.ok()) {
            std::cerr << "relvano: " << parsed.error << '\n' << usageText();
            return kExitBadInput;
        }
        const Options& options = parsed.options;
        if (options.help) {
            std::cout << usageText();
            return kExitOk;
        }
        if (options.version) {
            std::cout << "relvano " << eng::Platform::version() << '\n';
            return kExitOk;
        }

        const auto paths = choosePaths(options, argc > 0 ? argv[0] : nullptr, std::cerr);
        if (!paths) return kExitBadInput;
        if (options.checkData) return runCheckData(paths->contentDir, std::cout, std::cerr, options.dataDir);

#ifdef RELVANO_HAS_SDL
        if (!options.headless) return playInWindow(options, *paths);
#else
        if (!options.headless)
            std::cerr << "relvano: this build has no window (it was built without SDL); running headless\n";
#endif
        if (options.screenshot) {
#ifdef RELVANO_HAS_SDL
            std::cerr << "relvano: warning: --screenshot is ignored in a headless run; the window takes "
                         "screenshots (SDL_VIDEODRIVER=offscreen runs it without a display)\n";
#else
            std::cerr << "relvano: warning: screenshots need the window build (the SDL offscreen driver); "
                         "--screenshot is ignored in a headless run\n";
#endif
        }

        installStopHandlers();
        return runHeadless(options, *paths, std::cout, std::cerr, std::cin);
    } catch (const std::exception& e) {
        std::cerr << "relvano: internal error: " << e.what() << '\n';
        return 3;
    }
}
