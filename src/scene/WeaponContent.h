// The weapon catalogue's table (data/weapons.json): every weapon in the catalogue's fixed order
// (0 the bat "pamalo", 1 the main handgun, then the rest), the run's start weapon, and where the
// weapon points sit in the characters' weapon-point containers. The loader checks what the rest
// of the game relies on: the order, the names other code uses literally, a muzzle point for
// every weapon that shoots or throws, and the enumerations by name.
#pragma once

#include "scene/GameScenes.h"
#include "scene/PoolContent.h"

#include "player/WeaponPoints.h"
#include "player/WeaponSpecs.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace relvano {

class ContentFile;

struct WeaponCatalogueDef {
    int weaponTestIndex = 1;
    std::vector<WeaponSpecs> weapons;
    WeaponPointLayout points;
};

inline constexpr std::string_view kWeaponsFile = "data/weapons.json";

// Weapon names other code refers to by their text.
const std::vector<std::string_view>& requiredWeaponNames();

// Reads and checks the table; returns false (problems appended) when anything is wrong.
bool loadWeaponCatalogue(const std::filesystem::path& contentDir, WeaponCatalogueDef& out,
                         std::vector<ContentProblem>& problems);
// The same from a table already opened (the content fuzzer feeds it text).
bool readWeaponCatalogue(ContentFile& file, WeaponCatalogueDef& out);

// Every thrown weapon's object must be a pool kind: throws come only from the pool.
bool checkThrownKindsArePooled(const std::vector<WeaponSpecs>& weapons, const PoolDef& pool,
                               std::vector<ContentProblem>& problems);

} // namespace relvano
