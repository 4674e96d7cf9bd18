// Shakes its object around where it was created (the car interior in a wreck), on game time;
// the run and the cinematics switch it on and off.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class VibrateGameObj final : public eng::Component, public eng::Instance<VibrateGameObj> {
    ENG_COMPONENT(VibrateGameObj)
public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;

    void VibrateForASecond(float sec);
    void TurnOnShake();
    void TurnOffShake();

    bool isTurnOn = true;
    float speed = 5.f;
    float intensity = 0.2f;
    bool xPos = true;
    bool yPos = true;
    eng::Vec2 startingPos{};
};

} // namespace relvano
