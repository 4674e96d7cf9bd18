// The weapon points of the player: in each character's weapon-point container, one muzzle point
// per weapon (its name + "_pnt") and the shell-casing ejection points (named after the casing
// positions), placed from the catalogue's content. Equipping finds them by name, and only the
// chosen character's container is active, so the lookup lands on that character's points.
#pragma once

#include "player/WeaponSpecs.h"

#include "engine/Math.h"

#include <string>
#include <vector>

namespace eng {
class SceneObject;
}

namespace relvano {

struct NamedPoint {
    std::string name;
    eng::Vec2 at;
};

struct WeaponPointLayout {
    // Each character's container and how far its hands sit from the common layout.
    std::vector<NamedPoint> containers;
    // The casing points, by BulletCapPosition member name.
    std::vector<NamedPoint> casings;

    // The shift of the named container ((0, 0) when the layout does not list it).
    eng::Vec2 shiftOf(std::string_view container) const;
};

// The containers' names, as the player's links call them.
inline constexpr const char* kWeaponPointContainers[4] = {"WEP_POINT_GEN_YELMA", "WEP_POINT_GEN_LOLA",
                                                          "WEP_POINT_GEN_BOUNCER", "WEP_POINT_GEN_SAS"};

// Adds the muzzle points of every weapon that has one and the casing points to the container,
// shifted by the container's shift. Points already there (by name) are moved, not duplicated.
void fillWeaponPointContainer(eng::SceneObject& container, const WeaponPointLayout& layout,
                              const std::vector<WeaponSpecs>& weapons);

// The four containers under the player (found by name, or made: Yelma's, the starting
// character's, active and the others inactive), each filled as above.
void buildWeaponPointContainers(eng::SceneObject& player, const WeaponPointLayout& layout,
                                const std::vector<WeaponSpecs>& weapons);

} // namespace relvano
