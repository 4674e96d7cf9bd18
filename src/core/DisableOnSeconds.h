// Hides its object a set time after it starts, or after each time it is shown (a notice that
// clears itself).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class DisableOnSeconds final : public eng::Component {
    ENG_COMPONENT(DisableOnSeconds)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void onEnable() override;
    void disableMe();

    float sec = 0.f;
    bool onEnableSceneObject = true;
    bool onStart = false;
};

} // namespace relvano
