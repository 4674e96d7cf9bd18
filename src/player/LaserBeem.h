// The alien gun's beam: shown at the muzzle, it shoots out to full length, glows, fades and
// hides itself after 0.75 s. Zombies inside it burn to ash and bosses react by kind (they test
// its "laserBeem" tag); the gun takes no new press while it shows.
#pragma once

#include "engine/Component.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class laserBeem final : public eng::Component {
    ENG_COMPONENT(laserBeem)
public:
    void describe(eng::Describer& d) override;
    void onEnable() override;

    // The glow's fade and the hiding; calling it again starts both over.
    void RELEASE_STOPLASER();
    void disableMe();

    static constexpr float kGrowTime = 0.7f;
    static constexpr float kFadeDelay = 0.33f;
    static constexpr float kFadeTime = 0.33f;
    static constexpr float kShownFor = 0.75f;

    eng::SceneObject* laserSprite = nullptr; // the picture whose alpha fades
};

} // namespace relvano
