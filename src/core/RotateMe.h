// Spins its object about z by a fixed number of degrees every physics step.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class rotateMe final : public eng::Component {
    ENG_COMPONENT(rotateMe)
public:
    void describe(eng::Describer& d) override;
    void fixedUpdate() override;

    float speed = 0.f;
};

} // namespace relvano
