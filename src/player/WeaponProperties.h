// The weapon catalogue: the weapons' records, equipping, unlocking, and the power of the
// enabled arsenal that feeds the size of zombie waves.
#pragma once

#include "engine/Component.h"

namespace relvano {

class WeaponProperties final : public eng::Component {
    ENG_COMPONENT(WeaponProperties)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    ~WeaponProperties() override;

    void computeAllWeaponPowerLevelOnlyEnabled() {}

    inline static WeaponProperties* instance = nullptr;
    int TOTAL_POWER_WEAPON_ENABLED = 0;
    // The catalogue entry every run starts with (1: the main handgun).
    int weaponTestIndex = 1;
};

} // namespace relvano
