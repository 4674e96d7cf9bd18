#include "scene/TrainScene.h"

#include "core/SortingLayerNames.h"
#include "journey/SideScrollGameObj.h"
#include "journey/Station.h"
#include "journey/TrainBox.h"
#include "journey/TrainSwitchManager.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <string>
#include <string_view>

namespace relvano {
namespace {

// Car segments: each 9 units long with one door in its middle (the segment's origin), laid end
// to end and wrapping every four, so a door reaches the braking point every few seconds.
constexpr int kSegments = 4;
constexpr float kSegmentLength = 9.f;
constexpr float kSegmentHeight = 10.f;
// Each segment is drawn a hair longer than its spacing so no seam shows between neighbours.
// The floor of the car, which the platform shares.
constexpr float kFloorY = -4.4f;
// Closed and open positions of the door panels about the doorway's centre.
constexpr float kPanelWidth = 0.9f;
constexpr float kPanelHeight = 7.f;
constexpr float kPanelY = kFloorY + kPanelHeight / 2.f;
// The car moves with the floor, as the things lying on it do.
constexpr float kCarSpeed = -0.35f;
// The landscape streams past faster than the car; two tiles wrap end to end.
constexpr float kViewSpeed = -1.f;
// More than the platform's passengers waiting at once (data/pool.json pools six).
constexpr std::size_t kWaitingPassengerRoom = 16;
constexpr float kViewTile = 30.f;
// The platform's children sit at this local x so that they stand in front of the braked car
// once the platform has slid to its standing place (-98.35).
constexpr float kPlatformRest = 98.35f;
// Where the braked car's door stands (just left of the braking point).
constexpr float kDoorAtStop = 2.85f;
// The backdrop the cars hang from; a run puts it back here.
constexpr float kTrainBackdropX = -17.43f;

// Sorting layers, back to front: the sky and the landscape, the platform, the car.
constexpr std::string_view kBackdropLayer = "Background";
constexpr std::string_view kPlatformLayer = "STATION_BG";
constexpr std::string_view kCarLayer = sortingLayers::kTrain;
// Draw order within them.
constexpr int kOrderSky = -60;
constexpr int kOrderView = -50;
constexpr int kOrderPlatformWall = -45;
constexpr int kOrderPlatform = -44;
constexpr int kOrderBoard = -43;
constexpr int kOrderCrowd = -42;
constexpr int kOrderDoor = -22;
constexpr int kOrderCar = -21;

eng::SceneObject& object(eng::Scene& s, std::string_view name, eng::SceneObject* parent, float x, float y,
                         bool shown = true) {
    eng::SceneObject& o = s.createObject(name, parent, shown);
    o.transform().setLocalPosition({x, y, 0.f});
    return o;
}

eng::Sprite& picture(eng::SceneObject& o, const std::string& art, eng::Vec2 size, int order,
                     std::string_view layer) {
    eng::Sprite& sp = o.addComponent<eng::Sprite>();
    sp.art = art;
    sp.size = size;
    sp.order = order;
    sp.sortingLayer = std::string(layer);
    return sp;
}

// A figure standing on the platform, feet on the floor.
void standing(eng::Scene& s, eng::SceneObject& group, const std::string& name, const std::string& art,
              float worldX, float scale = 0.95f) {
    eng::SceneObject& o = object(s, name, &group, worldX, kFloorY);
    eng::Sprite& sp = picture(o, art, {2.6f * scale, 5.6f * scale}, kOrderCrowd, kPlatformLayer);
    sp.pivot = {0.5f, 0.f};
}

void buildCars(eng::Scene& s, eng::SceneObject& inside, Station& station, TrainSwitchManager& livery) {
    eng::SceneObject& backdrop = object(s, "BG_train", &inside, kTrainBackdropX, 0.f);
    station.BG_train = &backdrop;
    livery.mrtTrain = "train_car_segment";
    livery.oldtrain = "train_car_segment_old";
    livery.mrtDoor = "train_door_panel";
    livery.oldTrainDoor = "train_door_panel_old";
    for (int i = 0; i < kSegments; ++i) {
        const float worldX = -13.5f + kSegmentLength * static_cast<float>(i);
        eng::SceneObject& car =
            object(s, "trainBox (" + std::to_string(i) + ")", &backdrop, worldX - kTrainBackdropX, 0.f);
        car.setTag("train");
        livery.trainBgs.push_back(
            &picture(car, livery.mrtTrain, {kSegmentLength + 0.04f, kSegmentHeight}, kOrderCar, kCarLayer));
        auto& scroll = car.addComponent<sideScrollGameObj>();
        scroll.mainSpeed = kCarSpeed;
        scroll.affectedByStop = true;
        scroll.maximumX = -2.f * kSegmentLength;
        scroll.goBacktoX = 2.f * kSegmentLength;
        TrainBox& box = car.addComponent<TrainBox>();
        eng::SceneObject& left = object(s, "leftDoor", &car, -kPanelWidth / 2.f, kPanelY);
        eng::SceneObject& right = object(s, "rightDoor", &car, kPanelWidth / 2.f, kPanelY);
        for (eng::SceneObject* panel : {&left, &right})
            livery.doorSpites.push_back(
                &picture(*panel, livery.mrtDoor, {kPanelWidth, kPanelHeight}, kOrderDoor, kCarLayer));
        box.leftDoor = &left;
        box.rightDoor = &right;
        box.leftPoint = &object(s, "leftPoint", &car, -1.5f * kPanelWidth, kPanelY);
        box.rightPoint = &object(s, "rightPoint", &car, 1.5f * kPanelWidth, kPanelY);
        station.trainBox.push_back(&car);
    }
}

void buildView(eng::Scene& s, eng::SceneObject& view, const std::string& art) {
    for (int i = 0; i < 2; ++i) {
        eng::SceneObject& tile = object(s, view.name() + "Tile" + std::to_string(i), &view,
                                        kViewTile * static_cast<float>(i), 0.4f);
        picture(tile, art, {kViewTile, 6.f}, kOrderView, kBackdropLayer);
        auto& scroll = tile.addComponent<sideScrollGameObj>();
        scroll.mainSpeed = kViewSpeed;
        scroll.affectedByStop = true;
        scroll.maximumX = -kViewTile;
        scroll.goBacktoX = kViewTile;
    }
}

void buildSkies(eng::Scene& s, Station& station) {
    eng::SceneObject& skies = object(s, "skies", nullptr, 0.f, 0.f);
    const char* arts[] = {"scenery_sky_morning", "scenery_sky_day", "scenery_sky", "scenery_sky_evening",
                          "scenery_sky_night"};
    for (int i = 0; i < 5; ++i) {
        eng::SceneObject& sky = object(s, "sky (" + std::to_string(i) + ")", &skies, 0.f, 1.f, i == 0);
        picture(sky, arts[i], {20.f, 12.f}, kOrderSky, kBackdropLayer);
        station.sky.push_back(&sky);
    }
}

void buildPlatform(eng::Scene& s, Station& station) {
    eng::SceneObject& platform = object(s, "bgStation", nullptr, 110.f, 0.f);
    station.bgStation = &platform;
    station.BG_station = &platform;
    const auto at = [](float worldX) { return kPlatformRest + worldX; };

    // A tiled wall long enough to be seen sliding in through the windows, and the platform's edge.
    for (int i = -5; i <= 5; ++i) {
        eng::SceneObject& wall = object(s, "stationWall", &platform, at(8.f * static_cast<float>(i)), 0.f);
        picture(wall, "station_wall", {8.f, 9.f}, kOrderPlatformWall, kPlatformLayer);
        eng::SceneObject& edge =
            object(s, "platformEdge", &platform, at(8.f * static_cast<float>(i)), kFloorY - 0.4f);
        picture(edge, "station_platform", {8.f, 1.2f}, kOrderPlatform, kPlatformLayer);
    }

    // One name board per station, seen through the window right of the door.
    for (std::size_t i = 0; i < station.eachStationProperties.size(); ++i) {
        eng::SceneObject& board =
            object(s, "stationNamesBillBoard (" + std::to_string(i) + ")", &platform, at(5.55f), 1.4f, false);
        picture(board, "station_board_" + std::to_string(i), {2.3f, 0.86f}, kOrderBoard, kPlatformLayer);
        station.eachStationProperties[i].stationNamesBillBoard = &board;
    }

    // What waits on the platform: a zombie crowd, a pile of ducks, passengers.
    eng::SceneObject& zombies = object(s, "STATION_ZOMBIES", &platform, at(0.f), 0.f, false);
    standing(s, zombies, "waitingThief", "enemyThief", 0.2f);
    standing(s, zombies, "waitingGirl", "enemyGirl", kDoorAtStop - 0.5f);
    standing(s, zombies, "waitingAdict", "enemyAdict", kDoorAtStop + 0.6f, 0.9f);
    standing(s, zombies, "waitingKiller", "enemyKiller", 5.f);
    standing(s, zombies, "waitingPolice", "enemyPolice", 6.4f, 0.9f);
    station.STATION_ZOMBIES = &zombies;

    eng::SceneObject& ducks = object(s, "STATION_DUCKS", &platform, at(0.f), 0.f, false);
    for (int i = 0; i < 7; ++i) {
        const float x = -0.6f + 0.55f * static_cast<float>(i) + (i % 2 == 0 ? 0.f : 0.2f);
        eng::SceneObject& duck = object(s, "waitingDuck", &ducks, x + kDoorAtStop - 1.f,
                                        kFloorY + 0.35f + (i % 3 == 1 ? 0.45f : 0.f));
        picture(duck, i == 3 ? "duck_gold" : "duck", {0.7f, 0.7f}, kOrderCrowd, kPlatformLayer);
    }
    station.STATION_DUCKS = &ducks;

    eng::SceneObject& passengers = object(s, "STATION_SURVIVOR", &platform, at(0.f), 0.f, false);
    standing(s, passengers, "waitingGirl", "survivor_girl", kDoorAtStop + 0.2f);
    standing(s, passengers, "waitingFat", "survivor_fat", 5.3f);
    standing(s, passengers, "waitingOldMan", "survivor_oldman", 0.f, 0.9f);
    station.STATION_SURVIVOR = &passengers;

    // The points the platform's zombies, ducks and passengers come from.
    station.centerEntrance = &object(s, "centerEntrance", &platform, at(kDoorAtStop), -1.92f);
    station.leftSideGenZomby = &object(s, "leftSideGenZomby", &platform, at(-3.f), -1.92f);
    station.rightSideGenZomby = &object(s, "rightSideGenZomby", &platform, at(8.f), -1.92f);
    object(s, "duckGenPoint", &platform, at(kDoorAtStop), 2.2f).setTag("duckGenPoint");
    // The waiting passengers (the pool's StationSurvivor copies) stand under this one.
    eng::SceneObject& survivorPoint = object(s, "survivorGenPoint", &platform, at(6.f), -1.92f);
    survivorPoint.setTag("survivorGenPoint");
    survivorPoint.reserveChildren(kWaitingPassengerRoom);
}

} // namespace

void buildTrainAndPlatform(eng::Scene& scene, eng::SceneObject& inside, Station& station,
                           TrainSwitchManager& livery) {
    buildSkies(scene, station);
    livery.buildingsBg = &object(scene, "buildingsBg", nullptr, 0.f, 0.f);
    livery.farmBg = &object(scene, "farmBg", nullptr, 0.f, 0.f, false);
    buildView(scene, *livery.buildingsBg, "scenery_city_view");
    buildView(scene, *livery.farmBg, "scenery_farm_view");
    buildPlatform(scene, station);
    buildCars(scene, inside, station, livery);
}

} // namespace relvano
