/*
 * Plays the train wreck as a chain of delayed calls, then moves the player on to the next scene.
 * UgaTheTrain starts the chain and CrashNow ends it by setting GameVars::IS_ON_TRAINSTOP_MODE.
 * While that flag is set, update watches the player's x each frame and picks one of two exits: on
 * foot to the outside walk, or into the old train. Both exits clear the flag first, so one
 * crossing triggers one exit. LabasStationGame sets the same flag during its wait at Calamba and
 * so shares this check.
 */
#include "journey/Cinematic.h"

#include "audio/SoundSystem.h"
#include "core/CountdownTimer.h"
#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "core/VibrateGameObj.h"
#include "journey/LabasStationGame.h"
#include "journey/Station.h"
#include "journey/TrainSwitchManager.h"
#include "journey/VirusFog.h"
#include "persistence/StoredKeys.h"
#include "player/Korvan.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace relvano {
namespace {

// The player walks out of the wreck, or into the old train, past this world x.
constexpr float kWalkOutX = 10.f;

} // namespace

// invoke and cancelInvoke address methods by these strings, so renaming a method means changing
// its entry here and each place that schedules or cancels it.
void Cinematic::describe(eng::Describer& d) {
    d.op("CancelAllInvokes", &Cinematic::CancelAllInvokes);
    d.op("UgaTheTrain", &Cinematic::UgaTheTrain);
    d.op("TurnOnUga", &Cinematic::TurnOnUga);
    d.op("LakasanAngUga", &Cinematic::LakasanAngUga);
    d.op("CrashNow", &Cinematic::CrashNow);
    d.op("enableArrowGoHere", &Cinematic::enableArrowGoHere);
    d.op("playCreepyMusic", &Cinematic::playCreepyMusic);
    d.op("GoOutsideTheStation", &Cinematic::GoOutsideTheStation);
    d.op("GO_INSIDE_THE_TRAIN", &Cinematic::GO_INSIDE_THE_TRAIN);
    d.op("goOutNow", &Cinematic::goOutNow);
}

void Cinematic::start() {
    registerInstance();
}

void Cinematic::CancelAllInvokes() {
    for (const char* op :
         {"TurnOnUga", "UgaTheTrain", "LakasanAngUga", "CrashNow", "enableArrowGoHere", "playCreepyMusic"})
        cancelInvoke(op);
    // This timer is queued on Station by GO_INSIDE_THE_TRAIN, so it has to be cancelled on that
    // object and not on this one.
    if (Station::instance) Station::instance->cancelInvoke("HINTO_SA_STATION");
}

// Does nothing when the backdrop or its VibrateGameObj is absent. Speed and intensity are stored
// even when the shaking is being switched off.
void Cinematic::shake(bool on, float speed, float intensity) {
    if (!bgInsideTrain) return;
    if (auto* s = bgInsideTrain->getComponent<VibrateGameObj>()) {
        s->isTurnOn = on;
        s->speed = speed;
        s->intensity = intensity;
    }
}

// Each step queues the next, so cancelling the pending one stops the rest. Counted from this call,
// the shaking starts at 0.7 s, grows stronger at 3.4 s (0.7 + 2.7) and the crash comes at 5.65 s
// (3.4 + 2.25).
void Cinematic::UgaTheTrain() {
    if (SoundSystem::instance) SoundSystem::instance->StopAllSounds();
    runtime().audio.play("soundTrainCrash", 1.f);
    invoke("TurnOnUga", 0.7f);
}

void Cinematic::TurnOnUga() {
    shake(true, 5.f, 0.1f);
    invoke("LakasanAngUga", 2.7f);
}

void Cinematic::LakasanAngUga() {
    shake(true, 30.f, 0.15f);
    invoke("CrashNow", 2.25f);
}

// Swaps the moving car for the wrecked one and stops the ground. Setting IS_ON_TRAINSTOP_MODE
// hands control to update, which from then on waits for the player to walk out.
void Cinematic::CrashNow() {
    show(darknessBlink);
    show(sirangTrainInside);
    hide(trainBg);
    hide(bgInsideTrain);
    GameVars* g = GameVars::instance;
    if (g) {
        g->stopGroundSpeed = true;
        g->IS_ON_TRAINSTOP_MODE = true;
        if (g->korvan) g->korvan->gotoAnimationIdle();
        // Whatever was loose in the car is gone in the crash, and so is what falls after it.
        g->removeObjectsOnGameScene();
        g->invoke("removeObjectsOnGameScene", 0.1f);
        g->invoke("removeObjectsOnGameScene", 1.5f);
        g->invoke("removeObjectsOnGameScene", 2.5f);
        g->STOP_PHONE_CALL();
    }
    // The backdrop is hidden by now, but its shaker must still be turned off, because
    // GO_INSIDE_THE_TRAIN shows the same object again for the old train.
    shake(false, 30.f, 0.15f);
    if (VirusFog* fog = VirusFog::Instance()) fog->reset();
    if (g && g->korvan && g->korvan->holdsFlameThrower()) g->korvan->StopFlameThrower();
    // The arrow is a hint for a player who lingers. Leaving sooner cancels it in
    // GoOutsideTheStation, while the music queued below is left to start outside.
    invoke("enableArrowGoHere", 12.f);
    invoke("playCreepyMusic", 7.7f);
    if (SoundSystem::instance) SoundSystem::instance->playWaitingForTrainLoop();
}

void Cinematic::enableArrowGoHere() {
    show(arrowGoHere);
}

void Cinematic::playCreepyMusic() {
    if (SoundSystem::instance) SoundSystem::instance->playOutsideStationMusicLoop();
}

void Cinematic::update() {
    GameVars* g = GameVars::instance;
    if (!g || !g->IS_ON_TRAINSTOP_MODE || !g->korvan || g->isGameOver) return;
    // Reaching exactly 10 already counts as leaving.
    if (g->korvan->transform().position().x < kWalkOutX) return;
    LabasStationGame* outside = LabasStationGame::instance;
    // The wreck and the Calamba wait share one mode flag, so the boarding arrow decides the exit:
    // shown means board the old train, otherwise the player goes outside.
    if (outside && isShown(outside->arrowGoInsideTrain))
        GO_INSIDE_THE_TRAIN();
    else
        GoOutsideTheStation();
}

namespace {

void putPlayerAtLeftEnd(GameVars& g) {
    if (!g.korvan) return;
    eng::Transform& t = g.korvan->transform();
    const eng::Vec3 p = t.position();
    // Only x changes, so the player keeps height and depth when the scene is swapped.
    t.setPosition({g.korvan->YELMA_MAX_LESSTHAN_X, p.y, p.z});
}

} // namespace

// Leaves the wreck for the walk to Calamba. The mode flag is cleared before the rest, since update
// would otherwise call this again on the next frame with the player still past the limit.
void Cinematic::GoOutsideTheStation() {
    GameVars* g = GameVars::instance;
    LabasStationGame* outside = LabasStationGame::instance;
    if (g) {
        g->IS_ON_TRAINSTOP_MODE = false;
        g->stopGroundSpeed = false;
    }
    if (outside) outside->IS_WAITING_FOR_NAGA_TRAIN = false;
    // Without this, a player who leaves within 12 s of the crash would see the wreck's arrow pop
    // up outside.
    cancelInvoke("enableArrowGoHere");
    hide(arrowGoHere);
    hide(darknessBlink);
    if (g) {
        if (g->korvan) g->korvan->playWalkBatAnimation();
        putPlayerAtLeftEnd(*g);
        g->currentlyHasPipebomb = false;
        g->PIPE_BOMB_IS_ON = false;
        g->removeObjectsOnGameScene();
    }
    if (Manager::instance) Manager::instance->FADE_OUT_BLACK(2.f);
    if (outside) outside->GotoAlabang();
    hide(sirangTrainInside);
    if (outside) hide(outside->arrowGoInsideTrain);
    show(bgOutsideTheTrain);
    // Starts only the station backdrop. The sky is left as it is until GotoAlabangStationOutside,
    // queued by GotoAlabang above, starts both.
    if (outside) outside->setScrolling(true, false);
    if (g && g->isUsingMainHandgun) g->invoke("generateBonusWeapon", 5.f);
    if (Station::instance) Station::instance->invoke("generateTicket", 2.f);
}

// Boards the old train: ends the wait at Calamba, restores the car's backdrops and schedules the
// ride to the next stop. The steps that need Station, GameVars or LabasStationGame are skipped
// when that instance is absent.
void Cinematic::GO_INSIDE_THE_TRAIN() {
    GameVars* g = GameVars::instance;
    LabasStationGame* outside = LabasStationGame::instance;
    Station* st = Station::instance;
    if (g) {
        g->IS_ON_TRAINSTOP_MODE = false;
        g->MALAPIT_NA_SA_CALAMBA_TRAIN = false;
        g->stopGroundSpeed = false;
    }
    if (outside) {
        outside->IS_WAITING_FOR_NAGA_TRAIN = false;
        outside->dontGenZombyCauseNearCalamba = false;
    }
    if (st) st->trainIsOnStop = false;
    if (g && g->korvan) g->korvan->playWalkBatAnimation();

    show(trainBg);
    show(bgInsideTrain);
    hide(bgOutsideTheTrain);
    if (outside) {
        hide(outside->stationBg);
        outside->StopTimerLabasStationTrain();
    }
    if (TrainSwitchManager::instance) TrainSwitchManager::instance->SwitchToOldTrain();

    if (g) {
        putPlayerAtLeftEnd(*g);
        g->currentlyHasPipebomb = false;
        g->PIPE_BOMB_IS_ON = false;
        g->removeObjectsOnGameScene();
    }
    if (Manager::instance) Manager::instance->FADE_OUT_BLACK(2.f);
    if (SoundSystem::instance) {
        SoundSystem::instance->StopAllSounds();
        SoundSystem::instance->playGameplayMusicOldTrain();
    }

    if (st) {
        st->invoke("generateSundoCard", 1.f);
        st->PHONE_APEARANCE();
    }
    if (g) {
        g->generateWeaponBag();
        g->SET_ENEMY_ARRAY(false);
    }
    if (st) {
        // The stretch from Calamba to the next stop, timed by the Calamba record.
        const int s = st->stage_num - 1;
        if (const StationLevelProperties* rec = st->record(s)) {
            // The ride length varies around the record's value, and the second call is tied to the
            // same t. If the record says 60 and the roll is -5, the stop comes after 55 s and
            // playPaparatingNaSa after 47.3 s. Without a record neither is scheduled.
            const float t = static_cast<float>(rec->timeBeforeNextStopStation + kelmoTools::randomInt(-5, 7));
            st->invoke("HINTO_SA_STATION", t);
            st->invoke("playPaparatingNaSa", t - 7.7f);
            st->TANK_CHECK_FOR_APPEARANCE(s);
            if (rec->hasDila && g)
                g->invoke("ShowAttackEnemyDilaNow",
                          static_cast<float>(rec->dilaApearEverySec + kelmoTools::randomInt(-2, 2)));
            if (rec->hasVirusFog)
                if (VirusFog* fog = VirusFog::Instance())
                    fog->invoke("SHOW_VIRUS_FOG", static_cast<float>(rec->virusFogStartApearance));
        }
        st->CHECK_SUBWAY_OR_PHONE_IF_HAS();
    }

    // Stores the boarded state and hides the arrow that update tests, so the platform's leftovers
    // do not follow the player into the car.
    if (outside) outside->boardedOldTrain();
    if (g) {
        hide(g->superZomby_witch);
        g->generateSurvivor();
        if (g->isUsingMainHandgun) g->invoke("generateBonusWeapon", kelmoTools::randomDecimal(3.3f, 7.f));
    }
}

void Cinematic::goOutNow() {
    if (Manager::instance) Manager::instance->FADE_IN_BLACK(1.f);
}

} // namespace relvano
