// The spawn director's operations of the run-state record. The run schedules them by name
// (waves every 3.3 s, ducks every 33 s, the passenger chain, the opening zombies); what each
// one spawns, and when it refuses, is the spawn director's, which fills these in.
#include "core/GameVars.h"
#include "core/SceneLinks.h"

namespace relvano {

void GameVars::generateEnemies() {}
void GameVars::generateDuck() {}
void GameVars::generateSurvivor() {}
void GameVars::genSur() {}
void GameVars::generateEnemyThief() {}
void GameVars::generateEnemyAdict() {}
void GameVars::generateEnemyKiller() {}
void GameVars::generateEnemyGirl() {}
void GameVars::generateEnemySadako() {}
void GameVars::generateEnemyPolice() {}
void GameVars::generateEnemyPoliceAmorStrong() {}
void GameVars::generateEnemyLolo() {}
void GameVars::generateWeaponBag() {}
void GameVars::generateWeaponBag2() {}
void GameVars::generateBonusWeapon() {}
void GameVars::generateSmartPhone() {}
void GameVars::generateHealthBag() {}
void GameVars::generateHealthCase() {}
void GameVars::ShowAttackEnemyTankNow() {
    show(superZomby_tank);
}
void GameVars::ShowAttackEnemyDilaNow() {}
void GameVars::SET_ENEMY_ARRAY(bool /*wagMagMinus*/) {}

} // namespace relvano
