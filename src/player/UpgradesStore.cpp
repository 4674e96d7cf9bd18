// The shop's stored state: four integers per weapon card and three per item card, under the
// shop's prefix and the save slot (booleans as 0 / 1, read back as true only when exactly 1).
#include "player/Upgrades.h"

#include "core/GamePrefs.h"
#include "player/UpgradeKeys.h"
#include "run/GameVars.h"

#include "engine/Prefs.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <charconv>

namespace relvano {

eng::PrefsStore& Upgrades::store() const {
    return gamePrefs(runtime());
}

std::string Upgrades::slotName() const {
    return GameVars::instance ? GameVars::instance->saveFileName : std::string();
}

std::string_view Upgrades::key(std::string_view word) const {
    keyText_.clear();
    // The slot's name as slotName() gives it, read in place.
    const std::string_view slot =
        GameVars::instance ? std::string_view(GameVars::instance->saveFileName) : "";
    keyText_.append(saveFileName).append(slot).append(word);
    return keyText_;
}

std::string_view Upgrades::key(std::string_view word, int index) const {
    key(word);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    keyText_.append(digits, end);
    return keyText_;
}

void Upgrades::saveAllWeapon() {
    eng::PrefsStore& s = store();
    for (std::size_t n = 0; n < gunUpgrade.size(); ++n) {
        const UpgradeGunProperties& e = gunUpgrade[n];
        const int i = static_cast<int>(n);
        s.setInt(key(upgradeKeys::kIsEnable, i), e.isEnable ? 1 : 0);
        s.setInt(key(upgradeKeys::kIsLock, i), e.isLock ? 1 : 0);
        s.setInt(key(upgradeKeys::kMagazineLevel, i), e.loadLevel);
        s.setInt(key(upgradeKeys::kFirePowerLevel, i), e.fireLevel);
    }
}

void Upgrades::loadAllWeapons() {
    const eng::PrefsStore& s = store();
    for (std::size_t n = 0; n < gunUpgrade.size(); ++n) {
        UpgradeGunProperties& e = gunUpgrade[n];
        const int i = static_cast<int>(n);
        e.isEnable = s.getInt(key(upgradeKeys::kIsEnable, i)) == 1;
        e.isLock = s.getInt(key(upgradeKeys::kIsLock, i)) == 1;
        // A level beyond the table (an older, longer table or a damaged file) is its last row;
        // one below 1 is the first.
        const int rows = std::max(e.levelCount(), 1);
        e.loadLevel = std::clamp(s.getInt(key(upgradeKeys::kMagazineLevel, i)), 1, rows);
        e.fireLevel = std::clamp(s.getInt(key(upgradeKeys::kFirePowerLevel, i)), 1, rows);
    }
}

void Upgrades::saveAllItem() {
    eng::PrefsStore& s = store();
    for (std::size_t n = 0; n < itemUpgrade.size(); ++n) {
        const UpgradeItemProperties& it = itemUpgrade[n];
        const int i = static_cast<int>(n);
        s.setInt(key(upgradeKeys::kIsLockItem, i), it.isLock ? 1 : 0);
        s.setInt(key(upgradeKeys::kBuyCount, i), it.buyCount);
        s.setInt(key(upgradeKeys::kCurrentLevel, i), it.currentLevel);
    }
    invoke("putAllItemsToKimTue", 0.1f);
}

void Upgrades::loadAllItems() {
    const eng::PrefsStore& s = store();
    for (std::size_t n = 0; n < itemUpgrade.size(); ++n) {
        UpgradeItemProperties& it = itemUpgrade[n];
        const int i = static_cast<int>(n);
        it.isLock = s.getInt(key(upgradeKeys::kIsLockItem, i)) == 1;
        // Counts never drop below one piece; a level stays within the item's table.
        it.buyCount = std::max(s.getInt(key(upgradeKeys::kBuyCount, i)), 1);
        it.currentLevel =
            std::clamp(s.getInt(key(upgradeKeys::kCurrentLevel, i)), 1, std::max(it.levelCount(), 1));
    }
    invoke("putAllItemsToKimTue", 0.2f);
}

} // namespace relvano
