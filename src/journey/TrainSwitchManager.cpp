#include "journey/TrainSwitchManager.h"

#include "core/SceneLinks.h"

namespace relvano {

void TrainSwitchManager::describe(eng::Describer& d) {
    d.op("SwitchToMrtTrain", &TrainSwitchManager::SwitchToMrtTrain);
    d.field("currentKind", currentKind);
    d.field("isOldTrainSkinActive", isOldTrainSkinActive);
}

void TrainSwitchManager::start() {
    instance = this;
}

TrainSwitchManager::~TrainSwitchManager() {
    if (instance == this) instance = nullptr;
}

void TrainSwitchManager::SwitchToMrtTrain() {
    hide(farmBg);
    show(buildingsBg);
    currentKind = 0;
    isOldTrainSkinActive = false;
}

} // namespace relvano
