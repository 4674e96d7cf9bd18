/*
 * Steps the pellet along a straight line set by bulletKind and sends both kinds of contact through
 * hit, where every tag it reacts to ends the flight.
 */
#include "player/BulletHitShotgun.h"

#include "player/ProjectileHits.h"

#include "engine/Collider2D.h"
#include "engine/SceneObject.h"

namespace relvano {

void bulletHitShotgun::describe(eng::Describer& d) {
    d.op("balikSaPool", &bulletHitShotgun::balikSaPool);
    d.field("bulletKind", bulletKind);
}

void bulletHitShotgun::start() {
    myTransform = &transform();
}

void bulletHitShotgun::fixedUpdate() {
    if (!myTransform) myTransform = &transform();
    eng::Vec3 p = myTransform->position();
    p.x += kStep;
    // Drift is added per step, so the slope is fixed: after ten steps a pellet is 8.8 units
    // further right and 1.5 lower or higher.
    if (bulletKind == 1) p.y -= kDrift;
    if (bulletKind == 3) p.y += kDrift;
    myTransform->setPosition(p);
    if (p.x >= projectile::kPiercingRightEdge) balikSaPool();
}

void bulletHitShotgun::balikSaPool() {
    projectile::returnToPool(gameObject());
}

void bulletHitShotgun::onTriggerEnter(eng::Collider2D& other) {
    hit(other.gameObject());
}

void bulletHitShotgun::onCollisionEnter(const eng::Collision2D& collision) {
    if (collision.other) hit(*collision.other);
}

void bulletHitShotgun::hit(eng::SceneObject& other) {
    if (!gameObject().activeInHierarchy()) return;
    if (other.compareTag("enemy")) {
        // Damage goes out before the pool return, so the call receives the pellet while it is
        // still active.
        projectile::damageZombie(other, gameObject());
        balikSaPool();
    } else if (other.compareTag("superZomby")) {
        projectile::damageBoss(other, gameObject());
        balikSaPool();
    } else if (other.compareTag("duck") || other.compareTag("policeShield")) {
        balikSaPool();
    }
}

} // namespace relvano
