/*
 * Serves animation events by requesting projectiles at tagged points, taking rounds off the
 * magazine and setting the player's walk flag.
 */
#include "player/GunSounds.h"

#include "player/Korvan.h"
#include "player/ProjectileHits.h"
#include "run/GameVars.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace relvano {

void GunSounds::describe(eng::Describer& d) {
    d.op("throwGrenade", &GunSounds::throwGrenade);
    d.op("minusMagazine", &GunSounds::minusMagazine);
    d.op("setWalkTrue", &GunSounds::setWalkTrue);
    d.op("genBulletCup", &GunSounds::genBulletCup);
    d.op("genBulletCupUzi", &GunSounds::genBulletCupUzi);
}

// The point is looked up by tag on every call, so it follows whichever tagged object the scene
// offers now; with none, nothing is requested.
void GunSounds::requestAtTagged(const char* kind, const char* tag) {
    if (const eng::SceneObject* at = scene().findWithTag(tag))
        projectile::request(kind, at->transform().position().xy());
}

void GunSounds::throwGrenade() {
    requestAtTagged("grenade", "grenadePoint");
    minusMagazine();
}

void GunSounds::minusMagazine() {
    GameVars* g = GameVars::instance;
    // Infinite magazines are left untouched, so callers need not test for them.
    if (g && !g->isInfiniteMagazine) g->magazine -= 1;
}

void GunSounds::setWalkTrue() {
    // Only the flag changes here; Korvan's update then lets the ground move again, unless the
    // train is stopped or at a station.
    if (Korvan::instance) Korvan::instance->isWalking = true;
}

void GunSounds::genBulletCup() {
    requestAtTagged("bullet", "bulletPinPoint");
}

void GunSounds::genBulletCupUzi() {
    requestAtTagged("bullet", "bulletPinPointUzi");
}

// Unlike the tagged requests, the caller hands over the point itself, and null is ignored.
void GunSounds::genBulletHit(eng::SceneObject* pinPoint) {
    if (pinPoint) projectile::request("bulletHit", pinPoint->transform().position().xy());
}

} // namespace relvano
