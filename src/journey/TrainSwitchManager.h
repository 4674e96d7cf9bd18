// Switches the train between the modern livery and the old train's.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class TrainSwitchManager final : public eng::Component, public eng::Instance<TrainSwitchManager> {
    ENG_COMPONENT(TrainSwitchManager)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void SwitchToMrtTrain();

    int currentKind = 0; // 0 modern, 1 old train
    bool isOldTrainSkinActive = false;
    eng::SceneObject* buildingsBg = nullptr;
    eng::SceneObject* farmBg = nullptr;
};

} // namespace relvano
