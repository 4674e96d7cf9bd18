#include "journey/SubwayManager.h"

#include "run/GameVars.h"

#include "engine/Log.h"

#include <string>

namespace relvano {

void SubwayManager::describe(eng::Describer& d) {
    d.op("TURN_OFF_SUBWAY", &SubwayManager::TURN_OFF_SUBWAY);
    d.op("turnOnSubway", &SubwayManager::turnOnSubway);
    d.op("SUBWAY_FINISH", &SubwayManager::SUBWAY_FINISH);
    d.field("sound", sound);
}

void SubwayManager::start() {
    registerInstance();
}

void SubwayManager::TURN_OFF_SUBWAY() {
    cancelInvoke();
    if (GameVars::instance) GameVars::instance->ON_THE_SUBWAY = false;
}

void SubwayManager::turnOnSubway(int seconds) {
    eng::Log::info("subway: a dark section of " + std::to_string(seconds) + " s would start now");
}

void SubwayManager::SUBWAY_FINISH() {
    eng::Log::info("subway: section finished");
}

} // namespace relvano
