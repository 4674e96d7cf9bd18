// The flicker of the flamethrower's glow: every few moments (a random delay in a range) the light
// takes a random brightness in its range and a colour between its two colours.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace eng {
class Light2D;
}

namespace relvano {

class FlameThrowerLightController final : public eng::Component {
    ENG_COMPONENT(FlameThrowerLightController)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void update() override;

    eng::Light2D* lightSource = nullptr;
    float minIntensity = 0.6f;
    float maxIntensity = 1.3f;
    float minDelay = 0.04f;
    float maxDelay = 0.12f;
    eng::Color firstColor{1.f, 0.55f, 0.15f, 1.f};
    eng::Color secondColor{1.f, 0.85f, 0.35f, 1.f};
    float oldTime = 0.f;
    float delay = 0.f;

private:
    void flicker();
};

} // namespace relvano
