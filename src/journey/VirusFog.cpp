#include "journey/VirusFog.h"

namespace relvano {

void VirusFog::describe(eng::Describer& d) {
    d.op("reset", &VirusFog::reset);
    d.op("SHOW_VIRUS_FOG", &VirusFog::SHOW_VIRUS_FOG);
}

} // namespace relvano
