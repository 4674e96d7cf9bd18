// The ordinary bullet: pushed out of the muzzle by a fixed forward force and a random sideways
// one (the weapon's accuracy), it hurts the first zombie it touches, hurts a boss, and stops at
// a duck, a police shield, an explosion or the world's right edge.
#pragma once

#include "engine/Component.h"

namespace eng {
class Rigidbody2D;
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class bulletHit final : public eng::Component {
    ENG_COMPONENT(bulletHit)
public:
    void describe(eng::Describer& d) override;
    void onEnable() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onCollisionEnter(const eng::Collision2D& collision) override;

    void balikSaPool();

    static constexpr float kForwardForce = 3300.f;

    eng::Rigidbody2D* rigidBody = nullptr;
    eng::Transform* myTransform = nullptr;
    bool damageHasBeenSent = false;

private:
    void hit(eng::SceneObject& other);
};

} // namespace relvano
