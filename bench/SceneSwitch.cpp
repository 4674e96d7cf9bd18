// The launch's hand-over from the splash to the game scene, headless, launched again and again
// in one process: the frame that makes the switch (it builds the game scene), the game scene's
// first frame (its starts) and the slowest frame of the pool's fill that follows. Times are the
// game thread's processor time. The first launch of the process is the one a player gets
// (nothing warmed up, the heap not grown yet): cold_switch_frame_ms, cold_first_frame_ms,
// cold_max_fill_frame_ms, with the page faults of the first two (cold_switch_faults,
// cold_first_faults) and how far the heap grew from the splash to the filled pool
// (cold_heap_growth_kb). The later launches give min and median (switch_frame_ms,
// switch_frame_median_ms, ...) and the allocations of each kind of frame. Run pinned, and run the
// program several times for the cold figures:
//   taskset -c 1 build/release/bench_SceneSwitch
#include "AllocCounter.h"

#include "app/AppHost.h"
#include "app/CommandLine.h"
#include "app/ScenarioRunner.h"

#include "core/ObjectPool.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

long minorFaults() {
    rusage u{};
    ::getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

struct Timed {
    double ms = 0.0;
    std::uint64_t allocs = 0;
    long faults = 0;
};

Timed timedFrame(eng::Runtime& rt) {
    const std::uint64_t a0 = bench::threadAllocationCount();
    const long f0 = minorFaults();
    const double t0 = threadCpuMs();
    rt.frame(relvano::app::kHeadlessFrameSeconds);
    return {threadCpuMs() - t0, bench::threadAllocationCount() - a0, minorFaults() - f0};
}

struct Launch {
    Timed switchFrame;
    Timed firstFrame;
    Timed worstFill; // the slowest fill frame, with the most allocations of any fill frame
    double heapGrowthKb = 0.0;
};

bool launchOnce(Launch& out, std::string& error) {
    eng::Log::setEcho(false);
    eng::Runtime rt;
    rt.prefs().setInt("save_kelmo_isDoneShowingIntro", 1);
    eng::registerClipFolder(rt.audio, std::filesystem::path(RELVANO_BINARY_DIR) / "assets" / "audio");
    // As the headless program runs: online without asking the machine's interfaces, no browser.
    rt.platform().setOpenerLogsOnly(true);
    rt.platform().setReachability(eng::Platform::Reachability::Reachable);
    relvano::app::Options options;
    options.headless = true;
    options.seed = 7;
    std::ostringstream err;
    if (!relvano::app::launchGame(rt, options, RELVANO_SOURCE_DIR, err)) {
        error = "the game did not launch: " + err.str();
        return false;
    }
    const std::size_t heapBefore = mallinfo2().arena;
    for (int i = 0; rt.sceneSwitches() == 0; ++i) {
        if (i == 60 * 60) {
            error = "the splash did not hand over within a minute";
            return false;
        }
        out.switchFrame = timedFrame(rt);
    }
    out.firstFrame = timedFrame(rt);
    auto filled = [] { return relvano::ObjectPool::instance && relvano::ObjectPool::instance->isFilled(); };
    for (int i = 0; i < 60 * 5 && !filled(); ++i) {
        const Timed t = timedFrame(rt);
        out.worstFill.ms = std::max(out.worstFill.ms, t.ms);
        out.worstFill.allocs = std::max(out.worstFill.allocs, t.allocs);
    }
    out.heapGrowthKb = (static_cast<double>(mallinfo2().arena) - static_cast<double>(heapBefore)) / 1024.0;
    return true;
}

void SceneSwitch(benchmark::State& state) {
    std::vector<Launch> launches;
    for (auto _ : state) {
        Launch l;
        std::string error;
        if (!launchOnce(l, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        launches.push_back(l);
    }
    if (launches.size() < 2) return;
    const Launch& cold = launches.front();
    state.counters["cold_switch_frame_ms"] = cold.switchFrame.ms;
    state.counters["cold_first_frame_ms"] = cold.firstFrame.ms;
    state.counters["cold_max_fill_frame_ms"] = cold.worstFill.ms;
    state.counters["cold_switch_faults"] = static_cast<double>(cold.switchFrame.faults);
    state.counters["cold_first_faults"] = static_cast<double>(cold.firstFrame.faults);
    state.counters["cold_heap_growth_kb"] = cold.heapGrowthKb;
    auto report = [&](const char* name, auto pick) {
        std::vector<double> v;
        for (std::size_t i = 1; i < launches.size(); ++i)
            v.push_back(pick(launches[i]));
        std::sort(v.begin(), v.end());
        state.counters[std::string(name) + "_ms"] = v.front();
        state.counters[std::string(name) + "_median_ms"] = v[v.size() / 2];
    };
    report("switch_frame", [](const Launch& l) { return l.switchFrame.ms; });
    report("first_frame", [](const Launch& l) { return l.firstFrame.ms; });
    report("max_fill_frame", [](const Launch& l) { return l.worstFill.ms; });
    const Launch& warm = launches.back();
    state.counters["switch_allocs"] = static_cast<double>(warm.switchFrame.allocs);
    state.counters["first_frame_allocs"] = static_cast<double>(warm.firstFrame.allocs);
    state.counters["max_fill_allocs"] = static_cast<double>(warm.worstFill.allocs);
}

BENCHMARK(SceneSwitch)->Iterations(12)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
