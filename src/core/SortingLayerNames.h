// The sorting layers behaviours move their pictures to while the game runs (an old man sitting
// down on a seat, standing up among the zombies). Objects built into the scenes name their own
// layers; these are the names only code reaches, so the content check can hold them against the
// layer table too.
#pragma once

#include <array>
#include <string_view>

namespace relvano::sortingLayers {

inline constexpr std::string_view kTrain = "TRAIN";
inline constexpr std::string_view kEnemies = "ENEMIES";

inline constexpr std::array<std::string_view, 2> kSwitchedToByBehaviours{kTrain, kEnemies};

} // namespace relvano::sortingLayers
