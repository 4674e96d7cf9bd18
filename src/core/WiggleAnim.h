// Pulses its object between its own size and max_size times it, a little every physics step.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class wiggleAnim final : public eng::Component {
    ENG_COMPONENT(wiggleAnim)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void fixedUpdate() override;

    float wiggleSpeed = 0.0033f;
    float max_size = 1.2f;
    float maxSize = 0.f;
    eng::Vec2 origScale{1.f, 1.f};
    eng::Vec2 changingScale{1.f, 1.f};
};

} // namespace relvano
