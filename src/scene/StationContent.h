// The station list (data/stations.json): the display names, the zombie mix of the stretch before
// the first station, and one record per station. The loader checks every field's type and range,
// that the weapon bags name weapons of the catalogue, and that the list is long enough for the
// journey and ends in exactly one ending station; the bags' weapons are checked against the
// weapon catalogue once both are loaded.
#pragma once

#include "scene/GameScenes.h"

#include "journey/StationLevelProperties.h"
#include "player/WeaponSpecs.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace relvano {

class ContentFile;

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

// Reads and checks the list; returns false (problems appended) when anything is wrong.
bool loadStationList(const std::filesystem::path& contentDir, StationListDef& out,
                     std::vector<ContentProblem>& problems);
// The same from a table already opened (the content fuzzer feeds it text).
bool readStationList(ContentFile& file, StationListDef& out);

// Every weapon a bag names must be a catalogue weapon from entry 2 on (the bat and the main
// handgun are never locked). Returns false (problems appended) otherwise.
bool checkBagWeaponsInCatalogue(const StationListDef& stations, const std::vector<WeaponSpecs>& weapons,
                                std::vector<ContentProblem>& problems);

} // namespace relvano
