#include "journey/BuyTicketManager.h"

namespace relvano {

void BuyTicketManager::describe(eng::Describer& d) {
    d.op("OnEnableTicketScreen", &BuyTicketManager::OnEnableTicketScreen);
    d.op("showCurrentStation", &BuyTicketManager::showCurrentStation);
}

void BuyTicketManager::start() {
    registerInstance();
}

} // namespace relvano
