#include "player/PipebombSubway.h"

#include "core/ByNameCalls.h"
#include "player/ExplosiveEffects.h"

namespace relvano {

void pipebombSubway::describe(eng::Describer& d) {
    d.op("showPipeSubwaySpark", &pipebombSubway::showPipeSubwaySpark);
    d.op("hidePipeSubwaySpark", &pipebombSubway::hidePipeSubwaySpark);
}

void pipebombSubway::showPipeSubwaySpark() {
    explosive::tunnelCall(scene(), byName::SubwayManager_pipeBombBlinkVisible);
}

void pipebombSubway::hidePipeSubwaySpark() {
    explosive::tunnelCall(scene(), byName::SubwayManager_hidePipeBombSpark);
}

} // namespace relvano
