// Assembly of the game scene: the managers, the car and its backdrops, the menu and game-over
// pictures, the UI panels with their controls, the timers, and the pool's templates. Managers
// are built switched off and switched on in a fixed order at the end, so the run-state record
// is created before the game manager (which picks the save slot it reads under).
#include "scene/SceneBuilders.h"

#include "scene/PoolTemplates.h"
#include "scene/ScreenPanels.h"
#include "scene/TrainScene.h"

#include "audio/SoundSystem.h"
#include "audio/SoundZombyManager.h"
#include "core/ByNameCalls.h"
#include "core/CountdownTimer.h"
#include "core/ObjectPool.h"
#include "core/SortingLayerNames.h"
#include "core/StopWatch.h"
#include "core/VibrateGameObj.h"
#include "enemies/BossBuilder.h"
#include "enemies/ZombieTemplates.h"
#include "journey/BuyTicketManager.h"
#include "journey/Cinematic.h"
#include "journey/LabasStationGame.h"
#include "journey/MapCard.h"
#include "journey/Station.h"
#include "journey/SubwayManager.h"
#include "journey/TrainBox.h"
#include "journey/TrainSwitchManager.h"
#include "journey/VirusFog.h"
#include "persistence/SaveSlot.h"
#include "player/CharacterManager.h"
#include "player/CharacterTimelines.h"
#include "player/Korvan.h"
#include "player/PlayerBuilder.h"
#include "player/Upgrades.h"
#include "player/WeaponPoints.h"
#include "player/WeaponProperties.h"
#include "player/WeaponTemplates.h"
#include "run/GameVars.h"
#include "run/HudBuilder.h"
#include "run/Manager.h"
#include "screens/GameOverManager.h"
#include "screens/MainMenuManager.h"
#include "screens/Tutorials.h"
#include "services/BannerAdsController.h"
#include "services/CheckForDeviceIfSlow.h"
#include "services/InternetChecker.h"
#include "services/RewardAdsManager.h"
#include "services/RewardedAdCard.h"
#include "services/VideoAdsManager.h"
#include "services/mobileNotifyMe.h"
#include "survivors/SurvivorTemplates.h"

#include "core/Blinking.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "journey/SideScrollGameObj.h"

#include <string>
#include <vector>

namespace relvano {
namespace {

// The names the on-screen controls answer to (scenario scripts tap them by these names).
constexpr const char* kControlStart = "start";
constexpr const char* kControlPause = "pause";
// The far scenery behind the car, and the car with its fittings.
constexpr std::string_view kBackdropLayer = "Background";
constexpr std::string_view kTrainLayer = sortingLayers::kTrain;
constexpr const char* kControlResume = "resume";
constexpr const char* kControlPauseYes = "pauseYes";
constexpr const char* kControlRestart = "restart";
constexpr const char* kControlTicketClose = "ticketClose";
constexpr const char* kControlTicketSkip = "ticketSkip";
constexpr const char* kControlStats = "stats";
constexpr const char* kControlStatsClose = "statsClose";
constexpr const char* kControlCreditsClose = "creditsClose";
constexpr const char* kControlCheat = "cheat";
// The ticket buttons, Taft to Cebu, and the free-with-an-advert buttons.
constexpr const char* kTicketControls[] = {"ticketTaft", "ticketAlabang", "ticketNaga", "ticketCebu"};
constexpr const char* kTicketFreeControls[] = {"ticketFreeTaft", "ticketFreeAlabang", "ticketFreeNaga",
                                               "ticketFreeCebu"};

// Name plates on the game-over billboard, one per station the train can stop at.
constexpr int kStationPlates = 15;
// Seat markers inside the car.
constexpr int kTrainSeats = 5;

class Builder final {
public:
    explicit Builder(eng::Scene& s) : scene_(s) {}

    eng::SceneObject& object(std::string_view name, eng::SceneObject* parent = nullptr, bool shown = true) {
        return scene_.createObject(name, parent, shown);
    }

    // A manager's object, switched on later in order.
    eng::SceneObject& manager(std::string_view name) {
        eng::SceneObject& o = scene_.createObject(name, nullptr, false);
        order_.push_back(&o);
        return o;
    }

    eng::SceneObject& at(eng::SceneObject& o, float x, float y) {
        o.transform().setLocalPosition({x, y, 0.f});
        return o;
    }

    // A world picture: its art, its size in world units, its layer and order.
    eng::SceneObject& picture(std::string_view name, eng::SceneObject* parent, bool shown,
                              std::string_view art, eng::Vec2 size, int order = 0,
                              std::string_view layer = "Default") {
        eng::SceneObject& o = object(name, parent, shown);
        eng::Sprite& s = o.addComponent<eng::Sprite>();
        s.art = art;
        s.size = size;
        s.order = order;
        s.sortingLayer = layer;
        return o;
    }

    // A UI panel filling its parent (nothing drawn of its own).
    eng::SceneObject& panel(std::string_view name, eng::SceneObject* parent, bool shown = true) {
        eng::SceneObject& o = object(name, parent, shown);
        eng::UiRect& r = o.addComponent<eng::UiRect>();
        r.anchorMin = {0.f, 0.f};
        r.anchorMax = {1.f, 1.f};
        r.sizeDelta = {0.f, 0.f};
        return o;
    }

    eng::SceneObject& image(std::string_view name, eng::SceneObject* parent, bool shown, eng::Vec2 pos,
                            eng::Vec2 size, eng::Color color, std::string_view art = {}) {
        eng::SceneObject& o = object(name, parent, shown);
        eng::UiRect& r = o.addComponent<eng::UiRect>();
        r.sizeDelta = size;
        o.transform().setLocalPosition({pos.x, pos.y, 0.f});
        eng::UiImage& img = o.addComponent<eng::UiImage>();
        img.color = color;
        img.art = art;
        img.raycastTarget = false;
        return o;
    }

    eng::SceneObject& label(std::string_view name, eng::SceneObject* parent, bool shown, eng::Vec2 pos,
                            std::string_view text, int fontSize = 24) {
        eng::SceneObject& o = object(name, parent, shown);
        eng::UiRect& r = o.addComponent<eng::UiRect>();
        r.sizeDelta = {480.f, 48.f};
        o.transform().setLocalPosition({pos.x, pos.y, 0.f});
        eng::UiText& t = o.addComponent<eng::UiText>();
        t.text = text;
        t.fontSize = fontSize;
        t.alignment = eng::TextAlign::MiddleCenter;
        return o;
    }

    // An on-screen button: pressed by a finger, or by its control from the keyboard, a pad, a
    // scenario or the bot; its click calls op on target.
    eng::SceneObject& button(std::string_view name, eng::SceneObject* parent, bool shown, eng::Vec2 pos,
                             const char* control, eng::SceneObject& target, const char* op,
                             std::string_view text) {
        eng::SceneObject& o =
            image(name, parent, shown, pos, {220.f, 64.f}, eng::Color::white(), "btn_generic");
        o.getComponent<eng::UiImage>()->raycastTarget = true;
        eng::UiButton& b = o.addComponent<eng::UiButton>();
        b.setTarget(&target);
        b.setControl(control);
        b.onClick = op;
        scene_.runtime().input.declareControl(control);
        label(std::string(name) + "Label", &o, true, {0.f, 0.f}, text, 22);
        return o;
    }

    void switchOn() {
        for (eng::SceneObject* o : order_)
            o->setActive(true);
    }

private:
    eng::Scene& scene_;
    std::vector<eng::SceneObject*> order_;
};

// The managers the parts of the scene are wired to, made first and switched on last.
struct SceneManagers {
    eng::SceneObject& gvObj;
    GameVars& gv;
    eng::SceneObject& mgrObj;
    Manager& mgr;
    Station& station;
    MainMenuManager& menu;
    eng::SceneObject& overObj;
    GameOverManager& over;
    Tutorials& tutorials;
    Upgrades& upgrades;
    VirusFog& virusFog;
    SubwayManager& subway;
    eng::SceneObject& outsideObj;
    LabasStationGame& outside;
    Cinematic& cinematic;
    TrainSwitchManager& livery;
    eng::SceneObject* ticketObj;
    BuyTicketManager* tickets;
};

// A full-screen fade or flash: with reduced flashing the window draws it as a slow, shallow dim.
eng::SceneObject& screenFlash(eng::SceneObject& o) {
    if (auto* img = o.getComponent<eng::UiImage>()) img->screenFlash = true;
    if (auto* sprite = o.getComponent<eng::Sprite>()) sprite->screenFlash = true;
    return o;
}

// The subway's darkness: black windows on the car, and over the car (under the zombies' eyes) the
// dark overlay with the lights that replace it for a moment. Night vision hides the whole group.
void buildSubwayDark(Builder& b, SubwayManager& subway) {
    constexpr std::string_view kDarkLayer = "SUBWAY_DARK";
    constexpr eng::Vec2 kCover{80.f, 30.f};
    // The lights fade to dark at the edges of the view.
    constexpr eng::Vec2 kLit{44.f, 16.f};
    subway.subwayBlackWindow =
        &b.picture("subwayBlackWindow", nullptr, false, "subway_window", kCover, -29, kTrainLayer);
    eng::SceneObject& dark = b.object("SUBWAY_OBJECTS", nullptr, false);
    subway.SUBWAY_OBJECTS = &dark;
    // The shots' lights and the dark they cut through flash over the whole view.
    subway.subwaySpark =
        &screenFlash(b.picture("subwaySpark", &dark, true, "subway_flash", kLit, 5, kDarkLayer));
    subway.explosionSpark = &screenFlash(
        b.picture("explosionSpark", &dark, false, "subway_explosion_light", kLit, 6, kDarkLayer));
    subway.laserLightSpark =
        &screenFlash(b.picture("laserLightSpark", &dark, false, "subway_laser_light", kLit, 6, kDarkLayer));
    subway.pipeBombSpark =
        &screenFlash(b.picture("pipeBombSpark", &dark, false, "subway_pipebomb_light", kLit, 6, kDarkLayer));
    subway.subwayDarkBlack =
        &screenFlash(b.picture("subwayDarkBlack", &dark, true, "subway_dark", kCover, 10, kDarkLayer));
}

// The virus cloud: a green haze whose front edge (31 left of its position) is where it reaches
// the player, with the viruses circling inside it.
void buildVirusFog(Builder& b, VirusFog& virusFog) {
    eng::SceneObject& fog = b.at(b.object("virusFog", nullptr, false), VirusFog::kStartX, 0.f);
    virusFog.fog = &fog;
    b.at(b.picture("virusFogCloud", &fog, true, "virus_cloud", {36.f, 11.f}, 40, "Effects"), -14.f, -0.5f);
    constexpr float kSpots[][2] = {{-29.f, 1.5f},  {-26.f, -2.f}, {-23.f, 2.8f}, {-20.f, -0.6f}, {-17.f, 2.f},
                                   {-14.f, -2.6f}, {-11.f, 0.9f}, {-8.f, 3.f},   {-5.f, -1.4f},  {-2.f, 1.6f},
                                   {-24.f, 0.3f},  {-12.f, 3.4f}, {-6.f, -3.f},  {-18.f, -3.2f}};
    int i = 0;
    for (const auto& spot : kSpots) {
        eng::SceneObject& v = b.at(b.picture("virus (" + std::to_string(i) + ")", &fog, true, "virus",
                                             {1.1f, 1.1f}, 41 + i % 3, "Effects"),
                                   spot[0], spot[1]);
        v.addComponent<Virus>();
        ++i;
    }
}

// The managers, switched off until the whole scene stands, then on in this order: the run-state
// record first, so the game manager finds it when it picks the save slot.
SceneManagers buildManagers(Builder& b, const GameContent& content) {
    eng::SceneObject& gvObj = b.manager("GameVars");
    GameVars& gv = gvObj.addComponent<GameVars>();
    // The release slot, so the high score read at creation is the slot's own.
    gv.saveFileName = std::string(kReleaseSaveFileName);
    gv.groundSpeed = 0.05f;

    eng::SceneObject& mgrObj = b.manager("Manager");
    Manager& mgr = mgrObj.addComponent<Manager>();
    ObjectPool& pool = b.manager("PoolManager").addComponent<ObjectPool>();
    pool.defaultBufferAmount = content.pool.defaultBufferAmount;
    for (const PoolKindDef& k : content.pool.kinds)
        pool.objectTemplates.push_back(k.name);
    pool.amountToBuffer = content.pool.amountToBuffer();

    Station& station = b.manager("Station").addComponent<Station>();
    station.stationNames = content.stations.stationNames;
    station.northAveZombies = content.stations.northAveZombies;
    station.eachStationProperties = content.stations.eachStationProperties;
    SoundSystem& sound = b.manager("SoundSystem").addComponent<SoundSystem>();
    sound.mySounds = {"music_menu",      "music_outsideStation", "music_gameplay", "music_station",
                      "music_bday",      "music_popcorn",        "music_shop",     "music_ending",
                      "music_flameLoop", "music_witchCry",       "music_oldTrain", "music_finalStretch"};
    SoundZombyManager& voices = b.manager("SoundZombyManager").addComponent<SoundZombyManager>();
    // One spoken name a station, synthesized from the station list.
    voices.StationNames =
        SoundZombyManager::numbered("StationNames", static_cast<int>(content.stations.stationNames.size()));
    voices.stageNum = [] { return Station::instance ? Station::instance->stage_num : 0; };
    voices.currentStationNum = [] { return Station::instance ? Station::instance->CURRENT_STATION_NUM : 0; };
    MainMenuManager& menu = b.manager("MainMenuManager").addComponent<MainMenuManager>();
    eng::SceneObject& overObj = b.manager("GameOverManager");
    GameOverManager& over = overObj.addComponent<GameOverManager>();
    Tutorials& tutorials = b.manager("Tutorials").addComponent<Tutorials>();
    Upgrades& upgrades = b.manager("Upgrades").addComponent<Upgrades>();
    upgrades.freeDucksVal = content.shop.freeDucksVal;
    upgrades.gunUpgrade = content.shop.gunUpgrade;
    upgrades.itemUpgrade = content.shop.itemUpgrade;
    WeaponProperties& weapons = b.manager("WeaponProperties").addComponent<WeaponProperties>();
    weapons.weaponTestIndex = content.weapons.weaponTestIndex;
    weapons.weapons = content.weapons.weapons;
    SubwayManager& subway = b.manager("SubwayManager").addComponent<SubwayManager>();
    subway.sound = "soundTrainApproaching";
    buildSubwayDark(b, subway);
    VirusFog& virusFog = b.manager("VirusFog").addComponent<VirusFog>();
    eng::SceneObject& outsideObj = b.manager("LabasStationGame");
    LabasStationGame& outside = outsideObj.addComponent<LabasStationGame>();
    Cinematic& cinematic = b.manager("Cinematic").addComponent<Cinematic>();
    TrainSwitchManager& livery = b.manager("TrainSwitchManager").addComponent<TrainSwitchManager>();
    eng::SceneObject& ticketObj = b.manager("BuyTicketManager");
    BuyTicketManager& tickets = ticketObj.addComponent<BuyTicketManager>();
    gv.adsController = &b.manager("AdsController").addComponent<BannerAdsController>();
    // The rewarded advert's manager is up before the second network's, whose initialization
    // asks it for the first load.
    b.manager("RewardAdsManager").addComponent<RewardAdsManager>();
    b.manager("VideoAdsManager").addComponent<VideoAdsManager>();
    b.manager("mobileNotifyMe").addComponent<mobileNotifyMe>();
    b.manager("InternetChecker").addComponent<InternetChecker>();
    b.manager("CheckForDeviceIfSlow").addComponent<CheckForDeviceIfSlow>();
    return {gvObj,    gv,       mgrObj, mgr,        station, menu,      overObj, over,       tutorials,
            upgrades, virusFog, subway, outsideObj, outside, cinematic, livery,  &ticketObj, &tickets};
}

// Outside the train: the dusk sky and the trackside the player walks along, the station boards
// that scroll past, the letters on the Calamba platform, the wreck's flicker and the arrows.
void buildOutsideStation(Builder& b, const SceneManagers& m) {
    LabasStationGame& outside = m.outside;
    Cinematic& cinematic = m.cinematic;
    auto scroller = [](eng::SceneObject& o, float speed, float tile) {
        auto& scroll = o.addComponent<sideScrollGameObj>();
        scroll.mainSpeed = speed;
        scroll.maximumX = -tile;
        scroll.goBacktoX = tile;
        scroll.setEnabled(false);
    };
    outside.sky = &b.picture("outsideSky", nullptr, true, "outsideSky", {72.f, 12.f}, -40, kBackdropLayer);
    scroller(*outside.sky, -0.1f, 36.f);
    outside.sky->setActive(false);
    outside.stationBg = &b.picture("stationBg", nullptr, false, "stationBg", {72.f, 10.f}, -18, kTrainLayer);
    scroller(*outside.stationBg, -1.f, 36.f);
    // The boards scroll with the ground until they are out of view.
    auto board = [&](const char* name, const char* art, eng::Vec2 size, float y) {
        eng::SceneObject& o = b.at(b.picture(name, nullptr, false, art, size, -5, kTrainLayer), 8.5f, y);
        auto& scroll = o.addComponent<sideScrollGameObj>();
        scroll.mainSpeed = -1.f;
        scroll.affectedByStop = true;
        scroll.maximumX = -1000.f;
        return &o;
    };
    outside.stationBoard = board("stationBoard", "station_sign", {8.f, 2.f}, 2.2f);
    outside.alabangNameBoard = &b.picture("alabangNameBoard", outside.stationBoard, false, "station_plate_6",
                                          {6.f, 1.2f}, -15, kTrainLayer);
    outside.calambaNameBoard = &b.picture("calambaNameBoard", outside.stationBoard, false, "station_plate_7",
                                          {6.f, 1.2f}, -15, kTrainLayer);
    outside.min3toCalambaBoard = board("min3toCalambaBoard", "board_3min", {5.f, 3.f}, -0.5f);
    outside.boardArrives7pm = board("boardArrives7pm", "board_7pm", {5.f, 3.f}, -0.5f);
    // The 7 PM board and the letter stand still once the player waits on the platform.
    outside.boardArrives7pm->setTag("board7pm");
    outside.paperFloor = &b.at(
        b.picture("paperFloor", nullptr, false, "paper_floor", {1.2f, 0.5f}, 8, kTrainLayer), 3.f, -3.9f);
    outside.paperFloor->setTag("paperFloor");
    {
        auto& scroll = outside.paperFloor->addComponent<sideScrollGameObj>();
        scroll.mainSpeed = -1.f;
        scroll.affectedByStop = true;
        scroll.maximumX = -1000.f;
    }
    outside.paperFloor->addComponent<eng::Collider2D>(eng::Vec2{1.2f, 1.f}).isTrigger = true;
    outside.oldPaperFloor =
        &b.at(b.picture("oldPaperFloor", nullptr, false, "paper_floor_old", {1.2f, 0.5f}, 8, kTrainLayer),
              -0.5f, -3.9f);
    outside.oldPaperFloor->setTag("oldPaperFloor");
    outside.oldPaperFloor->addComponent<eng::Collider2D>(eng::Vec2{1.2f, 1.f}).isTrigger = true;
    cinematic.darknessBlink =
        &b.picture("darknessBlink", nullptr, false, "darknessBlink", {40.f, 12.f}, 60, kTrainLayer);
    cinematic.darknessBlink->addComponent<blinking>();
    cinematic.arrowGoHere = &b.at(
        b.picture("arrowGoHere", nullptr, false, "hint_arrow", {1.6f, 1.2f}, 70, kTrainLayer), 8.f, 1.f);
    outside.arrowGoInsideTrain =
        &b.at(b.picture("arrowGoInsideTrain", nullptr, false, "hint_arrow", {1.6f, 1.2f}, 70, kTrainLayer),
              8.f, 1.f);
}

// The car, its backdrops and the ground, the bosses' and the fog's objects.
void buildCar(Builder& b, const SceneManagers& m) {
    GameVars& gv = m.gv;
    Station& station = m.station;
    VirusFog& virusFog = m.virusFog;
    LabasStationGame& outside = m.outside;
    Cinematic& cinematic = m.cinematic;
    TrainSwitchManager& livery = m.livery;
    eng::SceneObject& train = b.object("Train");
    eng::SceneObject& car = b.picture("TrainCar", &train, true, "trainCar", {36.f, 10.f}, -10, kTrainLayer);
    car.setTag("train");
    // The car's fixed fittings; the scrolling segments run the stops.
    car.addComponent<TrainBox>().notIncluded = true;
    // The seats the old man rises from, along the car; those right of x 11 are still out of view.
    station.trainSitPoint = &b.object("trainSitPoint", &car);
    for (int i = 0; i < kTrainSeats; ++i)
        b.at(b.object("sitPoint (" + std::to_string(i) + ")", station.trainSitPoint), -4.5f + 6.f * i,
             -0.93f);
    // The car's inside: the scrolling car segments hang from it (built with the platform below).
    cinematic.bgInsideTrain = &b.object("bgInsideTrain", &train);
    cinematic.bgInsideTrain->addComponent<VibrateGameObj>().isTurnOn = false;
    // The benches themselves, part of the car's inside (gone in the wreck and outdoors), drawn behind
    // the passengers and the zombies; an old
    // man sitting on one is drawn in front of it (order 10).
    eng::SceneObject& seats = b.object("trainSeats", cinematic.bgInsideTrain);
    for (int i = 0; i < kTrainSeats; ++i)
        b.at(b.picture("seat (" + std::to_string(i) + ")", &seats, true, "train_seat", {4.f, 2.f}, 5,
                       kTrainLayer),
             -4.5f + 6.f * i, -3.7f);
    cinematic.trainBg = &b.picture("trainBg", &train, true, "trainBg", {36.f, 10.f}, -30, kTrainLayer);
    cinematic.bgOutsideTheTrain =
        &b.picture("bgOutsideTheTrain", &train, false, "bgOutsideTheTrain", {36.f, 10.f}, -20, kTrainLayer);
    cinematic.sirangTrainInside =
        &b.picture("sirangTrainInside", &train, false, "sirangTrainInside", {36.f, 10.f}, -20, kTrainLayer);
    buildTrainAndPlatform(train.scene(), *cinematic.bgInsideTrain, station, livery);
    // The floor the car's loose objects land on.
    gv.background = &b.at(b.object("background"), 0.f, -4.2f);
    gv.background->addComponent<eng::Collider2D>(eng::Vec2{60.f, 1.f});
    gv.background->setTag("land");
    // Keeps zombies from walking past the player's end of the car.
    gv.colliderFromZombies = &b.at(b.object("colliderFromZombies"), -9.f, 0.f);
    gv.colliderFromZombies->addComponent<eng::Collider2D>(eng::Vec2{1.f, 8.f});
    // The cannon duck drops in at the player's end of the car and fires along it.
    gv.cannonDuckGmObj = &b.at(b.object("cannonDuck", nullptr, false), -5.f, -1.15f);
    buildCannonDuck(*gv.cannonDuckGmObj);
    buildVirusFog(b, virusFog);
    outside.oldTrain = &b.picture("oldTrain", nullptr, false, "oldTrain", {36.f, 10.f}, -15, kTrainLayer);
    buildOutsideStation(b, m);
}

// The player, built by the player's own code (Yelma until a character is chosen), with the
// character manager (returned) and the weapons' effects and points.
CharacterManager& buildPlayerPart(Builder& b, eng::Scene& scene, const GameContent& content,
                                  const SceneManagers& m) {
    GameVars& gv = m.gv;
    CharacterManager& chars = b.manager("CharacterManager").addComponent<CharacterManager>();
    installTimelines(scene.runtime(), content.timelines);
    // The bosses play the shared boss timeline, so they come after the timelines; dila carries a
    // picture of every catalogue weapon.
    std::vector<std::string_view> weaponNames;
    for (const WeaponSpecs& w : content.weapons.weapons)
        weaponNames.push_back(w.name);
    const BossObjects bosses = buildBosses(scene, weaponNames);
    gv.superZomby_witch = bosses.witch;
    gv.superZomby_tank = bosses.tank;
    gv.superZomby_dila = bosses.dila;
    gv.korvan = &buildPlayer(scene);
    buildWeaponEffects(*gv.korvan);
    buildWeaponPointContainers(gv.korvan->gameObject(), content.weapons.points, content.weapons.weapons);
    return chars;
}

// The main menu's and the game-over screen's pictures, laid out in their own units.
void buildPictures(Builder& b, const SceneManagers& m) {
    GameVars& gv = m.gv;
    Manager& mgr = m.mgr;
    MainMenuManager& menu = m.menu;
    GameOverManager& over = m.over;
    // The menu and game-over pictures are laid out in their own units, 50 to a world unit.
    const eng::Vec3 pictureUnits{0.02f, 0.02f, 1.f};
    gv.mainMenuSceneObject = &b.object("mainMenuSceneObject", nullptr, false);
    eng::SceneObject* menuWorld = gv.mainMenuSceneObject;
    menuWorld->transform().setLocalScale(pictureUnits);
    // The platform the menu's train waits at, in front of the car the run plays in.
    b.picture("menuStationBg", menuWorld, true, "menuStationBg", {1100.f, 620.f}, 3);
    menu.TRAIN =
        &b.at(b.picture("menuTrain", menuWorld, true, "menuTrain", {600.f, 200.f}, 5), 200.f, -180.f);
    // Placed so the character's table positions stand it in the train's front door.
    menu.containerCharacterInsideTrain =
        &b.at(b.object("containerCharacterInsideTrain", menu.TRAIN), 182.f, 152.f);
    menu.zom1 = &b.at(b.picture("zom1", menuWorld, true, "enemyThief", {120.f, 260.f}, 6), 260.f, -223.f);
    menu.zom2 = &b.at(b.picture("zom2", menuWorld, true, "enemyGirl", {120.f, 260.f}, 6), -260.f, -205.f);
    menu.zombyWalk =
        &b.at(b.picture("zombyWalk", menuWorld, true, "enemyKiller", {120.f, 260.f}, 6), -337.54f, -200.f);

    // ---- the game-over picture ----
    mgr.gameOverScreenNotUI = &b.object("gameOverScreenNotUI", nullptr, false);
    eng::SceneObject* overWorld = mgr.gameOverScreenNotUI;
    overWorld->transform().setLocalScale(pictureUnits);
    over.train = &b.at(b.object("gameOverTrain", overWorld), 202.f, -180.f);
    // Behind the character stepping out, who is drawn at order 3.
    b.picture("gameOverStationBg", overWorld, true, "menuStationBg", {1100.f, 620.f}, 0);
    over.oldTrainSkin = &b.picture("oldTrainSkin", over.train, false, "oldTrain", {600.f, 200.f}, 5);
    over.mrtTrainSkin = &b.picture("mrtTrainSkin", over.train, true, "menuTrain", {600.f, 200.f}, 5);
    // The character's table positions stand it in the train's front door, then on the platform
    // in front of it.
    over.containerLoobTrain = &b.at(b.object("containerLoobTrain", over.train), 165.f, 152.f);
    over.containerLabasTrain = &b.at(b.object("containerLabasTrain", overWorld), -190.f, -232.f);
    over.zombyWalk =
        &b.at(b.picture("zombyWalk", overWorld, true, "enemyKiller", {120.f, 260.f}, 6), -312.f, -200.f);
    over.billboard =
        &b.at(b.picture("billboard", overWorld, true, "billboard", {200.f, 75.f}, 4), 200.f, 40.f);
    for (int i = 0; i < kStationPlates; ++i)
        over.stationNames.push_back(
            &b.object("stationName (" + std::to_string(i) + ")", over.billboard, false));
}

// The canvas, the loading screen and the intro's panel.
eng::SceneObject& buildCanvas(Builder& b, const SceneManagers& m) {
    GameVars& gv = m.gv;
    Manager& mgr = m.mgr;
    eng::SceneObject& canvasObj = b.panel("Canvas", nullptr);
    eng::Canvas& canvas = canvasObj.addComponent<eng::Canvas>();
    canvas.referenceResolution = {1280.f, 720.f};
    canvas.matchWidthOrHeight = 0.5f;
    eng::SceneObject* ui = &canvasObj;

    gv.loadingScreen = &b.image("loadingScreen", ui, true, {}, {1280.f, 720.f}, eng::Color::black());
    b.label("loadingText", gv.loadingScreen, true, {0.f, 0.f}, "LOADING...", 32);
    mgr.INTRO_SCREEN = &b.panel("INTRO_SCREEN", ui, false);
    return canvasObj;
}

// The main menu's screen and buttons.
void buildMenuUi(Builder& b, eng::SceneObject* ui, const SceneManagers& m) {
    eng::SceneObject& gvObj = m.gvObj;
    GameVars& gv = m.gv;
    Manager& mgr = m.mgr;
    MainMenuManager& menu = m.menu;
    gv.mainMenuScreen = &b.panel("mainMenuScreen", ui);
    mgr.mainMenuNotUISCreen = &b.panel("mainMenuNotUISCreen", ui, false);
    eng::SceneObject* menuUi = mgr.mainMenuNotUISCreen;
    menu.tapToStart = &b.button("tapToStart", menuUi, false, {0.f, -220.f}, kControlStart, gvObj,
                                "moveTrainThenStart", "TAP TO START");
    menu.medalOfHonor = &b.image("medalOfHonor", menuUi, false, {520.f, 260.f}, {96.f, 96.f},
                                 eng::Color::white(), "medalOfHonor");
    gv.popDucksButton = &b.image("popDucksButton", menuUi, true, {-520.f, -260.f}, {96.f, 96.f},
                                 eng::Color::white(), "popDucksButton");
    b.image("redNotifyPop", gv.popDucksButton, true, {36.f, 36.f}, {32.f, 32.f}, eng::Color::white(),
            "badge_count")
        .setTag("redNotifyPop");
    b.label("popDucksCounterNotify", gv.popDucksButton, true, {36.f, 36.f}, "", 16)
        .setTag("popDucksCounterNotify");
    menu.buttonPopcorn = gv.popDucksButton;
    menu.buttonUpgrade = &b.image("buttonUpgrade", menuUi, true, {-400.f, -260.f}, {96.f, 96.f},
                                  eng::Color::white(), "buttonUpgrade");
    // The lifetime statistics, beside the options.
    eng::SceneObject& stats =
        b.button("statsButton", menuUi, true, {450.f, -280.f}, kControlStats, gvObj, "showStatsScreen", "");
    stats.getComponent<eng::UiRect>()->sizeDelta = {96.f, 96.f};
    stats.getComponent<eng::UiImage>()->art = "btn_stats";
}

// The HUD (the game manager's meters, counters and banners), the play controls and the pause
// menu. Returns the phone countdown's label.
eng::SceneObject& buildHudAndControls(Builder& b, eng::Scene& scene, eng::SceneObject& canvasObj,
                                      const GameContent& content, const SceneManagers& m) {
    eng::SceneObject* ui = &canvasObj;
    eng::SceneObject& gvObj = m.gvObj;
    GameVars& gv = m.gv;
    Manager& mgr = m.mgr;
    std::vector<std::string_view> noteWeapons;
    for (const WeaponSpecs& w : content.weapons.weapons)
        noteWeapons.push_back(w.name);
    buildHud(scene, canvasObj, mgr, gv, noteWeapons);
    eng::SceneObject& phoneLabel = *mgr.phoneUI->findChild("phoneTimerLabel");

    gv.controlsSceneObject = &b.panel("controlsSceneObject", ui, false);
    wirePlayerControls(gv.controlsSceneObject, mgr.buttonUseInjection, mgr.buttonUseMask);
    // Clear of the screen's top and right edges (the canvas is 1280 x 720 about its centre).
    eng::SceneObject& pauseButton = b.button("pauseButton", gv.controlsSceneObject, true, {584.f, 304.f},
                                             kControlPause, gvObj, "showPauseMenu", "");
    // A round pause sign instead of a text button, like the other controls.
    pauseButton.getComponent<eng::UiRect>()->sizeDelta = {72.f, 72.f};
    pauseButton.getComponent<eng::UiImage>()->art = "btn_pause";

    gv.pauseMenu = &b.image("pauseMenu", ui, false, {}, {1280.f, 720.f}, {0.f, 0.f, 0.f, 0.6f});
    b.label("pausedText", gv.pauseMenu, true, {0.f, 140.f}, "PAUSED", 40);
    // YES leaves the run for the main menu; the other button plays on.
    b.label("pauseQuestion", gv.pauseMenu, true, {0.f, 60.f}, "QUIT THIS RUN AND GO BACK TO THE MENU?", 28)
        .getComponent<eng::UiRect>()
        ->sizeDelta = {1000.f, 48.f};
    b.button("noButton", gv.pauseMenu, true, {-140.f, -40.f}, kControlResume, gvObj, "gotoNo", "NO");
    b.button("yesButton", gv.pauseMenu, true, {140.f, -40.f}, kControlPauseYes, gvObj, "leaveRun", "YES");
    // A development aid: shown with the pause menu in a development build only.
    gv.cheatButton = &b.button("cheatButton", gv.pauseMenu, false, {0.f, -200.f}, kControlCheat, gvObj,
                               "toggle_cheat_ON", "CHEAT");
    return phoneLabel;
}

// The route map behind the game-over screen's map card: a stem per station along the line.
void buildRouteMap(Builder& b, eng::SceneObject* ui, const SceneManagers& m) {
    GameVars& gv = m.gv;
    eng::SceneObject& mapObj = b.manager("MapCard");
    MapCard& map = mapObj.addComponent<MapCard>();
    map.notifyMapCard = m.over.notifyMapCard;
    eng::SceneObject& btn = b.button("btnMapGameOver", gv.mapcardIconGameOver, true, {}, "mapOpen",
                                     *gv.mapcardIconGameOver, "showReadMapCard", "");
    btn.getComponent<eng::UiRect>()->sizeDelta = {80.f, 60.f};
    btn.getComponent<eng::UiImage>()->art = "mapcardIcon";
    gv.mapcardIconGameOver->addComponent<mapCardTriggerAnim>().mapCard = &map;
    map.btnMapGameOver = &btn;
    map.mapCardGmObj =
        &b.image("mapCardGmObj", ui, false, {}, {1160.f, 600.f}, eng::Color::white(), "map_route");
    eng::SceneObject* sheet = map.mapCardGmObj;
    const std::vector<std::string>& names = m.station.stationNames;
    for (int i = 0; i < 15; ++i) {
        const float x = -490.f + 70.f * static_cast<float>(i);
        const float y = i % 2 == 0 ? 40.f : -40.f;
        const std::string name =
            static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)] : "";
        StemProperties stem;
        stem.stem = &b.image("stem (" + std::to_string(i) + ")", sheet, true, {x, 0.f}, {18.f, 18.f},
                             eng::Color::white(), "map_stem");
        stem.stationName = &b.label("stemName (" + std::to_string(i) + ")", sheet, true, {x, y}, name, 14);
        map.stemProp.push_back(stem);
    }
    map.arrowRed = &b.image("arrowRed", sheet, false, {}, {30.f, 30.f}, eng::Color::white(), "map_arrow");
    map.greenBest = &b.image("greenBest", sheet, false, {}, {26.f, 26.f}, eng::Color::white(), "map_best");
    map.starRed =
        &b.image("starRed", sheet, false, {500.f, 90.f}, {44.f, 44.f}, eng::Color::white(), "map_star");
    b.button("closeMapButton", sheet, true, {0.f, -240.f}, "mapClose", mapObj, "CloseMap", "CLOSE");
}

// The game-over screen: score, counters, the restart button and the birthday cake.
void buildGameOverUi(Builder& b, eng::SceneObject* ui, const SceneManagers& m) {
    GameVars& gv = m.gv;
    eng::SceneObject& overObj = m.overObj;
    GameOverManager& over = m.over;
    Upgrades& upgrades = m.upgrades;
    gv.gameOverScreenUI = &b.panel("gameOverScreenUI", ui, false);
    eng::SceneObject* go = gv.gameOverScreenUI;
    over.SCORE = &b.panel("SCORE", go);
    b.label("scoreCaption", over.SCORE, true, {0.f, 220.f}, "SCORE", 28);
    gv.scoreText = &b.label("scoreText", over.SCORE, true, {0.f, 180.f}, "0", 40);
    over.scoringBuset = {over.SCORE->children()[0], gv.scoreText};
    gv.newBestText = &b.label("newBestText", go, false, {0.f, 130.f}, "NEW BEST!", 28);
    gv.mapcardIconGameOver = &b.image("mapcardIconGameOver", go, false, {520.f, 260.f}, {80.f, 60.f},
                                      eng::Color::white(), "mapcardIcon");
    over.notifyMapCard = &b.image("notifyMapCard", go, false, {550.f, 290.f}, {24.f, 24.f},
                                  eng::Color::white(), "badge_alert");
    over.survivorCounter = &b.panel("survivorCounter", go, false);
    over.survTxt = &b.label("survTxt", over.survivorCounter, true, {0.f, 80.f}, "");
    over.duckCounter = &b.panel("duckCounter", go, false);
    over.duckTxt = &b.label("duckTxt", over.duckCounter, true, {0.f, 40.f}, "");
    over.BUTTON_FOR_RESTART = &b.button("BUTTON_FOR_RESTART", go, false, {0.f, -200.f}, kControlRestart,
                                        overObj, "restartGame", "RESTART");
    // The game-over screen's own popcorn-game button with its waiting-survivors badge.
    eng::SceneObject& popOver = b.image("popDucksButtonGameOver", go, true, {-520.f, -260.f}, {96.f, 96.f},
                                        eng::Color::white(), "popDucksButton");
    b.image("redNotifyPop", &popOver, true, {36.f, 36.f}, {32.f, 32.f}, eng::Color::white(), "badge_count")
        .setTag("redNotifyPop");
    b.label("popDucksCounterNotify", &popOver, true, {36.f, 36.f}, "", 16).setTag("popDucksCounterNotify");
    // It opens the popcorn game like the menu's button (the one showing takes the control).
    popOver.getComponent<eng::UiImage>()->raycastTarget = true;
    eng::UiButton& popPress = popOver.addComponent<eng::UiButton>();
    popPress.setTarget(&m.mgrObj);
    popPress.setControl(kControlPopcorn);
    popPress.onClick = "SHOW_POPCORN_GAME";
    over.tapRestart = &b.label("tapRestart", go, false, {0.f, -260.f}, "TAP TO RESTART", 20);
    over.newContxt = &b.label("newContxt", go, false, {0.f, -120.f}, "", 20);
    upgrades.notifyAlertGameOver = &b.image("notifyAlertGameOver", go, false, {-400.f, -200.f}, {24.f, 24.f},
                                            eng::Color::white(), "badge_alert");
    upgrades.notifyShop =
        &b.image("notifyShop", go, false, {-360.f, -200.f}, {24.f, 24.f}, eng::Color::white(), "badge_alert");
    buildRouteMap(b, ui, m);
}

// The ticket screen: five tickets with their prices, the free-with-an-advert offers and SKIP; and
// the start station's banner.
void buildTicketScreen(Builder& b, eng::SceneObject& screen, const SceneManagers& m) {
    BuyTicketManager& t = *m.tickets;
    eng::SceneObject& target = *m.ticketObj;
    b.label("ticketTitle", &screen, true, {0.f, 260.f}, "BUY A TICKET", 40);
    eng::SceneObject** tickets[] = {&t.ticket_taft, &t.ticket_alabang, &t.ticket_naga, &t.ticket_cebu};
    eng::SceneObject** prices[] = {&t.priceTaft, &t.priceAlabang, &t.priceNaga, &t.priceCebu};
    eng::SceneObject** tags[] = {&t.containerPriceTaft, &t.containerPriceAlabang, &t.containerPriceNaga,
                                 &t.containerPriceCebu};
    eng::SceneObject** glares[] = {&t.glareTaft, &t.glareAlabang, &t.glareNaga, &t.glareCebu};
    eng::SceneObject** free[] = {&t.buttonFreeAdsTaft, &t.buttonFreeAdsAlabang, &t.buttonFreeAdsNaga,
                                 &t.buttonFreeAdsCebu};
    const char* names[] = {"Taft", "Alabang", "Naga", "Cebu"};
    const char* ops[] = {"buyTaft", "buyAlabang", "buyNaga", "buyCebu"};
    for (int i = 0; i < 4; ++i) {
        const float x = -420.f + 280.f * static_cast<float>(i);
        const std::string n = names[i];
        eng::SceneObject& ticket =
            b.button("ticket_" + n, &screen, true, {x, 60.f}, kTicketControls[i], target, ops[i], "");
        ticket.getComponent<eng::UiRect>()->sizeDelta = {240.f, 150.f};
        ticket.getComponent<eng::UiImage>()->art = "ticket_" + std::string(i == 0   ? "taft"
                                                                           : i == 1 ? "alabang"
                                                                           : i == 2 ? "naga"
                                                                                    : "cebu");
        *tickets[i] = &ticket;
        *glares[i] = &b.image("glare" + n, &ticket, false, {}, {260.f, 170.f}, {1.f, 1.f, 0.8f, 0.55f},
                              "ticket_glare");
        *tags[i] = &b.image("containerPrice" + n, &screen, true, {x, -50.f}, {150.f, 44.f},
                            {0.f, 0.f, 0.f, 0.6f}, "panel_dark");
        *prices[i] = &b.label("price" + n, *tags[i], true, {0.f, 0.f}, "0", 26);
        *free[i] = &b.button("buttonFreeAds" + n, &screen, false, {x, -110.f}, kTicketFreeControls[i], target,
                             "ShowRewardAds", "FREE (AD)");
    }
    // At the end of the line the Cebu ticket goes on to Davao.
    t.ticket_davao = &b.image("ticket_davao", t.ticket_cebu, false, {}, {240.f, 150.f}, eng::Color::white(),
                              "ticket_davao");
    b.button("skipTicketButton", &screen, true, {0.f, -200.f}, kControlTicketSkip, target, "SKIP", "SKIP");
}

// The ending at Marluna. The platform at dusk, the figures standing on it and the black fade over
// both are world pictures on "ENDING" (picture, figures at order 3, black), so the figures show on
// the platform and the black hides them with it; the arrival card, the final statistics, the
// congratulations and the button are on the canvas above, so the card reads over the black.
void buildEndingScreen(Builder& b, eng::SceneObject* ui, const SceneManagers& m) {
    Manager::EndingScreen& e = m.mgr.endingScreen;
    // A little larger than the view, so no edge of the car shows round it in a wide window.
    e.screen =
        &b.picture("endingScreen", nullptr, false, "ending_card", {21.33f, 12.f}, 0, sortingLayers::kEnding);
    // Round it, the night's ink, for windows wider still.
    b.picture("endingScreenSurround", e.screen, true, "", {40.f, 24.f}, -1, sortingLayers::kEnding)
        .getComponent<eng::Sprite>()
        ->color = {0.11f, 0.08f, 0.14f, 1.f};
    // The figures' table positions, in the platform's own units, stand them on the right of the
    // platform beside the station's sign, below the statistics and clear of the button.
    m.gv.containerEndingScreenCharacter =
        &b.at(b.object("containerEndingScreenCharacter", e.screen, false), -0.7f, -4.3f);
    m.gv.containerEndingScreenCharacter->transform().setLocalScale({0.5f, 0.5f, 1.f});
    e.blackFade = &screenFlash(
        b.picture("endingBlackFade", e.screen, false, "", {40.f, 24.f}, 10, sortingLayers::kEnding));
    e.blackFade->getComponent<eng::Sprite>()->color = eng::Color::black();

    e.UIContainer = &b.panel("endingUIContainer", ui, false);
    e.text1 = &b.label("endingText1", e.UIContainer, false, {0.f, 60.f}, "ARRIVAL ON MARLUNA", 44);
    e.text1->getComponent<eng::UiRect>()->sizeDelta = {900.f, 140.f};
    e.congrats =
        &b.label("endingCongrats", e.UIContainer, false, {0.f, 300.f}, "CONGRATULATIONS! YOU MADE IT!", 44);
    e.congrats->getComponent<eng::UiRect>()->sizeDelta = {900.f, 60.f};
    e.StatsText = &b.label("endingStatsText", e.UIContainer, false, {0.f, 200.f}, "", 32);
    e.StatsText->getComponent<eng::UiRect>()->sizeDelta = {700.f, 140.f};
    e.button = &b.button("endingButton", ui, false, {0.f, -310.f}, kControlEndingContinue, m.gvObj,
                         "hideEndingScreen", "CONTINUE");
}

// The lifetime statistics: a caption and a value on each row, and the close button.
void buildStatsScreen(Builder& b, eng::SceneObject& screen, const SceneManagers& m) {
    // The backdrop takes the taps that miss the close button, so nothing on the menu under it is
    // pressed.
    b.image("statsBackground", &screen, true, {}, {1280.f, 720.f}, {0.f, 0.f, 0.f, 0.8f})
        .getComponent<eng::UiImage>()
        ->raycastTarget = true;
    b.label("statsTitle", &screen, true, {0.f, 280.f}, "STATISTICS", 48);
    Manager::StatsProperties& s = m.mgr.statProperties;
    struct Row {
        const char* name;
        const char* caption;
        eng::SceneObject** text;
    };
    const Row rows[] = {{"zombieKilled", "ZOMBIE KILLED", &s.zombieKilled},
                        {"headshots", "HEADSHOTS", &s.headshots},
                        {"birthdays", "BIRTHDAYS", &s.birthdays},
                        {"bestScore", "BEST SCORE", &s.bestScore},
                        {"bestStation", "BEST STATION", &s.bestStation},
                        {"survivorSaved", "SURVIVORS SAVED", &s.survivorSaved},
                        {"ducksGeted", "DUCKS", &s.ducksGeted}};
    float y = 190.f;
    for (const Row& r : rows) {
        b.label(std::string(r.name) + "Caption", &screen, true, {-200.f, y}, r.caption, 30);
        *r.text = &b.label(r.name, &screen, true, {220.f, y}, "0", 30);
        y -= 60.f;
    }
    b.button("closeStatsButton", &screen, true, {0.f, -300.f}, kControlStatsClose, m.gvObj,
             "closeStatsScreen", "CLOSE");
}

// The credits after the ending: the studio's logo, the game, the thanks, and the way back.
void buildCreditsScreen(Builder& b, eng::SceneObject& screen, const SceneManagers& m) {
    // Over the menu the ending returned to: the black keeps its buttons from the taps.
    b.image("creditsBackground", &screen, true, {}, {1280.f, 720.f}, eng::Color::black())
        .getComponent<eng::UiImage>()
        ->raycastTarget = true;
    b.image("creditsStudioLogo", &screen, true, {0.f, 220.f}, {180.f, 180.f}, eng::Color::white(),
            "studio_logo");
    b.label("creditsGame", &screen, true, {0.f, 90.f}, "RELVANO", 56);
    b.label("creditsMadeBy", &screen, true, {0.f, 30.f}, "A GAME BY THE RELVANO TEAM", 28);
    b.label("creditsThanks", &screen, true, {0.f, -60.f},
            "THANK YOU FOR PLAYING\nAND FOR GETTING EVERYONE HOME TO MARLUNA", 26);
    b.button("closeCreditsButton", &screen, true, {0.f, -290.f}, kControlCreditsClose, m.gvObj,
             "disableCreditsScreen", "CLOSE");
}

// The screens laid over the run: ticket, rate-us, stats, night vision, the outside station's
// panels, the tutorials' hints and the menu's own panels.
void buildOverlays(Builder& b, eng::Scene& scene, eng::SceneObject* ui, const SceneManagers& m,
                   const GameContent& content) {
    GameVars& gv = m.gv;
    eng::SceneObject& mgrObj = m.mgrObj;
    Manager& mgr = m.mgr;
    LabasStationGame& outside = m.outside;
    mgr.TICKET_SCREEN = &b.image("TICKET_SCREEN", ui, false, {}, {1280.f, 720.f}, {0.f, 0.f, 0.f, 0.7f});
    buildTicketScreen(b, *mgr.TICKET_SCREEN, m);
    m.tickets->greyOnText =
        &b.image("greyOnText", ui, false, {0.f, 160.f}, {700.f, 70.f}, {0.f, 0.f, 0.f, 0.55f});
    m.tickets->stationNameOnGameplay = &b.label("stationNameOnGameplay", ui, false, {0.f, 160.f}, "", 44);
    b.button("closeTicketButton", mgr.TICKET_SCREEN, true, {420.f, -280.f}, kControlTicketClose, mgrObj,
             "closeBuyTicket", "CLOSE");
    mgr.textDavaoToMarluna30min =
        &b.label("textDavaoToMarluna30min", ui, false, {0.f, 200.f}, "30 MINUTES TO MARLUNA", 30);
    gv.rateUsScreen = &b.panel("rateUsScreen", ui, false);
    gv.statscreen = &b.panel("statscreen", ui, false);
    buildStatsScreen(b, *gv.statscreen, m);
    gv.creditsScreen = &b.panel("creditsScreen", ui, false);
    buildCreditsScreen(b, *gv.creditsScreen, m);
    gv.shareScreen = &b.panel("shareScreen", ui, false);
    // Night vision turns the whole screen green at once.
    gv.nightVisionScreenUI = &screenFlash(b.image("nightVisionScreenUI", ui, false, {}, {1280.f, 720.f},
                                                  {1.f, 1.f, 1.f, 0.85f}, "night_vision_overlay"));
    gv.noiseScreenEffect = &screenFlash(b.image("noiseScreenEffect", ui, false, {}, {1280.f, 720.f},
                                                eng::Color::white(), "night_vision_grain"));
    m.subway.subwayText =
        &b.label("subwayText", ui, false, {0.f, 230.f}, "THE SUBWAY - WATCH FOR THE EYES", 34);
    buildEndingScreen(b, ui, m);

    outside.waitTimerContainer = &b.image("waitTimerContainer", ui, false, {0.f, 280.f}, {220.f, 56.f},
                                          {0.f, 0.f, 0.f, 0.6f}, "panel_dark");
    // The letter found on the Calamba platform: when the 7 PM train was due, and the time now.
    outside.paperContainer =
        &b.image("paperContainer", ui, false, {}, {1280.f, 720.f}, {0.f, 0.f, 0.f, 0.5f});
    outside.paperLetter = &b.image("paperLetter", outside.paperContainer, true, {}, {1800.f, 1800.f},
                                   eng::Color::white(), "paper_letter");
    outside.paperLetter->transform().setLocalScale({0.33f, 0.33f, 1.f});
    outside.txtPaperTitle =
        &b.label("txtPaperTitle", outside.paperLetter, true, {0.f, 600.f}, "TRAIN NOTICE", 90);
    outside.txtPaperDate = &b.label("txtPaperDate", outside.paperLetter, true, {0.f, 420.f}, "", 60);
    b.label("arrivalCaption", outside.paperLetter, true, {0.f, 180.f}, "THE TRAIN ARRIVES AT", 60);
    outside.arrivalTrainTimeTxt =
        &b.label("arrivalTrainTimeTxt", outside.paperLetter, true, {0.f, 60.f}, "", 110);
    b.label("currentCaption", outside.paperLetter, true, {0.f, -180.f}, "TIME NOW", 60);
    outside.currentTimeTxt = &b.label("currentTimeTxt", outside.paperLetter, true, {0.f, -300.f}, "", 110);
    b.button("closePaperButton", outside.paperContainer, true, {0.f, -300.f}, "paperClose", m.outsideObj,
             "ClosePaperLetter", "CLOSE");
    outside.sundoCardScreen = &b.panel("sundoCardScreen", ui, false);
    outside.sundoCardIcon = &b.image("sundoCardIcon", ui, false, {-480.f, 240.f}, {60.f, 40.f},
                                     eng::Color::white(), "sundoCardIcon");
    outside.witchTipScreen = &b.panel("witchTipScreen", ui, false);
    outside.tutorialSundCard = &b.panel("tutorialSundCard", ui, false);

    ScreenParts screens;
    screens.ui = ui;
    screens.menuUi = mgr.mainMenuNotUISCreen;
    screens.menuWorld = gv.mainMenuSceneObject;
    screens.gameOverUi = gv.gameOverScreenUI;
    screens.managerObj = &mgrObj;
    screens.gameOverObj = &m.overObj;
    screens.manager = &mgr;
    screens.menu = &m.menu;
    screens.gameOver = &m.over;
    screens.tutorials = &m.tutorials;
    screens.stationNames = content.stations.stationNames;
    screens.stageRecords = static_cast<int>(content.stations.eachStationProperties.size());
    screens.pauseMenu = gv.pauseMenu;
    makeControlsPanel(scene, screens);
    buildGameOverCake(scene, screens);
    buildMenuScreens(scene, screens);
    buildControlsPanel(scene, screens);
    buildPopcornGame(scene, screens);
    buildTutorialHints(scene, screens);
    buildIntroStory(scene, screens);
}

// The timers: the phone countdown and the outside-station train countdown.
void buildTimers(Builder& b, eng::SceneObject& phoneLabel, const SceneManagers& m) {
    eng::SceneObject& gvObj = m.gvObj;
    eng::SceneObject& outsideObj = m.outsideObj;
    LabasStationGame& outside = m.outside;
    StopWatch& phoneTimer = b.manager("PhoneStopWatch").addComponent<StopWatch>();
    phoneTimer.label = &phoneLabel;
    phoneTimer.sendMessageGameObjContainer = &gvObj;
    phoneTimer.functionName = byName::GameVars_CALL_PHONE_NOW.member;
    // A whole displayed second in hand: with no ticks left the first tick would take a second off
    // at once, and 30 s on the phone would ring after 26.1 s instead of 27 s.
    phoneTimer.mili = 60;
    // A whole displayed second in hand: with no ticks left the first tick would take a second off
    // at once, and 30 s on the phone would ring after 26.1 s instead of 27 s.
    phoneTimer.mili = 60;
    CountdownTimer& trainTimer = b.manager("TrainCountdownTimer").addComponent<CountdownTimer>();
    trainTimer.label = &b.label("waitTimerLabel", outside.waitTimerContainer, true, {0.f, 280.f}, "", 28);
    trainTimer.sendMessageGameObjContainer = &outsideObj;
    trainTimer.functionName = byName::LabasStationGame_TRAIN_ARRIVAL.member;
    trainTimer.sec = 60;
    trainTimer.mili = 60;
}

} // namespace

void buildGameScene(eng::Scene& scene, const GameContent& content) {
    Builder b(scene);
    registerPoolTemplates(scene, content.pool);
    configureEnemyLayers(scene.runtime().physics);
    configurePickupLayers(scene.runtime().physics);

    eng::Camera& camera = b.at(b.object("Main Camera"), 0.f, 0.f).addComponent<eng::Camera>();
    camera.background = {0.08f, 0.08f, 0.1f, 1.f};

    // Built in this order: the state hash and the draw order follow the scene's object order.
    const SceneManagers m = buildManagers(b, content);
    buildCar(b, m);
    CharacterManager& chars = buildPlayerPart(b, scene, content, m);
    buildPictures(b, m);
    eng::SceneObject& canvas = buildCanvas(b, m);
    buildMenuUi(b, &canvas, m);
    eng::SceneObject& phoneLabel = buildHudAndControls(b, scene, canvas, content, m);
    buildGameOverUi(b, &canvas, m);
    buildOverlays(b, scene, &canvas, m, content);
    // The shop and the character window, over the menu and the game-over screen.
    buildShopScreen(scene, canvas, content, m.mgr, m.upgrades, m.menu);
    buildCharacterWindow(scene, canvas, content, chars);
    buildShopButtons(scene, m.mgr, chars, m.menu, *m.gv.gameOverScreenUI);
    buildTimers(b, phoneLabel, m);
    // Last on the canvas: the rewarded card covers every screen it can be asked from.
    buildRewardedAdCard(scene, canvas, b.manager("RewardedAdCard").addComponent<RewardedAdCard>());
    b.switchOn();
}

} // namespace relvano
