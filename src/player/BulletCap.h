// The casing of the main menu's gunfire: shot high and to either side, it bounces about the
// menu for 12 s (clinking at most once); in play it vanishes at its first contact.
#pragma once

#include "engine/Component.h"

namespace eng {
class Rigidbody2D;
class Transform;
} // namespace eng

namespace relvano {

class bulletCap final : public eng::Component {
    ENG_COMPONENT(bulletCap)
public:
    void describe(eng::Describer& d) override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision2D& collision) override;

    // Back to the pool, on the main menu only.
    void balikSaPool();

    static constexpr float kLifetime = 12.f;

    eng::Rigidbody2D* rigidBody = nullptr;
    eng::Transform* myTransform = nullptr;
    bool isDone = false;
};

} // namespace relvano
