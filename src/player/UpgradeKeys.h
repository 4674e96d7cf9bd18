// The shop's stored keys: its own prefix (Upgrades.saveFileName) before the save slot, then the
// fixed word and, for per-entry values, the entry's index in decimal. These spellings are the
// save format; changing one would start that value over for every player.
#pragma once

#include <string>
#include <string_view>

namespace relvano::upgradeKeys {

inline std::string key(std::string_view prefix, std::string_view slot, std::string_view word) {
    std::string k;
    k.reserve(prefix.size() + slot.size() + word.size() + 3);
    k.append(prefix).append(slot).append(word);
    return k;
}

inline std::string key(std::string_view prefix, std::string_view slot, std::string_view word, int index) {
    return key(prefix, slot, word) + std::to_string(index);
}

inline constexpr std::string_view kIs1stLoadUpgrade = "is1stLoadUpgrade";
inline constexpr std::string_view kIsEnable = "save_isEnable";
inline constexpr std::string_view kIsLock = "save_isLock";
inline constexpr std::string_view kMagazineLevel = "save_magazine_LEVEL";
inline constexpr std::string_view kFirePowerLevel = "save_firePower_LEVEL";
inline constexpr std::string_view kIsLockItem = "save_isLockItem";
inline constexpr std::string_view kBuyCount = "save_buyCount";
inline constexpr std::string_view kCurrentLevel = "save_currentLevel";

// The shop screen's tutorials, under the save slot alone.
inline std::string tutorialHealthBag(std::string_view slot) {
    return std::string(slot) + "tutorial_helathBag";
}
inline std::string tutorialCheckWeps(std::string_view slot) {
    return std::string(slot) + "tutorial_checkWeps";
}

} // namespace relvano::upgradeKeys
