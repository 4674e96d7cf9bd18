#include "journey/SubwayManager.h"

#include "run/GameVars.h"

namespace relvano {

void SubwayManager::describe(eng::Describer& d) {
    d.op("TURN_OFF_SUBWAY", &SubwayManager::TURN_OFF_SUBWAY);
    d.field("sound", sound);
}

void SubwayManager::start() {
    registerInstance();
}

void SubwayManager::TURN_OFF_SUBWAY() {
    cancelInvoke();
    if (GameVars::instance) GameVars::instance->ON_THE_SUBWAY = false;
}

} // namespace relvano
