// The body of a zombie blown apart by an explosion ("bomb_" + the zombie's template name): it
// jumps and spins, passes through the floor for 0.23 s, lands and bounces off the walls, then
// shrinks away and goes back to the pool 1.89 s after it appeared.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class Rigidbody2D;
} // namespace eng

namespace relvano {

class bombedZomby final : public eng::Component {
    ENG_COMPONENT(bombedZomby)

public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onCollisionEnter(const eng::Collision2D& collision) override;

    void enableCollider();
    void animateDown();
    void balikSaPool();

    eng::Rigidbody2D* rigidBody = nullptr;
    eng::Vec2 origScale{1.f, 1.f};
    bool naDisableUngColliderKasiSubraKanan = false;

private:
    void setColliders(bool on);
};

} // namespace relvano
