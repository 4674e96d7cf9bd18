// The ticket pickup on a platform: it shows the ticket of the station it lies at.
#pragma once

#include "engine/Component.h"

#include <vector>

namespace relvano {

class GetTIcket final : public eng::Component {
    ENG_COMPONENT(GetTIcket)
public:
    void onEnable() override;

    // Which of the five tickets (Taft, Alabang, Naga, Cebu, Davao) a station shows; -1 leaves
    // them as they are.
    static int kindForStation(int currentStationNum);

    std::vector<eng::SceneObject*> ticketKind;
};

} // namespace relvano
