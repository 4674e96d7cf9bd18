// Makes its object circle: each physics step the angle advances and the sine and cosine offsets
// are added to its position.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class Levitate final : public eng::Component {
    ENG_COMPONENT(Levitate)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void fixedUpdate() override;

    float circlingSpeed = 1.f;
    float widenessCirclingX = 1.f;
    float widenessCirclingY = 1.f;
    bool isRandomAngleRotation = false;
    float angleRotation = 0.f;
    eng::Transform* myTransform = nullptr;
};

} // namespace relvano
