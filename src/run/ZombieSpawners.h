// The eight single-zombie spawners of the run-state record, by the names the spawn list holds.
// The list's entries are dispatched as named scheduled calls, so this table is where a name
// meets its operation, its weight in a station's zombie mix and the pool kind it hands out;
// the run-state record describes its spawners from it, and the station zombies read it to turn
// a drawn entry into a kind.
#pragma once

#include "journey/StationLevelProperties.h"

#include <array>
#include <string_view>

namespace relvano {

class GameVars;

struct ZombieSpawner {
    std::string_view name;             // the operation's name and the spawn list's entry
    void (GameVars::*op)();            // the operation
    int ZombyLevelProperties::*weight; // entries of this spawner per station record
    std::string_view poolKind;         // the zombie template it requests
    bool isZombyPoliceArmor;           // the strong armour of the police
};

// In the order the spawn list is filled: killer, addict, girl, police, thief, sadako, armoured
// police, old man.
const std::array<ZombieSpawner, 8>& zombieSpawners();

// The spawner of that name, or nullptr.
const ZombieSpawner* findZombieSpawner(std::string_view name);

// Calls the spawner of that name on the record now; false for a name that is not a spawner.
bool invokeZombieSpawner(GameVars& gv, std::string_view name);

} // namespace relvano
