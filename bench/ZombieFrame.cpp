// The zombies' share of a frame at peak load: a full car of 33 zombies of every kind walking
// in, charging, biting the player in a loop, shot dead with blood and head pieces flying, and
// handed back to the pool and out again. Run over 10, 20, 33 (the game's cap), 40 and 80 zombies
// to show how a frame grows with the crowd (counter zombies; frame_us and physics_us per frame).
// Reports heap allocations per frame, which must be 0 once running.
#include "AllocCounter.h"

#include "core/ObjectPool.h"
#include "enemies/Enemy.h"
#include "enemies/ZombieKinds.h"
#include "enemies/ZombieTemplates.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "player/Korvan.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace relvano;

struct Car {
    eng::Runtime rt;
    GameVars* vars = nullptr;
    Korvan* player = nullptr;
    ObjectPool* pool = nullptr;
    std::vector<eng::SceneObject*> scratch;
    int next = 0;
    int cap = 33;

    explicit Car(int zombies) : cap(zombies) {
        eng::Scene& s = rt.scene();
        // The effects zombies play, as the game's audio folder provides them.
        for (const char* clip :
             {"sound_enemyNotice", "metalHit", "soundHeadShot", "soundPopDuck", "soundBounce"})
            rt.audio.registerClip(clip, 0.5f);
        registerEnemyTemplates(s);
        configureEnemyLayers(rt.physics);
        s.registerTemplate("duckStation", [](eng::SceneObject& o) { o.setTag("duck"); });
        vars = &s.createObject("GameVars").addComponent<GameVars>();
        Manager* manager = &s.createObject("Manager").addComponent<Manager>();
        eng::SceneObject& body = s.createObject("Korvan");
        body.transform().setPosition({-1.f, -1.92f, 0.f});
        player = &body.addComponent<Korvan>();
        eng::SceneObject& zone = s.createObject("Yelma", &body);
        zone.addComponent<eng::Collider2D>(eng::Vec2{1.4f, 5.02f}, eng::Vec2{}, true);
        pool = &s.createObject("Pool").addComponent<ObjectPool>();
        pool->objectTemplates = enemyTemplateNames();
        pool->objectTemplates.push_back("duckStation");
        const int perKind = std::max(12, cap / static_cast<int>(zombieKinds().size()) + 6);
        for (const std::string& name : pool->objectTemplates)
            pool->amountToBuffer.push_back(name.starts_with("enemy")   ? perKind
                                           : name.starts_with("blood") ? 40
                                                                       : 6);
        rt.frame(1.f / 60.f);
        pool->START_ME();
        vars->korvan = player;
        vars->groundSpeed = 0.05f;
        for (int i = 0; i < 30; ++i)
            rt.frame(1.f / 60.f);
        player->life = player->originalLife = manager->origLife = 1e9f;
        vars->overAllBestStation = 10;
        vars->weaponDamage = 4.f;
        scratch.reserve(static_cast<std::size_t>(cap) + 32);
    }

    void spawn() {
        const auto kinds = zombieKinds();
        const ZombieKind& k = kinds[static_cast<std::size_t>(next++ % static_cast<int>(kinds.size()))];
        const float x = 6.f + static_cast<float>(next % 9);
        pool->GetObjectForType(k.templateName, true, {x, 2.06f}, 0);
    }

    // One frame: top the car up to the cap, shoot one zombie in four, then step the world.
    void frame(int n) {
        scratch.clear();
        rt.scene().findAllWithTag("enemy", scratch);
        for (std::size_t i = scratch.size(); i < static_cast<std::size_t>(cap); ++i)
            spawn();
        if (n % 4 == 0 && !scratch.empty()) {
            Enemy* e = scratch[static_cast<std::size_t>(n / 4) % scratch.size()]->getComponent<Enemy>();
            if (e) e->minusLife(true, nullptr, false, false);
            if (e && e->isDead) e->poolMe();
        }
        rt.frame(1.f / 60.f);
    }
};

void BM_ZombieFrame(benchmark::State& state) {
    eng::Log::setEcho(false);
    Car car(static_cast<int>(state.range(0)));
    // Warm up: every list and every copy reaches its working size.
    for (int i = 0; i < 3000; ++i)
        car.frame(i);
    eng::Log::clear();
    const std::uint64_t before = bench::allocationCount();
    const double physicsBefore = car.rt.physics.stepSeconds();
    double frameSeconds = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const bench::TraceAllocations traced;
        const auto t0 = std::chrono::steady_clock::now();
        car.frame(static_cast<int>(frames++));
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double n = static_cast<double>(std::max<std::int64_t>(1, frames));
    const double physics = car.rt.physics.stepSeconds() - physicsBefore;
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before) / n;
    state.counters["frame_us"] = frameSeconds * 1e6 / n;
    state.counters["physics_us"] = physics * 1e6 / n;
    state.counters["zombies"] = static_cast<double>(car.rt.scene().countWithTag("enemy"));
    state.counters["pair_tests"] = static_cast<double>(car.rt.physics.pairTestsLastStep());
}
BENCHMARK(BM_ZombieFrame)->Arg(10)->Arg(20)->Arg(33)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
