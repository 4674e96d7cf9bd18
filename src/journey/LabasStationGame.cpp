#include "journey/LabasStationGame.h"

#include "core/SceneLinks.h"

namespace relvano {

void LabasStationGame::describe(eng::Describer& d) {
    d.op("reset", &LabasStationGame::reset);
    d.op("CancelAllInvokes", &LabasStationGame::CancelAllInvokes);
    d.op("CancelInvokes", &LabasStationGame::CancelInvokes);
    d.op("ResetCalambaBoards", &LabasStationGame::ResetCalambaBoards);
    d.op("CheckIfHasProgressSavedAtCalamba", &LabasStationGame::CheckIfHasProgressSavedAtCalamba);
    d.field("IS_WAITING_FOR_NAGA_TRAIN", IS_WAITING_FOR_NAGA_TRAIN);
    d.field("OLD_TRAIN_ARRIVES", OLD_TRAIN_ARRIVES);
    d.field("dontGenZombyCauseNearCalamba", dontGenZombyCauseNearCalamba);
}

void LabasStationGame::start() {
    registerInstance();
}

void LabasStationGame::reset() {
    hide(arrowGoInsideTrain);
    hide(oldTrain);
    hide(tutorialSundCard);
    IS_WAITING_FOR_NAGA_TRAIN = false;
    OLD_TRAIN_ARRIVES = false;
    dontGenZombyCauseNearCalamba = false;
}

} // namespace relvano
