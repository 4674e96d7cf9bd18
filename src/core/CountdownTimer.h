// The outside-station train countdown: ticks of 0.015 s, 60 ticks to a displayed second (so a
// displayed second lasts 0.9 s of game time), shown as "ss:tt"; when it runs out it calls the
// configured operation on the configured object.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>

namespace eng {
class SceneObject;
}

namespace relvano {

class CountdownTimer final : public eng::Component, public eng::Instance<CountdownTimer> {
    ENG_COMPONENT(CountdownTimer)
public:
    static constexpr float kTick = 0.015f;

    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;

    void StartTimer(int _sec);
    void minusClock();
    // Counting up, for a timer set up with isCountdown false.
    void addClock();
    void reset();
    void stop();

    eng::SceneObject* label = nullptr;
    int mili = 0;
    int sec = 0;
    bool isCountdown = true;
    eng::SceneObject* sendMessageGameObjContainer = nullptr;
    std::string functionName;
    int origSec = 0;
    int origMili = 0;
    bool noMoreTime = false;

private:
    void showLabel();
};

} // namespace relvano
