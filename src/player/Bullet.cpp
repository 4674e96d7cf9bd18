/*
 * Each enable restarts a pooled casing from scratch: speed cleared, a new random kick, the landing
 * flag reset and the return timer set. Physics then carries it, while fixedUpdate adds the floor's
 * movement until the timer returns it to the pool.
 */
#include "player/Bullet.h"

#include "player/ProjectileHits.h"
#include "run/GameVars.h"

#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace relvano {
namespace {

constexpr const char* kShellSounds[] = {"bulletShell1", "bulletShell2", "bulletShell3"};

} // namespace

void bullet::describe(eng::Describer& d) {
    d.op("balikSaPool", &bullet::balikSaPool);
    d.field("isDone", isDone);
}

void bullet::onEnable() {
    myTransform = &transform();
    rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    const float blowBack = GameVars::instance ? GameVars::instance->blowBackBulletStrength : 1.f;
    // Casings only decorate: their kick comes from the cosmetic source.
    eng::Random& r = runtime().cosmeticRandom;
    if (rigidBody) {
        rigidBody->setVelocity({0.f, 0.f});
        rigidBody->addForce({0.f, r.range(100.f, 500.f) * blowBack});
        rigidBody->addForce({-r.range(25.f, 150.f) * blowBack, 0.f});
    }
    isDone = false;
    invoke("balikSaPool", kLifetime);
}

void bullet::onDisable() {
    // A casing put away early would otherwise keep its old timer, which could end its next use too
    // soon.
    cancelInvoke("balikSaPool");
}

void bullet::balikSaPool() {
    projectile::returnToPool(gameObject());
}

void bullet::onCollisionEnter(const eng::Collision2D&) {
    if (isDone) return;
    // The upper bound is left out, so the draw is 0, 1 or 2 and stays inside the three sounds.
    runtime().audio.play(kShellSounds[runtime().cosmeticRandom.range(0, 3)]);
    isDone = true;
}

void bullet::fixedUpdate() {
    GameVars* g = GameVars::instance;
    if (!g || !myTransform || g->stopGroundSpeed || g->IS_ON_TRAINSTOP_MODE) return;
    g->globalMoveX(*myTransform, kGroundFactor);
}

} // namespace relvano
