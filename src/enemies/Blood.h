// A blood drop sprayed by a hit: one of its pictures, flung up and to the left; on reaching the
// floor it sometimes leaves a floor splash, and goes back to the pool.
#pragma once

#include "engine/Component.h"

#include <vector>

namespace eng {
class Rigidbody2D;
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class blood final : public eng::Component {
    ENG_COMPONENT(blood)

public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void onEnable() override;
    void update() override;

    std::vector<eng::SceneObject*> mySprite;
    eng::Rigidbody2D* rigidBody = nullptr;
    eng::Transform* myTransform = nullptr;
};

// Below this height a drop or a head piece has reached the floor.
inline constexpr float kBloodFloorY = -2.75f;

} // namespace relvano
