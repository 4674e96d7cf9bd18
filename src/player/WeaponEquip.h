// The run state's side of equipping: the equipped weapon's record copied into the run-state
// record field by field. The player's equip operation wraps it with the points, the HUD and the
// pose.
#pragma once

namespace relvano {

class GameVars;
struct WeaponSpecs;

// Copies what a shot, a throw and the HUD read from the record. The main handgun keeps the
// run state's damage: its damage is decided at every shot.
void copyWeaponToRunState(const WeaponSpecs& s, GameVars& g);

} // namespace relvano
