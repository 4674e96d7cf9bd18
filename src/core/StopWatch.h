// The phone countdown: like CountdownTimer with a minutes field, shown as "m:ss:tt". Started
// with 7 s and 1 min it shows 1:07 and delivers its message after about 60 s of game time
// (67 displayed seconds of 0.9 s each).
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>

namespace eng {
class SceneObject;
}

namespace relvano {

class StopWatch final : public eng::Component, public eng::Instance<StopWatch> {
    ENG_COMPONENT(StopWatch)
public:
    static constexpr float kTick = 0.015f;

    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;

    void StartTimer(int _sec, int _min);
    void minusClock();
    void addClock();
    void reset();

    eng::SceneObject* label = nullptr;
    int mili = 0;
    int sec = 0;
    int min = 0;
    bool isCountdown = true;
    eng::SceneObject* sendMessageGameObjContainer = nullptr;
    std::string functionName;
    int origMin = 0;
    int origSec = 0;
    int origMili = 0;
    bool noMoreTime = false;

private:
    void showLabel();
};

} // namespace relvano
