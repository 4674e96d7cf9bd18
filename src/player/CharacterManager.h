// The choice of playable character: which of the four is in use (CHAR_KIND) and the bonuses it
// brings, and the USE_… operations that put a character on the player. The selection window,
// prices and purchases build on it.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

namespace relvano {

class CharacterManager final : public eng::Component, public eng::Instance<CharacterManager> {
    ENG_COMPONENT(CharacterManager)

public:
    void describe(eng::Describer& d) override;
    void awake() override;

    void USE_YELMA() { use(0); }
    void USE_LOLA() { use(1); }
    void USE_BOUNCER() { use(2); }
    void USE_SAS() { use(3); }
    void LOAD_PREV_USED_CHARACTER();

    int CHAR_KIND = 0;
    // The chosen character's bonuses to melee attack, life and speed.
    float charAddStats_atk = 0.f;
    float charAddHp_hp = 0.f;
    float charAddSpd_spd = 0.f;
    // The chosen character changed while the selection window was open.
    bool nagChange = false;

private:
    void use(int kind);
};

} // namespace relvano
