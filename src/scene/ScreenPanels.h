// The game scene's screens around play: the first-launch story, the main menu's buttons and
// bullet caps, the options, like-us and stage-select panels, the game-over cake and station
// plates, and the new player's hint overlays.
#pragma once

#include <string>
#include <vector>

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

namespace relvano {

class GameOverManager;
class MainMenuManager;
class Manager;
class Tutorials;

struct ScreenParts {
    eng::SceneObject* ui = nullptr;          // the canvas
    eng::SceneObject* menuUi = nullptr;      // the main menu's UI
    eng::SceneObject* menuWorld = nullptr;   // the main menu's picture
    eng::SceneObject* gameOverUi = nullptr;  // the game-over screen's UI
    eng::SceneObject* managerObj = nullptr;  // the game manager's object (the panels' buttons call it)
    eng::SceneObject* gameOverObj = nullptr; // the game-over manager's object
    Manager* manager = nullptr;
    MainMenuManager* menu = nullptr;
    GameOverManager* gameOver = nullptr;
    Tutorials* tutorials = nullptr;
    std::vector<std::string> stationNames;
    int stageRecords = 0;
};

// The story, drawn over everything but the black fade; built first so later panels cover it.
void buildIntroStory(eng::Scene& scene, const ScreenParts& parts);
// The menu's buttons, the bullet caps and the panels they open.
void buildMenuScreens(eng::Scene& scene, const ScreenParts& parts);
// The cake's five layouts of candle digits and the billboard's name plates.
void buildGameOverCake(eng::Scene& scene, const ScreenParts& parts);
// The popcorn game: its plate in the world, its panel, the result and the two notices.
void buildPopcornGame(eng::Scene& scene, const ScreenParts& parts);
// The hint slots and the one-time hints.
void buildTutorialHints(eng::Scene& scene, const ScreenParts& parts);

// The names the screens' controls answer to (scripts, the bot and the keyboard press them).
inline constexpr const char* kControlIntroSkip = "introSkip";
inline constexpr const char* kControlOptions = "options";
inline constexpr const char* kControlOptionsClose = "optionsClose";
inline constexpr const char* kControlLikeUs = "likeUs";
inline constexpr const char* kControlLikeUsClaim = "likeUsClaim";
inline constexpr const char* kControlLikeUsClose = "likeUsClose";
inline constexpr const char* kControlWebPage = "webPage";
inline constexpr const char* kControlMoreGames = "moreGames";
inline constexpr const char* kControlStageSelect = "stageSelect";
inline constexpr const char* kControlStageSelectClose = "stageSelectClose";
inline constexpr const char* kControlShop = "shop";
inline constexpr const char* kControlPopcorn = "popcorn";
inline constexpr const char* kControlPopcornStart = "popcornStart";
inline constexpr const char* kControlPopcornSkip = "popcornSkip";
inline constexpr const char* kControlPopcornDouble = "popcornDouble";
inline constexpr const char* kControlPopcornClaim = "popcornClaim";
inline constexpr const char* kControlPopcornDoubleItems = "popcornDoubleItems";
inline constexpr const char* kControlPopcornClaimItems = "popcornClaimItems";
inline constexpr const char* kControlWarnNoSurvivorClose = "warnNoSurvivorClose";
inline constexpr const char* kControlNoInternetClose = "noInternetClose";

} // namespace relvano
