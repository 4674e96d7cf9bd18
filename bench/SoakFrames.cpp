// Ten minutes of seeded autoplay, headless, with the saves in a real folder (as --data-dir puts
// them): every frame timed on its own. Reports the slowest frame (max_frame_ms; apart, the
// slowest scene-switch frame and the slowest other one), how many took over 1 ms and over 2 ms,
// the same on the game thread's processor time (max_frame_cpu_ms, frames_over_2ms_cpu), the game thread's
// heap allocations in the frame that made the most (max_allocs) and per frame on average, what the saving
// worker allocated off the game thread (worker_allocs), how many frames handed the saves to the worker
// (save_frames: the once-a-second write) and the most the game thread allocated in one of them outside a
// scene switch and the pool's fill (max_allocs_save_frame), and what frames of play allocated: play_allocs
// and max_allocs_play_frame leave out the scene switches and the frames that fill the object pool.
// SOAK_TRACE=1 prints a line for every frame that allocated, took over 0.5 ms or saw a save land;
// ALLOC_TRACE=1 the call stack of every allocation made inside a frame (bench/AllocCounter.h). Run pinned:
//   taskset -c 1 build/release/bench_SoakFrames
#include "AllocCounter.h"

#include "app/AppHost.h"
#include "app/AppPrefs.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/ScenarioRunner.h"
#include "core/ObjectPool.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "run/Manager.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The game thread's own processor time: unlike the wall clock it leaves out the time the
// thread waited for a core (five builds share two here).
double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void SoakFrames(benchmark::State& state) {
    constexpr double kSeconds = 600.0;
    const fs::path dir = fs::temp_directory_path() / ("relvano-soak-" + std::to_string(::getpid()));
    for (auto _ : state) {
        fs::remove_all(dir);
        eng::Log::setEcho(false);
        eng::Runtime runtime;
        runtime.setPrefs(relvano::app::openPrefs(dir));
        runtime.prefs().setInt("save_kelmo_isDoneShowingIntro", 1);
        eng::registerClipFolder(runtime.audio, fs::path(RELVANO_BINARY_DIR) / "assets" / "audio");
        // As the headless program runs: online without asking the machine's interfaces, no browser.
        runtime.platform().setOpenerLogsOnly(true);
        runtime.platform().setReachability(eng::Platform::Reachability::Reachable);
        relvano::app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = static_cast<std::uint64_t>(state.range(0));
        options.dataDir = dir;
        std::ostringstream err;
        if (!relvano::app::launchGame(runtime, options, RELVANO_SOURCE_DIR, err)) {
            state.SkipWithError(("the game did not launch: " + err.str()).c_str());
            return;
        }
        relvano::app::Autoplay bot;
        const bool trace = std::getenv("SOAK_TRACE") != nullptr;
        const auto* saves = dynamic_cast<const eng::FilePrefs*>(&runtime.prefs());
        std::uint64_t mostSaveFrameAllocs = 0;
        double slowest = 0.0;
        double slowestCpu = 0.0;
        double slowestLoad = 0.0;
        double slowestPlay = 0.0;
        std::int64_t cpuOver2 = 0;
        std::int64_t loads = 0;
        std::int64_t over1 = 0;
        std::int64_t over2 = 0;
        std::uint64_t mostAllocs = 0;
        std::int64_t saveFrames = 0;
        std::uint64_t allocs = 0;
        std::uint64_t playAllocs = 0;
        std::uint64_t mostPlayAllocs = 0;
        const std::uint64_t allAllocsBefore = bench::allocationCount();
        const std::uint64_t threadAllocsBefore = bench::threadAllocationCount();
        std::int64_t frames = 0;
        while (runtime.time.time < kSeconds) {
            bot.update(runtime);
            const bool dirtyBefore = saves && saves->dirty();
            const std::uint64_t switchesBefore = runtime.sceneSwitches();
            // The pool builds its copies a dozen a frame after the game scene starts.
            const bool filling = relvano::ObjectPool::instance && !relvano::ObjectPool::instance->isFilled();
            const auto cpu0 = threadCpuMs();
            const std::uint64_t a0 = bench::threadAllocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            {
                const bench::TraceAllocations traced;
                runtime.frame(relvano::app::kHeadlessFrameSeconds);
            }
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            const double cpuMs = threadCpuMs() - cpu0;
            const std::uint64_t frameAllocs = bench::threadAllocationCount() - a0;
            allocs += frameAllocs;
            mostAllocs = std::max(mostAllocs, frameAllocs);
            slowest = std::max(slowest, ms);
            over1 += ms > 1.0;
            over2 += ms > 2.0;
            ++frames;
            // A frame that handed the saves to the worker (or wrote them): dirty before, clean after.
            const bool wrote = dirtyBefore && !saves->dirty();
            const bool loading = runtime.sceneSwitches() != switchesBefore;
            slowestCpu = std::max(slowestCpu, cpuMs);
            cpuOver2 += cpuMs > 2.0;
            if (loading) {
                slowestLoad = std::max(slowestLoad, ms);
                ++loads;
            } else {
                slowestPlay = std::max(slowestPlay, ms);
            }
            if (!loading && !filling) {
                playAllocs += frameAllocs;
                mostPlayAllocs = std::max(mostPlayAllocs, frameAllocs);
            }
            // A save that lands in a frame of the pool's fill is counted with the fill (its copies'
            // allocations are not the save's).
            if (wrote && !loading && !filling) {
                ++saveFrames;
                mostSaveFrameAllocs = std::max(mostSaveFrameAllocs, frameAllocs);
            }
            // SOAK_TRACE=1: a line for every frame that allocated, took over half a millisecond
            // or saw a save land.
            if (trace && (ms > 0.5 || frameAllocs > 0 || wrote))
                std::fprintf(stderr, "frame %lld t=%.2f ms=%.3f objects=%zu allocs=%llu paused=%d%s%s%s\n",
                             static_cast<long long>(frames), runtime.time.time, ms,
                             runtime.scene().objectCount(), static_cast<unsigned long long>(frameAllocs),
                             relvano::Manager::instance ? int(relvano::Manager::instance->gameIsPaused) : -1,
                             wrote ? " saved" : "", loading ? " switch" : "", filling ? " fill" : "");
        }
        // The bot's own allocations between frames are neither the game's nor the worker's.
        const std::uint64_t workerAllocs = bench::allocationCount() - allAllocsBefore -
                                           (bench::threadAllocationCount() - threadAllocsBefore);
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["max_frame_ms"] = slowest;
        state.counters["max_frame_cpu_ms"] = slowestCpu;
        state.counters["frames_over_2ms_cpu"] = static_cast<double>(cpuOver2);
        state.counters["max_scene_switch_frame_ms"] = slowestLoad;
        state.counters["max_other_frame_ms"] = slowestPlay;
        state.counters["scene_switches"] = static_cast<double>(loads);
        state.counters["frames_over_1ms"] = static_cast<double>(over1);
        state.counters["frames_over_2ms"] = static_cast<double>(over2);
        state.counters["max_allocs"] = static_cast<double>(mostAllocs);
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocs) / static_cast<double>(std::max<std::int64_t>(frames, 1));
        state.counters["worker_allocs"] = static_cast<double>(workerAllocs);
        state.counters["save_frames"] = static_cast<double>(saveFrames);
        state.counters["max_allocs_save_frame"] = static_cast<double>(mostSaveFrameAllocs);
        state.counters["play_allocs"] = static_cast<double>(playAllocs);
        state.counters["max_allocs_play_frame"] = static_cast<double>(mostPlayAllocs);
    }
    fs::remove_all(dir);
}

BENCHMARK(SoakFrames)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
