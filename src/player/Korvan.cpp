#include "player/Korvan.h"

#include "core/GameVars.h"
#include "core/Manager.h"
#include "core/SceneLinks.h"

#include "engine/SceneObject.h"

namespace relvano {

void Korvan::describe(eng::Describer& d) {
    d.op("reset", &Korvan::reset);
    d.op("showUgatNormalFace", &Korvan::showUgatNormalFace);
    d.op("showUgatAttackFace", &Korvan::showUgatAttackFace);
    d.op("hideUgats", &Korvan::hideUgats);
    d.op("gotoAnimationIdle", &Korvan::gotoAnimationIdle);
    d.op("gotoAnimationDead", &Korvan::gotoAnimationDead);
    d.op("transformToZomby", &Korvan::transformToZomby);
    d.op("callGameOver", &Korvan::callGameOver);
    d.field("moveSpeed", moveSpeed);
    d.field("moveSpeedBackward", moveSpeedBackward);
    d.field("YELMA_MAX_LESSTHAN_X", YELMA_MAX_LESSTHAN_X);
    d.field("movingForward", movingForward);
    d.field("movingBackward", movingBackward);
    d.field("isWalking", isWalking);
    d.field("isDead", isDead);
    d.field("life", life);
    d.field("originalLife", originalLife);
    d.field("isMouseDown", isMouseDown);
    d.field("isInjecting", isInjecting);
}

void Korvan::start() {
    instance = this;
}

void Korvan::onDestroy() {
    if (instance == this) instance = nullptr;
}

void Korvan::reset() {
    isInjecting = false;
    movingForward = false;
    movingBackward = false;
    isDead = false;
    isMouseDown = false;
    isWalking = true;
    transform().setPosition({-1.f, -1.92f, 0.f});
    originalLife = life;
    if (GameVars* gv = GameVars::instance) {
        gv->isUsingMainHandgun = true;
        gv->currentlyOnBat = true;
    }
    hide(phone);
    hideUgats();
    YELMA_MAX_LESSTHAN_X = Manager::instance && Manager::instance->IS_IPAD ? -0.78f : -1.7f;
}

void Korvan::showUgatNormalFace() {
    show(ugatNormal);
    hide(ugatAttack);
}

void Korvan::showUgatAttackFace() {
    show(ugatAttack);
    hide(ugatNormal);
}

void Korvan::hideUgats() {
    hide(ugatNormal);
    hide(ugatAttack);
}

void Korvan::gotoAnimationIdle() {
    isWalking = false;
}

void Korvan::gotoAnimationDead() {
    if (isDead) return;
    isWalking = false;
    movingForward = false;
    movingBackward = false;
    isDead = true;
    if (GameVars* gv = GameVars::instance) gv->stopGroundSpeed = true;
    hideUgats();
    invoke("callGameOver", 1.2f);
}

void Korvan::transformToZomby() {
    if (isDead) return;
    isDead = true;
    hideUgats();
    if (GameVars* gv = GameVars::instance) gv->stopGroundSpeed = true;
    invoke("callGameOver", 1.77f);
}

void Korvan::callGameOver() {
    if (GameVars::instance) GameVars::instance->callGameOver();
}

} // namespace relvano
