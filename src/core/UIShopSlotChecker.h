// A marker on the shop's slot list; it checks nothing.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class UIShopSlotChecker final : public eng::Component {
    ENG_COMPONENT(UIShopSlotChecker)
public:
    eng::SceneObject* slotsContainer = nullptr;
};

} // namespace relvano
