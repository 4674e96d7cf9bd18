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

class ControlsPanel;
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
    eng::SceneObject* pauseMenu = nullptr;   // the pause question (gains the controls button)
    eng::SceneObject* controlsObj = nullptr; // the controls panel's object (its buttons call it)
    ControlsPanel* controls = nullptr;
    std::vector<std::string> stationNames;
    int stageRecords = 0;
};

// The story, drawn over everything but the black fade; built first so later panels cover it.
void buildIntroStory(eng::Scene& scene, const ScreenParts& parts);
// The menu's buttons, the bullet caps and the panels they open.
void buildMenuScreens(eng::Scene& scene, const ScreenParts& parts);
// The controls panel's object, made before the screens whose buttons call it.
ControlsPanel& makeControlsPanel(eng::Scene& scene, ScreenParts& parts);
// The controls panel with its key boxes, the wait for a key and the conflict question, in front
// of the options and the pause screen; and the pause screen's button that opens it.
void buildControlsPanel(eng::Scene& scene, const ScreenParts& parts);
// The cake's five layouts of candle digits and the billboard's name plates.
void buildGameOverCake(eng::Scene& scene, const ScreenParts& parts);
// The popcorn game: its plate in the world, its panel, the result and the two notices.
void buildPopcornGame(eng::Scene& scene, const ScreenParts& parts);
// The hint slots and the one-time hints.
void buildTutorialHints(eng::Scene& scene, const ScreenParts& parts);

// The names the screens' controls answer to (scripts, the bot and the keyboard press them).
inline constexpr const char* kControlIntroSkip = "introSkip";
inline constexpr const char* kControlOptions = "options";
inline constexpr const char* kControlEndingContinue = "endingContinue";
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
inline constexpr const char* kControlControls = "controls";
inline constexpr const char* kControlPauseControls = "pauseControls";
inline constexpr const char* kControlControlsReset = "controlsReset";
inline constexpr const char* kControlControlsClose = "controlsClose";
inline constexpr const char* kControlBindCancel = "bindCancel";
inline constexpr const char* kControlConflictKeepNew = "conflictKeepNew";
inline constexpr const char* kControlConflictKeepOld = "conflictKeepOld";
inline constexpr const char* kControlReduceFlashing = "reduceFlashing";
inline constexpr const char* kControlStopShaking = "stopShaking";

} // namespace relvano
