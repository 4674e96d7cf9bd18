/*
 * Carries a thrown mine from launch to blast. onEnable pushes it off with its colliders off,
 * update watches its height and calls land, and genExplotion works only once land has set
 * isOnTheGroundNa. The object is pooled and reused, so resetBody clears the flight state both
 * after a blast and on disabling.
 */
#include "player/MineBomb.h"

#include "core/ByNameCalls.h"
#include "core/KelmoTools.h"
#include "journey/SubwayManager.h"
#include "player/ExplosiveEffects.h"
#include "player/Korvan.h"
#include "player/ProjectileHits.h"

#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

#include <string>

namespace relvano {

// THROW_BOMB counts from 0, so its five mines ask for entries 0 to 4. A number outside the table
// on either side takes the last entry: with five entries, both -1 and 5 read entry 4.
float MineBomb::volleyForce(int counter) {
    const Korvan* k = Korvan::instance;
    if (!k) return 0.f;
    const int last = static_cast<int>(k->mineBombX.size()) - 1;
    if (counter < 0 || counter > last) {
        eng::Log::warning("mine volley: number " + std::to_string(counter) + " is outside the table (0-" +
                          std::to_string(last) + "); the last entry is used");
        counter = last;
    }
    return k->mineBombX[static_cast<std::size_t>(counter)];
}

void MineBomb::describe(eng::Describer& d) {
    d.op("genExplotion", &MineBomb::genExplotion);
    d.field("isDone", isDone);
    d.field("isOnTheGroundNa", isOnTheGroundNa);
}

void MineBomb::onEnable() {
    rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    myTransform = &transform();
    isOnTheGroundNa = false;
    justLaid_ = true;
    // The volley sets the counter before each mine and counts on after it is placed.
    const int counter = Korvan::instance ? Korvan::instance->mineBombCounter : 0;
    // Off before the push: switching the boxes off after it would lose the push.
    explosive::setColliders(gameObject(), false);
    // Velocity left from an earlier flight is cleared before the forces go on, since resetBody
    // does not clear it.
    if (rigidBody) {
        rigidBody->setKinematic(false);
        rigidBody->setVelocity({0.f, 0.f});
        // The random part spreads the mines, so two with the same table entry rarely land on one
        // spot.
        const float push =
            (volleyForce(counter) + static_cast<float>(kelmoTools::randomInt(-10, 33))) * kForceScale;
        rigidBody->addForce({push, 0.f});
        rigidBody->addForce({0.f, kUpForce});
    }
    isDone = false;
}

void MineBomb::onDisable() {
    resetBody();
}

void MineBomb::update() {
    eng::Vec3 p = myTransform->position();
    // Laid from low in the hand (the pool places it after switching it on), a mine still gets a
    // short flight before it lands.
    if (justLaid_) {
        justLaid_ = false;
        // This runs before the landing test, and p is changed along with the transform, so the
        // test below already sees the raised height.
        if (p.y < kLandY + kMinFlight) {
            p.y = kLandY + kMinFlight;
            myTransform->setPosition(p);
        }
    }
    if (!isOnTheGroundNa && p.y <= kLandY) land();
    // A mine that leaves at either side goes back without a blast, landed or not.
    if (p.x <= kLeftEdge || p.x >= kRightEdge) projectile::returnToPool(gameObject());
}

// Made kinematic and stopped, the mine stays where it came down; its colliders come on only now,
// so it touches nothing in flight.
void MineBomb::land() {
    isOnTheGroundNa = true;
    if (rigidBody) {
        rigidBody->setKinematic(true);
        rigidBody->setVelocity({0.f, 0.f});
    }
    explosive::setColliders(gameObject(), true);
}

// The closing resetBody clears the ground flag, so a second call straight after the first stops at
// this guard instead of blasting twice.
void MineBomb::genExplotion() {
    if (!isOnTheGroundNa || !gameObject().activeInHierarchy()) return;
    runtime().audio.play("soundExplode1", explosive::blastVolume(runtime(), 1.f));
    // Copied before the mine is returned and reset, because resetBody moves it to height 0.
    const eng::Vec3 p = myTransform->position();
    explosive::blast("explotion", {p.x, p.y + kBlastRise});
    projectile::returnToPool(gameObject());
    explosive::tunnelCall(&SubwayManager::explostionLightVisible);
    resetBody();
}

// Only the height is reset; x and z stay until the mine is placed again.
void MineBomb::resetBody() {
    if (myTransform) {
        eng::Vec3 p = myTransform->position();
        p.y = 0.f;
        myTransform->setPosition(p);
    }
    if (rigidBody) rigidBody->setKinematic(false);
    isOnTheGroundNa = false;
}

} // namespace relvano
