#include "journey/TrainSwitchManager.h"

#include "core/SceneLinks.h"

namespace relvano {

void TrainSwitchManager::describe(eng::Describer& d) {
    d.op("SwitchToMrtTrain", &TrainSwitchManager::SwitchToMrtTrain);
    d.field("currentKind", currentKind);
    d.field("isOldTrainSkinActive", isOldTrainSkinActive);
}

void TrainSwitchManager::start() {
    registerInstance();
}

void TrainSwitchManager::SwitchToMrtTrain() {
    hide(farmBg);
    show(buildingsBg);
    currentKind = 0;
    isOldTrainSkinActive = false;
}

} // namespace relvano
