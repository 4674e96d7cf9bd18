// The shield or strong armour a police zombie drops: it is flung up and spun, passes through
// everything for a moment, turns solid again to land, and goes back to the pool.
#pragma once

#include "engine/Component.h"

namespace eng {
class Rigidbody2D;
class Transform;
} // namespace eng

namespace relvano {

class policeShield final : public eng::Component {
    ENG_COMPONENT(policeShield)

public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void OnTheT();
    void poolMe();

    eng::Rigidbody2D* rigidBody = nullptr;
    eng::Transform* myTransform = nullptr;

private:
    void setTrigger(bool trigger);
};

} // namespace relvano
