// The three boss zombies of the game scene, built hidden: each body with its puppet, its frame
// animation on the shared boss timeline, its trigger box and its flames; dila with its tongue and
// the two weapon containers (on the tongue's tip and in the mouth) holding a picture of every
// catalogue weapon under their "weapons" child.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

namespace relvano {

inline constexpr std::string_view kBossTimeline = "superZomby";

struct BossObjects {
    eng::SceneObject* tank = nullptr;
    eng::SceneObject* witch = nullptr;
    eng::SceneObject* dila = nullptr;
};

BossObjects buildBosses(eng::Scene& scene, const std::vector<std::string_view>& weaponNames);

} // namespace relvano
