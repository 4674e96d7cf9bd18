// Switches every car and door panel between the modern commuter train's livery and the old
// train's, together with the landscape seen through the windows (city or farmland).
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>
#include <vector>

namespace eng {
class SceneObject;
class Sprite;
} // namespace eng

namespace relvano {

class TrainSwitchManager final : public eng::Component, public eng::Instance<TrainSwitchManager> {
    ENG_COMPONENT(TrainSwitchManager)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void SwitchToOldTrain();
    void SwitchToMrtTrain();
    // kind 1 is the old train, anything else the modern one.
    void ChangeTrainSprite(int kind);
    void ChangeDoorSprite(int kind);

    // The door panels' height in each livery (the old train's doors are taller).
    static constexpr float kOldDoorScaleY = 1.1f;
    static constexpr float kModernDoorScaleY = 0.975f;

    int currentKind = 0; // 0 modern, 1 old train
    bool isOldTrainSkinActive = false;
    eng::SceneObject* buildingsBg = nullptr;
    eng::SceneObject* farmBg = nullptr;
    // Art of the car bodies and door panels in each livery.
    std::string oldtrain;
    std::string mrtTrain;
    std::string oldTrainDoor;
    std::string mrtDoor;
    std::vector<eng::Sprite*> trainBgs;
    std::vector<eng::Sprite*> doorSpites;
};

} // namespace relvano
