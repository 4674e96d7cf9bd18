/*
 * Runs the walk from Alabang to Calamba, the wait on the platform and the arrival of the old
 * train, mostly as calls queued by name. Both ways into the walk end in scheduleStretchToCalamba,
 * which times the arrival; STOP_WAIT_FOR_TRAIN then freezes the scene 18 s after it. TRAIN_ARRIVAL
 * brings in the train and, at the end, the arrow that Cinematic::update reads as permission to
 * board. Progress is stored per save file: the waiting value goes from 0 to 1 on arrival and to 2
 * on boarding.
 */
#include "journey/LabasStationGame.h"

#include "audio/SoundSystem.h"
#include "core/CountdownTimer.h"
#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "core/WiggleAnim.h"
#include "journey/BuyTicketManager.h"
#include "journey/SideScrollGameObj.h"
#include "journey/Station.h"
#include "journey/VirusFog.h"
#include "persistence/StoredKeys.h"
#include "player/Korvan.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "services/mobileNotifyMe.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/UiText.h"

#include <algorithm>
#include <cstdio>

namespace relvano {
namespace {

// Stage numbers as setStage stores them. Station::record is asked for the stage less one, so the
// Alabang stretch reads record 5.
constexpr int kAlabang = 6;
constexpr int kCalamba = 7;
// Boards come in at this local x and are put away once they have scrolled past -40.
constexpr float kBoardInX = 8.5f;
constexpr float kBoardGoneX = -40.f;

// Sets the position before activating, so a hidden object comes up already in place. Only local x
// changes.
void showAtX(eng::SceneObject* o, float x) {
    if (!o) return;
    const eng::Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({x, p.y, p.z});
    o->setActive(true);
}

std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Expects a 24-hour value: 0 to 11 give AM, 12 to 23 give PM.
const char* suffix(int currentHour) {
    return currentHour < 12 ? "AM" : "PM";
}

} // namespace

void LabasStationGame::describe(eng::Describer& d) {
    d.op("reset", &LabasStationGame::reset);
    d.op("CancelAllInvokes", &LabasStationGame::CancelAllInvokes);
    d.op("CancelInvokes", &LabasStationGame::CancelInvokes);
    d.op("ResetCalambaBoards", &LabasStationGame::ResetCalambaBoards);
    d.op("CheckIfHasProgressSavedAtCalamba", &LabasStationGame::CheckIfHasProgressSavedAtCalamba);
    d.op("GotoAlabang", &LabasStationGame::GotoAlabang);
    d.op("GotoAlabangStationOutside", &LabasStationGame::GotoAlabangStationOutside);
    d.op("GotoAlabangStationFromBuyTicket", &LabasStationGame::GotoAlabangStationFromBuyTicket);
    d.op("ShowBoardLabasGame", &LabasStationGame::ShowBoardLabasGame);
    d.op("Show3minToCalamba", &LabasStationGame::Show3minToCalamba);
    d.op("ShowBoard7pmTrainArrives", &LabasStationGame::ShowBoard7pmTrainArrives);
    d.op("displayStationName", &LabasStationGame::displayStationName);
    d.op("SetTrueDontGenZombiesCauseNearCalmba", &LabasStationGame::SetTrueDontGenZombiesCauseNearCalmba);
    d.op("ARRIVED_AT_CALAMBA_TRAIN", &LabasStationGame::ARRIVED_AT_CALAMBA_TRAIN);
    d.op("STOP_WAIT_FOR_TRAIN", &LabasStationGame::STOP_WAIT_FOR_TRAIN);
    d.op("SavedWhatTimeTrainWillArrived", &LabasStationGame::SavedWhatTimeTrainWillArrived);
    d.op("SAVED_PROGRESSON_CALAMBA", &LabasStationGame::SAVED_PROGRESSON_CALAMBA);
    d.op("ShowWitch", &LabasStationGame::ShowWitch);
    d.op("UseSundoCard", &LabasStationGame::UseSundoCard);
    d.op("RESET_PROGRESS_TO_ZERO_IF_KILLEDBYWITCH",
         &LabasStationGame::RESET_PROGRESS_TO_ZERO_IF_KILLEDBYWITCH);
    d.op("TRAIN_ARRIVAL", &LabasStationGame::TRAIN_ARRIVAL);
    d.op("MoveTrainAnimation", &LabasStationGame::MoveTrainAnimation);
    d.op("ShowArrowInsideTrain", &LabasStationGame::ShowArrowInsideTrain);
    d.op("StopTimerLabasStationTrain", &LabasStationGame::StopTimerLabasStationTrain);
    d.op("CheckIfIts7Na", &LabasStationGame::CheckIfIts7Na);
    d.op("TimeChecker7Pm", &LabasStationGame::TimeChecker7Pm);
    d.op("ShowSundoCard", &LabasStationGame::ShowSundoCard);
    d.op("ShowSundoTutorial", &LabasStationGame::ShowSundoTutorial);
    d.op("ShowPaperFloorLetter", &LabasStationGame::ShowPaperFloorLetter);
    d.op("OpenPaperLetter", &LabasStationGame::OpenPaperLetter);
    d.op("ClosePaperLetter", &LabasStationGame::ClosePaperLetter);
    d.op("GetTime12HourFormat", &LabasStationGame::GetTime12HourFormat);
    d.field("IS_WAITING_FOR_NAGA_TRAIN", IS_WAITING_FOR_NAGA_TRAIN);
    d.field("OLD_TRAIN_ARRIVES", OLD_TRAIN_ARRIVES);
    d.field("isSevenOClockAlready", isSevenOClockAlready);
    d.field("dontGenZombyCauseNearCalamba", dontGenZombyCauseNearCalamba);
}

void LabasStationGame::start() {
    registerInstance();
    // Refreshes isSevenOClockAlready, which therefore stays false until the first tick after 3.3
    // s. CancelAllInvokes does not list this repeat, so it keeps running when the other timers are
    // cleared.
    invokeRepeating("TimeChecker7Pm", 3.3f, 3.3f);
}

void LabasStationGame::update() {
    // boardArrives7pm is not in this list because it has to stay up during the wait;
    // boardedOldTrain and ResetCalambaBoards take it down.
    for (eng::SceneObject* board : {stationBoard, min3toCalambaBoard})
        if (isShown(board) && board->transform().position().x <= kBoardGoneX) board->setActive(false);
}

// Takes one of the key functions and applies it to the current save file's name, so each save
// keeps its own Calamba progress.
std::string LabasStationGame::key(std::string (*make)(std::string_view)) const {
    return make(GameVars::instance ? GameVars::instance->saveFileName : std::string());
}

// Restores objects and flags only. Queued calls survive it and need CancelAllInvokes, and the
// stored progress is not touched.
void LabasStationGame::reset() {
    hide(arrowGoInsideTrain);
    hide(oldTrain);
    hide(tutorialSundCard);
    IS_WAITING_FOR_NAGA_TRAIN = false;
    OLD_TRAIN_ARRIVES = false;
    dontGenZombyCauseNearCalamba = false;
    if (sundoCardIcon)
        if (auto* w = sundoCardIcon->getComponent<wiggleAnim>()) w->setEnabled(false);
}

void LabasStationGame::ResetCalambaBoards() {
    for (eng::SceneObject* o :
         {arrowGoInsideTrain, paperFloor, boardArrives7pm, min3toCalambaBoard, stationBoard})
        hide(o);
}

// Drops just the calls that drive the walk forward. CancelAllInvokes starts from this and adds the
// later steps, so a name listed here need not be repeated there.
void LabasStationGame::CancelInvokes() {
    for (const char* op : {"GotoAlabang", "Show3minToCalamba", "ARRIVED_AT_CALAMBA_TRAIN"})
        cancelInvoke(op);
}

void LabasStationGame::CancelAllInvokes() {
    CancelInvokes();
    for (const char* op :
         {"GotoAlabangStationOutside", "displayStationName", "STOP_WAIT_FOR_TRAIN",
          "ShowBoard7pmTrainArrives", "ShowPaperFloorLetter", "TRAIN_ARRIVAL", "MoveTrainAnimation",
          "ShowArrowInsideTrain", "ShowSundoTutorial", "SetTrueDontGenZombiesCauseNearCalmba"})
        cancelInvoke(op);
    // The fog's timer is queued on VirusFog itself, so cancelling on this object would not reach
    // it.
    if (VirusFog* fog = VirusFog::Instance()) fog->cancelInvoke("SHOW_VIRUS_FOG");
}

// ---- the walk ----

void LabasStationGame::setStage(int n) {
    // The stage number is held in three places that must agree: record lookups and the boards use
    // stage_num, the ticket pickup reads CURRENT_STATION_NUM, and BuyTicketManager keeps its own
    // index.
    if (Station* st = Station::instance) {
        st->stage_num = n;
        st->CURRENT_STATION_NUM = n;
    }
    if (BuyTicketManager::instance) BuyTicketManager::instance->station_index = n;
}

// Switching off freezes the backdrop but leaves it visible. With alsoSky false the sky is passed
// over, not stopped, so it keeps whatever state it had.
void LabasStationGame::setScrolling(bool on, bool alsoSky) {
    if (on) show(stationBg);
    for (eng::SceneObject* o : {stationBg, alsoSky ? sky : nullptr}) {
        if (!o) continue;
        if (auto* s = o->getComponent<sideScrollGameObj>()) s->setEnabled(on);
    }
}

// Entry after the wreck. The stage is set at once, while the stretch itself starts 8 s later and
// then reads its record from that stage.
void LabasStationGame::GotoAlabang() {
    hide(oldTrain);
    setStage(kAlabang);
    if (Station::instance) Station::instance->PHONE_APEARANCE();
    if (GameVars* g = GameVars::instance) {
        g->generateWeaponBag();
        g->SET_ENEMY_ARRAY(false);
    }
    invoke("GotoAlabangStationOutside", 8.f);
}

// Shared by both entries and queues everything up to the arrival at Calamba. The caller must have
// set the stage already, because the record, and with it the fog, the bosses and the length, comes
// from stage_num.
void LabasStationGame::scheduleStretchToCalamba(float threeMinutesAfter, bool withBosses) {
    Station* st = Station::instance;
    GameVars* g = GameVars::instance;
    setScrolling(true);
    if (g) g->cannonCounterStation = 0;
    // A missing record is allowed: fog and dila are skipped and the length falls back to 30 s.
    const StationLevelProperties* p = st ? st->record(st->stage_num - 1) : nullptr;
    if (p && p->hasVirusFog)
        if (VirusFog* fog = VirusFog::Instance())
            fog->invoke("SHOW_VIRUS_FOG", static_cast<float>(p->virusFogStartApearance));
    if (withBosses && st) {
        st->TANK_CHECK_FOR_APPEARANCE(st->stage_num - 1);
        if (p && p->hasDila && g)
            g->invoke("ShowAttackEnemyDilaNow",
                      static_cast<float>(p->dilaApearEverySec + kelmoTools::randomInt(-2, 2)));
    }
    invoke("displayStationName", 3.f);
    ShowBoardLabasGame();
    invoke("Show3minToCalamba", threeMinutesAfter);
    // The warning flag goes up 16.5 s before arrival. With no record and a roll of -5, the arrival
    // is at 25 s and the flag at 8.5 s. For a stretch shorter than 16.5 s the max makes the delay
    // zero instead of negative.
    const float t =
        static_cast<float>((p ? p->timeBeforeNextStopStation : 30) + kelmoTools::randomInt(-5, 7));
    invoke("ARRIVED_AT_CALAMBA_TRAIN", t);
    invoke("SetTrueDontGenZombiesCauseNearCalmba", std::max(0.f, t - 16.5f));
}

void LabasStationGame::GotoAlabangStationOutside() {
    scheduleStretchToCalamba(77.f, true);
}

// This entry bypasses GotoAlabang, so it has to set the stage itself, and before scheduling. It
// skips the tank and dila checks and brings the three-minute board after 12 s instead of 77 s.
void LabasStationGame::GotoAlabangStationFromBuyTicket() {
    if (GameVars::instance) GameVars::instance->cannonCounterStation = 0;
    setStage(kAlabang);
    scheduleStretchToCalamba(12.f, false);
}

// One board serves both stations and its name plate follows the stage. Any stage other than 6, or
// no Station at all, shows Calamba, so setStage has to run before this.
void LabasStationGame::ShowBoardLabasGame() {
    const bool alabang = Station::instance && Station::instance->stage_num == kAlabang;
    showAtX(stationBoard, kBoardInX);
    setShown(alabangNameBoard, alabang);
    setShown(calambaNameBoard, !alabang);
}

void LabasStationGame::Show3minToCalamba() {
    showAtX(min3toCalambaBoard, kBoardInX);
}

void LabasStationGame::ShowBoard7pmTrainArrives() {
    showAtX(boardArrives7pm, kBoardInX);
}

void LabasStationGame::displayStationName() {
    if (BuyTicketManager::instance) BuyTicketManager::instance->displayStationName();
}

void LabasStationGame::SetTrueDontGenZombiesCauseNearCalmba() {
    // Stays set until reset or boarding clears it.
    dontGenZombyCauseNearCalamba = true;
}

// ---- Calamba ----

void LabasStationGame::ARRIVED_AT_CALAMBA_TRAIN() {
    GameVars* g = GameVars::instance;
    if (g) g->cannonCounterStation = 0;
    // Comes before ShowBoardLabasGame, which would otherwise still pick the Alabang plate.
    setStage(kCalamba);
    ShowBoardLabasGame();
    if (g) g->MALAPIT_NA_SA_CALAMBA_TRAIN = true;
    if (BuyTicketManager::instance) BuyTicketManager::instance->displayStationName();
    // The player walks on for 18 s after arrival. The 7 PM board enters at 15.77 s, about 2.2 s
    // before the scrolling stops, so it is still near the point where it came in.
    invoke("STOP_WAIT_FOR_TRAIN", 18.f);
    invoke("ShowBoard7pmTrainArrives", 15.77f);
    // Fog that is still pending from the stretch must not come up on the platform.
    if (VirusFog* fog = VirusFog::Instance()) fog->cancelInvoke("SHOW_VIRUS_FOG");
    SavedWhatTimeTrainWillArrived();
    SAVED_PROGRESSON_CALAMBA();
}

void LabasStationGame::SavedWhatTimeTrainWillArrived() {
    eng::PrefsStore& prefs = gamePrefs(runtime());
    const std::string saved = key(keyDateProgressSaved);
    // The departure time is written once per save file. Later arrivals keep the first one, so the
    // letter goes on showing the same time and no second pair of notifications is queued.
    if (prefs.getInt(saved) == 1) return;
    prefs.setInt(saved, 1);
    const int best = GameVars::instance ? GameVars::instance->overAllBestStation : 0;
    // A player whose best station is already past Calamba gets neither a stored time nor
    // notifications, though the flag above is set all the same.
    if (best > 7) return;
    const eng::LocalDateTime now = runtime().platform().localNow();
    // The train leaves an hour from now: 1 to 24.
    prefs.setInt(key(keyDepartureTimeHour), now.hour + 1);
    prefs.setInt(key(keyDepartureTimeMin), now.minute);
    prefs.setInt(key(keyDepartureTimeDay), now.day);
    prefs.setInt(key(keyDepartureTimeMonth), now.month);
    prefs.setInt(key(keyDepartureTimeYear), now.year);
    if (mobileNotifyMe::instance) {
        mobileNotifyMe::instance->SendNotificationAtAfter1Hour();
        mobileNotifyMe::instance->SendNotificationAtAfter24Hour();
    }
}

void LabasStationGame::SAVED_PROGRESSON_CALAMBA() {
    eng::PrefsStore& prefs = gamePrefs(runtime());
    const std::string waiting = key(keyWaitingCalambaTrain);
    // Any value but 0 means the wait is already saved or the train boarded. Returning here keeps
    // the first snapshot of the counters and stops a 2 from falling back to 1.
    if (prefs.getInt(waiting) != 0) return;
    prefs.setInt(waiting, 1);
    const GameVars* g = GameVars::instance;
    prefs.setInt(key(keyCalambaSavedDucks), g ? g->st_badges : 0);
    prefs.setInt(key(keyCalambaSavedSurv), g ? g->survivorCount : 0);
    prefs.setInt(key(keyCalambaSavedKills), g ? g->kills : 0);
}

// Freezes the walk at the platform. IS_ON_TRAINSTOP_MODE makes Cinematic::update start watching
// the player, just as it does after the wreck.
void LabasStationGame::STOP_WAIT_FOR_TRAIN() {
    GameVars* g = GameVars::instance;
    IS_WAITING_FOR_NAGA_TRAIN = true;
    if (g) {
        g->stopGroundSpeed = true;
        g->IS_ON_TRAINSTOP_MODE = true;
        if (g->korvan) g->korvan->gotoAnimationIdle();
        g->STOP_PHONE_CALL();
    }
    setScrolling(false);
    if (SoundSystem::instance) {
        SoundSystem::instance->StopAllSounds();
        SoundSystem::instance->playWaitingForTrainLoop();
    }
    show(paperFloor);
    // The paper may have stopped too far right, so it is pulled back to 0.6; further left it stays
    // where it is.
    if (paperFloor && paperFloor->transform().position().x >= 0.6f) {
        const eng::Vec3 p = paperFloor->transform().position();
        paperFloor->transform().setPosition({0.6f, p.y, p.z});
    }
    // The limit and the target differ: a board at 9 moves to 7.7, while one at 8.2 is left alone.
    if (boardArrives7pm && boardArrives7pm->transform().position().x >= 8.7f) {
        const eng::Vec3 p = boardArrives7pm->transform().position();
        boardArrives7pm->transform().setPosition({7.7f, p.y, p.z});
    }
    invoke("ShowWitch", kelmoTools::randomDecimal(2.f, 4.f));
    eng::PrefsStore& prefs = gamePrefs(runtime());
    const bool witchDone = prefs.getInt(key(keyWitchDoneCalamba)) == 1;
    hide(oldPaperFloor);
    // The old letter is hidden first and returns only for a save where the witch has killed the
    // player and has not yet been passed.
    if (!witchDone && prefs.getInt(key(keyPlayerKilledByWitch)) == 1) show(oldPaperFloor);
    // With the witch already passed on this save, the countdown to the train starts by itself
    // after 3.3 s.
    if (witchDone) invoke("UseSundoCard", 3.3f);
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
    eng::PrefsStore& prefs = gamePrefs(runtime());
    // Going back to 0 also lets SAVED_PROGRESSON_CALAMBA take a fresh snapshot on the next
    // arrival.
    const std::string k = key(keyWaitingCalambaTrain);
    // Only a wait that was saved on arrival goes back; a boarded train (2) stays boarded.
    if (prefs.getInt(k) == 1) prefs.setInt(k, 0);
}

// ---- the old train ----

void LabasStationGame::TRAIN_ARRIVAL() {
    // OLD_TRAIN_ARRIVES makes repeated calls harmless: once the train is on its way, further ones
    // are ignored until reset clears the flag. A call after game over is dropped as well.
    if (OLD_TRAIN_ARRIVES || !GameVars::instance || GameVars::instance->isGameOver) return;
    hide(waitTimerContainer);
    IS_WAITING_FOR_NAGA_TRAIN = false;
    OLD_TRAIN_ARRIVES = true;
    runtime().audio.play("soundOldTrain", 1.f);
    invoke("MoveTrainAnimation", 3.3f);
}

void LabasStationGame::MoveTrainAnimation() {
    if (!oldTrain) return;
    // Read before the train is moved, but showAtX keeps y and z, so the tween target still matches
    // the train's height and depth.
    const eng::Vec3 p = oldTrain->transform().localPosition();
    showAtX(oldTrain, -31.f);
    eng::TweenOptions opts;
    opts.ease = eng::Ease::OutExpo;
    // boardedOldTrain uses this name to stop the tween, so the two strings must stay the same.
    opts.name = "oldTrain";
    runtime().tweens.moveLocal(*oldTrain, {152.f, p.y, p.z}, 25.f, opts);
    // OutExpo covers most of the way early. At 20 of 25 s about 99.6% of the 183 units from -31 to
    // 152 are done, which puts the train near 151.3, so it looks at rest when the arrow appears.
    invoke("ShowArrowInsideTrain", 20.f);
}

void LabasStationGame::ShowArrowInsideTrain() {
    // More than a hint: with this arrow visible, Cinematic::update sends the player into the train
    // instead of outside.
    show(arrowGoInsideTrain);
}

// Resets the countdown as well as hiding it, since hiding the container alone would leave the
// timer's state behind after boarding.
void LabasStationGame::StopTimerLabasStationTrain() {
    hide(waitTimerContainer);
    if (CountdownTimer::instance) CountdownTimer::instance->reset();
}

void LabasStationGame::boardedOldTrain() {
    // The value 2 marks the wait as finished, so a later death by the witch cannot undo it.
    gamePrefs(runtime()).setInt(key(keyWaitingCalambaTrain), 2);
    // The arrow shows 5 s before the tween ends, so a player who boards at once gets here while
    // the train is still moving.
    if (oldTrain) runtime().tweens.stopByName(*oldTrain, "oldTrain");
    hide(sundoCardIcon);
    hide(tutorialSundCard);
    hide(arrowGoInsideTrain);
    hide(paperFloor);
    hide(oldPaperFloor);
    hide(boardArrives7pm);
    if (mobileNotifyMe::instance) mobileNotifyMe::instance->CancelAllNotification();
}

// ---- the clock and the letter ----

void LabasStationGame::ShowSundoCard() {
    (void)CheckIfIts7Na();
    if (Manager::instance) Manager::instance->ShowMessagePopup("IT'S 7PM ALREADY! NO NEED TO USE IT");
}

void LabasStationGame::ClosePaperLetter() {
    hide(paperContainer);
    (void)CheckIfIts7Na();
}

int LabasStationGame::GetTime12HourFormat() const {
    return Get12HourFormatInput(runtime().platform().localNow().hour);
}

// Stored hours run from 1 to 24, and 24 turns into 12. For example, 15 and 5 read while the clock
// is at 14 give "3:05 PM"; the suffix comes from the current hour, not the stored one.
std::string LabasStationGame::arrivalText(int storedHour, int storedMinute, int currentHour) {
    return std::to_string(Get12HourFormatInput(storedHour)) + ":" + twoDigits(storedMinute) + " " +
           suffix(currentHour);
}

std::string LabasStationGame::currentText(int currentHour, int currentMinute) {
    return std::to_string(Get12HourFormatInput(currentHour)) + ":" + twoDigits(currentMinute) + " " +
           suffix(currentHour);
}

void LabasStationGame::OpenPaperLetter() {
    show(paperContainer);
    if (paperLetter) {
        paperLetter->transform().setLocalScale({0.12f, 0.12f, 1.f});
        eng::TweenOptions opts;
        opts.ease = eng::Ease::OutExpo;
        runtime().tweens.scaleTo(*paperLetter, {0.33f, 0.33f, 1.f}, 1.25f, opts);
    }
    // The clock is read once, so the date line and the current time below cannot disagree if a
    // minute passes in between.
    const eng::LocalDateTime now = runtime().platform().localNow();
    char date[48];
    // Hours 0 and 12 are both written as 12. At 15:04:05 the time part reads "3:04:05 PM".
    std::snprintf(date, sizeof date, "%d/%d/%d %d:%02d:%02d %s", now.month, now.day, now.year,
                  now.hour % 12 == 0 ? 12 : now.hour % 12, now.minute, now.second, suffix(now.hour));
    setText(txtPaperDate, date);
    // A stored time out of range (an old or edited save) is brought back into range.
    eng::PrefsStore& prefs = gamePrefs(runtime());
    int hour = prefs.getInt(key(keyDepartureTimeHour));
    int minute = prefs.getInt(key(keyDepartureTimeMin));
    if (hour < 1 || hour > 24 || minute < 0 || minute > 59) {
        eng::Log::warning("letter: stored departure time " + std::to_string(hour) + ":" +
                          std::to_string(minute) + " out of range, clamped");
        // Only the local copies are corrected and the stored values stay as they were. A stored
        // 30:75 becomes 24:59 and is shown as 12:59.
        hour = std::clamp(hour, 1, 24);
        minute = std::clamp(minute, 0, 59);
    }
    setText(arrivalTrainTimeTxt, arrivalText(hour, minute, now.hour));
    setText(currentTimeTxt, currentText(now.hour, now.minute));
    runtime().audio.play("soundPaper", 1.f);
}

} // namespace relvano
