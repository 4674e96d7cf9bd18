// The chain of hint overlays for new players (after the first game over, after the conversion
// game, in the shop), one slot at a time, plus the one-time hint on moving inside the car, which
// stays up for a few seconds or until the player moves. A save slot that finished the chain, or
// was played in an earlier launch, never sees the chain.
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
    void update() override;

    void EnableTutorialBySlot(int index);
    void DisableAllTutorials();
    void SaveAllTutorialIsFinished();
    void EnableMovePositionTutorial();
    void hideMoveTutorial();

    // How long the move hint stays up, unless the player moves first.
    static constexpr float kMoveHintSeconds = 5.f;

    std::vector<eng::SceneObject*> tutorialGameObjs;
    bool allTutorialIsFinished = false;
    eng::SceneObject* disableEnableTutorial = nullptr;
    eng::SceneObject* healthBagTutorial = nullptr;
    eng::SceneObject* inGameMoveTutorial = nullptr;

private:
    // The move hint is wanted (its time is not over and the player has not moved yet); it shows
    // only while the run plays, never over the pause, game-over or menu screens.
    bool moveHintWanted_ = false;
};

} // namespace relvano
