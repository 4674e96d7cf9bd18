// Shared pieces of the media tests: a runtime stepped in fixed frames and a component that
// writes down which of its operations were called by name.
#pragma once

#include "engine/Component.h"
#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace media_test {

// Logs "a", "b", "c" or "d" when the operation of that name is called; with a frame animation
// on the same object, "hit" logs the frame the playhead is on.
class Recorder final : public eng::Component {
    ENG_COMPONENT(Recorder)

public:
    void describe(eng::Describer& d) override {
        d.op("a", &Recorder::a);
        d.op("b", &Recorder::b);
        d.op("c", &Recorder::c);
        d.op("d", &Recorder::d);
        d.op("hit", &Recorder::hit);
    }

    std::vector<std::string> log;

private:
    void a() { log.push_back("a"); }
    void b() { log.push_back("b"); }
    void c() { log.push_back("c"); }
    void d() { log.push_back("d"); }
    void hit() {
        auto* anim = gameObject().getComponent<eng::FrameAnimation>();
        log.push_back(anim ? std::to_string(anim->currentFrame()) : "hit");
    }
};

inline std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items)
        out += (out.empty() ? "" : " ") + s;
    return out;
}

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() {
        eng::Log::setEcho(false);
        eng::Log::clear();
    }
    eng::Scene& scene() { return rt.scene(); }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            rt.frame(dt);
    }

    eng::Runtime rt;
};

} // namespace media_test
