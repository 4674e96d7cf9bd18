// A blood splash on the car's floor where a drop landed; it goes back to the pool after 1.55 s.
#pragma once

#include "engine/Component.h"

#include <vector>

namespace eng {
class SceneObject;
} // namespace eng

namespace relvano {

class bloodFloor final : public eng::Component {
    ENG_COMPONENT(bloodFloor)

public:
    void describe(eng::Describer& d) override;
    void onEnable() override;
    void onDisable() override;

    void poolMe();

    std::vector<eng::SceneObject*> mySprite;
};

} // namespace relvano
