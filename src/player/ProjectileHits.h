// What the player's projectiles do to what they reach: a zombie's and a boss's damage call, the
// hand-back to the pool, and the world's right edge. Damage itself is the target's: it reads
// the run state's weaponDamage at the moment of the hit.
#pragma once

#include "engine/Math.h"

#include <string>

namespace eng {
class SceneObject;
}

namespace relvano {

namespace projectile {

inline constexpr float kBulletRightEdge = 9.5f;
inline constexpr float kPiercingRightEdge = 9.12f; // sniper rounds and pellets

// The zombie on the object (or above it) takes a bullet hit; false when it carries none.
bool damageZombie(eng::SceneObject& target, eng::SceneObject& bullet);
// The boss on the object (or above it) takes a bullet hit; false when it carries none.
bool damageBoss(eng::SceneObject& target, eng::SceneObject& bullet);
// Back to the object pool (nothing when the scene has none).
void returnToPool(eng::SceneObject& o);
// A copy from the pool at p, or nullptr when that kind has no free copy.
eng::SceneObject* request(const char* kind, eng::Vec2 p);
eng::SceneObject* request(const std::string& kind, eng::Vec2 p);

} // namespace projectile

} // namespace relvano
