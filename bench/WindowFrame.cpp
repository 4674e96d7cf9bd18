// The window's share of the game, on SDL's offscreen driver with the software renderer (what a
// machine without a graphics card draws with, and the slowest renderer the game supports).
// BusyFight draws a fight at its busiest in a 1280 x 720 window: the zombie cap in the car, the
// minigun firing, blood, casings and passengers; render_ms is the renderer's draw and present of
// one frame, game_ms the game's own frame, allocs_per_frame the game frame's heap allocations and
// render_allocs_per_frame the drawing's. FirstFrame times a launch as the player sees it: from
// nothing to the first presented picture, with the sounds loading as they do in the window.
#include "AllocCounter.h"
#include "PlayHelpers.h"

#include "app/AppHost.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SdlHost.h"
#include "run/GameVars.h"
#include "scene/GameScenes.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr float kFrame = 1.f / 60.f;
namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

using bench::callByName;
using bench::keepFed;
using bench::peakRssKb;
using bench::playRhythm;

// Draws the frame the game has just run and presents it (false in presented: the window holds its
// last picture), then waits out the rest of a 60 fps frame begun at t0, as the window paces its
// frames, so the art loader has the rest of each. Returns the milliseconds from t0 to the present.
double presentPaced(Clock::time_point t0, eng::Runtime& rt, eng::sdl::Renderer& renderer,
                    SDL_Renderer* window, const SDL_Rect& view, bool& presented) {
    presented = renderer.draw(rt, view);
    if (presented) SDL_RenderPresent(window);
    const double spent = msSince(t0);
    if (spent < kFrame * 1000.0) SDL_Delay(static_cast<Uint32>(kFrame * 1000.0 - spent));
    return spent;
}

// From the launch to the menu, a second of it, then the tap on start: frame() runs each frame.
template <class Frame> void menuThenStart(eng::Runtime& rt, Frame&& frame) {
    for (int i = 0; i < 60 * 30 && !rt.input.hasListener("start"); ++i)
        frame();
    for (int i = 0; i < 60; ++i)
        frame();
    rt.input.queueTap("start");
}

const char* const kZombieKinds[] = {"generateEnemyThief", "generateEnemyGirl",   "generateEnemyKiller",
                                    "generateEnemyAdict", "generateEnemyPolice", "generateEnemyLolo"};

// An offscreen 1280 x 720 window with the software renderer, as the game opens it there.
struct OffscreenWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    OffscreenWindow() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, 1280, 720, 0);
        eng::sdl::useSoftwareWhenOffscreen(); // as the game opens it there
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    ~OffscreenWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// A runtime with the game's scenes and clips, started on the first scene past the story; null
// (with the benchmark told why) when the scenes cannot be built.
std::unique_ptr<eng::Runtime> startedGame(benchmark::State& state) {
    auto rt = std::make_unique<eng::Runtime>();
    rt->seed(5);
    std::vector<relvano::ContentProblem> problems;
    eng::registerClipFolder(rt->audio, fs::path(RELVANO_BINARY_DIR) / "assets" / "audio");
    if (!relvano::registerGameScenes(*rt, RELVANO_SOURCE_DIR, problems)) {
        state.SkipWithError("the game scenes could not be built");
        return nullptr;
    }
    rt->prefs().setInt("save_kelmo_isDoneShowingIntro", 1);
    rt->startScene(relvano::firstSceneName());
    return rt;
}

void BusyFight(benchmark::State& state) {
    eng::Log::setEcho(false);
    OffscreenWindow win;
    if (!win.renderer) {
        state.SkipWithError("no offscreen window");
        return;
    }
    auto rt = startedGame(state);
    if (!rt) return;
    auto renderer =
        std::make_unique<eng::sdl::Renderer>(win.renderer, fs::path(RELVANO_SOURCE_DIR) / "assets" / "art");
    const SDL_Rect view = eng::sdl::Renderer::viewport(1280, 720);
    std::int64_t held = 0;
    auto drawFrame = [&] {
        if (renderer->draw(*rt, view))
            SDL_RenderPresent(win.renderer);
        else
            ++held;
    };

    // To the menu and into a run, drawing as the window would (the splash and the menu
    // rasterize what they show on the way).
    for (int i = 0; i < 60 * 30 && !rt->input.hasListener("start"); ++i) {
        rt->frame(kFrame);
        if (i % 10 == 0) drawFrame();
    }
    rt->input.queueTap("start");
    for (int i = 0; i < 60 * 5; ++i) {
        rt->frame(kFrame);
        if (i % 10 == 0) drawFrame();
    }
    callByName(*rt, "WeaponProperties", "UNLOCK_NEW_WEAPON", {eng::Value::of("minigun")});
    std::int64_t played = 0;
    for (int wave = 0; wave < 12; ++wave) {
        for (const char* op : kZombieKinds)
            callByName(*rt, "GameVars", op);
        callByName(*rt, "GameVars", "generateSurvivor");
        for (int i = 0; i < 20; ++i) {
            keepFed();
            playRhythm(*rt, played++);
            rt->frame(kFrame);
            drawFrame();
        }
    }
    if (eng::Component* vars = rt->scene().findComponentByClass("GameVars"))
        if (const eng::FieldInfo* cheat = vars->classInfo().findField("CHEAT_IS_ON"))
            cheat->set(vars, eng::Value::of(true));
    callByName(*rt, "Manager", "fullChargeLife");
    for (int i = 0; i < 120; ++i) {
        keepFed();
        playRhythm(*rt, played++);
        rt->frame(kFrame);
        drawFrame();
    }

    // The steady fight: what the launch prepared is in, no frame is held.
    renderer->art().finishPrepared();
    for (int i = 0; i < 100 && !renderer->draw(*rt, view); ++i)
        SDL_Delay(10);
    held = 0;
    double renderMs = 0.0, gameMs = 0.0;
    std::uint64_t gameAllocs = 0, renderAllocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        keepFed();
        playRhythm(*rt, played++);
        std::uint64_t a0 = bench::allocationCount();
        auto t0 = Clock::now();
        rt->frame(kFrame);
        gameMs += msSince(t0);
        gameAllocs += bench::allocationCount() - a0;
        a0 = bench::allocationCount();
        t0 = Clock::now();
        drawFrame();
        renderMs += msSince(t0);
        renderAllocs += bench::allocationCount() - a0;
        if (++frames % 30 == 0)
            for (const char* op : kZombieKinds)
                callByName(*rt, "GameVars", op);
    }
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["render_ms"] = renderMs / n;
    state.counters["game_ms"] = gameMs / n;
    state.counters["allocs_per_frame"] = static_cast<double>(gameAllocs) / n;
    state.counters["render_allocs_per_frame"] = static_cast<double>(renderAllocs) / n;
    state.counters["zombies"] = rt->scene().countWithTag("enemy");
    state.counters["drawn"] = renderer->drawnLastFrame();
    state.counters["culled"] = renderer->culledLastFrame();
    state.counters["held_frames"] = static_cast<double>(held);
    state.counters["peak_rss_kb"] = peakRssKb();
}

// The launch's scene switch and the start of a run, drawn frame by frame as the window does:
// the splash, the switch to the game (held on the last picture while the menu's art is made
// ready), the menu, the tap on start and five seconds of the run. worst_frame_ms is the longest
// frame after the switch (game, drawing and present), worst_play_ms the longest from the tap on
// start on, rasterized_on_draw how many drawings were
// rasterized by a frame that needed them rather than ahead.
void SceneSwitch(benchmark::State& state) {
    eng::Log::setEcho(false);
    OffscreenWindow win;
    if (!win.renderer) {
        state.SkipWithError("no offscreen window");
        return;
    }
    for (auto _ : state) {
        auto rt = startedGame(state);
        if (!rt) return;
        eng::sdl::Renderer renderer(win.renderer, fs::path(RELVANO_SOURCE_DIR) / "assets" / "art");
        const SDL_Rect view = eng::sdl::Renderer::viewport(1280, 720);
        const std::string first = rt->sceneName();
        double worst = 0.0;
        std::uint64_t rasterizedBefore = 0;
        int held = 0;
        bool switched = false;
        int frames = 0, worstFrame = 0;
        bool playing = false;
        double worstPlay = 0.0;
        auto frame = [&] {
            const auto t0 = Clock::now();
            rt->frame(kFrame);
            if (!switched && rt->sceneName() != first) {
                switched = true;
                rasterizedBefore = renderer.art().rasterizedOnDraw();
            }
            bool presented = false;
            const double spent = presentPaced(t0, *rt, renderer, win.renderer, view, presented);
            if (!presented) ++held;
            if (playing) worstPlay = std::max(worstPlay, spent);
            if (switched && spent > worst) {
                worst = spent;
                worstFrame = frames;
            }
            ++frames;
        };
        menuThenStart(*rt, frame);
        playing = true;
        for (int i = 0; i < 60 * 5; ++i)
            frame();
        state.counters["worst_frame_ms"] = worst;
        state.counters["worst_frame"] = worstFrame;
        state.counters["worst_play_ms"] = worstPlay;
        state.counters["rasterized_on_draw"] =
            static_cast<double>(renderer.art().rasterizedOnDraw() - rasterizedBefore);
        state.counters["held_frames"] = held;
        state.counters["prepared_jobs"] = static_cast<double>(renderer.art().lastJob());
        state.counters["prepared_mb"] = static_cast<double>(renderer.art().preparedBytes()) / (1 << 20);
        state.counters["texture_mb"] = static_cast<double>(renderer.art().textureBytes()) / (1 << 20);
    }
    state.counters["peak_rss_kb"] = peakRssKb();
}

// The subway's first appearance in a run: the run plays for a few seconds (what the scene start
// prepared is in), the station schedules the dark stretch after station 2 (as it does, 5.5 s
// ahead at the soonest), the train enters it, a handgun shot lights the car a second later and
// the stretch plays for three seconds more, paced at 60 frames a second as the window paces
// them. worst_subway_ms is the longest frame (game, drawing and present) from the frame the
// subway starts on, mean_subway_ms their mean, worst_before_ms the longest of the second before
// the schedule, worst_ahead_ms the longest while it is made ready, rasterized_in_subway how many
// drawings (or tiles) the subway's frames had to rasterize themselves, texture_mb what the
// textures hold at the end.
void SubwayAppears(benchmark::State& state) {
    eng::Log::setEcho(false);
    OffscreenWindow win;
    if (!win.renderer) {
        state.SkipWithError("no offscreen window");
        return;
    }
    for (auto _ : state) {
        auto rt = startedGame(state);
        if (!rt) return;
        eng::sdl::Renderer renderer(win.renderer, fs::path(RELVANO_SOURCE_DIR) / "assets" / "art");
        const SDL_Rect view = eng::sdl::Renderer::viewport(1280, 720);
        bool timing = false;
        double worst = 0.0, worstPlay = 0.0, total = 0.0;
        int worstFrame = 0, frames = 0;
        auto frame = [&] {
            const auto t0 = Clock::now();
            rt->frame(kFrame);
            bool presented = false;
            const double spent = presentPaced(t0, *rt, renderer, win.renderer, view, presented);
            if (timing) total += spent;
            if (timing && spent > worst) {
                worst = spent;
                worstFrame = frames;
            }
            if (!timing) worstPlay = std::max(worstPlay, spent);
            ++frames;
        };
        menuThenStart(*rt, frame);
        for (int i = 0; i < 60 * 4; ++i)
            frame();
        worstPlay = 0.0;
        for (int i = 0; i < 60; ++i)
            frame();
        const double worstBefore = worstPlay;
        worstPlay = 0.0;
        callByName(*rt, "SubwayManager", "subwayAhead");
        for (int i = 0; i < 60 * 11 / 2; ++i)
            frame();
        if (eng::Component* station = rt->scene().findComponentByClass("Station"))
            if (const eng::FieldInfo* num = station->classInfo().findField("CURRENT_STATION_NUM"))
                num->set(station, eng::Value::of(2));
        const std::uint64_t rasterizedBefore = renderer.art().rasterizedOnDraw();
        callByName(*rt, "SubwayManager", "turnOnSubway", {eng::Value::of(5)});
        timing = true;
        frames = 0;
        for (int i = 0; i < 60 * 4; ++i) {
            if (i == 60) {
                if (relvano::GameVars::instance) relvano::GameVars::instance->isHandgun = true;
                callByName(*rt, "SubwayManager", "sparkGun");
            }
            frame();
        }
        state.counters["worst_subway_ms"] = worst;
        state.counters["worst_subway_frame"] = worstFrame;
        state.counters["mean_subway_ms"] = total / std::max(1, frames);
        state.counters["worst_before_ms"] = worstBefore;
        state.counters["worst_ahead_ms"] = worstPlay;
        state.counters["tiles"] = static_cast<double>(renderer.art().tileCount());
        state.counters["rasterized_in_subway"] =
            static_cast<double>(renderer.art().rasterizedOnDraw() - rasterizedBefore);
        state.counters["texture_mb"] = static_cast<double>(renderer.art().textureBytes()) / (1 << 20);
    }
    state.counters["peak_rss_kb"] = peakRssKb();
}

// From nothing to the first picture on the screen: the game's scenes built, the window opened,
// the sounds loading as the window loads them, the splash drawn and presented.
void FirstFrame(benchmark::State& state) {
    eng::Log::setEcho(false);
    const fs::path dataDir =
        fs::temp_directory_path() / ("relvano_bench_first_" + std::to_string(::getpid()));
    double totalMs = 0.0;
    std::int64_t launches = 0;
    for (auto _ : state) {
        fs::create_directories(dataDir);
        double firstMs = -1.0;
        const auto t0 = Clock::now();
        {
            eng::Runtime rt;
            rt.prefs().setInt("save_kelmo_isDoneShowingIntro", 1);
            relvano::app::Options options;
            options.seed = 5;
            std::ostringstream err;
            if (!relvano::app::launchGame(rt, options, RELVANO_SOURCE_DIR, err)) {
                state.SkipWithError("the game could not launch");
                return;
            }
            eng::sdl::HostOptions host;
            host.contentDir = RELVANO_SOURCE_DIR;
            host.generatedDir = RELVANO_BINARY_DIR;
            host.dataDir = dataDir;
            host.driver = [&](const std::function<bool(float)>& step) {
                step(kFrame); // drawn and presented when it returns
                firstMs = msSince(t0);
                return 0;
            };
            eng::sdl::runWindowed(rt, host);
        }
        state.SetIterationTime(firstMs / 1000.0);
        totalMs += firstMs;
        ++launches;
        fs::remove_all(dataDir);
    }
    state.counters["first_frame_ms"] = totalMs / static_cast<double>(launches ? launches : 1);
}

BENCHMARK(BusyFight)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(SceneSwitch)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(SubwayAppears)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
// Each launch is one repetition, so the report has every launch's figure and their min and median.
BENCHMARK(FirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

} // namespace

int main(int argc, char** argv) {
    // The offscreen driver, and a silent audio device that still decodes every clip.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
