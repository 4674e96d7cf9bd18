// Moves its object along world x by a fixed amount every physics step.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class MoveX final : public eng::Component {
    ENG_COMPONENT(MoveX)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void fixedUpdate() override;

    float mainSpeed = 0.f;
    eng::Transform* myTransform = nullptr;
};

} // namespace relvano
