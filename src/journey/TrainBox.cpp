#include "journey/TrainBox.h"

#include "audio/SoundSystem.h"
#include "audio/SoundZombyManager.h"
#include "core/ByNameCalls.h"
#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "journey/Station.h"
#include "journey/SubwayManager.h"
#include "player/Korvan.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Runtime.h"

#include <vector>

namespace relvano {
namespace {

// The door panels open with a bounce and close a little slower.
constexpr float kDoorOpenSeconds = 1.2f;
constexpr float kDoorCloseSeconds = 1.5f;
// A passenger stop keeps the doors open only this long.
constexpr float kPassengerStopDoorSeconds = 3.3f;

Station* station() {
    return Station::instance;
}

const StationLevelProperties* stop() {
    return Station::instance ? Station::instance->current() : nullptr;
}

bool paused() {
    return Manager::instance && Manager::instance->gameIsPaused;
}

void stopAllSounds() {
    if (SoundSystem::instance) SoundSystem::instance->StopAllSounds();
    if (GameVars::instance) GameVars::instance->balikSaTunogAngPhoneKapag();
}

void playClip(const char* clip, float volume) {
    if (SoundSystem::instance) SoundSystem::instance->playAudioClip(clip, volume, false);
}

} // namespace

void TrainBox::describe(eng::Describer& d) {
    d.op("stopOnStation", &TrainBox::stopOnStation);
    d.op("openDoor", &TrainBox::openDoor);
    d.op("closeDoor", &TrainBox::closeDoor);
    d.op("tweenCloseDoor", &TrainBox::tweenCloseDoor);
    d.op("leaveStation", &TrainBox::leaveStation);
    d.op("genNgongo", &TrainBox::genNgongo);
    d.op("restricZombyEnter", &TrainBox::restricZombyEnter);
    d.op("dimAll", &TrainBox::dimAll);
    d.op("FINSHGAME", &TrainBox::FINSHGAME);
    d.op("malapitNaAngStation", &TrainBox::malapitNaAngStation);
    d.op("playTrainApproachingSound", &TrainBox::playTrainApproachingSound);
    d.op("playSoundNextStation", &TrainBox::playSoundNextStation);
    d.op("openDoorSound", &TrainBox::openDoorSound);
    d.op("closeDoorSound", &TrainBox::closeDoorSound);
    d.op("elevatorSound", &TrainBox::elevatorSound);
    d.op("playCurrentStatioName", &TrainBox::playCurrentStatioName);
    d.op("CANCEL_ALL_INVOKE", &TrainBox::CANCEL_ALL_INVOKE);
    d.field("notIncluded", notIncluded);
    d.field("passX", passX);
    d.field("closeDoorSec", closeDoorSec);
    d.field("isDoorOpen", isDoorOpen);
    d.field("alreadyPassX", alreadyPassX);
}

void TrainBox::start() {
    passX = kPassX;
    if (leftDoor) origPos.x = leftDoor->transform().localPosition().x;
    if (rightDoor) origPos.y = rightDoor->transform().localPosition().x;
}

bool TrainBox::runOver() const {
    return !GameVars::instance || GameVars::instance->isGameOver;
}

// ---- braking ----

void TrainBox::update() {
    Station* st = station();
    if (notIncluded || paused() || !st || !st->HIHINTO_MAGREADY || runOver()) return;
    const float x = transform().position().x;
    if (x > passX - 0.25f && x < passX && !alreadyPassX && !isDoorOpen) brake();
    if (x < passX && !alreadyPassX) alreadyPassX = true;
    if (x >= kRearmX && alreadyPassX && !isDoorOpen) alreadyPassX = false;
}

void TrainBox::brake() {
    stopAllSounds();
    const StationLevelProperties* r = stop();
    const bool zombieStop = r && r->hasZombieStation;
    if (zombieStop) {
        invoke("playTrainApproachingSound", 3.3f);
        playClip("PadatingNaSaStation", 1.f);
    } else {
        invoke("playTrainApproachingSound", 0.33f);
    }
    isDoorOpen = true;
    const float slide = station() ? station()->delayTimeOnStationBeforeDoorOpen : 12.f;
    invoke("openDoor", slide + 1.3f);
    invoke("openDoorSound", slide + 1.105f);
    invoke("stopOnStation", 1.2f);
    malapitNaAngStation();
}

void TrainBox::malapitNaAngStation() {
    if (Station* st = station()) st->CURRENTLY_ON_STATION = true;
    if (Korvan::instance) Korvan::instance->gotoAnimationIdle();
    if (GameVars::instance) GameVars::instance->stopGroundSpeed = true;
}

void TrainBox::stopOnStation() {
    if (runOver()) return;
    if (Station* st = station()) st->StopOnStation();
}

// ---- the doors ----

void TrainBox::slideDoor(eng::SceneObject* panel, float x, float y, float seconds, const char* name) {
    if (!panel) return;
    runtime().tweens.stopByName(*panel, "trainDoor");
    kelmoTools::tweenPosition(*panel, seconds, x, y, 0.f, "bounce", true, true, name);
}

void TrainBox::openDoor() {
    if (notIncluded || runOver()) return;
    Station* st = station();
    GameVars* g = GameVars::instance;
    if (g) g->cannonCounterStation = 0;
    if (st) {
        st->DOOR_IS_OPEN = true;
        st->BAWAL_NA_PUMASOK_ZOMBY = false;
    }
    if (leftPoint) {
        const eng::Vec3 p = leftPoint->transform().localPosition();
        slideDoor(leftDoor, p.x, p.y, kDoorOpenSeconds, "trainDoor");
    }
    if (rightPoint) {
        const eng::Vec3 p = rightPoint->transform().localPosition();
        slideDoor(rightDoor, p.x, p.y, kDoorOpenSeconds, "trainDoor");
    }

    const StationLevelProperties* r = stop();
    closeDoorSec = r ? r->secondsOpenDoor : 25.f;
    if (r && r->hasSurvivorStation) {
        closeDoorSec = kPassengerStopDoorSeconds;
        if (st) st->survivorGoInside();
    }

    if (r && r->isEndingStation) {
        // The journey's end: the doors stay open while the screen fades to the ending.
        if (st) {
            st->BAWAL_NA_PUMASOK_ZOMBY = true;
            st->CURRENT_STATION_NUM = st->stage_num + 1;
        }
        invoke("dimAll", 1.2f);
        invoke("FINSHGAME", 3.3f);
        if (SubwayManager::instance) SubwayManager::instance->SUBWAY_FINISH();
    } else {
        // The scheduler runs a negative delay at once (a short stop cuts boarding off at once).
        invoke("genNgongo", closeDoorSec - 0.77f);
        invoke("restricZombyEnter", closeDoorSec - 5.f);
        invoke("closeDoor", closeDoorSec);
        invoke("closeDoorSound", closeDoorSec);
        invoke("playSoundNextStation", closeDoorSec + 2.33f);
    }

    if (r && r->hasZombieStation) {
        if (SoundSystem::instance) SoundSystem::instance->playStationMusicLoop();
        if (g && g->isUsingMainHandgun) {
            // A fresh bonus weapon for the crowd.
            if (Manager::instance) Manager::instance->cancelInvokGenAnotherBonusWeapon();
            bags_.clear();
            scene().findAllWithTag("bonusWeapon", bags_);
            for (eng::SceneObject* o : bags_)
                if (eng::sendByName(*o, byName::BonusItem_balikSaPool) == 0 && ObjectPool::instance)
                    ObjectPool::instance->PoolObject(*o);
            g->generateBonusWeapon();
        }
    }
    if (r && r->hasDuckStation && st) st->generateDuck();
}

void TrainBox::genNgongo() {
    if (runOver()) return;
    const StationLevelProperties* r = stop();
    if (r && r->hasSurvivorStation && GameVars::instance) GameVars::instance->generate1ZombieOnStation();
}

void TrainBox::restricZombyEnter() {
    if (Station* st = station()) st->BAWAL_NA_PUMASOK_ZOMBY = true;
}

void TrainBox::closeDoor() {
    if (runOver()) return;
    Station* st = station();
    if (st) {
        st->DOOR_IS_OPEN = false;
        st->HIHINTO_MAGREADY = false;
    }
    stopAllSounds();
    if (SoundSystem* s = SoundSystem::instance) {
        if (!st || st->stage_num < 13)
            s->playGameplayMusic();
        else
            s->playGameplayMusic30minToMarluna();
    }
    isDoorOpen = false;
    if (leftDoor)
        slideDoor(leftDoor, origPos.x, leftDoor->transform().localPosition().y, kDoorCloseSeconds,
                  "trainDoor");
    if (rightDoor)
        slideDoor(rightDoor, origPos.y, rightDoor->transform().localPosition().y, kDoorCloseSeconds,
                  "trainDoor");
    alreadyPassX = false;
    invoke("leaveStation", 1.33f);
}

void TrainBox::tweenCloseDoor() {
    isDoorOpen = false;
    if (leftDoor) {
        runtime().tweens.stopByName(*leftDoor, "trainDoor");
        kelmoTools::setSceneObjectX(*leftDoor, origPos.x, true);
    }
    if (rightDoor) {
        runtime().tweens.stopByName(*rightDoor, "trainDoor");
        kelmoTools::setSceneObjectX(*rightDoor, origPos.y, true);
    }
}

void TrainBox::leaveStation() {
    if (runOver()) return;
    if (Korvan* k = Korvan::instance) {
        if (k->isInjecting)
            k->playWalkAnimationAfterInject();
        else
            k->playWalkAnimation2();
    }
    if (GameVars::instance) GameVars::instance->stopGroundSpeed = false;
    if (Station* st = station()) st->LeaveStation();
}

// ---- the ending ----

void TrainBox::dimAll() {
    if (runOver()) return;
    if (Manager::instance) Manager::instance->FADE_IN_BLACK(1.33f);
}

void TrainBox::FINSHGAME() {
    if (runOver()) return;
    if (Manager::instance) Manager::instance->FADE_OUT_BLACK(1.77f);
    if (GameVars::instance) GameVars::instance->showEndingScreen();
}

// ---- sounds ----

void TrainBox::playTrainApproachingSound() {
    playClip("soundTrainApproaching", 1.f);
}

void TrainBox::openDoorSound() {
    playClip("doorOpenSound", 2.f);
}

void TrainBox::closeDoorSound() {
    playClip("doorCloseSound", 1.5f);
}

void TrainBox::elevatorSound() {
    playClip("doorCloseSound", 1.f);
}

void TrainBox::playSoundNextStation() {
    if (SoundZombyManager::instance) SoundZombyManager::instance->playNEXTStation();
}

void TrainBox::playCurrentStatioName() {
    if (SoundZombyManager::instance) SoundZombyManager::instance->playStationNme();
}

void TrainBox::CANCEL_ALL_INVOKE() {
    for (const char* op :
         {"openDoor", "stopOnStation", "dimAll", "FINSHGAME", "genNgongo", "restricZombyEnter", "closeDoor",
          "playTrainApproachingSound", "leaveStation", "elevatorSound", "playSoundNextStation",
          "playCurrentStatioName", "closeDoorSound", "openDoorSound"})
        cancelInvoke(op);
}

} // namespace relvano
