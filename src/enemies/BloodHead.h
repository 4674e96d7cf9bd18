// A piece of a zombie's head from a headshot: a random picture of a random size, spinning up and
// away; the bigger pieces sometimes leave a floor splash where they land.
#pragma once

#include "engine/Component.h"

#include <vector>

namespace eng {
class Rigidbody2D;
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class bloodHead final : public eng::Component {
    ENG_COMPONENT(bloodHead)

public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void onEnable() override;
    void update() override;

    std::vector<eng::SceneObject*> mySprite;
    eng::Rigidbody2D* rigidBody = nullptr;
    eng::Transform* myTransform = nullptr;
    float size = 1.f;
};

} // namespace relvano
