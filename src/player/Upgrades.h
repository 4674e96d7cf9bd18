// The upgrade shop's state: the weapon cards with their fire and load levels, the item cards
// with their levels and pieces, their stored form under the shop's own keys, and the hand-over
// of those values to the weapon catalogue and the game manager. Other code reads its records
// (the first weapon's fire level, the mask's lock) and counts pieces down and up through it.
// The shop screen's controls work on the same records.
#pragma once

#include "player/UpgradeRecords.h"

#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>
#include <vector>

namespace eng {
class PrefsStore;
class SceneObject;
} // namespace eng

namespace relvano {

class Upgrades final : public eng::Component, public eng::Instance<Upgrades> {
    ENG_COMPONENT(Upgrades)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    // ---- stored state (UpgradesStore.cpp)
    void loadAllWeapons();
    void saveAllWeapon();
    void loadAllItems();
    void saveAllItem();

    // ---- hand-over to the catalogue and the game manager
    void putEachPropertiesToRespected();
    void putUpgradeWeaponsToWeaponProperties();
    void putAllItemsToKimTue();

    // ---- pieces used in a run and won in the conversion game; the stored count stays >= 1
    void minusAntidote() { usePiece(shopItem::kAntidote); }
    void minusHealthBag() { usePiece(shopItem::kHealthBag); }
    void minusMedicKit() { usePiece(shopItem::kMedicKit); }
    void MinusMask() { usePiece(shopItem::kFaceMask); }
    void addBonusInjection() { addPiece(shopItem::kAntidote); }
    void addBonusHealthBag() { addPiece(shopItem::kHealthBag); }
    void addBonusMedicKit() { addPiece(shopItem::kMedicKit); }
    bool CheckIfMaskIsUnlock() const;

    // The level value of an item: row (currentLevel - 1)'s value (0 when the item is absent).
    float itemLevelValue(int item) const;
    // The slot the shop stores under now (the run state's save slot).
    std::string slotName() const;


    std::string saveFileName = "kelmo";
    std::vector<UpgradeGunProperties> gunUpgrade;
    std::vector<UpgradeItemProperties> itemUpgrade;
    PopUpScreenGun popUpScreenGun;

    // Links of the shop screen.
    eng::SceneObject* tabWeapon = nullptr;
    eng::SceneObject* tabItems = nullptr;
    eng::SceneObject* weaponScreen = nullptr;
    eng::SceneObject* itemScreen = nullptr;
    eng::SceneObject* tabWeaponTxt = nullptr;
    eng::SceneObject* tabItemsTxt = nullptr;
    eng::SceneObject* totalDuckText = nullptr;
    eng::SceneObject* freeDucksValTxt = nullptr;
    eng::SceneObject* rewardTextVal = nullptr;
    eng::SceneObject* lightWeaponTab = nullptr;
    eng::SceneObject* lightItemTab = nullptr;
    std::vector<eng::SceneObject*> meeleeWeapons;
    eng::SceneObject* warningNoMoneyText = nullptr;
    eng::SceneObject* rewardNotify = nullptr;
    eng::SceneObject* warningWepsLessThan3Text = nullptr;
    eng::SceneObject* notifyAlertGameOver = nullptr;
    eng::SceneObject* notifyShop = nullptr;
    eng::SceneObject* librengDuckContainer = nullptr;
    eng::SceneObject* buttonHatak = nullptr;
    eng::SceneObject* dimHarangFreeAds = nullptr;
    eng::SceneObject* freeDucksArrowTutorial = nullptr;
    eng::SceneObject* weaponMaskContainer = nullptr;
    eng::SceneObject* itemMaskContainer = nullptr;

    int freeDucksVal = 500;
    int kindOfUpgradeGun = 0;
    // A free weapon upgrade was taken; no more offers until the next game over.
    bool taposNaPakitaUngFreeAdsButtonOneAtATime = false;
    // The running advert was started from the free-ducks panel.
    bool isFreeDucksAds = false;
    bool canVoiceDmg = true;
    bool canVoiceFrPwr = true;
    bool canVoiceMag = true;
    bool canVoiceLoad = true;

private:
    void usePiece(int item);
    void addPiece(int item);
    eng::PrefsStore& store() const;
    std::string key(std::string_view word) const;
    std::string key(std::string_view word, int index) const;
};

} // namespace relvano
