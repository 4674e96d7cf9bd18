#include "journey/Cinematic.h"

namespace relvano {

void Cinematic::describe(eng::Describer& d) {
    d.op("CancelAllInvokes", &Cinematic::CancelAllInvokes);
}

void Cinematic::start() {
    registerInstance();
}

} // namespace relvano
