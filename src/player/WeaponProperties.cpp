#include "player/WeaponProperties.h"

namespace relvano {

void WeaponProperties::describe(eng::Describer& d) {
    d.op("computeAllWeaponPowerLevelOnlyEnabled", &WeaponProperties::computeAllWeaponPowerLevelOnlyEnabled);
    d.field("TOTAL_POWER_WEAPON_ENABLED", TOTAL_POWER_WEAPON_ENABLED);
    d.field("weaponTestIndex", weaponTestIndex);
}

void WeaponProperties::start() {
    instance = this;
}

WeaponProperties::~WeaponProperties() {
    if (instance == this) instance = nullptr;
}

} // namespace relvano
