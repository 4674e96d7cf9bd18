/*
 * Ties each spawner's name to its GameVars method, its weight field and its pool kind in one fixed
 * table; a call by name scans that table and runs the method on the record passed in.
 */
#include "run/ZombieSpawners.h"

#include "run/GameVars.h"

namespace relvano {

const std::array<ZombieSpawner, 8>& zombieSpawners() {
    // Built on the first call and kept for the program's life, so pointers handed out by
    // findZombieSpawner stay valid. Two rows share the pool kind enemyPolice and differ in the
    // last flag, so the name identifies a row and the pool kind does not.
    static const std::array<ZombieSpawner, 8> table = {{
        {"generateEnemyKiller", &GameVars::generateEnemyKiller, &ZombyLevelProperties::prcentClown,
         "enemyKiller", false},
        {"generateEnemyAdict", &GameVars::generateEnemyAdict, &ZombyLevelProperties::prcentFormal,
         "enemyAdict", false},
        {"generateEnemyGirl", &GameVars::generateEnemyGirl, &ZombyLevelProperties::prcentGirl, "enemyGirl",
         false},
        {"generateEnemyPolice", &GameVars::generateEnemyPolice, &ZombyLevelProperties::prcentPolice,
         "enemyPolice", false},
        {"generateEnemyThief", &GameVars::generateEnemyThief, &ZombyLevelProperties::prcentZomby1,
         "enemyThief", false},
        {"generateEnemySadako", &GameVars::generateEnemySadako, &ZombyLevelProperties::prcentSadako,
         "enemySadako", false},
        {"generateEnemyPoliceAmorStrong", &GameVars::generateEnemyPoliceAmorStrong,
         &ZombyLevelProperties::prcentPoliceStrong, "enemyPolice", true},
        {"generateEnemyLolo", &GameVars::generateEnemyLolo, &ZombyLevelProperties::prcentLolo, "enemyLolo",
         false},
    }};
    return table;
}

const ZombieSpawner* findZombieSpawner(std::string_view name) {
    for (const ZombieSpawner& s : zombieSpawners())
        if (s.name == name) return &s;
    return nullptr;
}

bool invokeZombieSpawner(GameVars& gv, std::string_view name) {
    const ZombieSpawner* s = findZombieSpawner(name);
    // An unknown name returns before gv is touched.
    if (!s) return false;
    (gv.*(s->op))();
    return true;
}

} // namespace relvano
