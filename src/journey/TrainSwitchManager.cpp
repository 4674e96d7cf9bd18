/*
 * Puts the modern or the old livery on the listed car and door sprites and shows the matching
 * landscape. SwitchToOldTrain and SwitchToMrtTrain change landscape, sprites and flag together,
 * while ChangeTrainSprite does only the bodies and passes the doors to ChangeDoorSprite.
 */
#include "journey/TrainSwitchManager.h"

#include "core/SceneLinks.h"

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace relvano {

void TrainSwitchManager::describe(eng::Describer& d) {
    d.op("SwitchToOldTrain", &TrainSwitchManager::SwitchToOldTrain);
    d.op("SwitchToMrtTrain", &TrainSwitchManager::SwitchToMrtTrain);
    d.op("ChangeTrainSprite", &TrainSwitchManager::ChangeTrainSprite);
    d.op("ChangeDoorSprite", &TrainSwitchManager::ChangeDoorSprite);
    d.field("currentKind", currentKind);
    d.field("isOldTrainSkinActive", isOldTrainSkinActive);
}

void TrainSwitchManager::start() {
    registerInstance();
    // Sets only the sprites and currentKind; the landscape objects and isOldTrainSkinActive stay
    // as the scene has them.
    ChangeTrainSprite(0);
}

void TrainSwitchManager::ChangeTrainSprite(int kind) {
    const bool old = kind == 1;
    for (eng::Sprite* s : trainBgs)
        if (s) s->art = old ? oldtrain : mrtTrain;
    currentKind = old ? 1 : 0;
    // Both methods test kind == 1, so bodies and doors agree even for an odd value: kind 7 gives
    // modern for both.
    ChangeDoorSprite(kind);
}

void TrainSwitchManager::ChangeDoorSprite(int kind) {
    const bool old = kind == 1;
    for (eng::Sprite* s : doorSpites) {
        if (!s) continue;
        s->art = old ? oldTrainDoor : mrtDoor;
        eng::Transform& t = s->gameObject().transform();
        eng::Vec3 scale = t.localScale();
        // An absolute height, so repeated switches do not add up; x and z stay as built.
        scale.y = old ? kOldDoorScaleY : kModernDoorScaleY;
        t.setLocalScale(scale);
    }
}

void TrainSwitchManager::SwitchToOldTrain() {
    show(farmBg);
    hide(buildingsBg);
    ChangeTrainSprite(1);
    isOldTrainSkinActive = true;
}

void TrainSwitchManager::SwitchToMrtTrain() {
    hide(farmBg);
    show(buildingsBg);
    ChangeTrainSprite(0);
    isOldTrainSkinActive = false;
}

} // namespace relvano
