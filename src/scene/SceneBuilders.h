// The two scenes of the game, built from the loaded content: the splash, which hands over to
// the game scene, and the game scene with the menus and the whole of play.
#pragma once

#include "scene/CharacterContent.h"
#include "scene/PoolContent.h"
#include "scene/ShopContent.h"
#include "scene/StationContent.h"
#include "scene/WeaponContent.h"

#include "engine/Timeline.h"

#include <filesystem>
#include <vector>

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

namespace relvano {

// Every content table the scenes are built from.
struct GameContent {
    PoolDef pool;
    StationListDef stations;
    WeaponCatalogueDef weapons;
    ShopDef shop;
    CharacterListDef characters;
    std::vector<eng::Timeline> timelines;   // data/animations
    std::vector<std::string> sortingLayers; // data/sorting_layers.json, back to front
};

bool loadGameContent(const std::filesystem::path& contentDir, GameContent& out,
                     std::vector<ContentProblem>& problems);

inline constexpr const char* kSplashScene = "splash";
inline constexpr const char* kGameScene = "game";

void buildSplashScene(eng::Scene& scene);
void buildGameScene(eng::Scene& scene, const GameContent& content);

class CharacterManager;
class MainMenuManager;
class Manager;
class RewardedAdCard;
class Upgrades;

// The upgrade shop screen on the canvas, wired into the shop (its cards from the shop's records)
// and the game manager (ShopScreens.cpp).
void buildShopScreen(eng::Scene& scene, eng::SceneObject& canvas, const GameContent& content, Manager& mgr,
                     Upgrades& shop, MainMenuManager& menu);
// The character selection window, with the characters' table put into the character manager.
void buildCharacterWindow(eng::Scene& scene, eng::SceneObject& canvas, const GameContent& content,
                          CharacterManager& chars);
// The buttons that open them: the shop from the game-over screen (the main menu's is wired
// with the menu's screens), the characters from the main menu.
void buildShopButtons(eng::Scene& scene, Manager& mgr, CharacterManager& chars, MainMenuManager& menu,
                      eng::SceneObject& gameOverScreen);

// The rewarded card, over every other screen on the canvas (AdCardScreen.cpp).
void buildRewardedAdCard(eng::Scene& scene, eng::SceneObject& canvas, RewardedAdCard& card);

} // namespace relvano
