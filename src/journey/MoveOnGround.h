// An object lying on the ground or the car floor: it drifts one way with the ground, a little
// faster than the scenery, until something takes it away. Still while the train stands.
#pragma once

#include "engine/Component.h"

namespace relvano {

class MoveOnGround final : public eng::Component {
    ENG_COMPONENT(MoveOnGround)
public:
    void describe(eng::Describer& d) override;
    void fixedUpdate() override;

    float mainSpeed = 0.f;
};

} // namespace relvano
