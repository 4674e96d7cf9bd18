// The spawn director's operations of the run-state record: zombie waves and single zombies,
// passengers between stations, ducks, bonus weapons, weapon bags, the phone and health pickups
// and the boss entrances. Everything comes from the pool with pooled copies only, so a kind that
// has run out simply does not appear. The sizing rules live in SpawnRules.h.
#include "run/GameVars.h"

#include "core/ByNameCalls.h"
#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "core/SpawnRules.h"
#include "journey/LabasStationGame.h"
#include "journey/Station.h"
#include "player/UpgradeRecords.h"
#include "player/Upgrades.h"
#include "player/WeaponProperties.h"
#include "run/Manager.h"
#include "run/ZombieSpawners.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <algorithm>

namespace relvano {
namespace {

// Longest wait before a wave's pick spawns; random delays up to this keep a wave from appearing
// all at once.
constexpr float kPickMaxDelay = 1.55f;
constexpr float kDuckRowY = -1.47f;
constexpr float kDuckRowX = 10.f;
// Seats up to x 9 are shown again and seats from x 11 on can be taken. Between the two a seat is
// left as it is, so one that was just used does not reappear beside its zombie.
constexpr float kLoloSeatShownUpToX = 9.f;
constexpr float kLoloSeatFromX = 11.f;
constexpr float kStationZombieClearFromX = 9.45f;

// Without a Manager the game counts as running.
bool paused() {
    return Manager::instance && Manager::instance->gameIsPaused;
}

Station* station() {
    return Station::instance;
}

// Stage 0 also stands for "no station", so callers get the rules of the earliest stage then.
int stageNum() {
    return Station::instance ? Station::instance->stage_num : 0;
}

// ---- what the weapon catalogue and the shop tell the director ----

// The weapon-power extra count of one wave.
int addXP() {
    return WeaponProperties::instance ? WeaponProperties::instance->addXP() : 0;
}

// Fire level of the shop's first gun (level 1 when there is no shop).
int firstGunFireLevel() {
    const Upgrades* shop = Upgrades::instance;
    return shop && !shop->gunUpgrade.empty() ? shop->gunUpgrade.front().fireLevel : 1;
}

// Unlocked catalogue entries from index 2 on: the weapons a bonus box can hold.
int unlockedSpecialWeapons() {
    const WeaponProperties* wp = WeaponProperties::instance;
    if (!wp) return 0;
    int n = 0;
    for (std::size_t i = 2; i < wp->weapons.size(); ++i)
        n += wp->weapons[i].isLocked ? 0 : 1;
    return n;
}

// Whether the catalogue has a weapon of that name that is still locked.
bool isLockedCatalogueWeapon(const std::string& name) {
    const WeaponProperties* wp = WeaponProperties::instance;
    // A null spec ends up as "not locked", which makes offerWeaponBag offer nothing.
    const WeaponSpecs* w = wp ? wp->spec(wp->indexOf(name)) : nullptr;
    return w && w->isLocked;
}

} // namespace

// invoke finds operations by these strings, so an operation started by name, such as "genSur" or
// "setToTrueGenLolo", has to be registered under exactly the name used in the call.
void GameVars::describeSpawning(eng::Describer& d) {
    d.op("generateEnemies", &GameVars::generateEnemies);
    d.op("generateDuck", &GameVars::generateDuck);
    d.op("generate1Ducks", &GameVars::generate1Ducks);
    d.op("generate3Ducks", &GameVars::generate3Ducks);
    d.op("generate5Ducks", &GameVars::generate5Ducks);
    d.op("generate7Ducks", &GameVars::generate7Ducks);
    d.op("generateSurvivor", &GameVars::generateSurvivor);
    d.op("genSur", &GameVars::genSur);
    d.op("pwedeNaMagGenerateNgZomby", &GameVars::pwedeNaMagGenerateNgZomby);
    // Registers the spawners under the same names that fillEnemyArray puts in the list, which is
    // what lets pickFromEnemyArray invoke an entry directly.
    for (const ZombieSpawner& s : zombieSpawners())
        d.op(s.name, s.op);
    d.op("setToTrueGenLolo", &GameVars::setToTrueGenLolo);
    d.op("checkForResetTrainSit", &GameVars::checkForResetTrainSit);
    d.op("generate1ZombieOnStation", &GameVars::generate1ZombieOnStation);
    d.op("tawaginAngIsangZumbi", &GameVars::tawaginAngIsangZumbi);
    d.op("generateZombieMangangagat", &GameVars::generateZombieMangangagat);
    d.op("GetEnemyCount", &GameVars::GetEnemyCount);
    d.op("generateWeaponBag", &GameVars::generateWeaponBag);
    d.op("generateWeaponBag2", &GameVars::generateWeaponBag2);
    d.op("generateBonusWeapon", &GameVars::generateBonusWeapon);
    d.op("generateSmartPhone", &GameVars::generateSmartPhone);
    d.op("generateHealthBag", &GameVars::generateHealthBag);
    d.op("generateHealthCase", &GameVars::generateHealthCase);
    d.op("ShowAttackEnemyTankNow", &GameVars::ShowAttackEnemyTankNow);
    d.op("ShowAttackEnemyDilaNow", &GameVars::ShowAttackEnemyDilaNow);
    d.op("SET_ENEMY_ARRAY", &GameVars::SET_ENEMY_ARRAY);
    d.op("SET_ENEMY_ARRAY_FOR_NORTHAVE", &GameVars::SET_ENEMY_ARRAY_FOR_NORTHAVE);
}

// ---- the spawn list ----

void GameVars::SET_ENEMY_ARRAY(bool wagMagMinus) {
    const Station* st = station();
    if (!st) {
        ENEMY_ARRAY.clear();
        return;
    }
    // With the flag set the mix comes from the record at stage_num, otherwise from the one before
    // it. At stage 3 that is record 3 or record 2; at stage 0 without the flag the index is -1 and
    // the North Ave mix is used.
    const int index = wagMagMinus ? st->stage_num : st->stage_num - 1;
    if (index < 0) {
        SET_ENEMY_ARRAY_FOR_NORTHAVE();
        return;
    }
    const StationLevelProperties* r = st->record(index);
    if (!r) {
        // A journey past the end of its list: no zombie mix to draw from.
        eng::Log::warning("SET_ENEMY_ARRAY: the station list has no record " + std::to_string(index));
        ENEMY_ARRAY.clear();
        return;
    }
    fillEnemyArray(r->ZOMBY);
}

void GameVars::SET_ENEMY_ARRAY_FOR_NORTHAVE() {
    if (const Station* st = station())
        fillEnemyArray(st->northAveZombies);
    else
        ENEMY_ARRAY.clear();
}

void GameVars::fillEnemyArray(const ZombyLevelProperties& mix) {
    // Views of the spawners' names in room reserved at awake: rebuilding the list at a station
    // allocates nothing (unless a mix outweighs kEnemyArrayRoom).
    ENEMY_ARRAY.clear();
    // A weight is the number of times a name is entered, so it sets the odds of a draw. Weights of
    // 3 and 1 give four entries and chances of 3/4 and 1/4; a weight of zero or less adds nothing.
    for (const ZombieSpawner& s : zombieSpawners())
        for (int i = 0; i < mix.*(s.weight); ++i)
            ENEMY_ARRAY.push_back(s.name);
    kelmoTools::shuffle(std::span(ENEMY_ARRAY));
}

void GameVars::pickFromEnemyArray(float delay) {
    // An empty list means no zombie, and it also keeps the draw below from being asked for a range
    // of 0 to -1.
    if (ENEMY_ARRAY.empty()) return;
    const int i = kelmoTools::randomInt(0, static_cast<int>(ENEMY_ARRAY.size()) - 1);
    // The entry stays in the list, so picks do not use up the mix. The spawner runs later by name
    // and makes its own checks at that time.
    invoke(ENEMY_ARRAY[static_cast<std::size_t>(i)], delay);
}

// ---- the wave ----

void GameVars::generateEnemies() {
    // The checks run in a fixed order. The first group stops everything, then the phone burst gets
    // its chance, and the checks after it hold back just the regular wave.
    const Station* st = station();
    const bool dilaShown = isShown(superZomby_dila);
    const LabasStationGame* outside = LabasStationGame::instance;
    if (outside && outside->dontGenZombyCauseNearCalamba) return;
    if (paused() || IS_ON_TRAINSTOP_MODE || MALAPIT_NA_SA_CALAMBA_TRAIN) return;
    // While this boss is on screen, zombies keep coming only during the phone call.
    if (dilaShown && !SON_IS_CALLING) return;

    // Each call draws a new delay, so zombies of one wave arrive at different moments.
    const auto pick = [this] { pickFromEnemyArray(kelmoTools::randomDecimal(0.f, kPickMaxDelay)); };
    // Has to come before the open-door check, or a stop with its door open would get no burst.
    if (st && st->HIHINTO_MAGREADY && SON_IS_CALLING) phoneBurst(addXP, pick);

    if (st && st->DOOR_IS_OPEN) return;
    // Passengers are due: regular waves pause so that the car can empty, which genSur waits for. A
    // phone call overrides this.
    if (mayPaparatingNaSurvivor && !SON_IS_CALLING) return;
    if (isShown(superZomby_witch)) return;

    // Everything planWave needs from the run is copied in here, so the sizing rules do not have to
    // reach into the game objects themselves.
    WaveConditions w;
    w.meters = meters;
    // Counts dead zombies that still carry the tag, whereas livingEnemies below leaves them out.
    w.taggedEnemies = scene().countWithTag("enemy");
    w.livingEnemies = GetEnemyCount();
    w.bestStation = overAllBestStation;
    w.stage = stageNum();
    w.sonIsCalling = SON_IS_CALLING;
    w.sonWillCall = SON_WILL_CALL;
    w.pipeBombIsOn = PIPE_BOMB_IS_ON;
    w.isSniper = isSniper;
    w.isMinigun = isMinigun;
    w.gameOverCount = gameOverCount;
    w.completedRuns = Manager::instance ? Manager::instance->howOldAreYou : 0;
    w.firstGunFireLevel = firstGunFireLevel();
    // No size means no wave on this call. Otherwise drawWave gets the size together with the pick
    // that queues one zombie.
    if (const std::optional<WaveSize> size = planWave(w, addXP)) drawWave(*size, pick);
}

int GameVars::GetEnemyCount() {
    // Dead zombies aboard keep their tag, so they are subtracted: 9 tagged with 4 dead gives 5.
    // The floor at 0 covers moments when the dead count is higher than the tagged one.
    return std::max(0, scene().countWithTag("enemy") - deadZombiesAboard);
}

// ---- single zombies ----

bool GameVars::atLivingZombieCap() {
    // The spawners below ask this when their delayed call runs, not when they are picked, so picks
    // queued earlier are dropped if the car has filled up meanwhile.
    return GetEnemyCount() >= maximum_enemyCount;
}

// For kinds that are not given a position by the director: the zero coordinates are placeholders,
// and the armour flag is passed on to the pool.
void GameVars::spawnOwnPlace(std::string_view kind, bool isZombyPoliceArmor) {
    if (atLivingZombieCap()) return;
    if (ObjectPool* pool = ObjectPool::instance)
        pool->GetObjectForType(kind, true, {0.f, 0.f}, 0, true, false, false, isZombyPoliceArmor);
}

void GameVars::generateEnemyThief() {
    if (atLivingZombieCap()) {
        eng::Log::info("PEKTUS!");
        return;
    }
    const float x = kelmoTools::randomDecimal(12.f, 18.f);
    const float y = kelmoTools::randomDecimal(1.82f, 1.86f);
    if (ObjectPool* pool = ObjectPool::instance) pool->GetObjectForType("enemyThief", true, {x, y}, 0);
}

void GameVars::generateEnemyGirl() {
    if (atLivingZombieCap()) return;
    const float x = kelmoTools::randomDecimal(12.f, 18.f);
    const float y = kelmoTools::randomDecimal(2.33f, 2.425f);
    if (ObjectPool* pool = ObjectPool::instance) pool->GetObjectForType("enemyGirl", true, {x, y}, 0);
}

void GameVars::generateEnemyAdict() {
    spawnOwnPlace("enemyAdict", false);
}

void GameVars::generateEnemyKiller() {
    spawnOwnPlace("enemyKiller", false);
}

void GameVars::generateEnemySadako() {
    spawnOwnPlace("enemySadako", false);
}

void GameVars::generateEnemyPolice() {
    spawnOwnPlace("enemyPolice", false);
}

void GameVars::generateEnemyPoliceAmorStrong() {
    // Armoured police are the same pooled kind as plain police and differ just in the flag.
    spawnOwnPlace("enemyPolice", true);
}

// This kind replaces a seat: the first visible one at x 11 or beyond is hidden and the zombie
// appears at an offset from it. A seat at (12, -1) puts it at (13.5, 1.75). With no such seat,
// nothing spawns.
void GameVars::generateEnemyLolo() {
    if (atLivingZombieCap() || !canGenLolo) return;
    // Starts a 1.2 second pause between attempts, which also runs when no fitting seat is found.
    canGenLolo = false;
    invoke("setToTrueGenLolo", 1.2f);
    checkForResetTrainSit();
    const Station* st = station();
    if (!st || !st->trainSitPoint) return;
    for (eng::SceneObject* seat : st->trainSitPoint->children()) {
        // A hidden seat has already been used and waits for checkForResetTrainSit to show it
        // again.
        if (!seat->activeSelf()) continue;
        const eng::Vec3 p = seat->transform().position();
        if (p.x < kLoloSeatFromX) continue;
        if (ObjectPool* pool = ObjectPool::instance)
            pool->GetObjectForType("enemyLolo", true, {p.x + 1.5f, p.y + 2.75f}, 0);
        seat->setActive(false);
        return;
    }
}

void GameVars::setToTrueGenLolo() {
    canGenLolo = true;
}

void GameVars::checkForResetTrainSit() {
    const Station* st = station();
    if (!st || !st->trainSitPoint) return;
    // Brings back seats that are at x 9 or further left, so they can be used again once they
    // return to the right.
    for (eng::SceneObject* seat : st->trainSitPoint->children())
        if (seat->transform().position().x <= kLoloSeatShownUpToX) seat->setActive(true);
}

// ---- station zombies and biters ----

void GameVars::alertAllZombies() {
    // This scratch list is shared with generate1ZombieOnStation and is refilled on each use, so
    // its contents must not be relied on after either has run.
    spawnTagged_.clear();
    scene().findAllWithTag("enemy", spawnTagged_);
    for (eng::SceneObject* o : spawnTagged_)
        eng::sendByName(*o, byName::Enemy_activateAlert);
}

void GameVars::generate1ZombieOnStation() {
    // Early stations keep the car's right end clear for the zombie coming through the door.
    if (stageNum() <= 1) {
        spawnTagged_.clear();
        scene().findAllWithTag("enemy", spawnTagged_);
        for (eng::SceneObject* o : spawnTagged_)
            if (o->transform().position().x >= kStationZombieClearFromX && ObjectPool::instance)
                ObjectPool::instance->PoolObject(*o);
    }
    pickFromEnemyArray(0.f);
    // The pick goes through invoke even with no delay; alerting a little later lets the newcomer
    // be among the zombies that are told.
    invoke("tawaginAngIsangZumbi", 0.15f);
}

void GameVars::tawaginAngIsangZumbi() {
    alertAllZombies();
}

void GameVars::generateZombieMangangagat() {
    pickFromEnemyArray(0.f);
    alertAllZombies();
}

// ---- passengers between stations ----

void GameVars::generateSurvivor() {
    if (IS_ON_TRAINSTOP_MODE || MALAPIT_NA_SA_CALAMBA_TRAIN || isGameOver || paused()) return;
    // From here until pwedeNaMagGenerateNgZomby clears it, this flag holds back the regular waves
    // in generateEnemies.
    mayPaparatingNaSurvivor = true;
    // genSur tries again every 0.33 seconds until its conditions are met, and then cancels the
    // repetition itself.
    invokeRepeating("genSur", 0.33f, 0.33f);
}

void GameVars::genSur() {
    // Passengers only board a car that is clear of zombies and moving.
    if (scene().countWithTag("enemy") > 0) return;
    // Returning above the cancelInvoke keeps the repetition alive, so boarding is merely put off.
    if (IS_ON_TRAINSTOP_MODE || MALAPIT_NA_SA_CALAMBA_TRAIN) return;
    const Station* st = station();
    if (st && st->trainIsOnStop) return;
    // All conditions hold, so the polling must end here; otherwise another group would be laid at
    // the next tick.
    cancelInvoke("genSur");

    const int stage = stageNum();
    const StationLevelProperties* r = st ? st->record(stage) : nullptr;
    // Without a station or a record for this stage, the default number of passengers is used.
    const int count = r ? r->SURVIVOR.survivorMaxGen : SurvivorLevelProperties{}.survivorMaxGen;
    for (int i = 0; i < count; ++i) {
        // Gives an x between 15 and 19, spreading the passengers out.
        const float x = 21.f + kelmoTools::randomDecimal(-6.f, -2.f);
        if (ObjectPool* pool = ObjectPool::instance) pool->GetObjectForType("Survivor", true, {x, -0.55f}, 0);
    }
    const DelayRange d = passengersSettleDelay(stage, overAllBestStation, gameOverCount);
    // The block on regular waves is lifted after this delay, not as soon as the passengers have
    // been placed.
    invoke("pwedeNaMagGenerateNgZomby", kelmoTools::randomDecimal(d.lo, d.hi));
}

void GameVars::pwedeNaMagGenerateNgZomby() {
    // Lets regular waves resume, then queues the next passenger group, which closes the loop
    // generateSurvivor, genSur and back to here.
    mayPaparatingNaSurvivor = false;
    const int stage = stageNum();
    const DelayRange next = nextPassengerWaveDelay(stage);
    invoke("generateSurvivor", kelmoTools::randomDecimal(next.lo, next.hi));
    const int k = kelmoTools::randomInt(3, 7);
    // A biter comes when the draw hits its upper end, so a higher lower bound makes it likelier:
    // from 7 to 12 the chance is 1 in 6, from 11 to 12 it is 1 in 2.
    if (kelmoTools::randomInt(biterDrawLow(stage, k), 12) == 12) generateZombieMangangagat();
}

// ---- ducks ----

void GameVars::generateDuck() {
    if (paused() || IS_ON_TRAINSTOP_MODE || MALAPIT_NA_SA_CALAMBA_TRAIN) return;
    const int stage = stageNum();
    // The stage counts twice: it sets how high the draw can go and how the drawn number is turned
    // into a row.
    switch (duckRowFor(stage, kelmoTools::randomInt(1, duckDrawMax(stage)))) {
    case DuckRow::one:
        generate1Ducks();
        break;
    case DuckRow::three:
        generate3Ducks();
        break;
    case DuckRow::fourRow:
        generate5Ducks();
        break;
    case DuckRow::seven:
        generate7Ducks();
        break;
    }
}

void GameVars::layDucks(int count) {
    ObjectPool* pool = ObjectPool::instance;
    if (!pool) return;
    // Ducks stand one unit apart from x 10 on, so a row of four takes x 10, 11, 12 and 13.
    for (int i = 0; i < count; ++i)
        pool->GetObjectForType("duck", true, {kDuckRowX + static_cast<float>(i), kDuckRowY}, 0);
}

void GameVars::generate1Ducks() {
    layDucks(1);
}

void GameVars::generate3Ducks() {
    layDucks(3);
}

// The "five" row has always laid four ducks.
void GameVars::generate5Ducks() {
    layDucks(4);
}

void GameVars::generate7Ducks() {
    layDucks(7);
}

// ---- weapons ----

void GameVars::generateBonusWeapon() {
    // No box while another weapon is in use.
    if (paused() || !isUsingMainHandgun || isGameOver) return;
    // The box needs at least one unlocked special weapon to hold.
    if (unlockedSpecialWeapons() < 1) return;
    if (ObjectPool* pool = ObjectPool::instance)
        pool->GetObjectForType("bonusWeapon", true, {11.f, -1.44f}, 0);
}

// Offers the first or second weapon of a station record. Nothing happens if the record is absent,
// names no weapon, or names one that is not locked in the catalogue.
void GameVars::offerWeaponBag(int recordIndex, bool second) {
    const Station* st = station();
    const StationLevelProperties* r = st ? st->record(recordIndex) : nullptr;
    if (!r) return;
    const std::string& name = second ? r->weaponToUnlckNme2 : r->weaponToUnlockName;
    if (name.empty() || !isLockedCatalogueWeapon(name)) return;
    // Set before the bag is drawn from the pool; it holds the weapon offered last, so a second bag
    // replaces the first one's name.
    stationUnlockWeaponName = name;
    if (ObjectPool* pool = ObjectPool::instance)
        pool->GetObjectForType(second ? "weaponBag2" : "weaponBag", true, {11.f, -1.85f}, 0);
}

void GameVars::generateWeaponBag() {
    const int stage = stageNum();
    if (paused() || stage < 1 || stage > 14) return;
    // Queued before the first offer is tried, so the second bag gets its turn 10 to 12 seconds
    // later even if the first has nothing to offer.
    invoke("generateWeaponBag2", kelmoTools::randomDecimal(10.f, 12.f));
    // Records count from 0 and stages here from 1, so stage 1 reads record 0 and stage 14 reads
    // record 13.
    offerWeaponBag(stage - 1, false);
}

void GameVars::generateWeaponBag2() {
    const int stage = stageNum();
    // The station may have been reset since the first bag; a stage without a record before it
    // has no second bag.
    if (paused() || stage > 14) return;
    offerWeaponBag(stage - 1, true);
}

// ---- pickups ----

void GameVars::generateSmartPhone() {
    const Station* st = station();
    if (IS_ON_TRAINSTOP_MODE || paused() || SON_IS_CALLING || MALAPIT_NA_SA_CALAMBA_TRAIN) return;
    // Without a station this check is passed and the phone can still appear.
    if (st && st->CURRENT_STATION_NUM == 5) return;
    if (ObjectPool* pool = ObjectPool::instance)
        pool->GetObjectForType("smartPhone", true, {12.f, -1.41f}, 0);
}

bool GameVars::healthPickupAllowed() {
    // The two health pickups share this check, so one kind lying around also keeps the other from
    // appearing.
    if (scene().findWithTag("healthBag") || scene().findWithTag("medicKit")) return false;
    if (IS_ON_TRAINSTOP_MODE || MALAPIT_NA_SA_CALAMBA_TRAIN) return false;
    return !paused() && !isGameOver;
}

void GameVars::generateHealthBag() {
    const Manager* m = Manager::instance;
    // The bag has to be unlocked and in stock. The stock is just read here; spawning a bag does
    // not lower it.
    if (!healthPickupAllowed() || !m || m->isHealthBagLock || m->healthbag_count <= 0) return;
    if (ObjectPool* pool = ObjectPool::instance) pool->GetObjectForType("healthBag", true, {12.f, -1.41f}, 0);
}

void GameVars::generateHealthCase() {
    const Manager* m = Manager::instance;
    if (!healthPickupAllowed() || !m || m->isMedicKitLock || m->medicKit_count <= 0) return;
    if (ObjectPool* pool = ObjectPool::instance) pool->GetObjectForType("healthCase", true, {12.f, -1.6f}, 0);
}

// ---- bosses ----

void GameVars::ShowAttackEnemyTankNow() {
    show(superZomby_tank);
}

void GameVars::ShowAttackEnemyDilaNow() {
    // Also ends the retry below if the boss has been shown in the meantime.
    if (isShown(superZomby_dila)) return;
    // The tongue boss steals the weapon in hand, so it waits until that is not the main handgun.
    if (isUsingMainHandgun) {
        // Asks again every quarter second until another weapon is in hand.
        invoke("ShowAttackEnemyDilaNow", 0.25f);
        return;
    }
    show(superZomby_dila);
}

} // namespace relvano
