// The sniper's piercing round: it flies straight on at a unit per physics step through every
// zombie and boss on its line, hurting each, until a duck, a police shield or the right edge
// stops it.
#pragma once

#include "engine/Component.h"

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class bulletHit2 final : public eng::Component {
    ENG_COMPONENT(bulletHit2)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onCollisionEnter(const eng::Collision2D& collision) override;

    void balikSaPool();

    static constexpr float kStep = 1.f;

    eng::Transform* myTransform = nullptr;

private:
    void hit(eng::SceneObject& other);
};

} // namespace relvano
