// The journey: which station the train is heading to (stage_num), the last station reached
// (CURRENT_STATION_NUM), where the next run starts (samp_stagenum), the stop flags the rest of
// the game reads, and the stop cycle itself: preparing a stop, bringing in the platform and what
// waits on it, the boarding waves, leaving, and the timed events of the stretch after each
// station (subway, smartphone, tank, tongue boss, fog, weapon bags).
#pragma once

#include "core/TaggedObjects.h"
#include "journey/StationLevelProperties.h"

#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>
#include <vector>

namespace relvano {

class Station final : public eng::Component, public eng::Instance<Station> {
    ENG_COMPONENT(Station)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    // ---- the run ----
    void reset();
    void resetTrainDoors();
    void CANCEL_ALL_INVOKES();
    void CancelInvokeFromBuyTicketAlabang();

    // ---- a stop ----
    void HINTO_SA_STATION();
    void StopOnStation();
    void apearStation();
    void setToTrueTrainIsOnStop();
    void stopGroundSpeed();
    void generateEnemiesOnStation();
    void generateSurvivor();
    void survivorGoInside();
    void generateDuck();
    void genQUack();
    void generateNewWeapon() {}
    void generateTicket();
    void generateTicketOnDavao();
    void generateMapCardInGame();
    void generateSundoCard();
    void LeaveStation();
    void visibleCityBG();
    void NextStage();
    void updateSkyColor();
    void generateClownOnCubaoAtFirst();

    // ---- the stretch after a station ----
    void CHECK_SUBWAY_OR_PHONE_IF_HAS();
    // The dark stretch after its delay; the window is told ahead.
    void scheduleSubway();
    void gotoSubway();
    void PHONE_APEARANCE();
    void generateSmartPhone();
    void TANK_CHECK_FOR_APPEARANCE(int startStageNum);
    void CHECK_FOR_VIRUSFOG(int _stageNum);

    // ---- announcements ----
    void playPaparatingNaSa();
    void playPaparatingNaSaAndMagbigayan();
    void playMagBigayan();
    void playAngTagalPaZombySound();

    // Record index of the station list, or nullptr when the list has no such record.
    const StationLevelProperties* record(int index) const;
    StationLevelProperties* record(int index);
    // The record of the station the train is heading to or standing at.
    StationLevelProperties* current() { return record(stage_num); }

    // The stretch tables: when the subway section comes on the way to station s, how long it
    // lasts, and when the smartphone comes (each draws from the game's random source).
    static float subwayDelay(int stationAhead);
    static int subwayLength(int stationAhead);
    static int phoneDelay(int stage, int bestStation, int meters);
    // How many stretches of the chance subway out of m skip it: k in 0..m-1, k = 1 skips.
    static int subwayChanceSides(int bestStation);

    int samp_stagenum = 0;
    int stage_num = 0;
    int FIRST_HINTO = 0;
    int CURRENT_STATION_NUM = 0;
    bool HIHINTO_MAGREADY = false;
    bool CURRENTLY_ON_STATION = false;
    bool trainIsOnStop = false;
    bool DOOR_IS_OPEN = false;
    bool BAWAL_NA_PUMASOK_ZOMBY = true;
    float delayTimeOnStationBeforeDoorOpen = 12.f;
    int duckGenCount = 0;
    int paglitawNgSubway = 0;
    std::vector<std::string> stationNames;
    // Parent of the seat markers inside the car; the old man rises from one of them.
    eng::SceneObject* trainSitPoint = nullptr;
    // The zombie mix of the stretch before the first station.
    ZombyLevelProperties northAveZombies;
    // The station list, indexed like stage_num.
    std::vector<StationLevelProperties> eachStationProperties;

    // Scene wiring: the platform and what waits on it, the entrance points of the platform
    // zombies, the backdrops a run puts back, the five skies of the journey.
    eng::SceneObject* STATION_ZOMBIES = nullptr;
    eng::SceneObject* STATION_DUCKS = nullptr;
    eng::SceneObject* STATION_SURVIVOR = nullptr;
    eng::SceneObject* bgStation = nullptr;
    eng::SceneObject* BG_train = nullptr;
    eng::SceneObject* BG_station = nullptr;
    eng::SceneObject* rightSideGenZomby = nullptr;
    eng::SceneObject* leftSideGenZomby = nullptr;
    eng::SceneObject* centerEntrance = nullptr;
    std::vector<eng::SceneObject*> sky;
    std::vector<eng::SceneObject*> trainBox;

private:
    bool runOver() const;
    void requestPooled(const char* kind, eng::SceneObject* at);
    void requestPlacingItself(const char* kind);
    int storedInt(const std::string& key);
    // The map card's stored key for the current slot, formed at the run's start and again only
    // when the slot changes (a key this long is built on the heap).
    const std::string& mapCardKey();
    std::string mapCardKey_;
    std::string mapCardKeySlot_;
    void storeInt(const std::string& key, int value);

    TaggedObjects tagged_;
};

} // namespace relvano
