/*
 * Runs a collectable from its appearance to its return to the pool. It drifts with the ground
 * until getIt adds its value to the badges, then rises for 1.55 seconds until poolIt takes it
 * back. Copies are reused, so onEnable resets the state and onDisable clears the pending call.
 */
#include "survivors/Star.h"

#include "audio/SoundSystem.h"
#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "journey/Station.h"
#include "run/GameVars.h"

#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"

namespace relvano {

void star::describe(eng::Describer& d) {
    d.op("getIt", &star::getIt);
    d.op("poolIt", &star::poolIt);
    d.op("valueAt", &star::valueAt);
    d.field("isGeted", isGeted);
    d.field("isBossStar", isBossStar);
}

void star::start() {
    myTransform = &transform();
}

void star::onEnable() {
    if (!myTransform) myTransform = &transform();
    isGeted = false;
    if (liwanag) liwanag->setActive(false);
    if (isBossStar && rigidBody) {
        rigidBody->setKinematic(false);
        // Speed left from an earlier use is cleared first, so the random throw alone decides the
        // path.
        rigidBody->setVelocity({0.f, 0.f});
        rigidBody->addForce(
            {kelmoTools::randomDecimal(-120.f, 233.f), kelmoTools::randomDecimal(500.f, 700.f)});
    }
}

void star::onDisable() {
    // A poolIt still waiting would otherwise put the copy away in the middle of its next use.
    cancelInvoke("poolIt");
}

void star::onCollisionEnter(const eng::Collision2D& collision) {
    // A thrown duck comes to rest where it lands.
    if (isBossStar && rigidBody && collision.other && collision.other->compareTag("land")) {
        rigidBody->setKinematic(true);
        // A kinematic body keeps the speed it had; the duck is to lie where it fell.
        rigidBody->setVelocity({0.f, 0.f});
        rigidBody->setAngularVelocity(0.f);
    }
}

void star::fixedUpdate() {
    if (isGeted) myTransform->translate({0.f, 1.25f, 0.f});
    GameVars* g = GameVars::instance;
    if (g && !g->stopGroundSpeed) g->globalMoveX(*myTransform, -0.4125f);
}

// Stations below 2 give 1, and stations 2 to 4 give their own number. From 5 on, a best station
// under 10 gives 7; otherwise station 14 gives 8 and the rest 3. So station 6 is worth 7 with best
// 9, but 3 with best 10.
int star::valueAt(int station, int best) {
    int v = station < 2 ? 1 : station;
    if (v > 4) v = best < 10 ? 7 : (station == 14 ? 8 : 3);
    return v;
}

void star::getIt() {
    // The player's touch reaches a rising duck again as it leaves; it counts once.
    if (isGeted) return;
    if (SoundSystem* s = SoundSystem::instance) s->playAudioClip("soundBadge", 1.f, false);
    const Station* st = Station::instance;
    GameVars* g = GameVars::instance;
    // With no Station the number 0 is used, which is worth 1.
    if (g) g->st_badges += valueAt(st ? st->CURRENT_STATION_NUM : 0, g->overAllBestStation);
    isGeted = true;
    if (liwanag) liwanag->setActive(true);
    invoke("poolIt", 1.55f);
}

void star::poolIt() {
    if (ObjectPool::instance) ObjectPool::instance->PoolObject(gameObject());
}

} // namespace relvano
