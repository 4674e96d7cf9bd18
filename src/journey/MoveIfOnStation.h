// An object that drifts left only while the doors stand open at a stop (things passing on the
// platform while the car waits).
#pragma once

#include "engine/Component.h"

namespace relvano {

class moveIfOnStation final : public eng::Component {
    ENG_COMPONENT(moveIfOnStation)
public:
    void describe(eng::Describer&) override {}
    void fixedUpdate() override;

    static constexpr float kSpeed = -1.5f;
};

} // namespace relvano
