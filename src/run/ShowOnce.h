// An object that shows only the first time it is enabled on a save slot (remembered under the
// slot name + save_key); every later enabling hides it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class showOnce final : public eng::Component {
    ENG_COMPONENT(showOnce)
public:
    void describe(eng::Describer& d) override;
    void onEnable() override;

    std::string save_key;
};

} // namespace relvano
