#include "journey/BuyTicketManager.h"

namespace relvano {

void BuyTicketManager::describe(eng::Describer& d) {
    d.op("OnEnableTicketScreen", &BuyTicketManager::OnEnableTicketScreen);
    d.op("showCurrentStation", &BuyTicketManager::showCurrentStation);
}

void BuyTicketManager::start() {
    instance = this;
}

BuyTicketManager::~BuyTicketManager() {
    if (instance == this) instance = nullptr;
}

} // namespace relvano
