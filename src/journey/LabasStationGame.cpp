#include "journey/LabasStationGame.h"

#include "core/CountdownTimer.h"
#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "persistence/StoredKeys.h"
#include "run/GameVars.h"

#include "engine/Runtime.h"

namespace relvano {

void LabasStationGame::describe(eng::Describer& d) {
    d.op("reset", &LabasStationGame::reset);
    d.op("CancelAllInvokes", &LabasStationGame::CancelAllInvokes);
    d.op("CancelInvokes", &LabasStationGame::CancelInvokes);
    d.op("ResetCalambaBoards", &LabasStationGame::ResetCalambaBoards);
    d.op("CheckIfHasProgressSavedAtCalamba", &LabasStationGame::CheckIfHasProgressSavedAtCalamba);
    d.op("ShowWitch", &LabasStationGame::ShowWitch);
    d.op("UseSundoCard", &LabasStationGame::UseSundoCard);
    d.op("RESET_PROGRESS_TO_ZERO_IF_KILLEDBYWITCH", &LabasStationGame::RESET_PROGRESS_TO_ZERO_IF_KILLEDBYWITCH);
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

void LabasStationGame::ShowWitch() {
    if (GameVars::instance) show(GameVars::instance->superZomby_witch);
}

void LabasStationGame::UseSundoCard() {
    hide(sundoCardScreen);
    show(waitTimerContainer);
    // The old train is due 20 to 33 displayed seconds from now.
    if (CountdownTimer::instance) CountdownTimer::instance->StartTimer(kelmoTools::randomInt(20, 33));
    runtime().audio.play("soundUseSundo", 1.f);
}

void LabasStationGame::RESET_PROGRESS_TO_ZERO_IF_KILLEDBYWITCH() {
    const GameVars* g = GameVars::instance;
    eng::PrefsStore& prefs = gamePrefs(runtime());
    const std::string key = keyWaitingCalambaTrain(g ? g->saveFileName : std::string());
    // Only a wait that was saved on arrival goes back; a boarded train (2) stays boarded.
    if (prefs.getInt(key) == 1) prefs.setInt(key, 0);
}

} // namespace relvano
