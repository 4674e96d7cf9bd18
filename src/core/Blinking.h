// Blinks its object by flipping its scale between nothing and its own size; the rhythm counts
// physics steps (0.01 a step), not seconds.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class blinking final : public eng::Component {
    ENG_COMPONENT(blinking)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void fixedUpdate() override;

    float sec = 0.7f;
    bool isLitaw = false;
    eng::Vec2 origScale{1.f, 1.f};
    float tym = 0.f;
};

} // namespace relvano
