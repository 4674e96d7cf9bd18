/*
 * Copies an equipped weapon's catalogue record into the run state, so later catalogue changes
 * reach these fields only when the copy is made again.
 */
#include "player/WeaponEquip.h"

#include "player/WeaponSpecs.h"
#include "run/GameVars.h"

namespace relvano {

void copyWeaponToRunState(const WeaponSpecs& s, GameVars& g) {
    if (!s.isMainHandgun) g.weaponDamage = s.damage;
    g.weaponName = s.name;
    g.isPipeBomb = s.isPipeBomb;
    // Both fields start from the same load, so copying a record also refills the magazine.
    g.magazine = s.magazineLoad;
    g.originalMagazineLoad = s.magazineLoad;
    g.blowBackBulletStrength = s.blowBackBulletStrength;
    g.isWeaponBomb = s.isBomb;
    g.isInfiniteMagazine = s.isInfiniteMagazine;
    g.isUsingMainHandgun = s.isMainHandgun;
    g.weaponSounds = s.weaponSounds;
    g.bombTemplate = s.bombTemplate;
    g.isAutomaticRifle = s.isAutomaticRifle;
    g.isHandgun = s.isHandgun;
    g.isShotgunShell = s.isShotgunShell;
    g.isBatWeapon = s.isBatWeapon;
    g.isOneShoot = s.isOneShoot;
    g.isSniper = s.isSniper;
    g.isMinigun = s.isMinigun;
    g.isMineBomb = s.isMineBomb;
    // The run state holds a strength derived from the record's accuracy, not the accuracy itself.
    g.accuracyStrength = accuracyStrengthFor(s.accuracy);
}

} // namespace relvano
