// The stored keys of the game core, formed with the save slot (GameVars.saveFileName). Whether the
// fixed word comes before or after the slot differs from key to key and is part of the save format:
// swapping one would silently start that value over from 0.
#pragma once

#include <string>
#include <string_view>

namespace relvano {

namespace detail {
inline std::string joinKey(std::string_view first, std::string_view second) {
    std::string key;
    key.reserve(first.size() + second.size());
    key.append(first).append(second);
    return key;
}
} // namespace detail

// Lifetime statistics and the best score (word first).
inline std::string keyHighScore(std::string_view slot) {
    return detail::joinKey("highScore", slot);
}
inline std::string keyIsFirstTry(std::string_view slot) {
    return detail::joinKey("isFirstTry", slot);
}
inline std::string keyOvKills(std::string_view slot) {
    return detail::joinKey("ov_kills", slot);
}
inline std::string keyOvHeadshots(std::string_view slot) {
    return detail::joinKey("ov_headshots", slot);
}
inline std::string keyOvSurvivor(std::string_view slot) {
    return detail::joinKey("ov_survivor", slot);
}
inline std::string keyOvBestStation(std::string_view slot) {
    return detail::joinKey("ov_bestStation", slot);
}
inline std::string keyOvBadges(std::string_view slot) {
    return detail::joinKey("ov_badges", slot);
}

// Completed runs and the totals (slot first).
inline std::string keyHowOldAreYou(std::string_view slot) {
    return detail::joinKey(slot, "howOldAreYou");
}
inline std::string keySaveTotalDucks(std::string_view slot) {
    return detail::joinKey(slot, "SAVE_TOTAL_DUCKS");
}
inline std::string keySaveTotalSurvivor(std::string_view slot) {
    return detail::joinKey(slot, "SAVE_TOTAL_SURVIVOR");
}

// Tutorials and one-time rewards.
inline std::string keyTutorialInjection(std::string_view slot) {
    return detail::joinKey("tutorialInjection", slot);
}
inline std::string keyTutMoveArrows(std::string_view slot) {
    return detail::joinKey(slot, "tutmoveArrows");
}
inline std::string keyIsDoneShowingIntro(std::string_view slot) {
    return detail::joinKey(slot, "_isDoneShowingIntro");
}
// The stored word is spelt "_fbIsCllaim"; saves already hold it that way.
inline std::string keyFbIsClaim(std::string_view slot) {
    return detail::joinKey(slot, "_fbIsCllaim");
}
inline std::string keyTutorialArrowPop(std::string_view slot) {
    return detail::joinKey(slot, "tutorialArrowPop");
}
// Per application version, so a new version may ask for a rating again.
inline std::string keyIsRateUs(std::string_view appVersion, std::string_view slot) {
    return detail::joinKey(detail::joinKey("isRateus_", appVersion), slot);
}
// Stored through SecurePrefs.
inline std::string keyTuroArrow2(std::string_view slot) {
    return detail::joinKey(slot, "turoArrow2");
}
// A one-time object's own save_key after the slot.
inline std::string keyShowOnce(std::string_view slot, std::string_view saveKey) {
    return detail::joinKey(slot, saveKey);
}
inline std::string keyMapcardIsGeted(std::string_view slot) {
    return detail::joinKey(slot, "mapcardIsGeted");
}
inline std::string keyDoneGenerateSundoCard(std::string_view slot) {
    return detail::joinKey(slot, "doneGenerateSundoCard");
}

// The outside-station train time.
inline std::string keyDepartureTimeDay(std::string_view slot) {
    return detail::joinKey(slot, "departureTimeDay");
}
inline std::string keyDepartureTimeMonth(std::string_view slot) {
    return detail::joinKey(slot, "departureTimeMonth");
}
inline std::string keyDepartureTimeYear(std::string_view slot) {
    return detail::joinKey(slot, "departureTimeYear");
}
inline std::string keyDepartureTimeHour(std::string_view slot) {
    return detail::joinKey(slot, "departureTimeHour");
}
inline std::string keyDepartureTimeMin(std::string_view slot) {
    return detail::joinKey(slot, "departureTimeMin");
}

// The Calamba platform: the witch has walked past, the angry witch killed the player, and the
// stored progress of the wait for the old train (slot first).
inline std::string keyWitchDoneCalamba(std::string_view slot) {
    return detail::joinKey(slot, "witchDoneCalamba");
}
inline std::string keyPlayerKilledByWitch(std::string_view slot) {
    return detail::joinKey(slot, "playerKilledByWitch");
}
inline std::string keyWaitingCalambaTrain(std::string_view slot) {
    return detail::joinKey(slot, "waitingCalambaTrain");
}

// The next throw-away slot number; the one key formed without a slot.
inline constexpr std::string_view kChangingKey = "changingKey";

} // namespace relvano
