// Cost of one physics step in a busy street: zombies moved by their transforms, a burst of
// bullets crossing them and pickups resting on the ground; reports heap allocations per step.
#include "AllocCounter.h"

#include "engine/Collider2D.h"
#include "engine/Physics.h"
#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using eng::BodyType;
using eng::Collider2D;
using eng::Rigidbody2D;
using eng::SceneObject;
using eng::Vec2;

// Bullets wrap round at this length. The ground is 20 longer and centred on the street, so it
// reaches from -10 to 110.
constexpr float kStreetLength = 100.f;

class HitCounter final : public eng::Component {
public:
    int enters = 0;
    int stays = 0;
    int exits = 0;
    void onTriggerEnter(Collider2D&) override { ++enters; }
    void onTriggerStay(Collider2D&) override { ++stays; }
    void onTriggerExit(Collider2D&) override { ++exits; }
};

// The scene holds the objects; the two vectors only point at them, which works because no object
// is destroyed during the run.
struct Street {
    eng::Runtime rt;
    std::vector<SceneObject*> zombies;
    std::vector<SceneObject*> bullets;
    int tick = 0;

    Street() {
        eng::Scene& scene = rt.scene();
        SceneObject& ground = scene.createObject("Ground");
        ground.addComponent<Collider2D>(Vec2{kStreetLength + 20.f, 1.f});
        ground.transform().setPosition({kStreetLength * 0.5f, 0.f});

        for (int i = 0; i < 20; ++i) {
            SceneObject& o = scene.createObject("Pickup");
            // Half the pickup's height, 0.25, below 0.75 is 0.5, the top of the ground, so pickups
            // start in contact instead of falling.
            o.transform().setPosition({5.f + i * 4.5f, 0.75f});
            o.addComponent<Rigidbody2D>(BodyType::Dynamic);
            o.addComponent<Collider2D>(Vec2{0.5f, 0.5f});
        }
        for (int i = 0; i < 33; ++i) {
            SceneObject& o = scene.createObject("Zombie");
            // Zombies stand 3 apart and are 0.8 wide, so they stay clear of each other while
            // swaying.
            o.transform().setPosition({2.f + i * 3.f, 1.f});
            o.addComponent<Rigidbody2D>(BodyType::Kinematic);
            o.addComponent<Collider2D>(Vec2{0.8f, 2.f}, Vec2{}, true);
            o.addComponent<HitCounter>();
            zombies.push_back(&o);
        }
        for (int i = 0; i < 60; ++i) {
            SceneObject& o = scene.createObject("Bullet");
            // Five rows from 0.6 to 1.8, all within the zombies' span of 0 to 2, so every bullet
            // crosses zombies.
            o.transform().setPosition({i * (kStreetLength / 60.f), 0.6f + (i % 5) * 0.3f});
            o.addComponent<Rigidbody2D>(BodyType::Kinematic);
            o.addComponent<Collider2D>(Vec2{0.3f, 0.1f}, Vec2{}, true);
            o.addComponent<HitCounter>();
            bullets.push_back(&o);
        }
    }

    void move() {
        ++tick;
        for (std::size_t i = 0; i < zombies.size(); ++i) {
            eng::Transform& t = zombies[i]->transform();
            eng::Vec3 p = t.position();
            // The steps add up to a swing about 1.2 wide (2 * 0.03 / 0.05), so zombies stay near
            // their places. Adding i puts neighbours out of phase.
            p.x += 0.03f * std::sin(tick * 0.05f + static_cast<float>(i));
            t.setPosition(p);
        }
        for (SceneObject* b : bullets) {
            eng::Transform& t = b->transform();
            eng::Vec3 p = t.position();
            p.x += 0.6f; // 30 units a second
            // Subtracting the length, not resetting to 0, keeps the spacing between bullets: 100.3
            // becomes 0.3.
            if (p.x > kStreetLength) p.x -= kStreetLength;
            t.setPosition(p);
        }
    }

    void step() {
        // Moves come first so that the step sees the new positions. They are part of the measured
        // time.
        move();
        rt.physics.step(rt.scene(), rt.time.fixedDeltaTime);
    }
};

void PhysicsStep(benchmark::State& state) {
    // Built anew on each call, outside the timed loop. The 500 warm-up steps carry a bullet 300
    // units, three laps of the street.
    Street street;
    // Warm up: pickups settle and sleep, and every buffer reaches its working size.
    for (int i = 0; i < 500; ++i)
        street.step();

    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        street.step();
        benchmark::ClobberMemory();
    }
    const std::uint64_t allocations = bench::allocationCount() - before;
    // The divisor is at least 1, so a run without iterations does not divide by zero.
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    // Read once after the loop, so it describes the final state, not an average.
    state.counters["overlaps"] = static_cast<double>(street.rt.physics.overlapCount());
}

BENCHMARK(PhysicsStep);

} // namespace

BENCHMARK_MAIN();
