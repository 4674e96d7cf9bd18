// A shell casing thrown out of the gun at every shot: kicked up and back by the weapon's
// blow-back, it clinks once when it lands, drifts with the floor while the train rolls, and
// goes back to the pool after 3.3 s.
#pragma once

#include "engine/Component.h"

namespace eng {
class Rigidbody2D;
class Transform;
} // namespace eng

namespace relvano {

class bullet final : public eng::Component {
    ENG_COMPONENT(bullet)
public:
    void describe(eng::Describer& d) override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision2D& collision) override;

    void balikSaPool();

    static constexpr float kLifetime = 3.3f;
    static constexpr float kGroundFactor = -0.33f;

    eng::Rigidbody2D* rigidBody = nullptr;
    eng::Transform* myTransform = nullptr;
    bool isDone = false; // the landing sound has played
};

} // namespace relvano
