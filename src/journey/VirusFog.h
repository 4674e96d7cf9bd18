// The virus fog that sweeps the car on some stretches; reached through its scene-wide accessor.
#pragma once

#include "core/SceneSingleton.h"

namespace relvano {

class VirusFog final : public SceneSingleton<VirusFog> {
    ENG_COMPONENT(VirusFog)
public:
    void describe(eng::Describer& d) override;

    // Puts the fog away and drops its pending appearance.
    void reset() { cancelInvoke(); }
    void SHOW_VIRUS_FOG() {}

    // The cloud; the player reads its position and whether it is shown.
    eng::SceneObject* fog = nullptr;
};

} // namespace relvano
