/*
 * Moves the round by setting its position each physics step, and passes trigger and collision
 * contacts alike to hit, which decides by tag whether to damage, stop or ignore. The pool return
 * is shared by the edge test and the blocking tags.
 */
#include "player/BulletHit2.h"

#include "player/ProjectileHits.h"

#include "engine/Collider2D.h"
#include "engine/SceneObject.h"

namespace relvano {

void bulletHit2::describe(eng::Describer& d) {
    d.op("balikSaPool", &bulletHit2::balikSaPool);
}

void bulletHit2::start() {
    myTransform = &transform();
}

void bulletHit2::fixedUpdate() {
    if (!myTransform) myTransform = &transform();
    const eng::Vec3 p = myTransform->position();
    myTransform->setPosition({p.x + kStep, p.y, p.z});
    if (p.x + kStep >= projectile::kPiercingRightEdge) balikSaPool();
}

void bulletHit2::balikSaPool() {
    projectile::returnToPool(gameObject());
}

void bulletHit2::onTriggerEnter(eng::Collider2D& other) {
    hit(other.gameObject());
}

void bulletHit2::onCollisionEnter(const eng::Collision2D& collision) {
    if (collision.other) hit(*collision.other);
}

void bulletHit2::hit(eng::SceneObject& other) {
    if (!gameObject().activeInHierarchy()) return;
    // Neither damage branch returns the round to the pool; that is what lets it carry on through
    // its targets.
    if (other.compareTag("enemy"))
        projectile::damageZombie(other, gameObject());
    else if (other.compareTag("superZomby"))
        projectile::damageBoss(other, gameObject());
    else if (other.compareTag("duck") || other.compareTag("policeShield"))
        balikSaPool();
}

} // namespace relvano
