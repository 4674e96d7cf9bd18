// The links a character's animation object carries to its own face overlays and phone, which the
// player takes over when the character is used.
#pragma once

#include "engine/Component.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class lamangLoob final : public eng::Component {
    ENG_COMPONENT(lamangLoob)

public:
    eng::SceneObject* phone = nullptr;
    eng::SceneObject* nVissionAttack = nullptr;
    eng::SceneObject* nVissionNormal = nullptr;
    eng::SceneObject* ugatNormal = nullptr;
    eng::SceneObject* ugatAttack = nullptr;
    eng::SceneObject* maskAtk = nullptr;
    eng::SceneObject* maskNormal = nullptr;
};

} // namespace relvano
