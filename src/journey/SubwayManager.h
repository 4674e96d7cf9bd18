// The dark subway stretch: its train sound (also heard on the menus) and switching it off at
// death and game over.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>

namespace relvano {

class SubwayManager final : public eng::Component, public eng::Instance<SubwayManager> {
    ENG_COMPONENT(SubwayManager)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void TURN_OFF_SUBWAY();
    // The dark section of a stretch, seconds long; it only logs until the subway is in the game.
    void turnOnSubway(int seconds);
    // Ends the subway section at once (the ending station).
    void SUBWAY_FINISH();

    std::string sound; // the passing-train clip
};

} // namespace relvano
