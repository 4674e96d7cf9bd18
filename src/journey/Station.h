// The journey's counters: which station the train is heading to (stage_num), the last station
// reached (CURRENT_STATION_NUM), where the next run starts (samp_stagenum), and the stop flags
// the rest of the game reads. Resetting and cancelling the journey's timers live here too.
#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace relvano {

class Station final : public eng::Component {
    ENG_COMPONENT(Station)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    ~Station() override;

    void reset();
    void CANCEL_ALL_INVOKES();

    inline static Station* instance = nullptr;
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
};

} // namespace relvano
