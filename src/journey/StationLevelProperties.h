// The station list's records: per station, the zombie mix and how many board, the passengers,
// the kind of stop, the weapons its bags unlock, the travel time to the next station and the
// events of the stretch that follows it. Plain data, authored in data/stations.json; the values
// below are what a record holds when the file leaves a field out.
#pragma once

#include <string>

namespace eng {
class SceneObject;
}

namespace relvano {

// The zombies of one station and the stretch after it. Each weight is the number of entries its
// kind gets in the shuffled spawn list, so a kind is drawn in proportion to its weight.
struct ZombyLevelProperties {
    int zombyMaxGenStation = 3; // upper bound of one boarding wave at a zombie stop
    int prcentZomby1 = 0;       // thief
    int prcentFormal = 0;       // addict
    int prcentGirl = 0;
    int prcentClown = 0; // killer
    int prcentPolice = 0;
    int prcentSadako = 0;
    int prcentLolo = 0;         // the old man rising from a seat
    int prcentPoliceStrong = 0; // armoured police
};

struct SurvivorLevelProperties {
    int survivorMaxGen = 3;        // passengers per boarding wave between stations
    int survivorMaxGenStation = 3; // passengers waiting on the platform
    bool survivorGirl = true;
    bool survivorFat = true;
    bool survivorWatchGuy = true;
};

// The kinds of stop, by their stored numbers. Behaviour works on the record's flags; these names
// are the station module's vocabulary for them.
enum class KindOfStationOnStop {
    zombieStation = 0,
    survivorStation = 1,
    duckStation = 2,
    randomDuckOrSurvivorStation = 3,
    randomSurvOrZombyStation = 4,
    endingStation = 5,
};

// One station. The tank, tongue-boss, fog and subway fields describe the stretch that starts when
// the train leaves this station.
struct StationLevelProperties {
    std::string stationName;
    ZombyLevelProperties ZOMBY;
    SurvivorLevelProperties SURVIVOR;
    eng::SceneObject* stationNamesBillBoard = nullptr; // scene wiring, not authored data
    std::string weaponToUnlockName;                    // first weapon bag after leaving here
    std::string weaponToUnlckNme2;                     // second weapon bag, 10-12 s later
    bool hasZombieStation = false;
    bool hasDuckStation = false;
    bool isEndingStation = false;
    bool hasSurvivorStation = false;
    bool isSurpriseStation = false;
    bool isRandomSurvivorOrZom = false;
    float secondsOpenDoor = 25.f;
    bool hasTank = false;
    float tankStartSecApearance = 30.f;
    bool hasTankTwiceApearance = false;
    bool hasTankTriceApearance = false;
    bool hasTankFourthApearance = false;
    bool hasDila = false;
    int dilaApearEverySec = 0;
    bool hasVirusFog = false;
    int virusFogStartApearance = 10;
    bool virusFogMultipleApearance = false;
    int virusFog2ndApearAfterSec = 30;
    bool hasSubway = false;
    bool isRandomSubwayApearance = false;
    int rndSbwayOnUnlockStation = 0;
    float intervalZombyGenOnStation = 1.25f;
    int duckCountStation = 5;
    int timeBeforeNextStopStation = 30;
};

} // namespace relvano
