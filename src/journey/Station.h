// The journey's counters: which station the train is heading to (stage_num), the last station
// reached (CURRENT_STATION_NUM), where the next run starts (samp_stagenum), and the stop flags
// the rest of the game reads. Resetting and cancelling the journey's timers live here too.
#pragma once

#include "journey/StationLevelProperties.h"

#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>
#include <vector>

namespace relvano {

class Station final : public eng::Component, public eng::Instance<Station> {
    ENG_COMPONENT(Station)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void reset();
    void CANCEL_ALL_INVOKES();

    // Record index of the station list, or nullptr when the list has no such record.
    const StationLevelProperties* record(int index) const;

    int samp_stagenum = 0;
    int stage_num = 0;
    int FIRST_HINTO = 0;
    int CURRENT_STATION_NUM = 0;
    bool HIHINTO_MAGREADY = false;
    bool CURRENTLY_ON_STATION = false;
    bool trainIsOnStop = false;
    bool DOOR_IS_OPEN = false;
    bool BAWAL_NA_PUMASOK_ZOMBY = true;
    float delayTimeOnStationBeforeDoorOpen = 12.f;
    std::vector<std::string> stationNames;
    // Parent of the seat markers inside the car; the old man rises from one of them.
    eng::SceneObject* trainSitPoint = nullptr;
    // The zombie mix of the stretch before the first station.
    ZombyLevelProperties northAveZombies;
    // The station list, indexed like stage_num.
    std::vector<StationLevelProperties> eachStationProperties;
};

} // namespace relvano
