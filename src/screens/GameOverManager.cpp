/*
 * Plays the game-over scene as a fixed timetable. showGameOver resets everything the scene shows,
 * slides the train in and schedules the later steps: the zombie copy of the player steps out, the
 * train leaves, and the score lines and restart button appear. isOldTrain is settled first,
 * because the train's positions and times depend on it. The copy is held in characterOnTrain,
 * which putCharacterOnTrainBaby fills, labasNa moves outside and restartGame clears. restartGame
 * then hands over to restartNow after a short delay.
 */
#include "screens/GameOverManager.h"

#include "audio/SoundSystem.h"
#include "core/GamePrefs.h"
#include "core/SceneLinks.h"
#include "journey/Station.h"
#include "journey/SubwayManager.h"
#include "journey/TrainSwitchManager.h"
#include "persistence/StoredKeys.h"
#include "player/Upgrades.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "screens/CharacterCopy.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace relvano {
namespace {

// Stations count from 1; 0 also stands for no Station instance, and showGameOver then hides the
// billboard.
int currentStation() {
    return Station::instance ? Station::instance->CURRENT_STATION_NUM : 0;
}

// The most runs the cake has candles for.
constexpr int kMostCandles = 99999;

// The player's copy as a zombie, inside the game-over train and out on the platform, by kind.
constexpr CharacterPlacement kInsideTrain[4] = {
    {{-334.93f, -191.18f}, 0.3f},
    {{-334.7f, -190.72f}, 0.31f},
    {{-335.22f, -192.18f}, 0.311f},
    {{-334.55f, -190.91f}, 0.311f},
};
// Entry for entry the same kinds as kInsideTrain, since one kind number indexes both. The values
// differ so much because each table belongs to a different container.
constexpr CharacterPlacement kOutsideTrain[4] = {
    {{-0.57f, 2.23f}, 0.5f},
    {{0.14f, 2.78f}, 0.49f},
    {{-1.11f, 0.59f}, 0.5f},
    {{-0.92f, 2.51f}, 0.5f},
};

// Does nothing for a null object or one without a Sprite.
void setOrder(eng::SceneObject* o, int order) {
    if (eng::Sprite* s = o ? o->getComponent<eng::Sprite>() : nullptr) s->order = order;
}

} // namespace

// invoke looks the steps up by these names, so a renamed method needs the same change in the
// invoke calls below.
void GameOverManager::describe(eng::Describer& d) {
    d.op("showGameOver", &GameOverManager::showGameOver);
    d.op("updateCandle", &GameOverManager::updateCandle);
    d.op("apearScore", &GameOverManager::apearScore);
    d.op("showSurvCounter", &GameOverManager::showSurvCounter);
    d.op("showDuckCounter", &GameOverManager::showDuckCounter);
    d.op("showItBaby", &GameOverManager::showItBaby);
    d.op("showTap", &GameOverManager::showTap);
    d.op("labasNa", &GameOverManager::labasNa);
    d.op("alisNaTren", &GameOverManager::alisNaTren);
    d.op("restartGame", &GameOverManager::restartGame);
    d.op("restartNow", &GameOverManager::restartNow);
    d.op("putCharacterOnTrainBaby", &GameOverManager::putCharacterOnTrainBaby);
    d.field("howOldAreYou", howOldAreYou);
    d.field("howManyDigit", howManyDigit);
    d.field("isOldTrain", isOldTrain);
}

void GameOverManager::start() {
    registerInstance();
}

void GameOverManager::showGameOver() {
    GameVars* gv = GameVars::instance;
    Manager* m = Manager::instance;
    const int station = currentStation();
    // Has to be read before updateCandle, which turns this number into candles.
    if (gv) howOldAreYou = gamePrefs(runtime()).getInt(keyHowOldAreYou(gv->saveFileName));
    // The old train needs both a station of 7 or higher and its skin switched on. The choice is
    // kept in a member because alisNaTren needs it again seconds later.
    isOldTrain =
        station > 6 && TrainSwitchManager::instance && TrainSwitchManager::instance->isOldTrainSkinActive;
    setShown(oldTrainSkin, isOldTrain);
    setShown(mrtTrainSkin, !isOldTrain);

    if (SoundSystem::instance) SoundSystem::instance->StopAllSounds();
    if (m) m->FADE_OUT_BLACK(1.f);
    if (SoundSystem::instance) SoundSystem::instance->playBdayMusicLoop();
    hide(newContxt);

    // Stored one lower than the station number, so station 5 gives 4 and station 0 gives -1.
    if (gv) gv->yourLastGameStation = station - 1;

    hide(tapRestart);
    updateCandle();
    show(SCORE);
    hide(survivorCounter);
    hide(duckCounter);
    hide(BUTTON_FOR_RESTART);
    // The score texts start out transparent instead of hidden, so that apearScore can fade them
    // in.
    for (eng::SceneObject* t : scoringBuset)
        if (t) eng::Tweens::setAlpha(*t, 0.f);
    if (Upgrades::instance) show(Upgrades::instance->notifyAlertGameOver);

    // Listed out of order; in time they run apearScore 5.9, showItBaby 6.2, showSurvCounter 6.5,
    // showDuckCounter 7.1 and showTap 8.2 s.
    invoke("showTap", 8.2f);
    invoke("apearScore", 5.9f);
    invoke("showSurvCounter", 6.5f);
    invoke("showDuckCounter", 7.1f);
    invoke("showItBaby", 6.2f);

    if (gv) gv->updateDuckNotifyCounter();

    if (train) {
        // The train is put back at its starting x first, since the last game over left it where
        // alisNaTren had driven it.
        eng::Vec3 p = train->transform().localPosition();
        p.x = isOldTrain ? 196.f : 202.f;
        train->transform().setLocalPosition(p);
        eng::TweenOptions o;
        o.delay = 0.77f;
        o.ease = eng::Ease::OutCirc;
        o.name = "gameOverTrain";
        p.x = 216.f;
        runtime().tweens.moveLocal(*train, p, isOldTrain ? 4.2f : 2.f, o);
    }
    // Both times follow from the slide above. The old train stands still after 0.77 + 4.2 = 4.97 s
    // and the copy gets out at 5.25; the other arrives at 2.77 and opens at 4. Changing a slide's
    // length means changing these too, or the doors open on a moving train.
    invoke("labasNa", isOldTrain ? 5.25f : 4.f);
    invoke("alisNaTren", isOldTrain ? 6.23f : 5.f);

    if (zombyWalk) {
        eng::Vec3 p = zombyWalk->transform().localPosition();
        p.x = -312.f;
        zombyWalk->transform().setLocalPosition(p);
    }
    if (m) show(m->gameOverScreenNotUI);
    show(billboard);
    for (eng::SceneObject* plate : stationNames)
        hide(plate);
    // Station n has its plate at index n - 1. A station beyond the list keeps the billboard but
    // shows no plate.
    if (station > 0) {
        if (station - 1 < static_cast<int>(stationNames.size()))
            show(stationNames[static_cast<std::size_t>(station - 1)]);
    } else {
        hide(billboard);
    }
    putCharacterOnTrainBaby();
}

// Shows the run count one candle per digit. For 207 there are 3 digits, so layout index 2 is
// shown, and its places 1, 2 and 3 get the candles 2, 0 and 7. The limits at the top keep the
// number at one to five digits without a minus sign.
void GameOverManager::updateCandle() {
    if (howOldAreYou > kMostCandles) howOldAreYou = kMostCandles;
    if (howOldAreYou < 0) {
        // Only a damaged or edited save holds a negative count; the cake shows none.
        eng::Log::warning("the stored run count " + std::to_string(howOldAreYou) +
                          " is below 0; the cake shows 0");
        howOldAreYou = 0;
    }
    const std::string s = std::to_string(howOldAreYou);
    howManyDigit = static_cast<int>(s.size());
    for (eng::SceneObject* layout : candleDigitObj)
        hide(layout);
    // Cannot go below 0, because even a count of 0 is written with one digit.
    const std::size_t idx = static_cast<std::size_t>(howManyDigit - 1);
    if (idx >= candleDigitObj.size() || !candleDigitObj[idx]) return;
    eng::SceneObject* layout = candleDigitObj[idx];
    show(layout);
    // The digit objects' paths ("candleNumbers2/candle (7)") are written into one small buffer.
    char path[48];
    for (int i = 1; i <= howManyDigit; ++i) {
        // A layout keeps its candles from the last time it was shown, so all ten of a place are
        // hidden before the right one is lit.
        for (int dgt = 0; dgt <= 9; ++dgt) {
            std::snprintf(path, sizeof path, "candleNumbers%d/candle (%d)", i, dgt);
            hide(layout->findChild(path));
        }
        std::snprintf(path, sizeof path, "candleNumbers%d/candle (%c)", i,
                      s[static_cast<std::size_t>(i - 1)]);
        show(layout->findChild(path));
    }
}

void GameOverManager::apearScore() {
    for (eng::SceneObject* t : scoringBuset) {
        if (!t) continue;
        eng::TweenOptions o;
        o.ease = eng::Ease::Linear;
        runtime().tweens.alphaTo(*t, 1.f, 0.25f, o);
    }
}

void GameOverManager::showSurvCounter() {
    show(survivorCounter);
    if (GameVars::instance) setText(survTxt, "= " + std::to_string(GameVars::instance->survivorCount));
}

// With 12 badges at station 4 the text reads "= 12 x 5"; the product itself is not worked out
// here. The restart button comes with this line, ahead of the tap hint.
void GameOverManager::showDuckCounter() {
    show(duckCounter);
    if (GameVars::instance)
        setText(duckTxt, "= " + std::to_string(GameVars::instance->st_badges) + " x " +
                             std::to_string(currentStation() + 1));
    show(BUTTON_FOR_RESTART);
}

void GameOverManager::showItBaby() {
    show(newContxt);
}

void GameOverManager::showTap() {
    show(tapRestart);
}

// The door sound plays even when there is no copy to move. The new parent has its own local space,
// so the copy is placed again from kOutsideTrain after the change of parent.
void GameOverManager::labasNa() {
    if (SoundSystem::instance) SoundSystem::instance->playAudioClip("doorOpenSound", 0.25f, false);
    if (!characterOnTrain || !containerLabasTrain) return;
    characterOnTrain->setParent(containerLabasTrain, false);
    setOrder(characterOnTrain, 3);
    placeCharacterCopy(*characterOnTrain, chosenCharacterKind(), kOutsideTrain);
}

// The last copy may be in either container, depending on whether labasNa had moved it, so both are
// cleared. The pointer is reset before the early return, so labasNa never finds a destroyed
// object.
void GameOverManager::putCharacterOnTrainBaby() {
    destroyFirstChild(containerLabasTrain);
    destroyFirstChild(containerLoobTrain);
    characterOnTrain = nullptr;
    if (!containerLoobTrain) return;
    const int kind = chosenCharacterKind();
    characterOnTrain = &makeCharacterCopy(*containerLoobTrain, kind, 9, "zombie", true);
    placeCharacterCopy(*characterOnTrain, kind, kInsideTrain);
}

void GameOverManager::alisNaTren() {
    if (SubwayManager::instance && !SubwayManager::instance->sound.empty())
        runtime().audio.play(SubwayManager::instance->sound, 0.33f);
    if (!train) return;
    eng::Vec3 p = train->transform().localPosition();
    p.x = isOldTrain ? 345.f : 300.f;
    eng::TweenOptions o;
    o.ease = eng::Ease::InExpo;
    // Uses the same tween name as the arrival, which has ended by the time this step is due.
    o.name = "gameOverTrain";
    runtime().tweens.moveLocal(*train, p, isOldTrain ? 5.5f : 3.3f, o);
}

void GameOverManager::restartGame() {
    if (Manager::instance) Manager::instance->FADE_IN_BLACK(0.12f);
    // By now the copy normally stands outside, so that container is the one to empty. Clearing the
    // pointer keeps a later labasNa from touching it.
    destroyFirstChild(containerLabasTrain);
    characterOnTrain = nullptr;
    // The delay gives the fade to black time to cover the screen before restartNow hides it and
    // restarts the game.
    invoke("restartNow", 0.77f);
}

void GameOverManager::restartNow() {
    if (Manager::instance) hide(Manager::instance->gameOverScreenNotUI);
    if (GameVars::instance) GameVars::instance->restartGame();
}

} // namespace relvano
