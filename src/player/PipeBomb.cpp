/*
 * Runs one throw of a pooled bomb as a chain of delayed calls by name. onEnable throws it and
 * schedules enableCollid; the first contact after that schedules genExplotion, which blasts,
 * releases the zombies and hands the object back to the pool. isDone marks a running fuse, while
 * GameVars tells the rest of the game whether a bomb is luring and whether the player still has
 * one out.
 */
#include "player/PipeBomb.h"

#include "core/ByNameCalls.h"
#include "core/SceneLinks.h"
#include "journey/SubwayManager.h"
#include "player/ExplosiveEffects.h"
#include "player/ProjectileHits.h"
#include "run/GameVars.h"

#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <vector>

namespace relvano {

void PipeBomb::describe(eng::Describer& d) {
    d.op("genExplotion", &PipeBomb::genExplotion);
    d.op("enableCollid", &PipeBomb::enableCollid);
    d.op("ZombyGotoPipeBomb", &PipeBomb::ZombyGotoPipeBomb);
    d.op("NoMorePipeBomb", &PipeBomb::NoMorePipeBomb);
    d.field("isDone", isDone);
}

void PipeBomb::start() {
    myTransform = &transform();
}

void PipeBomb::onEnable() {
    myTransform = &transform();
    rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    explosive::setColliders(gameObject(), false);
    show(particleContainer);
    invoke("enableCollid", kArmDelay);
    if (rigidBody) {
        // A reused bomb may still carry speed from its last throw; zeroing it first makes the two
        // forces give the same arc each time.
        rigidBody->setVelocity({0.f, 0.f});
        rigidBody->addForce({0.f, 600.f});
        rigidBody->addForce({490.f, 0.f});
    }
    isDone = false;
    hide(redLightContainer);
}

void PipeBomb::onDisable() {
    // Pending calls are dropped so that a bomb put away early neither arms nor explodes in its
    // next use.
    cancelInvoke("genExplotion");
    cancelInvoke("enableCollid");
    hide(beepSoundContainer);
    if (GameVars::instance) GameVars::instance->PIPE_BOMB_IS_ON = false;
    hide(particleContainer);
}

void PipeBomb::enableCollid() {
    show(beepSoundContainer);
    explosive::setColliders(gameObject(), true);
    if (GameVars::instance) GameVars::instance->PIPE_BOMB_IS_ON = true;
    ZombyGotoPipeBomb();
    show(redLightContainer);
}

void PipeBomb::onCollisionEnter(const eng::Collision2D& /*collision*/) {
    runtime().audio.play("bounceGrenade", 1.f);
    // Later bounces still sound but must not start a second fuse. With the colliders off for the
    // first 1.12 s, the blast comes at the earliest 1.12 + 3.923 = 5.043 s after the throw.
    if (isDone) return;
    runtime().audio.play("soundPipeBombBeep", 1.f);
    invoke("genExplotion", kFuse);
    isDone = true;
}

void PipeBomb::update() {
    eng::Vec3 p = myTransform->position();
    // Holds the bomb inside the right edge and above the floor, each axis on its own: (8.4, -3.0)
    // becomes (7.9, -2.8), and z stays as it was.
    if (p.x <= kMaxX && p.y >= kMinY) return;
    p.x = std::min(p.x, kMaxX);
    p.y = std::max(p.y, kMinY);
    myTransform->setPosition(p);
}

void PipeBomb::genExplotion() {
    if (!gameObject().activeInHierarchy()) return;
    runtime().audio.play("soundExplodeBig", explosive::blastVolume(runtime(), 1.5f));
    const eng::Vec3 p = myTransform->position();
    explosive::blast("explotionBig", {p.x, p.y + kBlastRise});
    hide(beepSoundContainer);
    explosive::tunnelCall(&SubwayManager::explostionLightVisible);
    GameVars* g = GameVars::instance;
    if (g) g->PIPE_BOMB_IS_ON = false;
    // Sent before the bomb goes back to the pool, so the zombies stop heading for it while it is
    // still in place.
    NoMorePipeBomb();
    projectile::returnToPool(gameObject());
    if (g) g->currentlyHasPipebomb = false;
    explosive::tunnelCall(&SubwayManager::hidePipeBombSpark);
    explosive::tunnelCall(&SubwayManager::explostionLightVisible);
}

void PipeBomb::ZombyGotoPipeBomb() {
    tellZombies("RunToPipeBomb");
}

void PipeBomb::NoMorePipeBomb() {
    tellZombies("NoMorePipebomb");
}

void PipeBomb::tellZombies(const char* op) {
    zombies_.clear();
    scene().findAllWithTag("enemy", zombies_);
    // The call goes by operation name to each component whose class lists it, so enemies of
    // different classes can respond and those without the operation are passed over.
    for (eng::SceneObject* z : zombies_)
        for (const auto& c : z->components())
            if (c->classInfo().findOp(op)) c->call(op);
}

} // namespace relvano
