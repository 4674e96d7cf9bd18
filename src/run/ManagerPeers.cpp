/*
 * Connects plain functions to the live scene by two routes. One goes through singleton pointers,
 * which are null when the scene lacks that object; the other finds a component by class name and
 * reads its fields or calls its operations through the engine's class description. On either route
 * an absent peer gives a default or does nothing, so callers need no null checks of their own.
 * Nothing is cached: every call looks its peer up afresh.
 */
#include "run/ManagerPeers.h"

#include "journey/Station.h"
#include "player/Korvan.h"
#include "player/Upgrades.h"
#include "player/WeaponProperties.h"

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <array>
#include <span>

namespace relvano::managerPeers {
namespace {

eng::Component* peer(eng::Scene& scene, std::string_view className) {
    return scene.findComponentByClass(className);
}

// The field is looked up by name at run time, so a renamed field or one that holds no number gives
// the fallback without a log line, whereas callPeer does report a missing operation.
float floatField(eng::Component* c, std::string_view field, float fallback) {
    if (!c) return fallback;
    const eng::FieldInfo* f = c->classInfo().findField(field);
    if (!f) return fallback;
    const eng::Value v = f->get(c);
    return v.isNumber() ? static_cast<float>(v.asNumber()) : fallback;
}

// Calls the peer's operation by name. A scene without the peer is quiet (a test scene, a build
// without that subsystem); a peer without the operation is reported once.
void callPeer(eng::Scene& scene, std::string_view className, std::string_view op,
              std::span<const eng::Value> args = {}) {
    eng::Component* c = peer(scene, className);
    if (!c) return;
    const eng::OpInfo* info = c->classInfo().findOp(op);
    const std::string what = std::string(className) + "." + std::string(op);
    if (!info) {
        eng::Log::warnOnce(what, "game manager: " + what + " is not there; nothing done");
        return;
    }
    eng::Value result;
    std::string error;
    // A call that fails is logged each time it fails; the operation's result is dropped in any
    // case.
    if (!eng::callOp(*info, c, args, result, error))
        eng::Log::warning("game manager: " + what + ": " + error);
}

} // namespace

ShopItem shopItem(eng::Scene& /*scene*/, int index) {
    const Upgrades* shop = Upgrades::instance;
    // An index outside the list gets the same answer as a missing shop: with 8 entries, index 8
    // returns known false and isLock true.
    if (!shop || index < 0 || static_cast<std::size_t>(index) >= shop->itemUpgrade.size()) return {};
    const UpgradeItemProperties& item = shop->itemUpgrade[static_cast<std::size_t>(index)];
    return {true, item.isLock, item.buyCount, shop->itemLevelValue(index)};
}

CharacterBonus characterBonus(eng::Scene& scene) {
    eng::Component* c = peer(scene, "CharacterManager");
    return {floatField(c, "charAddHp_hp", 0.f), floatField(c, "charAddSpd_spd", 0.f)};
}

void equipWeapon(eng::Scene& /*scene*/, int index) {
    if (Korvan* k = Korvan::instance) k->setWeaponPropertiesAndEquipWpn(index);
}

void unlockWeapon(eng::Scene& /*scene*/, const std::string& name) {
    if (WeaponProperties* wp = WeaponProperties::instance) wp->UNLOCK_NEW_WEAPON(name);
}

// An unknown name and a missing catalogue both leave spec null, so the caller gets its own name
// back.
std::string weaponScreenName(eng::Scene& /*scene*/, std::string_view name) {
    const WeaponProperties* wp = WeaponProperties::instance;
    const WeaponSpecs* spec = wp ? wp->spec(wp->indexOf(name)) : nullptr;
    return spec ? spec->screenName : std::string(name);
}

std::string stationWeaponToUnlock(eng::Scene& /*scene*/, int stationIndex, bool second) {
    const Station* st = Station::instance;
    if (!st || stationIndex < 0 || static_cast<std::size_t>(stationIndex) >= st->eachStationProperties.size())
        return {};
    const StationLevelProperties& p = st->eachStationProperties[static_cast<std::size_t>(stationIndex)];
    return second ? p.weaponToUnlckNme2 : p.weaponToUnlockName;
}

void takeOffGoggles(eng::Scene& scene) {
    callPeer(scene, "Korvan", "hideNIghtVGoggles");
}

void nightVisionOff(eng::Scene& scene) {
    callPeer(scene, "GameVars", "NIGH_VISSION_OFF");
}

void reloadLastCharacter(eng::Scene& scene) {
    callPeer(scene, "CharacterManager", "LOAD_PREV_USED_CHARACTER");
}

} // namespace relvano::managerPeers
