// The chain of hint overlays for new players (after the first game over, after the conversion
// game, in the shop), one slot at a time, plus the one-time hint on moving inside the car. A
// save slot that finished the chain, or was played in an earlier launch, never sees it.
#pragma once

#include "core/SceneSingleton.h"

#include <vector>

namespace eng {
class SceneObject;
}

namespace relvano {

class Tutorials final : public SceneSingleton<Tutorials> {
    ENG_COMPONENT(Tutorials)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void EnableTutorialBySlot(int index);
    void DisableAllTutorials();
    void SaveAllTutorialIsFinished();
    void EnableMovePositionTutorial();

    std::vector<eng::SceneObject*> tutorialGameObjs;
    bool allTutorialIsFinished = false;
    eng::SceneObject* disableEnableTutorial = nullptr;
    eng::SceneObject* healthBagTutorial = nullptr;
    eng::SceneObject* inGameMoveTutorial = nullptr;
};

} // namespace relvano
