/*
 * Looks up weapons in the catalogue, rates the shop's arsenal as one power number and turns that
 * number into extra XP. The rating is computed from the shop's cards and kept in
 * TOTAL_POWER_WEAPON_ENABLED, which addXP() reads without refreshing, so a rating call has to come
 * first. Unlocking a weapon equips it, then updates its card, the stored state and the catalogue.
 */
#include "player/WeaponProperties.h"

#include "core/KelmoTools.h"
#include "journey/Station.h"
#include "player/Korvan.h"
#include "player/Upgrades.h"
#include "run/GameVars.h"

#include "engine/SceneObject.h"

namespace relvano {
namespace {

// True once in n draws (a draw of 1..n that comes up 1).
bool oneIn(int n) {
    return kelmoTools::randomInt(1, n) == 1;
}

// Without a station the stage is 0, which still passes the stage limits in addXP().
int stageNum() {
    return Station::instance ? Station::instance->stage_num : 0;
}

} // namespace

void WeaponProperties::describe(eng::Describer& d) {
    d.op("computeAllWeaponPowerLevelOnlyEnabled", &WeaponProperties::computeAllWeaponPowerLevelOnlyEnabled);
    d.op("getWeaponsLevel", &WeaponProperties::getWeaponsLevel);
    d.op("addXP", &WeaponProperties::addXP);
    d.op("UNLOCK_NEW_WEAPON",
         static_cast<void (WeaponProperties::*)(const std::string&)>(&WeaponProperties::UNLOCK_NEW_WEAPON));
    d.field("weaponTestIndex", weaponTestIndex);
    d.field("TOTAL_POWER_WEAPON_ENABLED", TOTAL_POWER_WEAPON_ENABLED);
}

void WeaponProperties::start() {
    registerInstance();
}

// The match is exact, the first one wins, and -1 means no such weapon.
int WeaponProperties::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].name == name) return static_cast<int>(i);
    return -1;
}

// Negative indices are refused before the cast to unsigned. The pointer refers into the vector, so
// it must not be kept across a change of the list's size.
const WeaponSpecs* WeaponProperties::spec(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= weapons.size()) return nullptr;
    return &weapons[static_cast<std::size_t>(k)];
}

WeaponSpecs* WeaponProperties::spec(int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= weapons.size()) return nullptr;
    return &weapons[static_cast<std::size_t>(k)];
}

float WeaponProperties::weaponPower(const std::vector<UpgradeGunProperties>& shop, float fireWeight,
                                    float loadWeight) {
    float sum = 0.f;
    int count = 0;
    for (const UpgradeGunProperties& e : shop) {
        // Locked weapons count too: the rating is of what the player has chosen to face.
        if (!e.isEnable || e.WeaponName == "pamalo") continue;
        const float levels = static_cast<float>(e.levelCount());
        if (levels <= 0.f) continue;
        const float fire = static_cast<float>(e.fireLevel) / levels;
        const float load = static_cast<float>(e.loadLevel) / levels;
        const float a = e.isBombWeps ? load : fire * fireWeight + load * loadWeight;
        sum += e.isSuperWeapon ? a : a * 0.7f;
        ++count;
    }
    // The shop keeps five firearms enabled; an arsenal of none rates as nothing rather than
    // dividing by zero.
    const float arsenal = count > 0 ? sum / static_cast<float>(count) : 0.f;
    float bat = 0.f;
    if (!shop.empty() && shop.front().levelCount() > 0)
        bat = static_cast<float>(shop.front().fireLevel) / static_cast<float>(shop.front().levelCount());
    return arsenal * 0.82f + bat * 0.18f;
}

void WeaponProperties::computeAllWeaponPowerLevelOnlyEnabled() {
    if (!Upgrades::instance) return;
    TOTAL_POWER_WEAPON_ENABLED = weaponPower(Upgrades::instance->gunUpgrade, 0.7f, 0.3f);
}

// Uses slightly different weights from computeAllWeaponPowerLevelOnlyEnabled() and overwrites the
// same field, so the last of the two to run decides what addXP() sees. Without a shop the previous
// rating is returned.
float WeaponProperties::getWeaponsLevel() {
    if (Upgrades::instance)
        TOTAL_POWER_WEAPON_ENABLED = weaponPower(Upgrades::instance->gunUpgrade, 0.65f, 0.35f);
    return TOTAL_POWER_WEAPON_ENABLED;
}

int WeaponProperties::addXP() {
    const float p = TOTAL_POWER_WEAPON_ENABLED;
    const int stage = stageNum();
    int xp = 0;
    // The bands must stay in rising order, because each one reached replaces the result before it.
    // A rating of 0.6 ends in the 0.55 band with 2 or 3; 0.96 at stage 5 skips the last two bands
    // and keeps the 4 or 5 of the 0.85 band.
    if (p >= 0.2f) xp = kelmoTools::randomInt(0, 1);
    if (p >= 0.3f) xp = oneIn(3) ? kelmoTools::randomInt(1, 2) : 1;
    if (p >= 0.37f) xp = oneIn(2) ? kelmoTools::randomInt(1, 2) : 1;
    if (p >= 0.5f) xp = oneIn(5) ? kelmoTools::randomInt(2, 3) : 2;
    if (p >= 0.55f) xp = oneIn(3) ? kelmoTools::randomInt(2, 3) : 2;
    if (p >= 0.65f) xp = oneIn(2) ? kelmoTools::randomInt(3, 4) : 3;
    if (p >= 0.72f) xp = 4;
    if (p >= 0.85f) xp = oneIn(5) ? kelmoTools::randomInt(4, 5) : 4;
    if (p >= 0.93f && stage <= 4) xp = oneIn(2) ? kelmoTools::randomInt(4, 5) : 4;
    if (p >= 0.95f && stage <= 4) xp = oneIn(3) ? kelmoTools::randomInt(5, 6) : 5;

    // A maxed super weapon in hand brings its own crowd, unless the train stands.
    const Upgrades* shop = Upgrades::instance;
    const Korvan* korvan = Korvan::instance;
    const bool halted = Station::instance && Station::instance->trainIsOnStop;
    if (!shop || !korvan || halted) return xp;
    // Reverses the shop's offset, where card i belongs to catalogue entry i + 1.
    const int shopIndex = korvan->kindIndex - 1;
    if (shopIndex < 0 || static_cast<std::size_t>(shopIndex) >= shop->gunUpgrade.size()) return xp;
    const UpgradeGunProperties& e = shop->gunUpgrade[static_cast<std::size_t>(shopIndex)];
    if (!e.isSuperWeapon) return xp;
    const int levels = e.levelCount();
    if (e.isBombWeps) {
        // This replaces the rating's XP instead of adding to it. At stage 2 a maxed super bomb
        // gives 9 or 12, and a maxed super gun gives 6.
        if (e.loadLevel >= levels) return kelmoTools::randomInt(3, 4) * (stage + 1);
    } else if (e.fireLevel >= levels) {
        return stage * 2 + 2;
    }
    return xp;
}

// Without a player the card is still unlocked, and without a shop the weapon is only equipped.
void WeaponProperties::UNLOCK_NEW_WEAPON(const std::string& name) {
    Korvan* korvan = Korvan::instance;
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].name == name && korvan) korvan->setWeaponPropertiesAndEquipWpn(static_cast<int>(i));
    Upgrades* shop = Upgrades::instance;
    if (!shop) return;
    for (UpgradeGunProperties& e : shop->gunUpgrade) {
        if (e.WeaponName != name) continue;
        e.isLock = false;
        // The card is changed before both calls, since they read the lock from it: one stores it,
        // the other copies it to the catalogue.
        shop->saveAllWeapon();
        shop->putUpgradeWeaponsToWeaponProperties();
    }
}

} // namespace relvano
