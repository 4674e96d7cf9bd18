// The ticket screen: starting a run at a later station, and the start station's banner.
#pragma once

#include "engine/Component.h"

namespace relvano {

class BuyTicketManager final : public eng::Component {
    ENG_COMPONENT(BuyTicketManager)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    ~BuyTicketManager() override;

    void OnEnableTicketScreen() {}
    void showCurrentStation() {}

    inline static BuyTicketManager* instance = nullptr;
};

} // namespace relvano
