#include "player/Upgrades.h"

namespace relvano {

void Upgrades::describe(eng::Describer& d) {
    d.field("taposNaPakitaUngFreeAdsButtonOneAtATime", taposNaPakitaUngFreeAdsButtonOneAtATime);
}

void Upgrades::start() {
    instance = this;
}

Upgrades::~Upgrades() {
    if (instance == this) instance = nullptr;
}

} // namespace relvano
