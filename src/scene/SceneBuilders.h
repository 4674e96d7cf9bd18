// The two scenes of the game, built from the loaded content: the splash, which hands over to
// the game scene, and the game scene with the menus and the whole of play.
#pragma once

#include "scene/PoolContent.h"
#include "scene/StationContent.h"
#include "scene/ShopContent.h"
#include "scene/WeaponContent.h"

#include "engine/Timeline.h"

#include <filesystem>
#include <vector>

namespace eng {
class Scene;
}

namespace relvano {

// Every content table the scenes are built from.
struct GameContent {
    PoolDef pool;
    StationListDef stations;
    WeaponCatalogueDef weapons;
    ShopDef shop;
    std::vector<eng::Timeline> timelines; // data/animations
    std::vector<std::string> sortingLayers; // data/sorting_layers.json, back to front
};

bool loadGameContent(const std::filesystem::path& contentDir, GameContent& out,
                     std::vector<ContentProblem>& problems);

inline constexpr const char* kSplashScene = "splash";
inline constexpr const char* kGameScene = "game";

void buildSplashScene(eng::Scene& scene);
void buildGameScene(eng::Scene& scene, const GameContent& content);

} // namespace relvano
