// The crowded-car scroller: starts high up with the crowded-train voice line when enabled and
// moves along y every physics step (in local mode wrapping from 1400 back to -90).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class MoveY final : public eng::Component {
    ENG_COMPONENT(MoveY)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void onEnable() override;
    void fixedUpdate() override;

    float mainSpeed = 0.f;
    eng::Transform* myTransform = nullptr;
    bool isLocal = false;
};

} // namespace relvano
