// Shows its object again a set time after it is enabled; with willBeShownOnce, only the first
// time on a save slot.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class EnableOnSeconds final : public eng::Component {
    ENG_COMPONENT(EnableOnSeconds)
public:
    void describe(eng::Describer& d) override;
    void onEnable() override;
    void EnableMe();

    float sec = 0.f;
    bool willBeShownOnce = false;
    std::string save_key;
};

} // namespace relvano
