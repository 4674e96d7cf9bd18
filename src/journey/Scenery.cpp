// The scenery's steps: looping scenery, objects on the ground and objects moving at a stop.
#include "journey/MoveIfOnStation.h"
#include "journey/MoveOnGround.h"
#include "journey/SideScrollGameObj.h"

#include "journey/Station.h"
#include "player/Korvan.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/SceneObject.h"

namespace relvano {
namespace {

bool paused() {
    // Without a Manager the game counts as running.
    return Manager::instance && Manager::instance->gameIsPaused;
}

float playerX() {
    return Korvan::instance ? Korvan::instance->transform().position().x : 0.f;
}

} // namespace

void sideScrollGameObj::describe(eng::Describer& d) {
    d.field("maximumX", maximumX);
    d.field("goBacktoX", goBacktoX);
    d.field("mainSpeed", mainSpeed);
    d.field("notIncludedOnGameplay", notIncludedOnGameplay);
    d.field("affectedByStop", affectedByStop);
    d.field("isReverse", isReverse);
    d.field("hasOwnStyle", hasOwnStyle);
    d.field("korvanPos", korvanPos);
    d.field("groundSpeed", groundSpeed);
}

void sideScrollGameObj::start() {
    myTransform = &transform();
}

void sideScrollGameObj::update() {
    const GameVars* g = GameVars::instance;
    // Scenery without affectedByStop goes on moving during a halt, using the values sampled before
    // it.
    if (!g || g->stopGroundSpeed) return;
    korvanPos = playerX();
    groundSpeed = g->groundSpeed;
}

void sideScrollGameObj::fixedUpdate() {
    // Fetched here as well, so a physics step doesn't depend on start having run.
    if (!myTransform) myTransform = &transform();
    const GameVars* g = GameVars::instance;
    eng::Vec3 p = myTransform->position();
    // This branch skips the pause and stop tests and leaves z alone; the wrap below still applies.
    if (hasOwnStyle) {
        p.x += mainSpeed;
    } else {
        // In train-stop mode the two tagged kinds halt even while stopGroundSpeed is still false;
        // other scenery that heeds stops waits for that flag.
        const bool halted =
            (paused() && !notIncludedOnGameplay) ||
            (affectedByStop && g &&
             (g->stopGroundSpeed || (g->IS_ON_TRAINSTOP_MODE && (gameObject().tag() == "board7pm" ||
                                                                 gameObject().tag() == "paperFloor"))));
        if (!halted) {
            p.x += GameVars::groundStep(korvanPos, groundSpeed, mainSpeed);
            p.z = 0.f;
        }
    }
    // The jump back keeps what the step overshot, so tiles laid end to end stay end to end.
    if (!isReverse && p.x < maximumX)
        p.x = goBacktoX + (p.x - maximumX);
    else if (isReverse && p.x > maximumX)
        p.x = goBacktoX + (p.x - maximumX);
    // With maximumX -20 and goBacktoX 40, a leftward step to -20.5 is stored as 39.5 rather than
    // 40.
    myTransform->setPosition(p);
}

void MoveOnGround::describe(eng::Describer& d) {
    d.field("mainSpeed", mainSpeed);
}

void MoveOnGround::fixedUpdate() {
    GameVars* g = GameVars::instance;
    // Reads the flags live instead of from a sample, so it halts on the first physics step after
    // one is set.
    if (!g || g->stopGroundSpeed || paused() || g->IS_ON_TRAINSTOP_MODE) return;
    g->globalMoveX(transform(), mainSpeed * 1.55f);
}

void moveIfOnStation::fixedUpdate() {
    GameVars* g = GameVars::instance;
    const Station* st = Station::instance;
    if (!g || !st || paused() || !st->DOOR_IS_OPEN) return;
    // Besides the open door this needs a living player, so the drift ends when the player dies at
    // a stop.
    if (!Korvan::instance || Korvan::instance->isDead) return;
    g->globalMoveX(transform(), kSpeed);
}

} // namespace relvano
