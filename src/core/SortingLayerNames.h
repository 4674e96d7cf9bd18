// The sorting layers behaviours move their pictures to while the game runs (an old man sitting
// down on a seat, standing up among the zombies; a passenger boarding or turning). Objects built into the
// scenes name their own layers; these are the names only code reaches, so the content check can hold them
// against the layer table too.
#pragma once

#include <array>
#include <string_view>

namespace relvano::sortingLayers {

inline constexpr std::string_view kTrain = "TRAIN";
inline constexpr std::string_view kEnemies = "ENEMIES";

// Passengers ride on "SURVIVOR", wait on the platform on "STATION_BG" and, turning into a zombie,
// stand out in front of the zombies on "ABOVE_ENEMY".
inline constexpr std::string_view kSurvivor = "SURVIVOR";
inline constexpr std::string_view kStationBg = "STATION_BG";
inline constexpr std::string_view kAboveEnemy = "ABOVE_ENEMY";

// The ending's platform, its figures and its black fade, over the whole scene and under the canvas.
inline constexpr std::string_view kEnding = "ENDING";

inline constexpr std::array<std::string_view, 6> kSwitchedToByBehaviours{kTrain,     kEnemies,    kSurvivor,
                                                                         kStationBg, kAboveEnemy, kEnding};

} // namespace relvano::sortingLayers
