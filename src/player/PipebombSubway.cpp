/*
 * Forwards the two operations, callable by name, to the SubwayManager through
 * explosive::tunnelCall; it keeps no state, so show and hide may come in any order or repeat.
 */
#include "player/PipebombSubway.h"

#include "core/ByNameCalls.h"
#include "journey/SubwayManager.h"
#include "player/ExplosiveEffects.h"

namespace relvano {

void pipebombSubway::describe(eng::Describer& d) {
    d.op("showPipeSubwaySpark", &pipebombSubway::showPipeSubwaySpark);
    d.op("hidePipeSubwaySpark", &pipebombSubway::hidePipeSubwaySpark);
}

void pipebombSubway::showPipeSubwaySpark() {
    explosive::tunnelCall(&SubwayManager::pipeBombBlinkVisible);
}

void pipebombSubway::hidePipeSubwaySpark() {
    explosive::tunnelCall(&SubwayManager::hidePipeBombSpark);
}

} // namespace relvano
