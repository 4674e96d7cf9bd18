// The shop's plain records: a weapon card with its two upgrade tracks and level table, an item
// card with its level table, and the weapon upgrade popup. Object links are the shop screen's
// (left empty where no screen is built); everything else is content and stored progress.
#pragma once

#include <string>
#include <vector>

namespace eng {
class SceneObject;
}

namespace relvano {

// Belongs to the shop's cards; no rule reads it.
enum class WeaponKind : int { gun = 0, bomb = 1, nightVission = 2, healthPack = 3 };

// One row of a weapon's level table: row n - 1 holds level n's values, row n the price of
// going from level n to n + 1.
struct GunLevelProperties {
    float firePowerOrRangeVal = 0.f; // damage at this fire level
    int costFirePOrRange = 0;
    int magazineLoadVal = 0; // magazine at this load level
    int costMagazineLoad = 0;
};

struct UpgradeGunProperties {
    bool isEnable = true;
    bool isLock = false;
    eng::SceneObject* lockWindow = nullptr;
    eng::SceneObject* unlockWindow = nullptr;
    std::string WeaponName; // the catalogue entry's name
    bool changeMagTxtToLoad = false;
    bool isBombWeps = false;
    eng::SceneObject* stationNameUnlockLocation = nullptr;
    std::string locationToUnlock;
    int fireLevel = 1; // 1-based
    int loadLevel = 1; // 1-based
    eng::SceneObject* checkBox = nullptr;
    bool isSuperWeapon = false;
    std::vector<GunLevelProperties> gunLevel;

    int levelCount() const { return static_cast<int>(gunLevel.size()); }
};

struct ItemLevelProperties {
    int costUpgrade = 0;
    float value = 0.f;
};

struct UpgradeItemProperties {
    eng::SceneObject* lockWindow = nullptr;
    eng::SceneObject* unlockWindow = nullptr;
    eng::SceneObject* amountTxt = nullptr;
    std::string itemName;
    int currentLevel = 1; // 1-based
    int buyCount = 1;     // pieces owned, also the price step
    eng::SceneObject* greyUnlockBtn = nullptr;
    eng::SceneObject* greyButtonDisable = nullptr;
    eng::SceneObject* unlockButton = nullptr;
    eng::SceneObject* upgradeButton = nullptr;
    int unlockCost = 0;
    int buyMultiplier = 0;
    bool isLock = false;
    bool styleIsBuying = false; // bought by the piece instead of by level
    eng::SceneObject* Label1 = nullptr;
    bool isMAX = false;
    std::vector<ItemLevelProperties> level;

    int levelCount() const { return static_cast<int>(level.size()); }
};

struct PopUpScreenGun {
    eng::SceneObject* levelTxt = nullptr;
    eng::SceneObject* label = nullptr;
    eng::SceneObject* currentVal = nullptr;
    eng::SceneObject* plusVal = nullptr;
    eng::SceneObject* buttonDuckCostTxt = nullptr;
    eng::SceneObject* willBeAddedValTxt = nullptr;
    eng::SceneObject* desc = nullptr;
    int selectedGunIndex = 0;
    eng::SceneObject* screen = nullptr;
};

// The item tab's fixed order; other code uses these indices directly.
namespace shopItem {
inline constexpr int kAntidote = 0;
inline constexpr int kVaccine = 1;
inline constexpr int kHealthBag = 2;
inline constexpr int kHealthMeter = 3;
inline constexpr int kNightVission = 4;
inline constexpr int kMedicKit = 5;
inline constexpr int kCanon = 6;
inline constexpr int kFaceMask = 7;
inline constexpr int kCount = 8;
inline constexpr const char* kNames[kCount] = {"antidote",     "vaccine",  "healthBag", "healthMeter",
                                               "nightVission", "medicKit", "canon",     "faceMask"};
} // namespace shopItem

} // namespace relvano
