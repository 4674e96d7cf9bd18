// The player's weapon objects: the behaviours of the pool's projectile and casing kinds (added to
// the copies the pool table draws and gives bodies and colliders), and the effects the player
// carries — the flamethrower's flame with its glow, smoke and hit area, the alien gun's beam —
// and the animation-event helper.
#pragma once

#include <string_view>

namespace eng {
class SceneObject;
}

namespace relvano {

class Korvan;

// Adds the behaviour of a weapon kind to one pool copy; false for a kind that is not the
// weapons' (the copy is left as it is).
bool buildWeaponPoolCopy(eng::SceneObject& copy, std::string_view kind);

// Builds the flame, its hit area, glow and smoke, and the laser beam under the player, and links
// them to the player (all hidden until a weapon shows them).
void buildWeaponEffects(Korvan& korvan);

// The cannon duck's picture, its green glow, red wave and hit area (tag "cannon"), on the hidden
// cannon object that the player's rescue shows.
void buildCannonDuck(eng::SceneObject& cannon);

} // namespace relvano
