/*
 * Keeps a fixed table of passenger kinds, looked up by state name or by number, and draws a kind
 * at random for a station. The station variant fetches the allowed flags from the current record
 * and hands them to the general draw. Lookups return pointers into the constant table, so callers
 * do not own them and they stay valid.
 */
#include "survivors/PassengerKinds.h"

#include "audio/SoundZombyManager.h"
#include "core/KelmoTools.h"
#include "journey/Station.h"

#include <array>

namespace relvano {
namespace {

// Order matters: passengerKindByNumber takes number - 1 as the index, so kind 2 must stay second.
constexpr std::array<PassengerKind, 3> kKinds{{
    {1,
     kGirlKind,
     "zombyGirlTransform",
     &SoundZombyManager::playTranformGirl1Sound,
     {0.46f, 2.31f},
     "enemyGirl",
     "passenger_girl"},
    {2,
     kFatKind,
     "zombyFatTransform",
     &SoundZombyManager::playTranformFat1Sound,
     {0.08f, 2.55f},
     "enemyKiller",
     "passenger_fat"},
    {3,
     kWatchmanKind,
     "zomby1Transform",
     &SoundZombyManager::playTranformZomby1Sound,
     {0.31f, 1.8f},
     "enemyThief",
     "passenger_watchman"},
}};

} // namespace

const PassengerKind* findPassengerKind(std::string_view state) {
    for (const PassengerKind& k : kKinds)
        if (k.state == state) return &k;
    return nullptr;
}

const PassengerKind* passengerKindByNumber(int number) {
    if (number < 1 || number > static_cast<int>(kKinds.size())) return nullptr;
    return &kKinds[static_cast<std::size_t>(number - 1)];
}

void drawPassengerKind(const SurvivorLevelProperties& allowed, const std::string& girl,
                       const std::string& fat, const std::string& watchman, std::string& kind) {
    // The allowed names are packed to the front. With girl and watchman allowed, n is 2 and the
    // draw picks index 0 or 1, so the gap left by fat cannot be hit.
    std::array<const std::string*, 3> list{};
    int n = 0;
    if (allowed.survivorGirl) list[static_cast<std::size_t>(n++)] = &girl;
    if (allowed.survivorFat) list[static_cast<std::size_t>(n++)] = &fat;
    if (allowed.survivorWatchGuy) list[static_cast<std::size_t>(n++)] = &watchman;
    if (n == 0) return;
    kind = *list[static_cast<std::size_t>(kelmoTools::randomInt(0, n - 1))];
}

void drawPassengerKindForCurrentStation(const std::string& girl, const std::string& fat,
                                        const std::string& watchman, std::string& kind) {
    const Station* st = Station::instance;
    const StationLevelProperties* r = st ? st->record(st->stage_num) : nullptr;
    // Without a station or a record, default-built flags stand in; that temporary lives until the
    // call returns.
    drawPassengerKind(r ? r->SURVIVOR : SurvivorLevelProperties{}, girl, fat, watchman, kind);
}

} // namespace relvano
