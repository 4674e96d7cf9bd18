// One stop of the train: preparing it, the platform sliding in with what waits on it, the
// zombie boarding waves, the platform passengers, the duck shower, leaving, and moving on to
// the next stretch.
#include "journey/Station.h"

#include "audio/SoundSystem.h"
#include "audio/SoundZombyManager.h"
#include "core/ByNameCalls.h"
#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "journey/Cinematic.h"
#include "journey/TrainSwitchManager.h"
#include "journey/VirusFog.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Runtime.h"

namespace relvano {
namespace {

// The platform's resting place while the train stands, and where it slides off to.
constexpr float kPlatformStandingX = -98.35f;
// Further left than the standing place, so a departing platform goes on in the direction it came
// in. apearStation has to put it back on the right before the next stop.
constexpr float kPlatformGoneX = -150.f;
// Passengers this far right have not reached the player yet and are left behind at a stop.
constexpr float kPassengerLeftBehindX = 12.f;
// The index that ends in the wreck instead of a stop, and the last stretch's station.
constexpr int kWreckStation = 5;
constexpr int kDavao = 14;

int bestStation() {
    return GameVars::instance ? GameVars::instance->overAllBestStation : 0;
}

// Writes the three flags together, so a new draw also clears the kind left by the previous visit.
void setOnStop(StationLevelProperties& r, bool zombies, bool ducks, bool passengers) {
    r.hasZombieStation = zombies;
    r.hasDuckStation = ducks;
    r.hasSurvivorStation = passengers;
}

} // namespace

// First step of a stop, run while the train is still travelling. It settles what kind of stop this
// is, and apearStation later reads those flags to fill the platform, so the draws must be finished
// before then.
void Station::HINTO_SA_STATION() {
    if (runOver()) return;
    StationLevelProperties* r = current();
    if (!r) return;

    // Surprise stations draw their kind again on every visit; the draw stays in the record.
    if (r->isSurpriseStation) {
        if (kelmoTools::randomInt(1, 2) == 1)
            setOnStop(*r, false, true, false);
        else
            setOnStop(*r, false, false, true);
    }
    // Until overAllBday reaches 1 the flags already in the record stand. When a record has both
    // random settings, this later draw replaces the surprise one.
    if (r->isRandomSurvivorOrZom && GameVars::instance && GameVars::instance->overAllBday >= 1) {
        if (kelmoTools::randomInt(1, 2) == 1)
            setOnStop(*r, true, false, false);
        else
            setOnStop(*r, false, false, true);
    }

    // Fog, tank and tongue boss belong to the stretch now ending. Their pending timers would
    // otherwise go off during the stop; NextStage sets up those of the next stretch.
    if (VirusFog* fog = VirusFog::Instance()) fog->cancelInvoke("SHOW_VIRUS_FOG");
    if (GameVars* g = GameVars::instance) {
        g->cancelInvoke("ShowAttackEnemyTankNow");
        g->cancelInvoke("ShowAttackEnemyDilaNow");
        g->SET_ENEMY_ARRAY(true);
        g->cannonCounterStation = 0;
    }

    HIHINTO_MAGREADY = true;
    // stage_num counts from 0, so preparing stage 4 gives station number 5, the value LeaveStation
    // compares with kWreckStation. At stage 14 the number stays as it was.
    if (stage_num != kDavao) CURRENT_STATION_NUM = stage_num + 1;

    // Passengers still on their way in are left on the platform, not counted.
    tagged_.clear();
    scene().findAllWithTag("survivor", tagged_);
    for (eng::SceneObject* o : tagged_)
        if (o->transform().position().x >= kPassengerLeftBehindX && ObjectPool::instance)
            ObjectPool::instance->PoolObject(*o);

    if (r->hasZombieStation) ++SoundZombyManager::bagongSakayCounter;

    // Goes through the whole list, since the board left showing may belong to any earlier station
    // or an earlier run.
    for (StationLevelProperties& each : eachStationProperties)
        hide(each.stationNamesBillBoard);
    show(r->stationNamesBillBoard);

    // Cancelled first so two repeating timers can't run side by side and double the waves. The new
    // one starts before the platform arrives, but its passes do nothing until the doors open.
    cancelInvoke("generateEnemiesOnStation");
    if (r->intervalZombyGenOnStation > 0.f && r->hasZombieStation)
        invokeRepeating("generateEnemiesOnStation", r->intervalZombyGenOnStation,
                        r->intervalZombyGenOnStation);

    // Asked for on each visit to stage 2; the stored key in generateMapCardInGame keeps it to one
    // card per slot.
    if (stage_num == 2) invoke("generateMapCardInGame", 1.f);
}

void Station::StopOnStation() {
    if (TrainSwitchManager* livery = TrainSwitchManager::instance) {
        hide(livery->buildingsBg);
        hide(livery->farmBg);
    }
    invoke("apearStation", 0.f);
}

void Station::apearStation() {
    if (runOver()) return;
    const StationLevelProperties* r = current();
    // The last departure left the platform far to the left, so without this jump it would slide in
    // from the wrong side.
    if (bgStation) kelmoTools::setSceneObjectX(*bgStation, 110.f, true);
    // Without a record the three flags are false, and an empty platform still slides in.
    const bool zombies = r && r->hasZombieStation;
    const bool ducks = r && r->hasDuckStation;
    const bool passengers = r && r->hasSurvivorStation;
    if (passengers) generateSurvivor();
    setShown(STATION_ZOMBIES, zombies);
    setShown(STATION_DUCKS, ducks);
    setShown(STATION_SURVIVOR, passengers);
    generateTicket();
    if (bgStation) {
        const float y = bgStation->transform().localPosition().y;
        kelmoTools::tweenPosition(*bgStation, delayTimeOnStationBeforeDoorOpen, kPlatformStandingX, y, 0.f,
                                  "circ", true, true, "bgStationIn");
    }
    // With the default slide of 12 seconds, trainIsOnStop turns true while the platform is still
    // moving.
    invoke("setToTrueTrainIsOnStop", 7.2f);
}

void Station::setToTrueTrainIsOnStop() {
    trainIsOnStop = true;
}

void Station::stopGroundSpeed() {
    if (GameVars::instance) GameVars::instance->stopGroundSpeed = true;
}

void Station::generateEnemiesOnStation() {
    if (!DOOR_IS_OPEN || BAWAL_NA_PUMASOK_ZOMBY || runOver()) return;
    const StationLevelProperties* r = current();
    if (!r) return;
    const int m = r->ZOMBY.zombyMaxGenStation;
    WeaponProperties* weapons = WeaponProperties::instance;
    // The bound is drawn again on every pass, each time with two fresh weapon-power bonuses.
    for (int i = 1;; ++i) {
        const int a = weapons ? weapons->addXP() : 0;
        const int b = weapons ? weapons->addXP() : 0;
        // Redrawing the bound makes large waves rarer than a single draw would. With no bonuses
        // and m at 3, the first zombie comes on any draw, the second needs a 2 or 3, the third
        // needs a 3, and a fourth can't come.
        const int n = kelmoTools::randomInt(a + 1, m + b);
        if (i > n) break;
        requestPlacingItself("stationZomby");
    }
}

void Station::generateSurvivor() {
    const StationLevelProperties* r = current();
    if (!r) return;
    const int n = r->SURVIVOR.survivorMaxGenStation;
    const int h = n / 2;
    // With n at 9, h is 4 and low is 5. The first five passengers come on any draw, and the sixth
    // to ninth grow less likely because the loop draws again for each.
    const int low = n - h > 3 ? n - h : 3;
    for (int i = 1; kelmoTools::randomInt(low, n) >= i; ++i)
        requestPlacingItself("StationSurvivor");
}

void Station::survivorGoInside() {
    if (SoundSystem::instance) SoundSystem::instance->playAudioClip("chattingVoiceSurvivor", 2.f, false);
    tagged_.clear();
    scene().findAllWithTag("stationSurvivor", tagged_);
    for (eng::SceneObject* o : tagged_)
        eng::sendByName(*o, byName::Survivor2_GO_INSIDE);
}

void Station::generateDuck() {
    // The count and the old timer are cleared together, so a second call starts a full shower
    // instead of adding to one under way.
    duckGenCount = 0;
    cancelInvoke("genQUack");
    invokeRepeating("genQUack", 1.f, 0.33f);
}

void Station::genQUack() {
    ++duckGenCount;
    requestPooled("duckStation", scene().findWithTag("duckGenPoint"));
    if (SoundSystem::instance) SoundSystem::instance->playAudioClip("soundClose", 1.f, false);
    const StationLevelProperties* r = current();
    // The count went up before this test, so a duckCountStation of 5 ends with the fifth duck.
    // Without a record the shower ends after one.
    if (!r || duckGenCount >= r->duckCountStation) cancelInvoke("genQUack");
}

void Station::LeaveStation() {
    if (runOver()) return;
    CURRENTLY_ON_STATION = false;
    trainIsOnStop = false;
    if (bgStation) {
        // Snaps the platform to its standing place, so the departure starts from the same point
        // even if the slide in hadn't finished.
        kelmoTools::setSceneObjectX(*bgStation, kPlatformStandingX, true);
        const float y = bgStation->transform().localPosition().y;
        kelmoTools::tweenPosition(*bgStation, 3.3f, kPlatformGoneX, y, 0.f, "circ", false, true,
                                  "bgStationOut");
    }

    const StationLevelProperties* r = current();
    // stage_num is still the station being left. With a travel time of 30 and a draw of 2, t is
    // 32: the announcement comes at 18 before a zombie stop or 24.3 otherwise, and the enemies'
    // sound at 28.7. The shorter early stretches take 12 off each.
    float t = static_cast<float>((r ? r->timeBeforeNextStopStation : 30) + kelmoTools::randomInt(-5, 7));
    if (bestStation() > 2 && stage_num < 5) t -= 12.f;
    invoke("HINTO_SA_STATION", t);

    // NextStage hasn't run yet, so the station ahead is stage_num + 1. The longer lead before a
    // zombie stop leaves room for the second clip, which follows the first by 4.23 seconds.
    const StationLevelProperties* next = record(stage_num + 1);
    if (next && next->hasZombieStation)
        invoke("playPaparatingNaSaAndMagbigayan", t - 14.f);
    else
        invoke("playPaparatingNaSa", t - 7.7f);
    invoke("playAngTagalPaZombySound", t - 3.3f);
    invoke("visibleCityBG", 2.5f);
    updateSkyColor();

    if (CURRENT_STATION_NUM == 2)
        invoke("generateClownOnCubaoAtFirst", kelmoTools::randomDecimal(1.5f, 1.77f));
    // Has to come after the invoke of HINTO_SA_STATION above, since it takes back the arrival just
    // scheduled. The wreck begins 1.55 seconds before that arrival would have come.
    if (CURRENT_STATION_NUM == kWreckStation) {
        // This stretch ends in the wreck, not at a platform.
        if (Cinematic::instance) Cinematic::instance->invoke("UgaTheTrain", t - 1.55f);
        cancelInvoke("HINTO_SA_STATION");
    }
}

void Station::visibleCityBG() {
    // A run that ended since the train left stops here, so stage_num isn't raised after game over.
    if (runOver()) return;
    TrainSwitchManager* livery = TrainSwitchManager::instance;
    if (livery) {
        // StopOnStation hid both backdrops; just one returns, the farm for kind 1 and the
        // buildings for any other.
        const bool old = livery->currentKind == 1;
        setShown(livery->farmBg, old);
        setShown(livery->buildingsBg, !old);
    }
    NextStage();
}

void Station::NextStage() {
    // Raised first, so the rest of the method sees the station ahead and uses stage_num - 1 for
    // the stretch's events. Going from 3 to 4, the tank, tongue boss and fog come from record 3.
    ++stage_num;
    CHECK_SUBWAY_OR_PHONE_IF_HAS();
    GameVars* g = GameVars::instance;
    if (bestStation() <= 2 && stage_num == 4) generateSmartPhone();
    if (stage_num == kDavao) {
        if (Manager::instance) Manager::instance->Show3minutesToMarlunaText();
        generateTicketOnDavao();
    }
    CHECK_FOR_VIRUSFOG(stage_num - 1);
    if (const StationLevelProperties* p = record(stage_num - 1); p && g) {
        if (p->hasTank) g->invoke("ShowAttackEnemyTankNow", p->tankStartSecApearance);
        if (p->hasDila)
            g->invoke("ShowAttackEnemyDilaNow",
                      static_cast<float>(p->dilaApearEverySec + kelmoTools::randomInt(-2, 2)));
    }
    if (g) g->generateWeaponBag();
}

void Station::generateClownOnCubaoAtFirst() {
    if (GameVars::instance) GameVars::instance->generateEnemyKiller();
}

} // namespace relvano
