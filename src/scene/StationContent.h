// The station list (data/stations.json): the display names, the zombie mix of the stretch before
// the first station, and one record per station. The loader checks every field's type and range,
// that the weapon bags name weapons of the catalogue, and that the list is long enough for the
// journey and ends in exactly one ending station.
#pragma once

#include "scene/GameScenes.h"

#include "journey/StationLevelProperties.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace relvano {

struct StationListDef {
    std::vector<std::string> stationNames; // display names, one per record
    ZombyLevelProperties northAveZombies;
    std::vector<StationLevelProperties> eachStationProperties;
};

inline constexpr std::string_view kStationsFile = "data/stations.json";
// The journey reaches station index 14, so the list holds at least 15 records.
inline constexpr int kStationsReached = 15;
// A kind's weight is its number of entries in the spawn list; this keeps the list small.
inline constexpr int kMaxZombieWeight = 100;

// The catalogue weapons a weapon bag may unlock (every weapon but the bat and the main handgun).
std::span<const std::string_view> bagWeaponNames();

// Reads and checks the list; returns false (problems appended) when anything is wrong.
bool loadStationList(const std::filesystem::path& contentDir, StationListDef& out,
                     std::vector<ContentProblem>& problems);

} // namespace relvano
