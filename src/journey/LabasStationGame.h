// The outside-station game: the walk past Alabang, the wait for the 7 PM train at Calamba and
// boarding the old train. The run start and game over reset it and cancel its timers.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class LabasStationGame final : public eng::Component, public eng::Instance<LabasStationGame> {
    ENG_COMPONENT(LabasStationGame)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void reset();
    void CancelAllInvokes() { cancelInvoke(); }
    void CancelInvokes() { cancelInvoke(); }
    void ResetCalambaBoards() {}
    // No run resumes from the stored Calamba progress.
    bool CheckIfHasProgressSavedAtCalamba() const { return false; }

    // The witch on the Calamba platform: she walks in; when she has walked past, the pick-up card
    // starts the countdown to the old train; when she kills the player, the saved wait is undone.
    void ShowWitch();
    void UseSundoCard();
    void RESET_PROGRESS_TO_ZERO_IF_KILLEDBYWITCH();

    eng::SceneObject* tutorialSundCard = nullptr;
    eng::SceneObject* sundoCardIcon = nullptr;
    eng::SceneObject* sundoCardScreen = nullptr;
    eng::SceneObject* waitTimerContainer = nullptr;
    eng::SceneObject* oldTrain = nullptr;
    eng::SceneObject* arrowGoInsideTrain = nullptr;
    eng::SceneObject* witchTipScreen = nullptr;
    bool IS_WAITING_FOR_NAGA_TRAIN = false;
    bool OLD_TRAIN_ARRIVES = false;
    bool dontGenZombyCauseNearCalamba = false;
};

} // namespace relvano
