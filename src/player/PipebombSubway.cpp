#include "player/PipebombSubway.h"

#include "player/ExplosiveEffects.h"

namespace relvano {

void pipebombSubway::describe(eng::Describer& d) {
    d.op("showPipeSubwaySpark", &pipebombSubway::showPipeSubwaySpark);
    d.op("hidePipeSubwaySpark", &pipebombSubway::hidePipeSubwaySpark);
}

void pipebombSubway::showPipeSubwaySpark() {
    explosive::tunnelCall("pipeBombBlinkVisible");
}

void pipebombSubway::hidePipeSubwaySpark() {
    explosive::tunnelCall("hidePipeBombSpark");
}

} // namespace relvano
