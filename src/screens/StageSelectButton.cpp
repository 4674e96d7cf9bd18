/*
 * Passes the button's stage number to the Manager when picked; without a Manager the pick does
 * nothing.
 */
#include "screens/StageSelectButton.h"

#include "run/Manager.h"

namespace relvano {

void StageSelectButton::describe(eng::Describer& d) {
    d.op("pick", &StageSelectButton::pick);
    d.field("stage", stage);
}

void StageSelectButton::pick() {
    if (Manager::instance) Manager::instance->setStartLEVELCheat(stage);
}

} // namespace relvano
