// Equipping a catalogue entry: the run state takes the record's values, the muzzle and casing
// points are looked up in the chosen character's weapon-point container, and the HUD and the
// pose follow the new weapon.
#include "player/Korvan.h"

#include "core/GameVars.h"
#include "player/WeaponEquip.h"
#include "player/WeaponProperties.h"

#include "engine/Scene.h"

namespace relvano {

void Korvan::setWeaponPropertiesAndEquipWpn(int weaponNumKind) {
    GameVars* g = GameVars::instance;
    WeaponProperties* wp = WeaponProperties::instance;
    const WeaponSpecs* s = wp ? wp->spec(weaponNumKind) : nullptr;
    if (!g || !s) return;
    kindIndex = weaponNumKind;
    g->currentlyOnBat = false;
    copyWeaponToRunState(*s, *g);
    // Only the chosen character's container is active, so the lookup finds that character's point.
    if (!s->isBatWeapon) g->weaponPointGen = scene().find(s->name + "_pnt");
    if (s->bulletCapPos != BulletCapPosition::none) g->weaponPointCap = scene().find(nameOf(s->bulletCapPos));
}

} // namespace relvano
