// The upgrade shop: weapon levels, items and unlocks bought with ducks, and its attention marks
// on the game-over screen.
#pragma once

#include "engine/Component.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class Upgrades final : public eng::Component {
    ENG_COMPONENT(Upgrades)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    ~Upgrades() override;

    inline static Upgrades* instance = nullptr;
    eng::SceneObject* notifyAlertGameOver = nullptr;
    eng::SceneObject* notifyShop = nullptr;
    // A free weapon upgrade was taken; no more offers until the next game over.
    bool taposNaPakitaUngFreeAdsButtonOneAtATime = false;
};

} // namespace relvano
