// The game at its busiest, headless: the zombie cap alive, the minigun kept fed and firing
// through the whole timed loop, zombies dying and coming back out of the pool, bullets, blood
// and casings flying, passengers aboard, the HUD refreshing. PeakFrame reports the cost of a
// whole frame (frame_us), the physics steps timed inside those same live frames (physics_us)
// and their ratio (frame_per_physics), with heap allocations per frame, kills per second and the
// process's peak memory; LaunchToMainMenu the time from launch to the first frame of the main
// menu.
#include "AllocCounter.h"
#include "PlayHelpers.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "run/GameVars.h"
#include "scene/GameScenes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60.f;

using bench::callByName;
using bench::keepFed;
using bench::playRhythm;

std::unique_ptr<eng::Runtime> launch() {
    eng::Log::setEcho(false);
    auto rt = std::make_unique<eng::Runtime>();
    rt->seed(5);
    std::vector<relvano::ContentProblem> problems;
    const std::filesystem::path content = RELVANO_SOURCE_DIR;
    eng::registerClipFolder(rt->audio, std::filesystem::path(RELVANO_BINARY_DIR) / "assets" / "audio");
    if (!relvano::registerGameScenes(*rt, content, problems) || relvano::firstSceneName().empty())
        return nullptr;
    // A save that has seen the first-launch story: the launch goes to the menu.
    rt->prefs().setInt("save_kelmo_isDoneShowingIntro", 1);
    rt->startScene(relvano::firstSceneName());
    return rt;
}

bool setByName(eng::Runtime& rt, std::string_view cls, std::string_view field, const eng::Value& v) {
    eng::Component* c = rt.scene().findComponentByClass(cls);
    if (!c) return false;
    const eng::FieldInfo* info = c->classInfo().findField(field);
    if (!info) return false;
    info->set(c, v);
    return true;
}

bool onMainMenu(eng::Runtime& rt) {
    return rt.input.hasListener("start");
}

// The zombie spawners, resolved once, so topping the car up during the timed loop costs no
// lookups. (Passengers come from their own chain: calling it again would start another one.)
struct Spawners {
    eng::Component* gameVars = nullptr;
    std::vector<const eng::OpInfo*> ops;

    explicit Spawners(eng::Runtime& rt) : gameVars(rt.scene().findComponentByClass("GameVars")) {
        if (!gameVars) return;
        for (const char* op : {"generateEnemyThief", "generateEnemyGirl", "generateEnemyKiller",
                               "generateEnemyAdict", "generateEnemyPolice", "generateEnemyLolo"})
            if (const eng::OpInfo* info = gameVars->classInfo().findOp(op)) ops.push_back(info);
    }
    void spawn() const {
        eng::Value result;
        std::string error;
        for (const eng::OpInfo* op : ops)
            eng::callOp(*op, gameVars, {}, result, error);
    }
};

void equipMinigun(eng::Runtime& rt) {
    callByName(rt, "WeaponProperties", "UNLOCK_NEW_WEAPON", {eng::Value::of("minigun")});
    callByName(rt, "Manager", "UNLOCK_NEW_WEAPON", {eng::Value::of("minigun")});
}

// Launch, start a run, fill the car and open fire; then let it settle into the steady fight.
std::unique_ptr<eng::Runtime> peakGame() {
    auto rt = launch();
    if (!rt) return nullptr;
    for (int i = 0; i < 60 * 30 && !onMainMenu(*rt); ++i)
        rt->frame(kFrame);
    rt->input.queueTap("start");
    for (int i = 0; i < 60 * 5; ++i)
        rt->frame(kFrame);
    equipMinigun(*rt);
    std::int64_t played = 0;
    // Zombies of every kind up to the living cap, and passengers.
    for (int wave = 0; wave < 12; ++wave) {
        for (const char* op : {"generateEnemyThief", "generateEnemyGirl", "generateEnemyKiller",
                               "generateEnemyAdict", "generateEnemyPolice", "generateEnemyLolo"})
            callByName(*rt, "GameVars", op);
        callByName(*rt, "GameVars", "generateSurvivor");
        for (int i = 0; i < 20; ++i) {
            keepFed();
            playRhythm(*rt, played++);
            rt->frame(kFrame);
        }
    }
    // Bites still land, but the run must not end while it is measured.
    setByName(*rt, "GameVars", "CHEAT_IS_ON", eng::Value::of(true));
    callByName(*rt, "Manager", "fullChargeLife");
    for (int i = 0; i < 120; ++i) {
        keepFed();
        playRhythm(*rt, played++);
        rt->frame(kFrame);
    }
    return rt;
}

// The argument is the rhythm's walk in frames of each 120 (see playRhythm).
void PeakFrame(benchmark::State& state) {
    const std::int64_t walk = state.range(0);
    auto rt = peakGame();
    if (!rt) {
        state.SkipWithError("the game scenes could not be built");
        return;
    }
    const Spawners spawners(*rt);
    relvano::GameVars* vars = relvano::GameVars::instance;
    const int killsBefore = vars ? vars->kills : 0;
    const double physicsBefore = rt->physics.stepSeconds();
    const std::int64_t stepsBefore = rt->time.fixedStepCount;
    std::uint64_t allocs = 0;
    double frameSeconds = 0.0;
    std::int64_t frames = 0;
    std::int64_t reequips = 0;
    for (auto _ : state) {
        keepFed();
        playRhythm(*rt, frames, walk);
        const std::uint64_t allocsBefore = bench::allocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        {
            const bench::TraceAllocations traced;
            rt->frame(kFrame);
        }
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocs += bench::allocationCount() - allocsBefore;
        // A bonus bag or a station can hand over another gun: the minigun goes back in hand.
        if (vars && !vars->isMinigun) {
            equipMinigun(*rt);
            ++reequips;
        }
        // The car stays full: every dead zombie is replaced within half a second.
        if (++frames % 30 == 0) spawners.spawn();
    }
    if (!vars || !vars->isMinigun) state.SkipWithError("the minigun was not in hand at the end");
    const double n = static_cast<double>(frames ? frames : 1);
    const double physics = rt->physics.stepSeconds() - physicsBefore;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["frame_us"] = frameSeconds * 1e6 / n;
    state.counters["physics_us"] = physics * 1e6 / n;
    state.counters["frame_per_physics"] = physics > 0.0 ? frameSeconds / physics : 0.0;
    state.counters["steps_per_frame"] = static_cast<double>(rt->time.fixedStepCount - stepsBefore) / n;
    state.counters["zombies"] = rt->scene().countWithTag("enemy");
    state.counters["trigger_pairs"] = static_cast<double>(rt->physics.overlapCount());
    state.counters["pair_tests"] = static_cast<double>(rt->physics.pairTestsLastStep());
    state.counters["colliders"] = static_cast<double>(rt->physics.colliderCount());
    state.counters["reequips"] = static_cast<double>(reequips);
    // Zombies shot dead (and so handed back to the pool and replaced) per second of play.
    state.counters["kills_per_s"] =
        vars ? static_cast<double>(vars->kills - killsBefore) / (n * kFrame) : 0.0;
    state.counters["peak_rss_kb"] = bench::peakRssKb();
}

void LaunchToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto rt = launch();
        if (!rt) {
            state.SkipWithError("the game scenes could not be built");
            return;
        }
        std::int64_t frames = 0;
        while (!onMainMenu(*rt) && frames < 60 * 30) {
            rt->frame(kFrame);
            ++frames;
        }
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        state.counters["game_seconds_to_menu"] = rt->time.time;
    }
}

// A fixed stretch of play (400 s of game time): longer, the long walk reaches the end of the line
// and times a game-over screen, and the short walk's crowd ends up on the player, where the
// minigun's bullets pass it by.
BENCHMARK(PeakFrame)->ArgName("walk")->Arg(30)->Arg(90)->Iterations(24000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LaunchToMainMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
