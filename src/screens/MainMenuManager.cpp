/*
 * Stages the menu's entrance and exit as timed tweens. startMainMenu resets the moving pieces to
 * their starting places, queues their slides and delays the music through playMenuMusic; startGame
 * sends the train off and removes the character shortly after. The zombies slide to the positions
 * recorded in start, so start must run before the first startMainMenu. The character in the train
 * is a copy rebuilt for the chosen kind each time the menu opens.
 */
#include "screens/MainMenuManager.h"

#include "audio/SoundSystem.h"
#include "core/SceneLinks.h"
#include "journey/SubwayManager.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "screens/CharacterCopy.h"

#include "engine/Runtime.h"

namespace relvano {
namespace {

void setLocalX(eng::SceneObject* o, float x) {
    if (!o) return;
    eng::Vec3 p = o->transform().localPosition();
    p.x = x;
    o->transform().setLocalPosition(p);
}

eng::TweenOptions tween(float delay, eng::Ease ease, const char* name) {
    eng::TweenOptions o;
    o.delay = delay;
    o.ease = ease;
    o.name = name;
    return o;
}

// The character swinging the bat in the menu's train, by kind.
constexpr CharacterPlacement kOnMenuTrain[4] = {
    {{-351.92f, -191.19f}, 0.31f},
    {{-351.85f, -190.81f}, 0.3f},
    {{-352.45f, -192.27f}, 0.286f},
    {{-351.69f, -191.14f}, 0.286f},
};

} // namespace

void MainMenuManager::describe(eng::Describer& d) {
    d.op("startMainMenu", &MainMenuManager::startMainMenu);
    d.op("startGame", &MainMenuManager::startGame);
    d.op("playMenuMusic", &MainMenuManager::playMenuMusic);
    d.op("putCharacterOnTrainBaby", &MainMenuManager::putCharacterOnTrainBaby);
    d.op("destroyMainCharacterOnMainMenu", &MainMenuManager::destroyMainCharacterOnMainMenu);
}

void MainMenuManager::start() {
    // Records the laid-out resting places before startMainMenu moves the zombies off to x 777 and
    // -777; those slides end here.
    if (zom1) origZom1Pos = zom1->transform().localPosition().xy();
    if (zom2) origZom2Pos = zom2->transform().localPosition().xy();
    registerInstance();
}

void MainMenuManager::startMainMenu() {
    GameVars* gv = GameVars::instance;
    Manager* m = Manager::instance;
    eng::Tweens& tweens = runtime().tweens;
    if (m) show(m->mainMenuNotUISCreen);
    if (gv) gv->isOnGameOverScreen = false;
    if (m) m->FADE_OUT_BLACK(0.77f);
    // Comes before the train sound below, which it would otherwise cut off.
    if (SoundSystem::instance) SoundSystem::instance->StopAllSounds();
    hide(tapToStart);
    if (gv) show(gv->mainMenuSceneObject);

    if (zom1) {
        // A slide left from an earlier opening would fight the reset position, so it is stopped
        // first.
        tweens.stopByName(*zom1, "mainMenu_zom1");
        zom1->transform().setLocalPosition({777.f, -223.f, zom1->transform().localPosition().z});
        tweens.moveLocal(*zom1, {origZom1Pos.x, origZom1Pos.y, zom1->transform().localPosition().z}, 1.33f,
                         tween(3.78f, eng::Ease::OutExpo, "mainMenu_zom1"));
    }
    if (zom2) {
        tweens.stopByName(*zom2, "mainMenu_zom2");
        zom2->transform().setLocalPosition({-777.f, -205.f, zom2->transform().localPosition().z});
        tweens.moveLocal(*zom2, {origZom2Pos.x, origZom2Pos.y, zom2->transform().localPosition().z}, 0.9f,
                         tween(3.88f, eng::Ease::OutExpo, "mainMenu_zom2"));
    }
    setLocalX(TRAIN, 200.f);

    if (SubwayManager::instance && !SubwayManager::instance->sound.empty())
        runtime().audio.play(SubwayManager::instance->sound, 0.33f);
    // Falls together with the start of the first zombie's slide, which has the same 3.78 s delay.
    invoke("playMenuMusic", 3.78f);

    if (TRAIN) {
        eng::Vec3 to = TRAIN->transform().localPosition();
        to.x = 247.06f;
        tweens.moveLocal(*TRAIN, to, 3.3f, tween(1.2f, eng::Ease::OutCirc, "mainMenuTrain"));
    }

    if (gv) gv->updateDuckNotifyCounter();
    setLocalX(zombyWalk, -337.54f);
    setShown(medalOfHonor, gv && gv->overAllBestStation == 15);
    putCharacterOnTrainBaby();
}

void MainMenuManager::playMenuMusic() {
    // With either screen open, neither the running sounds nor the music is touched; the tap sign
    // below still appears.
    if (!isShown(popcornGameScreen) && !isShown(upgradeScreen) && SoundSystem::instance) {
        SoundSystem::instance->StopAllSounds();
        SoundSystem::instance->playMainMenuMusic();
    }
    show(tapToStart);
}

void MainMenuManager::startGame() {
    if (TRAIN) {
        eng::Vec3 to = TRAIN->transform().localPosition();
        to.x = 295.f;
        eng::TweenOptions o;
        o.ease = eng::Ease::InCirc;
        runtime().tweens.moveLocal(*TRAIN, to, 1.2f, o);
    }
    // The slide takes 1.2 s, so the copy goes while the train is still moving.
    invoke("destroyMainCharacterOnMainMenu", 0.5f);
}

void MainMenuManager::putCharacterOnTrainBaby() {
    if (!containerCharacterInsideTrain) return;
    // Clears the copy from the last opening, so that two characters never stand in the container.
    destroyFirstChild(containerCharacterInsideTrain);
    const int kind = chosenCharacterKind();
    eng::SceneObject& copy =
        makeCharacterCopy(*containerCharacterInsideTrain, kind, 8, "attack_pamalo", true);
    placeCharacterCopy(copy, kind, kOnMenuTrain);
}

void MainMenuManager::destroyMainCharacterOnMainMenu() {
    destroyFirstChild(containerCharacterInsideTrain);
}

} // namespace relvano
