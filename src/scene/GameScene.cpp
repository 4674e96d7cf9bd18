// Assembly of the game scene: the managers, the car and its backdrops, the menu and game-over
// pictures, the UI panels with their controls, the timers, and the pool's templates. Managers
// are built switched off and switched on in a fixed order at the end, so the run-state record
// is created before the game manager (which picks the save slot it reads under).
#include "scene/SceneBuilders.h"

#include "scene/ControlButton.h"
#include "scene/PoolTemplates.h"

#include "audio/SoundSystem.h"
#include "audio/SoundZombyManager.h"
#include "core/CountdownTimer.h"
#include "core/GameVars.h"
#include "core/Manager.h"
#include "core/ObjectPool.h"
#include "core/StopWatch.h"
#include "core/VibrateGameObj.h"
#include "journey/BuyTicketManager.h"
#include "journey/Cinematic.h"
#include "journey/LabasStationGame.h"
#include "journey/Station.h"
#include "journey/SubwayManager.h"
#include "journey/TrainBox.h"
#include "journey/TrainSwitchManager.h"
#include "journey/VirusFog.h"
#include "player/CharacterManager.h"
#include "player/CharacterTimelines.h"
#include "player/Korvan.h"
#include "player/PlayerBuilder.h"
#include "player/Upgrades.h"
#include "player/WeaponProperties.h"
#include "screens/GameOverManager.h"
#include "screens/MainMenuManager.h"
#include "screens/Tutorials.h"
#include "services/BannerAdsController.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace relvano {
namespace {

// The names the on-screen controls answer to (scenario scripts tap them by these names).
constexpr const char* kControlStart = "start";
constexpr const char* kControlPause = "pause";
constexpr const char* kControlResume = "resume";
constexpr const char* kControlPauseYes = "pauseYes";
constexpr const char* kControlRestart = "restart";
constexpr const char* kControlTicketClose = "ticketClose";

// Name plates on the game-over billboard, one per station the train can stop at.
constexpr int kStationPlates = 15;

class Builder final {
public:
    explicit Builder(eng::Scene& s) : scene_(s) {}

    eng::SceneObject& object(const std::string& name, eng::SceneObject* parent = nullptr, bool shown = true) {
        return scene_.createObject(name, parent, shown);
    }

    // A manager's object, switched on later in order.
    eng::SceneObject& manager(const std::string& name) {
        eng::SceneObject& o = scene_.createObject(name, nullptr, false);
        order_.push_back(&o);
        return o;
    }

    eng::SceneObject& at(eng::SceneObject& o, float x, float y) {
        o.transform().setLocalPosition({x, y, 0.f});
        return o;
    }

    void button(eng::SceneObject& o, const char* control, eng::SceneObject* target, const char* op) {
        o.addComponent<ControlButton>(control, target, op);
    }

    void switchOn() {
        for (eng::SceneObject* o : order_)
            o->setActive(true);
    }

    eng::Scene& scene() { return scene_; }

private:
    eng::Scene& scene_;
    std::vector<eng::SceneObject*> order_;
};

} // namespace

void buildGameScene(eng::Scene& scene, const GameContent& content) {
    Builder b(scene);
    registerPoolTemplates(scene, content.pool);

    // ---- managers (switched on at the end, in this order) ----
    eng::SceneObject& gvObj = b.manager("GameVars");
    GameVars& gv = gvObj.addComponent<GameVars>();
    // The release slot, so the high score read at creation is the slot's own.
    gv.saveFileName = "save_kelmo";
    gv.groundSpeed = 0.05f;

    Manager& mgr = b.manager("Manager").addComponent<Manager>();
    ObjectPool& pool = b.manager("PoolManager").addComponent<ObjectPool>();
    pool.defaultBufferAmount = content.pool.defaultBufferAmount;
    for (const PoolKindDef& k : content.pool.kinds)
        pool.objectTemplates.push_back(k.name);
    pool.amountToBuffer = content.pool.amountToBuffer();

    b.manager("Station").addComponent<Station>();
    SoundSystem& sound = b.manager("SoundSystem").addComponent<SoundSystem>();
    sound.mySounds = {
        "musicWaitingForTrain", "musicOutsideStation", "musicGameplay", "musicStation", "musicBirthday",
        "musicPopcorn",         "musicShop",           "musicEndGame",  "flameLoop",    "witchCry",
        "musicOldTrain",        "musicLastStretch"};
    b.manager("SoundZombyManager").addComponent<SoundZombyManager>();
    MainMenuManager& menu = b.manager("MainMenuManager").addComponent<MainMenuManager>();
    GameOverManager& over = b.manager("GameOverManager").addComponent<GameOverManager>();
    Tutorials& tutorials = b.manager("Tutorials").addComponent<Tutorials>();
    Upgrades& upgrades = b.manager("Upgrades").addComponent<Upgrades>();
    b.manager("WeaponProperties").addComponent<WeaponProperties>();
    SubwayManager& subway = b.manager("SubwayManager").addComponent<SubwayManager>();
    subway.sound = "subwayTrainPass";
    VirusFog& virusFog = b.manager("VirusFog").addComponent<VirusFog>();
    LabasStationGame& outside = b.manager("LabasStationGame").addComponent<LabasStationGame>();
    Cinematic& cinematic = b.manager("Cinematic").addComponent<Cinematic>();
    TrainSwitchManager& livery = b.manager("TrainSwitchManager").addComponent<TrainSwitchManager>();
    b.manager("BuyTicketManager").addComponent<BuyTicketManager>();
    gv.adsController = &b.manager("AdsController").addComponent<BannerAdsController>();

    // ---- the player (built by the player's own code; Yelma until a character is chosen) ----
    b.manager("CharacterManager").addComponent<CharacterManager>();
    installTimelines(scene.runtime(), content.timelines);
    gv.korvan = &buildPlayer(scene);

    // ---- the car, its backdrops and the ground ----
    eng::SceneObject& train = b.object("Train");
    eng::SceneObject& car = b.object("TrainCar", &train);
    car.setTag("train");
    car.addComponent<TrainBox>();
    cinematic.bgInsideTrain = &b.object("bgInsideTrain", &train);
    cinematic.bgInsideTrain->addComponent<VibrateGameObj>().isTurnOn = false;
    cinematic.trainBg = &b.object("trainBg", &train);
    cinematic.bgOutsideTheTrain = &b.object("bgOutsideTheTrain", &train, false);
    cinematic.sirangTrainInside = &b.object("sirangTrainInside", &train, false);
    cinematic.darknessBlink = &b.object("darknessBlink", &train, false);
    cinematic.arrowGoHere = &b.object("arrowGoHere", &train, false);
    livery.buildingsBg = &b.object("buildingsBg");
    livery.farmBg = &b.object("farmBg", nullptr, false);
    gv.background = &b.object("background");
    gv.colliderFromZombies = &b.object("colliderFromZombies");
    gv.superZomby_witch = &b.object("superZomby_witch", nullptr, false);
    gv.superZomby_tank = &b.object("superZomby_tank", nullptr, false);
    gv.superZomby_dila = &b.object("superZomby_dila", nullptr, false);
    gv.cannonDuckGmObj = &b.object("cannonDuck", nullptr, false);
    virusFog.fog = &b.object("virusFog", nullptr, false);
    outside.oldTrain = &b.object("oldTrain", nullptr, false);

    // ---- the main menu's picture ----
    gv.mainMenuSceneObject = &b.object("mainMenuSceneObject", nullptr, false);
    menu.TRAIN = &b.at(b.object("menuTrain", gv.mainMenuSceneObject), 200.f, -180.f);
    menu.containerCharacterInsideTrain = &b.object("containerCharacterInsideTrain", menu.TRAIN);
    menu.zom1 = &b.at(b.object("zom1", gv.mainMenuSceneObject), 260.f, -223.f);
    menu.zom2 = &b.at(b.object("zom2", gv.mainMenuSceneObject), -260.f, -205.f);
    menu.zombyWalk = &b.at(b.object("zombyWalk", gv.mainMenuSceneObject), -337.54f, -200.f);
    b.object("pointBullet", gv.mainMenuSceneObject);

    // ---- the game-over picture ----
    mgr.gameOverScreenNotUI = &b.object("gameOverScreenNotUI", nullptr, false);
    over.train = &b.at(b.object("gameOverTrain", mgr.gameOverScreenNotUI), 202.f, -180.f);
    over.oldTrainSkin = &b.object("oldTrainSkin", over.train, false);
    over.mrtTrainSkin = &b.object("mrtTrainSkin", over.train);
    over.containerLoobTrain = &b.object("containerLoobTrain", over.train);
    over.containerLabasTrain = &b.object("containerLabasTrain", mgr.gameOverScreenNotUI);
    over.zombyWalk = &b.at(b.object("zombyWalk", mgr.gameOverScreenNotUI), -312.f, -200.f);
    over.billboard = &b.object("billboard", mgr.gameOverScreenNotUI);
    for (int i = 0; i < kStationPlates; ++i)
        over.stationNames.push_back(
            &b.object("stationName (" + std::to_string(i) + ")", over.billboard, false));

    // ---- UI ----
    eng::SceneObject& canvas = b.object("Canvas");
    gv.loadingScreen = &b.object("loadingScreen", &canvas);
    mgr.INTRO_SCREEN = &b.object("INTRO_SCREEN", &canvas, false);

    gv.mainMenuScreen = &b.object("mainMenuScreen", &canvas);
    mgr.mainMenuNotUISCreen = &b.object("mainMenuNotUISCreen", &canvas, false);
    menu.tapToStart = &b.object("tapToStart", mgr.mainMenuNotUISCreen, false);
    b.button(*menu.tapToStart, kControlStart, &gvObj, "moveTrainThenStart");
    menu.medalOfHonor = &b.object("medalOfHonor", mgr.mainMenuNotUISCreen, false);
    gv.popDucksButton = &b.object("popDucksButton", mgr.mainMenuNotUISCreen);
    b.object("redNotifyPop", gv.popDucksButton).setTag("redNotifyPop");
    b.object("popDucksCounterNotify", gv.popDucksButton).setTag("popDucksCounterNotify");
    menu.buttonPopcorn = gv.popDucksButton;
    menu.buttonUpgrade = &b.object("buttonUpgrade", mgr.mainMenuNotUISCreen);

    gv.gameStatSceneObject = &b.object("gameStatSceneObject", &canvas, false);
    eng::SceneObject* hud = gv.gameStatSceneObject;
    gv.bulletIcon = &b.object("bulletIcon", hud);
    gv.grenadeIcon = &b.object("grenadeIcon", hud, false);
    mgr.ui_hBarBg = &b.object("ui_hBarBg", hud);
    mgr.ui_healthBar = &b.object("ui_healthBar", hud);
    mgr.uiInfectedMeterContainer = &b.object("uiInfectedMeterContainer", hud, false);
    mgr.warningYourInfected = &b.object("warningYourInfected", hud, false);
    mgr.alertNoMaskGameObj = &b.object("alertNoMaskGameObj", hud, false);
    mgr.buttonUseMask = &b.object("buttonUseMask", hud, false);
    mgr.buttonUseInjection = &b.object("buttonUseInjection", hud, false);
    mgr.buttonCircleUI = &b.object("buttonCircleUI", hud, false);
    mgr.tutorialInjection = &b.object("tutorialInjection", hud, false);
    mgr.phoneUI = &b.object("phoneUI", hud, false);
    mgr.phoneNoteTextUI = &b.object("phoneNoteTextUI", hud, false);
    mgr.ui_cannonDuckGameStats = &b.object("ui_cannonDuckGameStats", hud, false);
    mgr.ui_cannonDckCounterTxt = &b.object("ui_cannonDckCounterTxt", mgr.ui_cannonDuckGameStats);
    eng::SceneObject& phoneLabel = b.object("phoneTimerLabel", mgr.phoneUI);

    gv.controlsSceneObject = &b.object("controlsSceneObject", &canvas, false);
    wirePlayerControls(gv.controlsSceneObject, mgr.buttonUseInjection, mgr.buttonUseMask);
    b.button(b.object("pauseButton", gv.controlsSceneObject), kControlPause, &gvObj, "showPauseMenu");

    gv.pauseMenu = &b.object("pauseMenu", &canvas, false);
    b.button(b.object("noButton", gv.pauseMenu), kControlResume, &gvObj, "gotoNo");
    b.button(b.object("yesButton", gv.pauseMenu), kControlPauseYes, &gvObj, "gotoYes");
    mgr.pauseScreen = &b.object("pauseScreen", &canvas, false);

    gv.gameOverScreenUI = &b.object("gameOverScreenUI", &canvas, false);
    eng::SceneObject* go = gv.gameOverScreenUI;
    over.SCORE = &b.object("SCORE", go);
    gv.scoreText = &b.object("scoreText", over.SCORE);
    over.scoringBuset.push_back(gv.scoreText);
    gv.newBestText = &b.object("newBestText", go, false);
    gv.mapcardIconGameOver = &b.object("mapcardIconGameOver", go, false);
    over.notifyMapCard = &b.object("notifyMapCard", go, false);
    over.survivorCounter = &b.object("survivorCounter", go, false);
    over.survTxt = &b.object("survTxt", over.survivorCounter);
    over.duckCounter = &b.object("duckCounter", go, false);
    over.duckTxt = &b.object("duckTxt", over.duckCounter);
    over.BUTTON_FOR_RESTART = &b.object("BUTTON_FOR_RESTART", go, false);
    b.button(*over.BUTTON_FOR_RESTART, kControlRestart, &over.gameObject(), "restartGame");
    over.tapRestart = &b.object("tapRestart", go, false);
    over.newContxt = &b.object("newContxt", go, false);
    upgrades.notifyAlertGameOver = &b.object("notifyAlertGameOver", go, false);
    upgrades.notifyShop = &b.object("notifyShop", go, false);
    over.cake = &b.object("cake", go);
    for (int digits = 1; digits <= 5; ++digits) {
        eng::SceneObject& layout = b.object("candleDigits" + std::to_string(digits), over.cake, false);
        for (int i = 1; i <= digits; ++i) {
            eng::SceneObject& place = b.object("candleNumbers" + std::to_string(i), &layout);
            for (int dgt = 0; dgt <= 9; ++dgt)
                b.object("candle (" + std::to_string(dgt) + ")", &place, false);
        }
        over.candleDigitObj.push_back(&layout);
    }

    mgr.TICKET_SCREEN = &b.object("TICKET_SCREEN", &canvas, false);
    b.button(b.object("closeTicketButton", mgr.TICKET_SCREEN), kControlTicketClose, &mgr.gameObject(),
             "closeBuyTicket");
    mgr.textDavaoToMarluna30min = &b.object("textDavaoToMarluna30min", &canvas, false);
    mgr.blackFade = &b.object("blackFade", &canvas, false);
    gv.rateUsScreen = &b.object("rateUsScreen", &canvas, false);
    gv.statscreen = &b.object("statscreen", &canvas, false);
    gv.creditsScreen = &b.object("creditsScreen", &canvas, false);
    gv.shareScreen = &b.object("shareScreen", &canvas, false);
    gv.nightVisionScreenUI = &b.object("nightVisionScreenUI", &canvas, false);
    gv.noiseScreenEffect = &b.object("noiseScreenEffect", &canvas, false);
    gv.containerEndingScreenCharacter = &b.object("containerEndingScreenCharacter", &canvas, false);

    outside.waitTimerContainer = &b.object("waitTimerContainer", &canvas, false);
    outside.sundoCardIcon = &b.object("sundoCardIcon", &canvas, false);
    outside.arrowGoInsideTrain = &b.object("arrowGoInsideTrain", &canvas, false);
    outside.witchTipScreen = &b.object("witchTipScreen", &canvas, false);
    outside.tutorialSundCard = &b.object("tutorialSundCard", &canvas, false);

    for (int i = 0; i < 5; ++i)
        tutorials.tutorialGameObjs.push_back(&b.object("tutorialSlot" + std::to_string(i), &canvas, false));
    tutorials.inGameMoveTutorial = &b.object("inGameMoveTutorial", &canvas, false);
    tutorials.disableEnableTutorial = &b.object("disableEnableTutorial", &canvas, false);
    tutorials.healthBagTutorial = &b.object("healthBagTutorial", &canvas, false);

    // ---- timers: the phone countdown and the outside-station train countdown ----
    StopWatch& phoneTimer = b.manager("PhoneStopWatch").addComponent<StopWatch>();
    phoneTimer.label = &phoneLabel;
    phoneTimer.sendMessageGameObjContainer = &gvObj;
    phoneTimer.functionName = "CALL_PHONE_NOW";
    CountdownTimer& trainTimer = b.manager("TrainCountdownTimer").addComponent<CountdownTimer>();
    trainTimer.label = &b.object("waitTimerLabel", outside.waitTimerContainer);
    trainTimer.sendMessageGameObjContainer = &outside.gameObject();
    trainTimer.functionName = "TRAIN_ARRIVAL";
    trainTimer.sec = 60;

    b.switchOn();
}

} // namespace relvano
