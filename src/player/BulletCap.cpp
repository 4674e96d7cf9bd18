#include "player/BulletCap.h"

#include "player/ProjectileHits.h"
#include "run/GameVars.h"

#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace relvano {
namespace {

bool inPlay() {
    return GameVars::instance && GameVars::instance->notOnMainMenu;
}

} // namespace

void bulletCap::describe(eng::Describer& d) {
    d.op("balikSaPool", &bulletCap::balikSaPool);
    d.field("isDone", isDone);
}

void bulletCap::onEnable() {
    myTransform = &transform();
    rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    eng::Random& r = runtime().cosmeticRandom;
    if (rigidBody) {
        rigidBody->setVelocity({0.f, 0.f});
        rigidBody->addForce({0.f, r.range(1200.f, 2500.f)});
        // A positive draw sends it left.
        rigidBody->addForce({-r.range(-1200.f, 1200.f), 0.f});
    }
    invoke("balikSaPool", kLifetime);
    isDone = false;
}

void bulletCap::onDisable() {
    cancelInvoke("balikSaPool");
}

void bulletCap::balikSaPool() {
    if (!inPlay()) projectile::returnToPool(gameObject());
}

void bulletCap::fixedUpdate() {
    // The run start hands the menu's casings back through balikSaPool after the menu has already
    // been left, when that no longer returns them; one that has landed would then lie in the car
    // for good, so in play it goes back as it would have at its landing.
    if (inPlay() && isDone) projectile::returnToPool(gameObject());
}

void bulletCap::onCollisionEnter(const eng::Collision2D&) {
    if (inPlay()) projectile::returnToPool(gameObject());
    if (isDone) return;
    // Two draws in five stay silent, so a menu full of casings does not rattle.
    const int pick = runtime().cosmeticRandom.range(1, 6);
    if (pick <= 3)
        runtime().audio.play(pick == 1 ? "bulletShell1" : pick == 2 ? "bulletShell2" : "bulletShell3");
    isDone = true;
}

} // namespace relvano
