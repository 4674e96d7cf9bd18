// The outside-station game: the walk past Alabang, the wait for the 7 PM train at Calamba and
// boarding the old train. The run start and game over reset it and cancel its timers.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>

namespace eng {
class SceneObject;
}

namespace relvano {

class LabasStationGame final : public eng::Component, public eng::Instance<LabasStationGame> {
    ENG_COMPONENT(LabasStationGame)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void update() override;

    void reset();
    void CancelAllInvokes();
    void CancelInvokes();
    void ResetCalambaBoards();
    // No run resumes from the stored Calamba progress.
    bool CheckIfHasProgressSavedAtCalamba() const { return false; }

    // ---- the walk ----
    void GotoAlabang();
    void GotoAlabangStationOutside();
    void GotoAlabangStationFromBuyTicket();
    void ShowBoardLabasGame();
    void Show3minToCalamba();
    void ShowBoard7pmTrainArrives();
    void displayStationName();
    void SetTrueDontGenZombiesCauseNearCalmba();
    // The outdoor backdrop and sky scroll while the player walks; shown switches them on too.
    void setScrolling(bool on, bool alsoSky = true);

    // ---- Calamba ----
    void ARRIVED_AT_CALAMBA_TRAIN();
    void STOP_WAIT_FOR_TRAIN();
    void SavedWhatTimeTrainWillArrived();
    void SAVED_PROGRESSON_CALAMBA();

    // The witch on the Calamba platform: she walks in; when she has walked past, the pick-up card
    // starts the countdown to the old train; when she kills the player, the saved wait is undone.
    void ShowWitch();
    void UseSundoCard();
    void RESET_PROGRESS_TO_ZERO_IF_KILLEDBYWITCH();

    // ---- the old train ----
    void TRAIN_ARRIVAL();
    void MoveTrainAnimation();
    void ShowArrowInsideTrain();
    void StopTimerLabasStationTrain();
    // Boarding: the stored progress, the old train's tween and the card's hints.
    void boardedOldTrain();

    // ---- the clock and the letter ----
    // The train is due whenever it is asked.
    bool CheckIfIts7Na() const { return true; }
    void TimeChecker7Pm() { isSevenOClockAlready = CheckIfIts7Na(); }
    void ShowSundoCard();
    void ShowSundoTutorial() { (void)CheckIfIts7Na(); }
    void ShowPaperFloorLetter() { (void)CheckIfIts7Na(); }
    void OpenPaperLetter();
    void ClosePaperLetter();
    int GetTime12HourFormat() const;
    static int Get12HourFormatInput(int tym) { return tym > 12 ? tym - 12 : tym; }
    // The letter's two times: the stored departure and the clock now, both with the suffix of
    // the current hour.
    static std::string arrivalText(int storedHour, int storedMinute, int currentHour);
    static std::string currentText(int currentHour, int currentMinute);

    eng::SceneObject* tutorialSundCard = nullptr;
    eng::SceneObject* sundoCardIcon = nullptr;
    eng::SceneObject* sundoCardScreen = nullptr;
    eng::SceneObject* sundoCardImage = nullptr;
    eng::SceneObject* waitTimerContainer = nullptr;
    eng::SceneObject* oldPaperFloor = nullptr;
    eng::SceneObject* paperFloor = nullptr;
    eng::SceneObject* witchTipScreen = nullptr;
    eng::SceneObject* paperContainer = nullptr;
    eng::SceneObject* paperLetter = nullptr;
    eng::SceneObject* txtPaperDate = nullptr;
    eng::SceneObject* txtPaperTitle = nullptr;
    eng::SceneObject* arrivalTrainTimeTxt = nullptr;
    eng::SceneObject* currentTimeTxt = nullptr;
    eng::SceneObject* stationBoard = nullptr;
    eng::SceneObject* alabangNameBoard = nullptr;
    eng::SceneObject* calambaNameBoard = nullptr;
    eng::SceneObject* min3toCalambaBoard = nullptr;
    eng::SceneObject* boardArrives7pm = nullptr;
    eng::SceneObject* stationBg = nullptr;
    eng::SceneObject* sky = nullptr;
    eng::SceneObject* oldTrain = nullptr;
    eng::SceneObject* arrowGoInsideTrain = nullptr;
    bool IS_WAITING_FOR_NAGA_TRAIN = false;
    bool OLD_TRAIN_ARRIVES = false;
    bool isSevenOClockAlready = false;
    bool dontGenZombyCauseNearCalamba = false;

private:
    void setStage(int n);
    void scheduleStretchToCalamba(float threeMinutesAfter, bool withBosses);
    std::string key(std::string (*make)(std::string_view)) const;
};

} // namespace relvano
