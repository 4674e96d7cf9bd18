// The main menu's bullet caps: bursts of spent casings spraying from a point while the menu
// shows, 1.2 s on, 5.55 s off.
#pragma once

#include "engine/Component.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class MainMenu final : public eng::Component {
    ENG_COMPONENT(MainMenu)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void genBullet();
    void trueGenBul();
    void falseGenBul();

    eng::SceneObject* pointBullet = nullptr;
    eng::SceneObject* boomCircle = nullptr;
    bool canGen = false;
};

} // namespace relvano
