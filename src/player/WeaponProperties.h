// The weapon catalogue: one record per weapon in a fixed order (0 the bat "pamalo", 1 the main
// handgun, then the rest), unlocking by name, and the power of the enabled arsenal that the
// spawn director and the station zombies turn into extra zombies per wave.
#pragma once

#include "player/WeaponSpecs.h"

#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>
#include <string_view>
#include <vector>

namespace relvano {

struct UpgradeGunProperties;

class WeaponProperties final : public eng::Component, public eng::Instance<WeaponProperties> {
    ENG_COMPONENT(WeaponProperties)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void computeAllWeaponPowerLevelOnlyEnabled();
    float getWeaponsLevel();
    int addXP();
    // Equips every catalogue entry of that name, then unlocks the shop's entry of that name.
    void UNLOCK_NEW_WEAPON(const std::string& name);
    // The form without a name, which some callers use: nothing to unlock.
    void UNLOCK_NEW_WEAPON() {}

    // The catalogue index of the named weapon, or -1.
    int indexOf(std::string_view name) const;
    // Entry k, or nullptr when k is outside the catalogue.
    const WeaponSpecs* spec(int k) const;
    WeaponSpecs* spec(int k);

    // The catalogue entry every run starts with (1: the main handgun).
    int weaponTestIndex = 1;
    std::vector<WeaponSpecs> weapons;
    float TOTAL_POWER_WEAPON_ENABLED = 0.f;

    // The rating behind both weight sets: per entry fire x fireWeight + load x loadWeight.
    static float weaponPower(const std::vector<UpgradeGunProperties>& shop, float fireWeight,
                             float loadWeight);
};

} // namespace relvano
