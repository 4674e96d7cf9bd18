#include "journey/Cinematic.h"

#include "engine/Log.h"

namespace relvano {

void Cinematic::describe(eng::Describer& d) {
    d.op("CancelAllInvokes", &Cinematic::CancelAllInvokes);
    d.op("UgaTheTrain", &Cinematic::UgaTheTrain);
}

void Cinematic::UgaTheTrain() {
    eng::Log::info("cinematic: the train wrecks here");
}

void Cinematic::start() {
    registerInstance();
}

} // namespace relvano
