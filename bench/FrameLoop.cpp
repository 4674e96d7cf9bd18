// A frame of 1,000 components in steady state: per-frame and per-step updates, repeating
// scheduled calls and running tweens. Reports the cost of a frame and the heap allocations
// a frame makes (the target is none).
#include "AllocCounter.h"

#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

class Worker final : public eng::Component {
    ENG_COMPONENT(Worker)
public:
    void describe(eng::Describer& d) override {
        d.op("pulse", &Worker::pulse);
        d.op("bounce", &Worker::bounce);
    }
    void update() override {
        transform().setLocalPosition(transform().localPosition() + eng::Vec3{0.001f, 0.f, 0.f});
    }
    void fixedUpdate() override { phase += 0.02f; }
    void pulse() { ++pulses; }
    // Restarts its tween when the last one ends, so tweens keep running in steady state.
    void bounce() {
        eng::TweenOptions o;
        o.ease = eng::Ease::OutBounce;
        o.onComplete = "bounce";
        runtime().tweens.scaleTo(gameObject(), {flip ? 1.f : 1.5f, 1.f, 1.f}, 0.5f, o);
        flip = !flip;
    }
    float phase = 0.f;
    int pulses = 0;
    bool flip = false;
};

void FrameLoop1000(benchmark::State& state) {
    eng::Runtime rt;
    for (int i = 0; i < 1000; ++i) {
        auto& w = rt.scene().createObject("worker").addComponent<Worker>();
        w.invokeRepeating("pulse", 0.01f * static_cast<float>(i % 50), 0.25f);
        if (i % 4 == 0) w.bounce();
    }
    for (int i = 0; i < 300; ++i)
        rt.frame(1 / 60.f); // warm up: every list at its working size

    const std::uint64_t before = bench::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        rt.frame(1 / 60.f);
        ++frames;
    }
    const std::uint64_t allocs = bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames > 0 ? frames : 1));
}

BENCHMARK(FrameLoop1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
