#include "journey/Station.h"

#include "run/GameVars.h"

namespace relvano {

void Station::describe(eng::Describer& d) {
    d.op("reset", &Station::reset);
    d.op("CANCEL_ALL_INVOKES", &Station::CANCEL_ALL_INVOKES);
    d.field("samp_stagenum", samp_stagenum);
    d.field("stage_num", stage_num);
    d.field("FIRST_HINTO", FIRST_HINTO);
    d.field("CURRENT_STATION_NUM", CURRENT_STATION_NUM);
    d.field("HIHINTO_MAGREADY", HIHINTO_MAGREADY);
    d.field("CURRENTLY_ON_STATION", CURRENTLY_ON_STATION);
    d.field("trainIsOnStop", trainIsOnStop);
    d.field("DOOR_IS_OPEN", DOOR_IS_OPEN);
    d.field("BAWAL_NA_PUMASOK_ZOMBY", BAWAL_NA_PUMASOK_ZOMBY);
    d.field("delayTimeOnStationBeforeDoorOpen", delayTimeOnStationBeforeDoorOpen);
}

void Station::start() {
    registerInstance();
}

void Station::reset() {
    CURRENTLY_ON_STATION = false;
    trainIsOnStop = false;
    HIHINTO_MAGREADY = false;
    DOOR_IS_OPEN = false;
    BAWAL_NA_PUMASOK_ZOMBY = false;
    stage_num = samp_stagenum;
    CURRENT_STATION_NUM = samp_stagenum;
    if (GameVars::instance) GameVars::instance->SET_ENEMY_ARRAY(false);
}

const StationLevelProperties* Station::record(int index) const {
    if (index < 0 || index >= static_cast<int>(eachStationProperties.size())) return nullptr;
    return &eachStationProperties[static_cast<std::size_t>(index)];
}

void Station::CANCEL_ALL_INVOKES() {
    cancelInvoke();
}

} // namespace relvano
