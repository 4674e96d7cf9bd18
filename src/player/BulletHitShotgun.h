// One shotgun pellet. Three leave each shot — one drifting down, one straight, one up — and each
// hurts the first zombie or boss it reaches; a duck, a police shield or the right edge stops it.
#pragma once

#include "engine/Component.h"

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class bulletHitShotgun final : public eng::Component {
    ENG_COMPONENT(bulletHitShotgun)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onCollisionEnter(const eng::Collision2D& collision) override;

    void balikSaPool();

    static constexpr float kStep = 0.88f;
    static constexpr float kDrift = 0.15f;

    eng::Transform* myTransform = nullptr;
    // 1 drifts down, 3 drifts up, anything else flies straight (scene data per template).
    int bulletKind = 2;

private:
    void hit(eng::SceneObject& other);
};

} // namespace relvano
