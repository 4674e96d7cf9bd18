// The station's life across runs: registration, the start of a run, cancelling the journey's
// timers, the pickups handed out at stops, the sky and the announcements.
#include "journey/Station.h"

#include "audio/SoundZombyManager.h"
#include "core/ByNameCalls.h"
#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "journey/LabasStationGame.h"
#include "journey/TrainBox.h"
#include "journey/VirusFog.h"
#include "persistence/StoredKeys.h"
#include "run/GameVars.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace relvano {
namespace {

// Where the backdrops rest when a run starts (the platform waits off to the right).
constexpr float kTrainBackdropX = -17.43f;
constexpr float kPlatformOffstageX = 110.f;
// The map card lies on the car floor near the door.
constexpr eng::Vec2 kMapCardAt{13.f, -0.831f};

int bestStation() {
    return GameVars::instance ? GameVars::instance->overAllBestStation : 0;
}

} // namespace

// The names registered here are the same strings this class passes to invoke, invokeRepeating and
// cancelInvoke, so renaming an operation means changing those strings too.
void Station::describe(eng::Describer& d) {
    d.op("reset", &Station::reset);
    d.op("resetTrainDoors", &Station::resetTrainDoors);
    d.op("CANCEL_ALL_INVOKES", &Station::CANCEL_ALL_INVOKES);
    d.op("CancelInvokeFromBuyTicketAlabang", &Station::CancelInvokeFromBuyTicketAlabang);
    d.op("HINTO_SA_STATION", &Station::HINTO_SA_STATION);
    d.op("StopOnStation", &Station::StopOnStation);
    d.op("apearStation", &Station::apearStation);
    d.op("setToTrueTrainIsOnStop", &Station::setToTrueTrainIsOnStop);
    d.op("stopGroundSpeed", &Station::stopGroundSpeed);
    d.op("generateEnemiesOnStation", &Station::generateEnemiesOnStation);
    d.op("generateSurvivor", &Station::generateSurvivor);
    d.op("survivorGoInside", &Station::survivorGoInside);
    d.op("generateDuck", &Station::generateDuck);
    d.op("genQUack", &Station::genQUack);
    d.op("generateNewWeapon", &Station::generateNewWeapon);
    d.op("generateTicket", &Station::generateTicket);
    d.op("generateTicketOnDavao", &Station::generateTicketOnDavao);
    d.op("generateMapCardInGame", &Station::generateMapCardInGame);
    d.op("generateSundoCard", &Station::generateSundoCard);
    d.op("LeaveStation", &Station::LeaveStation);
    d.op("visibleCityBG", &Station::visibleCityBG);
    d.op("NextStage", &Station::NextStage);
    d.op("updateSkyColor", &Station::updateSkyColor);
    d.op("generateClownOnCubaoAtFirst", &Station::generateClownOnCubaoAtFirst);
    d.op("CHECK_SUBWAY_OR_PHONE_IF_HAS", &Station::CHECK_SUBWAY_OR_PHONE_IF_HAS);
    d.op("gotoSubway", &Station::gotoSubway);
    d.op("PHONE_APEARANCE", &Station::PHONE_APEARANCE);
    d.op("generateSmartPhone", &Station::generateSmartPhone);
    d.op("TANK_CHECK_FOR_APPEARANCE", &Station::TANK_CHECK_FOR_APPEARANCE);
    d.op("CHECK_FOR_VIRUSFOG", &Station::CHECK_FOR_VIRUSFOG);
    d.op("playPaparatingNaSa", &Station::playPaparatingNaSa);
    d.op("playPaparatingNaSaAndMagbigayan", &Station::playPaparatingNaSaAndMagbigayan);
    d.op("playMagBigayan", &Station::playMagBigayan);
    d.op("playAngTagalPaZombySound", &Station::playAngTagalPaZombySound);
    d.field("samp_stagenum", samp_stagenum);
    d.field("stage_num", stage_num);
    d.field("FIRST_HINTO", FIRST_HINTO);
    d.field("CURRENT_STATION_NUM", CURRENT_STATION_NUM);
    d.field("HIHINTO_MAGREADY", HIHINTO_MAGREADY);
    d.field("CURRENTLY_ON_STATION", CURRENTLY_ON_STATION);
    d.field("trainIsOnStop", trainIsOnStop);
    d.field("DOOR_IS_OPEN", DOOR_IS_OPEN);
    d.field("BAWAL_NA_PUMASOK_ZOMBY", BAWAL_NA_PUMASOK_ZOMBY);
    d.field("delayTimeOnStationBeforeDoorOpen", delayTimeOnStationBeforeDoorOpen);
    d.field("duckGenCount", duckGenCount);
    d.field("paglitawNgSubway", paglitawNgSubway);
}

void Station::start() {
    // Other code reaches the station through Station::instance and checks it for null;
    // moveIfOnStation, for one, stands still until it is set.
    registerInstance();
}

// No GameVars counts as a finished run, so the steps of the stop cycle that ask this first simply
// return.
bool Station::runOver() const {
    return !GameVars::instance || GameVars::instance->isGameOver;
}

// Callers pass indices that can fall off either end, such as stage_num + 1 at the last station, so
// the result has to be tested for nullptr before use.
const StationLevelProperties* Station::record(int index) const {
    if (index < 0 || index >= static_cast<int>(eachStationProperties.size())) return nullptr;
    return &eachStationProperties[static_cast<std::size_t>(index)];
}

StationLevelProperties* Station::record(int index) {
    if (index < 0 || index >= static_cast<int>(eachStationProperties.size())) return nullptr;
    return &eachStationProperties[static_cast<std::size_t>(index)];
}

void Station::requestPooled(const char* kind, eng::SceneObject* at) {
    ObjectPool* pool = ObjectPool::instance;
    if (!pool) return;
    // Without a marker object the default position is used, so the request still goes out.
    eng::Vec2 where{};
    if (at) {
        const eng::Vec3 p = at->transform().position();
        where = {p.x, p.y};
    }
    pool->GetObjectForType(kind, true, where, 0);
}

void Station::requestPlacingItself(const char* kind) {
    // Platform walkers and waiting passengers take their own places on the platform when they are
    // enabled (the walkers at a platform end, the passengers about the passenger point); a position
    // given here would move them after they did.
    if (ObjectPool* pool = ObjectPool::instance) pool->GetObjectForType(kind, true, {}, 0, true);
}

int Station::storedInt(const std::string& key) {
    return gamePrefs(runtime()).getInt(key);
}

void Station::storeInt(const std::string& key, int value) {
    gamePrefs(runtime()).setInt(key, value);
}

// ---- the run ----

void Station::reset() {
    // Called for its side effect: it builds the cached key at the start of the run, so
    // generateMapCardInGame finds it ready during a stop.
    mapCardKey();
    if (BG_train) kelmoTools::setSceneObjectX(*BG_train, kTrainBackdropX, true);
    if (BG_station) {
        // A run that ended mid-stop may have left the platform sliding.
        runtime().tweens.stopAll(*BG_station);
        kelmoTools::setSceneObjectX(*BG_station, kPlatformOffstageX, true);
    }
    invoke("resetTrainDoors", 0.1f);

    // generateEnemiesOnStation needs DOOR_IS_OPEN, so clearing it here keeps boarding waves out
    // until a door opens in the new run.
    CURRENTLY_ON_STATION = false;
    trainIsOnStop = false;
    HIHINTO_MAGREADY = false;
    DOOR_IS_OPEN = false;
    BAWAL_NA_PUMASOK_ZOMBY = false;
    // After this the index is either valid or 0. With an empty list even 0 has no record, which is
    // why the code below still tests first.
    if (!record(samp_stagenum)) {
        eng::Log::warning("Station: start station " + std::to_string(samp_stagenum) +
                          " is not in the list of " + std::to_string(eachStationProperties.size()) +
                          " stations; the run starts at 0");
        samp_stagenum = 0;
    }
    stage_num = samp_stagenum;
    // Starts equal to stage_num; HINTO_SA_STATION moves it to stage_num + 1 when the first stop is
    // prepared.
    CURRENT_STATION_NUM = samp_stagenum;

    // Timers left from the previous run have to go before the calls below. HINTO_SA_STATION is
    // started again under the same name, so cancelling it later would drop the new run's first
    // stop.
    cancelInvoke("generateSmartPhone");
    cancelInvoke("generateEnemiesOnStation");
    cancelInvoke("HINTO_SA_STATION");
    cancelInvoke("generateClownOnCubaoAtFirst");

    CHECK_SUBWAY_OR_PHONE_IF_HAS();
    if (GameVars::instance) GameVars::instance->SET_ENEMY_ARRAY(false);

    // The first stretch is timed by the station before the start (station 0 times its own).
    const int s = std::max(stage_num - 1, 0);
    const StationLevelProperties* first = record(s);
    FIRST_HINTO = first ? first->timeBeforeNextStopStation : 0;
    // Starting at station 4 gives s = 3. With a travel time of 30 and a draw of 2.5, t is 32.5 and
    // the announcement comes at 24.8. Once the best station is above 2, the early stretches lose
    // 10 seconds, giving 22.5 and 14.8.
    float t = kelmoTools::randomDecimal(0.f, 5.f) + static_cast<float>(FIRST_HINTO);
    if (bestStation() > 2 && s < 5) t -= 10.f;
    invoke("HINTO_SA_STATION", t);
    invoke("playPaparatingNaSa", t - 7.7f);

    // Tank, tongue boss and fog take the same index s as the travel time, so the events of the
    // first stretch come from one record. NextStage does the same for later stretches with
    // stage_num - 1.
    TANK_CHECK_FOR_APPEARANCE(s);
    if (first && first->hasDila && GameVars::instance)
        GameVars::instance->invoke(
            "ShowAttackEnemyDilaNow",
            static_cast<float>(first->dilaApearEverySec + kelmoTools::randomInt(-2, 2)));
    CHECK_FOR_VIRUSFOG(s);
    invoke("PHONE_APEARANCE", 1.f);

    for (eng::SceneObject* o : sky)
        hide(o);
    if (!sky.empty()) show(sky.front());
}

void Station::resetTrainDoors() {
    // tagged_ is a scratch list shared by the tag searches of this class, so its contents are good
    // only until the next search.
    tagged_.clear();
    scene().findAllWithTag("train", tagged_);
    for (eng::SceneObject* car : tagged_)
        if (auto* box = car->getComponent<TrainBox>()) box->tweenCloseDoor();
}

// The timers of a journey sit on several objects: the station itself, the fog, GameVars and
// LabasStationGame. Each is told separately, because cancelInvoke is called on the object that was
// given the timer. A new timed event that should end with the journey needs its name added here.
void Station::CANCEL_ALL_INVOKES() {
    for (const char* op : {"HINTO_SA_STATION", "generateSmartPhone", "gotoSubway", "visibleCityBG",
                           "playPaparatingNaSa", "playMagBigayan", "playPaparatingNaSaAndMagbigayan"})
        cancelInvoke(op);
    if (VirusFog* fog = VirusFog::Instance()) fog->cancelInvoke("SHOW_VIRUS_FOG");
    if (GameVars* g = GameVars::instance) {
        g->cancelInvoke("ShowAttackEnemyTankNow");
        g->cancelInvoke("ShowAttackEnemyDilaNow");
    }
    if (LabasStationGame::instance) LabasStationGame::instance->CancelInvokes();
}

void Station::CancelInvokeFromBuyTicketAlabang() {
    cancelInvoke("HINTO_SA_STATION");
    cancelInvoke("playPaparatingNaSa");
}

// ---- pickups ----

void Station::generateTicket() {
    // The ticket stations and the best station below which each still offers its ticket.
    int threshold = 0;
    // Called from apearStation while stage_num is still the station being stopped at. At station
    // 6, a best station of 5 brings out the ticket and a best of 6 does not; stations without a
    // case return before any request.
    switch (stage_num) {
    case 3:
        threshold = 4;
        break;
    case 6:
        threshold = 6;
        break;
    case 7:
        threshold = 8;
        break;
    case 10:
        threshold = 11;
        break;
    default:
        return;
    }
    if (bestStation() < threshold) requestPooled("getTicket", centerEntrance);
}

void Station::generateTicketOnDavao() {
    // NextStage calls this as stage_num becomes 14. generateTicket has no case for 14, so the two
    // can't both put out a ticket there. A best station of 13 still gets one, 14 does not.
    if (stage_num == 14 && bestStation() <= 13) requestPooled("getTicket", centerEntrance);
}

const std::string& Station::mapCardKey() {
    // Without GameVars the slot is the remembered one, so the comparison below finds no change and
    // a key already built is kept.
    const std::string& slot = GameVars::instance ? GameVars::instance->saveFileName : mapCardKeySlot_;
    if (mapCardKey_.empty() || slot != mapCardKeySlot_) {
        mapCardKeySlot_ = slot;
        mapCardKey_ = keyMapcardIsGeted(slot);
    }
    // The reference points into the member, so its text changes when a later call finds a
    // different slot.
    return mapCardKey_;
}

void Station::generateMapCardInGame() {
    if (!GameVars::instance) return;
    const std::string& key = mapCardKey();
    // A nonzero value means this slot has already had its card. The value is stored when the card
    // is laid out, not when it is picked up, so a card left lying isn't offered again.
    if (storedInt(key) != 0) return;
    if (ObjectPool::instance) ObjectPool::instance->GetObjectForType("mapInGameCard", false, kMapCardAt, 0);
    storeInt(key, 1);
}

void Station::generateSundoCard() {
    if (!GameVars::instance) return;
    const std::string key = keyDoneGenerateSundoCard(GameVars::instance->saveFileName);
    if (storedInt(key) == 0) storeInt(key, 1);
}

// ---- sky ----

void Station::updateSkyColor() {
    // Hides the whole set first, so at most one sky is visible whatever was shown before.
    for (eng::SceneObject* o : sky)
        hide(o);
    // Index 4 serves stage_num 11 and up. The other bounds are inclusive: 7 gives sky 2 and 8
    // gives sky 3. LeaveStation calls this before NextStage raises stage_num, so the choice
    // follows the station just left.
    std::size_t i = 4;
    if (stage_num <= 1)
        i = 0;
    else if (stage_num <= 4)
        i = 1;
    else if (stage_num <= 7)
        i = 2;
    else if (stage_num <= 10)
        i = 3;
    // A list with fewer skies than the index needs leaves them hidden instead of reading past the
    // end.
    if (i < sky.size()) show(sky[i]);
}

// ---- announcements ----

void Station::playPaparatingNaSa() {
    if (SoundZombyManager::instance) SoundZombyManager::instance->playPaparatingNa();
}

void Station::playPaparatingNaSaAndMagbigayan() {
    playPaparatingNaSa();
    // The second clip has its own timer and can still be pending after this operation has run,
    // which is why CANCEL_ALL_INVOKES lists both names.
    invoke("playMagBigayan", 4.23f);
}

void Station::playMagBigayan() {
    if (SoundZombyManager::instance) SoundZombyManager::instance->playMagbigayan();
}

void Station::playAngTagalPaZombySound() {
    tagged_.clear();
    scene().findAllWithTag("enemy", tagged_);
    // The message goes by name to whatever carries the tag, so the station needs no knowledge of
    // the individual enemy classes.
    for (eng::SceneObject* o : tagged_)
        eng::sendByName(*o, byName::Enemy_playSoundAngTagalPaNgNextStation);
}

} // namespace relvano
