// The ticket screen: starting a run at a later station, and the start station's banner.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

namespace relvano {

class BuyTicketManager final : public eng::Component, public eng::Instance<BuyTicketManager> {
    ENG_COMPONENT(BuyTicketManager)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void OnEnableTicketScreen() {}
    void showCurrentStation() {}

};

} // namespace relvano
