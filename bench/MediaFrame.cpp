// The media layer's share of a frame at peak load: 100 animated zombies (state animator with
// key-frame events) and characters (frame animation with triggers), smoke, and the draw list
// with a HUD rebuilt every frame as the window does. Reports heap allocations per frame,
// which must be 0 once running.
#include "AllocCounter.h"

#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"

#include <benchmark/benchmark.h>

namespace {

// Receives the animation callbacks: describe registers step under the same name that buildScene
// gives to the key-frame events and the frame triggers. Renaming one means renaming the other.
class Tally final : public eng::Component {
    ENG_COMPONENT(Tally)

public:
    void describe(eng::Describer& d) override { d.op("step", &Tally::step); }
    void step() { ++count; }
    int count = 0;
};

// The characters share one timeline, passed by address, so the caller must keep it in place while
// frames run.
void buildScene(eng::Runtime& rt, eng::Timeline& timeline) {
    eng::Scene& s = rt.scene();
    timeline.frameRate = 30.f;
    timeline.frameCount = 40;
    // The two sequences split the 40 frames in half: 20 frames each, about 0.67 s at 30 frames a
    // second.
    timeline.sequences = {{"walk", 0, 19}, {"attack", 20, 39}};
    for (int i = 0; i < 100; ++i) {
        eng::SceneObject& z = s.createObject("zombie");
        auto& sprite = z.addComponent<eng::Sprite>();
        sprite.art = "zombie";
        // Orders cycle through 0 to 6, so zombies created one after another do not share a draw
        // order.
        sprite.order = i % 7;
        z.addComponent<Tally>();
        auto& a = z.addComponent<eng::StateAnimator>();
        a.addState("walk", 0.7f, true, 0, 7);
        a.addEvent("walk", 0.2f, "step");
        a.addEvent("walk", 0.7f, "step");
        a.play("walk");
        eng::SceneObject& c = s.createObject("character");
        c.addComponent<eng::Sprite>().art = "yelma";
        c.addComponent<Tally>();
        auto& f = c.addComponent<eng::FrameAnimation>();
        f.setTimeline(&timeline);
        // Frame 5 lies in "walk" and frame 25 in "attack", so whichever sequence a character
        // plays, it contains one trigger.
        f.addFrameTrigger(5, "step");
        f.addFrameTrigger(25, "step");
        f.play(i % 2 ? "walk" : "attack", true);
    }
    eng::SceneObject& smoke = s.createObject("smoke");
    auto& e = smoke.addComponent<eng::ParticleEmitter>();
    e.maxParticles = 200;
    e.emissionRate = 100.f;
    eng::SceneObject& hud = s.createObject("hud");
    hud.addComponent<eng::Canvas>();
    for (int i = 0; i < 20; ++i) {
        eng::SceneObject& item = s.createObject("hudItem", &hud);
        item.addComponent<eng::UiRect>();
        item.addComponent<eng::UiImage>().fillMethod = eng::FillMethod::Horizontal;
        item.addComponent<eng::UiText>().text = "123";
    }
}

void BM_MediaFrame(benchmark::State& state) {
    eng::Log::setEcho(false);
    eng::Runtime rt;
    eng::Timeline timeline;
    buildScene(rt, timeline);
    // Declared outside the loops so that its storage carries over between frames; a new list each
    // time would grow from nothing and show up in allocs_per_frame.
    eng::DrawList list;
    // Warm up: every vector reaches its working size.
    for (int i = 0; i < 600; ++i) {
        // 600 frames are 10 s of play, about 15 rounds of a 20-frame sequence.
        rt.frame(1.f / 60.f);
        eng::buildDrawList(rt.scene(), list);
    }
    // Read after the warm-up, so building the scene and growing its buffers stay out of the
    // figure.
    const std::uint64_t before = bench::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        rt.frame(1.f / 60.f);
        eng::buildDrawList(rt.scene(), list);
        // Makes the list count as used, so the compiler cannot drop the work of building it.
        benchmark::DoNotOptimize(list.items.data());
        ++frames;
    }
    // An average over the run: 6 allocations in 600 frames show as 0.01. The lower bound of 1
    // avoids dividing by zero.
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before) /
                                         static_cast<double>(std::max<std::int64_t>(1, frames));
    state.counters["draw_items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_MediaFrame);

} // namespace

BENCHMARK_MAIN();
