// Builders of the pool templates this module brings, on top of what the pool's table gives each
// copy (tag, body, collider, picture):
//   "Survivor"        Survivor; "body" at the feet: Sprite (the kind's puppet "passenger_girl",
//                     "passenger_fat" or "passenger_watchman"), StateAnimator with each kind's
//                     riding state and its transformation -> mySpriteAnimation; "shock": Sprite
//                     "fx_shock", hidden -> shock
//   "StationSurvivor" Survivor2, laid out the same
//   "duck", "duckStation"  star (the station's duck is thrown: isBossStar); "glow": Sprite
//                     "duck_glow" behind it, hidden -> liwanag
//   "bonusWeapon"     BonusItem; one child per entry of the table's "pictures" (a weapon drawn
//                     over the bag), hidden -> weapons
#pragma once

#include "engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class PhysicsWorld;
class SceneObject;
} // namespace eng

namespace relvano {

// A thrown duck is solid so that it lands on the floor; on its own layer it passes through
// zombies, gore and other ducks.
inline constexpr int kPickupLayer = 10;

// The passengers' feet are this far below their position: standing at y -0.55 they stand on the
// car's floor with the player and the zombies.
inline constexpr float kPassengerFeetY = -4.15f;
// The passengers' puppets are drawn in the characters' box, feet at the bottom centre.
inline constexpr eng::Vec2 kPassengerBox{2.6f, 5.6f};

// Adds this module's parts to a copy of the kind; false when the kind is none of the above.
bool buildSurvivorPoolCopy(eng::SceneObject& copy, std::string_view kind,
                           const std::vector<std::string>& pictures);
void configurePickupLayers(eng::PhysicsWorld& physics);

} // namespace relvano
