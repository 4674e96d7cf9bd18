// The cannon duck's beam: the duck drops in, a green glow rises and a red wave rolls out across
// the car; while the hit area is up (1.08 s to 3.55 s after the duck appears) every zombie it
// touches pops into ducks. Then the duck flies up and away.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class CannonBlaster final : public eng::Component {
    ENG_COMPONENT(CannonBlaster)

public:
    static constexpr float kHitOn = 1.08f;
    static constexpr float kHitOff = 3.55f;
    static constexpr float kWorldY = -1.15f;
    // The wave's roll: this far for every 1/60 s of game time.
    static constexpr float kWaveStep = 0.012f;

    void describe(eng::Describer& d) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void turnOnHitCollider();
    void turnOffHitCollider();
    void TURN_OFF();
    void disableMe();

    eng::SceneObject* greenLight = nullptr;
    eng::SceneObject* redWave = nullptr;
    eng::SceneObject* hitCollider = nullptr;
    eng::Vec2 redWavePnt;
};

} // namespace relvano
