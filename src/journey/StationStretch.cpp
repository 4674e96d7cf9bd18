// The events of the stretch between two stations: the subway section, the son's smartphone,
// the tank and the virus fog, each timed by the station ahead.
#include "journey/Station.h"

#include "core/KelmoTools.h"
#include "journey/SubwayManager.h"
#include "journey/VirusFog.h"
#include "player/Upgrades.h"
#include "run/GameVars.h"

#include <algorithm>

namespace relvano {
namespace {

int bestStation() {
    return GameVars::instance ? GameVars::instance->overAllBestStation : 0;
}

float between(float lo, float hi) {
    return kelmoTools::randomDecimal(lo, hi);
}

int between(int lo, int hi) {
    return kelmoTools::randomInt(lo, hi);
}

} // namespace

float Station::subwayDelay(int s) {
    switch (s) {
    case 0:
    case 1:
    case 2:
        return between(5.5f, 21.f);
    case 3:
        return 45.f;
    case 4:
        return between(20.f, 25.f);
    case 5:
    case 6:
        return between(5.5f, 21.f);
    case 7:
        return 28.f;
    case 8:
        return between(167.f, 172.f);
    case 9:
        return between(60.f, 70.f);
    case 10:
        return between(40.f, 70.f);
    case 11:
        return 30.f;
    case 12:
        return 162.f;
    case 13:
        return 72.f;
    case 14:
        return 120.f;
    default:
        return between(25.f, 40.f);
    }
}

int Station::subwayLength(int s) {
    switch (s) {
    case 0:
    case 1:
        return 17;
    case 2:
        return between(20, 25);
    case 3:
        return 19;
    case 4:
        return between(20, 25);
    case 5:
    case 6:
        return 22;
    case 7:
        return 21;
    case 8:
        return between(33, 36);
    case 9:
        return 42;
    case 10:
        return 120;
    case 11:
        return 117;
    case 12:
        return 65;
    case 13:
        return 212;
    case 14:
        return 330;
    default:
        return 120;
    }
}

int Station::subwayChanceSides(int best) {
    if (best < 2) return 2;
    if (best <= 3) return 3;
    if (best <= 5) return 4;
    if (best <= 7) return 5;
    return 6;
}

int Station::phoneDelay(int s, int best, int meters) {
    int t = 0;
    switch (s) {
    case 0:
        t = best == 3 ? 110 : 90;
        break;
    case 1:
        t = between(133, 140);
        break;
    case 2:
        t = between(72, 80);
        break;
    case 3:
        t = between(63, 70);
        break;
    case 4:
        t = between(7, 12);
        break;
    case 5:
        t = between(39, 45);
        break;
    case 6:
        t = between(33, 35);
        break;
    case 7:
    case 9:
        t = between(25, 30);
        break;
    case 8:
        t = between(23, 30);
        break;
    case 10:
        t = between(10, 15);
        break;
    case 11:
        t = between(7, 10);
        break;
    default:
        t = between(12, 17);
        break;
    }
    if (best >= 8 && s <= 3) t = between(33, 40);
    if (s == 14) t = between(10, 30);
    // Early in a run the call comes sooner or later by chance.
    if (meters <= 40) {
        if (between(1, 2) == 1) t = between(40, 72);
        if (between(1, 3) != 1) t = between(33, 55);
        if (best >= 5 && between(1, 4) != 1) t = between(20, 40);
        if (s == 14) t -= between(7, 12);
    }
    return t;
}

void Station::CHECK_SUBWAY_OR_PHONE_IF_HAS() {
    const StationLevelProperties* p = record(std::max(stage_num - 1, 0));
    if (!p) return;
    const int best = bestStation();
    if (p->isRandomSubwayApearance) {
        if (best == 0 || best < p->rndSbwayOnUnlockStation) return;
        const int k = kelmoTools::randomInt(0, subwayChanceSides(best) - 1);
        if (k != 1) scheduleSubway();
    } else if (p->hasSubway) {
        scheduleSubway();
    }
}

void Station::scheduleSubway() {
    invoke("gotoSubway", subwayDelay(stage_num));
    // The dark's pictures are made ready in the meantime.
    if (SubwayManager::instance) SubwayManager::instance->subwayAhead();
}

void Station::gotoSubway() {
    const int length = subwayLength(stage_num) + kelmoTools::randomInt(-2, 3);
    if (SubwayManager::instance) SubwayManager::instance->turnOnSubway(length);
}

void Station::PHONE_APEARANCE() {
    if (runOver()) return;
    const int best = bestStation();
    if (best < 3) return;
    const int meters = GameVars::instance ? GameVars::instance->meters : 0;
    invoke("generateSmartPhone", static_cast<float>(phoneDelay(stage_num, best, meters)));
}

void Station::generateSmartPhone() {
    if (GameVars::instance) GameVars::instance->generateSmartPhone();
}

void Station::TANK_CHECK_FOR_APPEARANCE(int startStageNum) {
    const StationLevelProperties* p = record(startStageNum);
    GameVars* g = GameVars::instance;
    if (!p || !p->hasTank || !g) return;
    const float t = p->tankStartSecApearance;
    g->invoke("ShowAttackEnemyTankNow", t);
    if (p->hasTankTwiceApearance) g->invoke("ShowAttackEnemyTankNow", 4.f * t);
    if (p->hasTankTriceApearance) g->invoke("ShowAttackEnemyTankNow", 7.f * t);
    if (p->hasTankFourthApearance) g->invoke("ShowAttackEnemyTankNow", 10.f * t);
}

void Station::CHECK_FOR_VIRUSFOG(int i) {
    const StationLevelProperties* p = record(i);
    if (!p || !p->hasVirusFog) return;
    // On the way to Taft the fog only comes to players who can already buy the mask.
    if (stage_num == 4 && !(Upgrades::instance && Upgrades::instance->CheckIfMaskIsUnlock())) return;
    if (VirusFog* fog = VirusFog::Instance())
        fog->invoke("SHOW_VIRUS_FOG", static_cast<float>(p->virusFogStartApearance));
}

} // namespace relvano
