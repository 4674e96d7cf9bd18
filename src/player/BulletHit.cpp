#include "player/BulletHit.h"

#include "core/KelmoTools.h"
#include "player/ProjectileHits.h"
#include "run/GameVars.h"

#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"

namespace relvano {

void bulletHit::describe(eng::Describer& d) {
    d.op("balikSaPool", &bulletHit::balikSaPool);
    d.field("damageHasBeenSent", damageHasBeenSent);
}

void bulletHit::onEnable() {
    myTransform = &transform();
    rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    myTransform->setRotation(0.f);
    damageHasBeenSent = false;
    if (!rigidBody) return;
    rigidBody->setVelocity({0.f, 0.f});
    // The spread is a random sideways push against a fixed forward one; it decides what the
    // bullet hits, so it comes from the game's own random source.
    const float strength = GameVars::instance ? GameVars::instance->accuracyStrength : 0.f;
    rigidBody->addForce({0.f, kelmoTools::randomDecimal(-strength, strength)});
    rigidBody->addForce({kForwardForce, 0.f});
}

void bulletHit::fixedUpdate() {
    if (myTransform && myTransform->position().x >= projectile::kBulletRightEdge) balikSaPool();
}

void bulletHit::balikSaPool() {
    projectile::returnToPool(gameObject());
}

void bulletHit::onTriggerEnter(eng::Collider2D& other) {
    hit(other.gameObject());
}

void bulletHit::onCollisionEnter(const eng::Collision2D& collision) {
    if (collision.other) hit(*collision.other);
}

void bulletHit::hit(eng::SceneObject& other) {
    if (!gameObject().activeInHierarchy()) return;
    if (other.compareTag("enemy")) {
        // One zombie per bullet, even when it touches a second before it is back in the pool.
        if (!other.activeInHierarchy() || damageHasBeenSent) return;
        projectile::damageZombie(other, gameObject());
        balikSaPool();
        damageHasBeenSent = true;
    } else if (other.compareTag("superZomby")) {
        projectile::damageBoss(other, gameObject());
        balikSaPool();
    } else if (other.compareTag("duck") || other.compareTag("policeShield") ||
               other.compareTag("explotion")) {
        balikSaPool();
    }
}

} // namespace relvano
