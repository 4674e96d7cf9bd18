/*
 * Throws the grenade when it is enabled, lights the fuse on its first contact and swaps it for a
 * pooled blast when the fuse ends. Because the object is reused, onEnable has to reset everything
 * the last throw left behind.
 */
#include "player/Grenade.h"

#include "core/ByNameCalls.h"
#include "core/KelmoTools.h"
#include "journey/SubwayManager.h"
#include "player/ExplosiveEffects.h"
#include "player/ProjectileHits.h"

#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace relvano {

void Grenade::describe(eng::Describer& d) {
    d.op("genExplotion", &Grenade::genExplotion);
    d.field("isDone", isDone);
}

void Grenade::onEnable() {
    rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    myTransform = &transform();
    if (rigidBody) {
        // A reused body may still carry speed from its last throw, which would add to the new
        // forces.
        rigidBody->setVelocity({0.f, 0.f});
        rigidBody->addForce({0.f, kelmoTools::randomDecimal(380.f, 420.f)});
        rigidBody->addForce({kelmoTools::randomDecimal(350.f, 400.f), 0.f});
    }
    isDone = false;
}

void Grenade::onDisable() {
    // A grenade cleared off the car before it went off leaves no blast behind.
    cancelInvoke("genExplotion");
}

void Grenade::onCollisionEnter(const eng::Collision2D& /*collision*/) {
    runtime().audio.play("bounceGrenade", 1.f);
    // Later bounces only clink; without this test each would schedule another explosion.
    if (isDone) return;
    invoke("genExplotion", kFuse);
    isDone = true;
}

void Grenade::genExplotion() {
    if (!gameObject().activeInHierarchy()) return;
    runtime().audio.play("soundExplode1", explosive::blastVolume(runtime(), 1.f));
    const eng::Vec3 p = myTransform->position();
    // The blast sits 1.33 above the grenade: at y -1 it appears at 0.33.
    explosive::blast("explotion", {p.x, p.y + kBlastRise});
    projectile::returnToPool(gameObject());
    explosive::tunnelCall(&SubwayManager::explostionLightVisible);
}

} // namespace relvano
