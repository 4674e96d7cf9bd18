// The upgrade shop's state: the weapon cards with their fire and load levels, the item cards
// with their levels and pieces, their stored form under the shop's own keys, and the hand-over
// of those values to the weapon catalogue and the game manager. Other code reads its records
// (the first weapon's fire level, the mask's lock) and counts pieces down and up through it.
// The shop screen's controls work on the same records: the two tabs, the weapon cards with
// their upgrade popup and enable marks, the item cards, the free-ducks panel and the banners
// (src/screens/ShopScreen.cpp, ShopBuying.cpp). Weapon controls take 0-based card indices, item
// controls 1-based slots.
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

    // ---- the screen (src/screens/ShopScreen.cpp)
    void OpenUpgradeScreenWindow();
    void SHOW_WEAPON_TAB();
    void SHOW_ITEM_TAB();
    void updateWeaponScreen();
    void updateItemsScreen();
    void updateTotalDuckText();
    void hilaUngFreeVids();
    void hatak() { hilaUngFreeVids(); }
    void balik();
    void warningNoMoney();
    void invisibleWarn();
    void showRewardNotification();
    void invisibleRewrd();
    // The ducks one free-ducks advert brings for a best station; 12 and 13 keep `current`.
    static int freeDucksFor(int bestStation, int current);
    // "#,#": 1234567 -> "1,234,567"; zero and below as the plain number.
    static std::string duckTotalText(int ducks);

    // ---- purchases and adverts (src/screens/ShopBuying.cpp)
    void showPopupGun(int index);
    void SetKindWepIndexForAds(int index);
    void setKindOfGunUpgrade(int kindOfUpgrade);
    void UPGRADE_GUN(bool isFromFreeAds);
    void hidePopupGun();
    void AdsSetKindOfGunUpgrde(int kindOfUpgrade);
    void ShowRewardAds();
    void ShowFreeDucksAds();
    void SuccessFreeAdsDucks();
    void SuccessFreeUpgradeGuns();
    void ENABLE_DISABLE__CHECK_BUTTON(int slotNumber);
    void UNLOCK_ITEM(int slotNum);
    void BUY_ITEM(int slotNum);
    void UPGRADE_ITEM(int slotNum);
    void setTrueCanVoiceDmg() { canVoiceDmg = true; }
    void setTrueCanVoiceFrPwr() { canVoiceFrPwr = true; }
    void setTrueCanVoiceMag() { canVoiceMag = true; }
    void setTrueCanVoiceLoad() { canVoiceLoad = true; }
    // The next piece's price of an item bought by the piece, the next level's of one bought by
    // level (0 at its maximum); what the item card shows.
    int itemPrice(int item) const;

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
    // The shown screen's helpers.
    void playSound(std::string_view clip, float volume = 1.f);
    bool weaponIndexOk(int index, std::string_view op) const;
    bool itemSlotOk(int slot, std::string_view op) const;
    int ducks() const;
    bool spend(int price);
    void showRewardBanner(const std::string& text);
    void hideFreeUpgradeOffers();
    bool isWeaponTabShown() const;
    void addPiece(int item);
    eng::PrefsStore& store() const;
    // The stored key for a word (and a weapon's or an item's index), built in keyText_: valid until
    // the next call. Saving every weapon on a shop tap then allocates nothing.
    std::string_view key(std::string_view word) const;
    std::string_view key(std::string_view word, int index) const;
    mutable std::string keyText_ = std::string(128, '\0');
};

} // namespace relvano
