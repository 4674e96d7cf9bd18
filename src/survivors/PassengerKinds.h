// The three kinds of passenger and what each one turns into: its look (the animation state that
// names the kind), its transformation, the voice line it screams while turning, where the shock
// marker sits over its head, and the zombie that comes out of it.
#pragma once

#include "engine/Math.h"

#include <string>
#include <string_view>

namespace relvano {

struct SurvivorLevelProperties;
class SoundZombyManager;

struct PassengerKind {
    int number = 0; // 1 girl, 2 fat guy, 3 watchman: the order of the station record's flags
    std::string_view state;
    std::string_view transformState;
    void (SoundZombyManager::*transformLine)(); // the voice line it screams while turning
    eng::Vec2 shockAt;
    std::string_view zombie; // pool template
    std::string_view art;    // the puppet that draws it
};

inline constexpr std::string_view kGirlKind = "normalModeGirl";
inline constexpr std::string_view kFatKind = "normalModeFat";
inline constexpr std::string_view kWatchmanKind = "normalModeZomby1";

// The kind whose state is this name, or nullptr.
const PassengerKind* findPassengerKind(std::string_view state);
// Kind number 1..3, or nullptr.
const PassengerKind* passengerKindByNumber(int number);

// The kind draw at enabling: one of the kinds the station's record allows, uniformly, written
// into kind; with no kind allowed kind keeps what it had.
void drawPassengerKind(const SurvivorLevelProperties& allowed, const std::string& girl,
                       const std::string& fat, const std::string& watchman, std::string& kind);
// The same draw for the station the train is heading to or standing at (every kind allowed when
// there is no station list).
void drawPassengerKindForCurrentStation(const std::string& girl, const std::string& fat,
                                        const std::string& watchman, std::string& kind);

} // namespace relvano
