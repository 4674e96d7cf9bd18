// Ten minutes of seeded autoplay, headless, with the saves in a real folder (as --data-dir puts
// them): every frame timed on its own. Reports the slowest frame (max_frame_ms), how many took
// over 1 ms and over 2 ms, the game thread's heap allocations in the frame that made the most
// (max_allocs) and per frame on average, what the saving worker allocated off the game thread
// (worker_allocs), and how many saves landed (save_frames: the once-a-second write, handed to
// its worker). SOAK_TRACE=1 prints a line for every frame that allocated, took over 0.5 ms or
// saw a save land. Run pinned:
//   taskset -c 1 build/release/bench_SoakFrames
#include "AllocCounter.h"

#include "app/AppHost.h"
#include "app/AppPrefs.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/ScenarioRunner.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "run/Manager.h"

#include <benchmark/benchmark.h>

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
        const fs::path saves = dir / "player.prefs.json";
        fs::file_time_type lastWrite{};
        double slowest = 0.0;
        std::int64_t over1 = 0;
        std::int64_t over2 = 0;
        std::uint64_t mostAllocs = 0;
        std::int64_t saveFrames = 0;
        const std::uint64_t allocsBefore = bench::threadAllocationCount();
        const std::uint64_t allAllocsBefore = bench::allocationCount();
        std::int64_t frames = 0;
        while (runtime.time.time < kSeconds) {
            bot.update(runtime);
            const std::uint64_t a0 = bench::threadAllocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            runtime.frame(relvano::app::kHeadlessFrameSeconds);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            mostAllocs = std::max(mostAllocs, bench::threadAllocationCount() - a0);

            const std::uint64_t frameAllocs = bench::threadAllocationCount() - a0;
            slowest = std::max(slowest, ms);
            over1 += ms > 1.0;
            over2 += ms > 2.0;
            ++frames;
            // Outside the timed frame: did a write land since the last look?
            std::error_code ec;
            bool wrote = false;
            if (const auto at = fs::last_write_time(saves, ec); !ec && at != lastWrite) {
                lastWrite = at;
                ++saveFrames;
                wrote = true;
            }
            // SOAK_TRACE=1: a line for every frame that allocated, took over half a millisecond
            // or saw a save land.
            if (trace && (ms > 0.5 || frameAllocs > 0 || wrote))
                std::fprintf(stderr, "frame %lld t=%.2f ms=%.3f objects=%zu allocs=%llu paused=%d%s\n",
                             static_cast<long long>(frames), runtime.time.time, ms,
                             runtime.scene().objectCount(), static_cast<unsigned long long>(frameAllocs),
                             relvano::Manager::instance ? int(relvano::Manager::instance->gameIsPaused) : -1,
                             wrote ? " saved" : "");
        }
        const std::uint64_t allocs = bench::threadAllocationCount() - allocsBefore;
        const std::uint64_t workerAllocs = bench::allocationCount() - allAllocsBefore - allocs;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["max_frame_ms"] = slowest;
        state.counters["frames_over_1ms"] = static_cast<double>(over1);
        state.counters["frames_over_2ms"] = static_cast<double>(over2);
        state.counters["max_allocs"] = static_cast<double>(mostAllocs);
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocs) / static_cast<double>(std::max<std::int64_t>(frames, 1));
        state.counters["worker_allocs"] = static_cast<double>(workerAllocs);
        state.counters["save_frames"] = static_cast<double>(saveFrames);
    }
    fs::remove_all(dir);
}

BENCHMARK(SoakFrames)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
