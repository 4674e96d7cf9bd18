// The thrown grenade: tossed up and forward, it bounces with a clink on every contact and goes
// off 0.72 s after the first one.
#pragma once

#include "engine/Component.h"

namespace eng {
class Rigidbody2D;
class Transform;
} // namespace eng

namespace relvano {

class Grenade final : public eng::Component {
    ENG_COMPONENT(Grenade)

public:
    static constexpr float kFuse = 0.72f;
    static constexpr float kBlastRise = 1.33f;

    void describe(eng::Describer& d) override;
    void onEnable() override;
    void onDisable() override;
    void onCollisionEnter(const eng::Collision2D& collision) override;

    void genExplotion();

    eng::Rigidbody2D* rigidBody = nullptr;
    eng::Transform* myTransform = nullptr;
    bool isDone = false;
};

} // namespace relvano
