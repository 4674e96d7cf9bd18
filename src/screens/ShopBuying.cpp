// What the shop screen's controls buy (the shop's records are player/Upgrades.h): weapon upgrades through the
// popup (paid, or free after a rewarded advert), enabling and disabling weapons, unlocking, buying and
// upgrading items, and the free ducks of the pull-out panel. Every purchase compares the price with the ducks
// first; a refused one changes nothing but the warning.
#include "player/Upgrades.h"

#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "player/WeaponProperties.h"
#include "run/Manager.h"
#include "screens/Tutorials.h"
#include "services/RewardAdsManager.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace relvano {

// Both are defined in ShopScreen.cpp. They are declared here by hand, so a change of signature
// there must be repeated here or the link fails.
std::string upgradesNumberText(float v);
Tutorials* shopTutorials();

namespace {

// Splits the four upgrade kinds over two tracks: 2 and 4 move loadLevel and pay costMagazineLoad,
// while 1 and 3 move fireLevel and pay costFirePOrRange.
bool isLoadTrack(int kind) {
    return kind == 2 || kind == 4;
}

std::string lower(std::string s) {
    // The character goes in as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

eng::SceneObject* child(eng::SceneObject* card, std::string_view name) {
    return card ? card->findChild(name) : nullptr;
}

// Entry 0 is blank so that kinds 1 to 4 index the table directly.
constexpr const char* kKindWords[] = {"", "FIRE POWER", "MAGAZINE", "DAMAGE", "LOAD"};
// How long a voice line of the popup stays quiet after it spoke.
constexpr float kVoiceRest = 10.f;

} // namespace

// Guards the zero-based card index before gunUpgrade is read. The negative test comes before the
// cast, which would turn -1 into a huge number. The size is made an int before the subtraction, so
// an empty list prints -1 as its top instead of wrapping.
bool Upgrades::weaponIndexOk(int index, std::string_view op) const {
    if (index >= 0 && static_cast<std::size_t>(index) < gunUpgrade.size()) return true;
    eng::Log::warning("shop: " + std::string(op) + ": no weapon card " + std::to_string(index) + " (0 to " +
                      std::to_string(static_cast<int>(gunUpgrade.size()) - 1) + "); nothing done");
    return false;
}

// Item slots count from 1, so with 6 items slot 6 passes and slot 0 does not. Callers subtract 1
// before indexing itemUpgrade.
bool Upgrades::itemSlotOk(int slot, std::string_view op) const {
    if (slot >= 1 && static_cast<std::size_t>(slot) <= itemUpgrade.size()) return true;
    eng::Log::warning("shop: " + std::string(op) + ": no item slot " + std::to_string(slot) + " (1 to " +
                      std::to_string(itemUpgrade.size()) + "); nothing done");
    return false;
}

// Takes the price or shows the warning, and the result tells the caller which. Callers must change
// the record only after true. A total equal to the price is enough: 250 ducks buy a 250-duck step.
// With no Manager the purchase counts as refused.
bool Upgrades::spend(int price) {
    Manager* m = Manager::instance;
    if (!m || m->TOTAL_DUCK < price) {
        warningNoMoney();
        return false;
    }
    m->minusDuck(price);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Weapons

void Upgrades::showPopupGun(int index) {
    // Only stores the choice; the popup is filled and shown by setKindOfGunUpgrade, which reads
    // this index.
    if (!weaponIndexOk(index, "showPopupGun")) return;
    popUpScreenGun.selectedGunIndex = index;
}

void Upgrades::SetKindWepIndexForAds(int index) {
    if (!weaponIndexOk(index, "SetKindWepIndexForAds")) return;
    popUpScreenGun.selectedGunIndex = index;
}

// Fills the popup for the selected weapon and remembers the kind for UPGRADE_GUN. Levels count
// from 1 and rows from 0, so level 3 of 10 reads gunLevel[2] as the current value and gunLevel[3]
// as the next value and its price.
void Upgrades::setKindOfGunUpgrade(int k) {
    PopUpScreenGun& p = popUpScreenGun;
    const int index = p.selectedGunIndex;
    // The kind is tested first, so a bad kind logs its own warning below, while a bad index has
    // already been logged by weaponIndexOk. Either way the popup's texts are blanked.
    if (k < 1 || k > 4 || !weaponIndexOk(index, "setKindOfGunUpgrade")) {
        if (k < 1 || k > 4)
            eng::Log::warning("shop: setKindOfGunUpgrade: no upgrade kind " + std::to_string(k) +
                              " (1 fire power, 2 magazine, 3 damage, 4 load)");
        for (eng::SceneObject* t :
             {p.levelTxt, p.label, p.currentVal, p.plusVal, p.buttonDuckCostTxt, p.willBeAddedValTxt, p.desc})
            setText(t, "");
        return;
    }
    const UpgradeGunProperties& e = gunUpgrade[static_cast<std::size_t>(index)];
    const int rows = e.levelCount();
    // An empty table has no row to read, and the clamp below would get an upper bound smaller than
    // its lower one.
    if (rows == 0) return;
    const bool load = isLoadTrack(k);
    // A level outside the table shows the nearest row: 0 reads as 1, and 12 of 10 reads as 10.
    const int n = std::clamp(load ? e.loadLevel : e.fireLevel, 1, rows);
    const GunLevelProperties& now = e.gunLevel[static_cast<std::size_t>(n - 1)];
    // At the top there is no next row: the popup shows the level with nothing to add.
    const GunLevelProperties& next = n < rows ? e.gunLevel[static_cast<std::size_t>(n)] : now;
    const int price = n < rows ? (load ? next.costMagazineLoad : next.costFirePOrRange) : 0;
    const float c = load ? static_cast<float>(now.magazineLoadVal) : now.firePowerOrRangeVal;
    // The gain is the difference between the two rows. A value of 6 followed by 6.5 shows 6,
    // (+0.5) and 6.5; at the top the gain is 0.
    const float d = (load ? static_cast<float>(next.magazineLoadVal) : next.firePowerOrRangeVal) - c;

    setText(p.levelTxt, "LEVEL " + std::to_string(n) + "/" + std::to_string(rows));
    setText(p.desc, load ? "INCREASE WEAPON LOAD" : "INCREASE WEAPON DAMAGE");

    const std::string name = lower(e.WeaponName);
    // These two weapons speak the load line for kind 2 instead of the magazine line.
    const bool fuel = name == "aliengun" || name == "flamethrower";
    // Each line has its own guard flag, taken by reference so that clearing it here lasts beyond
    // the call. The named rearm operation runs kVoiceRest seconds later, so opening the popup
    // repeatedly does not repeat the line.
    auto voice = [&](bool& guard, const char* clip, const char* rearm) {
        if (!guard) return;
        guard = false;
        playSound(clip);
        invoke(rearm, kVoiceRest);
    };
    if (k == 1) voice(canVoiceFrPwr, "soundVoiceFireP", "setTrueCanVoiceFrPwr");
    if (k == 2 && !fuel) voice(canVoiceMag, "soundVoiceMag", "setTrueCanVoiceMag");
    if ((k == 2 && fuel) || k == 4) voice(canVoiceLoad, "soundVoiceLoad", "setTrueCanVoiceLoad");
    if (k == 3) voice(canVoiceDmg, "soundVoiceDmg", "setTrueCanVoiceDmg");

    show(p.screen);
    // The top level is tested before the price, because the price is 0 there too and would
    // otherwise read as FREE.
    setText(p.buttonDuckCostTxt, n >= rows ? "MAX" : price <= 0 ? "FREE" : std::to_string(price));
    kindOfUpgradeGun = k;
    setText(p.label, e.changeMagTxtToLoad ? "LOAD" : kKindWords[k]);
    setText(p.currentVal, upgradesNumberText(c));
    setText(p.willBeAddedValTxt, "(+" + upgradesNumberText(d) + ")");
    setText(p.plusVal, upgradesNumberText(c + d));
    playSound("soundPopUp");
    if (Tutorials* t = shopTutorials(); t && !t->allTutorialIsFinished) t->DisableAllTutorials();
}

// Raises one track of the selected weapon by one level. It takes no weapon or kind, so both must
// have been stored before the call: by the popup's methods on the paid path, or by
// SetKindWepIndexForAds and AdsSetKindOfGunUpgrde on the advert path. A free upgrade skips the
// price and the test for a further offer.
void Upgrades::UPGRADE_GUN(bool isFromFreeAds) {
    const int index = popUpScreenGun.selectedGunIndex;
    const int k = kindOfUpgradeGun;
    if (!weaponIndexOk(index, "UPGRADE_GUN")) return;
    if (k < 1 || k > 4) {
        eng::Log::warning("shop: UPGRADE_GUN: no upgrade kind " + std::to_string(k) + "; nothing done");
        return;
    }
    UpgradeGunProperties& e = gunUpgrade[static_cast<std::size_t>(index)];
    const bool load = isLoadTrack(k);
    // A reference into the record, so the increment below changes the weapon itself.
    int& level = load ? e.loadLevel : e.fireLevel;
    const int rows = e.levelCount();
    // The advert path has no button in front of it: a track at its top stays there.
    if (level < 1 || level >= rows) {
        eng::Log::warning("shop: UPGRADE_GUN: " + e.WeaponName + " is at its top level; nothing done");
        hidePopupGun();
        return;
    }
    eng::SceneObject* offer = child(e.unlockWindow, load ? "watchVidMag" : "watchVidDmg");
    hide(offer);
    if (!isFromFreeAds) {
        // The level counts from 1, so used as an index it lands on the next row: a weapon at level
        // 3 pays the price in gunLevel[3], the fourth row.
        const GunLevelProperties& row = e.gunLevel[static_cast<std::size_t>(level)];
        const int price = load ? row.costMagazineLoad : row.costFirePOrRange;
        // A refusal leaves the level as it was and the popup open.
        if (!spend(price)) return;
        // Short again for the same step: offer the next one for an advert, once per game over.
        if (ducks() < price && !taposNaPakitaUngFreeAdsButtonOneAtATime && rewardAdsOffered()) show(offer);
    }
    level += 1;
    if (e.isSuperWeapon) hide(offer);
    // Near the top the offer is withdrawn again, a little earlier or later by chance. With 10
    // rows, a draw of 2 hides it from level 9 and a draw of 3 from level 8; the test after it
    // hides it at level 10 whatever was drawn.
    const int r = kelmoTools::randomInt(2, 3);
    if (level > rows - r) hide(offer);
    if (level > rows - 1) hide(offer);
    playSound("soundBuyShopCoins");

    playSound("upgradeSound");
    updateTotalDuckText();
    hidePopupGun();
    updateWeaponScreen();
    if (Tutorials* t = shopTutorials(); t && !t->allTutorialIsFinished) {
        t->DisableAllTutorials();
        t->SaveAllTutorialIsFinished();
    }
}

void Upgrades::hidePopupGun() {
    hide(popUpScreenGun.screen);
    playSound("soundClose");
}

void Upgrades::ShowRewardAds() {
    RewardAdsManager* ads = RewardAdsManager::instance;
    if (!rewardAdsOffered()) {
        eng::Log::info("shop: adverts are switched off; no rewarded advert");
        return;
    }
    // Switched-off adverts are only logged, but an advert that is not ready yet is reported to the
    // player.
    if (!ads->IsRewardAdReady()) {
        if (Manager::instance) Manager::instance->ShowMessagePopup("NO VIDEO AD YET. TRY AGAIN LATER");
        return;
    }
    ads->Show_REWARD_ADS();
}

void Upgrades::AdsSetKindOfGunUpgrde(int kindOfUpgrade) {
    if (kindOfUpgrade < 1 || kindOfUpgrade > 4) {
        eng::Log::warning("shop: AdsSetKindOfGunUpgrde: no upgrade kind " + std::to_string(kindOfUpgrade));
        return;
    }
    // Stored before the advert is shown, because SuccessFreeUpgradeGuns takes no arguments and
    // UPGRADE_GUN reads the stored kind.
    kindOfUpgradeGun = kindOfUpgrade;
    isFreeDucksAds = false;
    ShowRewardAds();
}

void Upgrades::ShowFreeDucksAds() {
    // Marks the advert as one for ducks. SuccessFreeAdsDucks clears the mark, as do asking for a
    // weapon advert and opening the shop.
    isFreeDucksAds = true;
    ShowRewardAds();
}

void Upgrades::hideFreeUpgradeOffers() {
    for (UpgradeGunProperties& e : gunUpgrade) {
        hide(child(e.unlockWindow, "watchVidMag"));
        hide(child(e.unlockWindow, "watchVidDmg"));
    }
}

void Upgrades::SuccessFreeUpgradeGuns() {
    UPGRADE_GUN(true);
    hideFreeUpgradeOffers();
    // While this is set, paid upgrades reveal no new offer in UPGRADE_GUN.
    taposNaPakitaUngFreeAdsButtonOneAtATime = true;
    if (Manager::instance) Manager::instance->ShowMessagePopup("WEAPON UPGRADED!");
}

void Upgrades::SuccessFreeAdsDucks() {
    // The ducks must be added before the refresh, which reads the total back from Manager.
    if (Manager::instance) Manager::instance->addDuck(freeDucksVal);
    updateTotalDuckText();
    showRewardBanner("+" + std::to_string(freeDucksVal) + " DUCKS!");
    playSound("soundBuyShopCoins");
    isFreeDucksAds = false;
    balik();
}

void Upgrades::ENABLE_DISABLE__CHECK_BUTTON(int slot) {
    if (!weaponIndexOk(slot, "ENABLE_DISABLE__CHECK_BUTTON")) return;
    Tutorials* tutorials = shopTutorials();
    // While this tutorial is up, a press only closes it and the weapon keeps its state.
    if (tutorials && isShown(tutorials->disableEnableTutorial)) {
        hide(tutorials->disableEnableTutorial);
        playSound("soundWeaponEnable");
        return;
    }
    UpgradeGunProperties& e = gunUpgrade[static_cast<std::size_t>(slot)];
    if (e.isEnable) {
        // Counts before the change, leaving out locked weapons and pamalo.
        const auto enabledFirearms = std::count_if(gunUpgrade.begin(), gunUpgrade.end(), [](const auto& g) {
            return g.isEnable && !g.isLock && g.WeaponName != "pamalo";
        });
        // Five must remain after the change: with 6 counted one may be switched off, with 5 the
        // press is refused.
        if (enabledFirearms < 6) {
            if (Manager::instance) Manager::instance->ShowMessagePopup("CANNOT DISABLE LESSTHAN 5 WEAPONS");
            return;
        }
        playSound("soundWeaponDisable");
        // The order matters: the flag changes first, then updateWeaponScreen draws and saves it.
        // That method also schedules the copy to WeaponProperties, but 0.1 s later, so the copy is
        // made directly here for the power level computed right after it.
        e.isEnable = false;
        updateWeaponScreen();
        // The run's difficulty follows the weapons left enabled.
        putUpgradeWeaponsToWeaponProperties();
        if (WeaponProperties::instance) WeaponProperties::instance->computeAllWeaponPowerLevelOnlyEnabled();
        playSound("soundEnableWeapon");
    } else {
        e.isEnable = true;
        updateWeaponScreen();
        putUpgradeWeaponsToWeaponProperties();
        if (WeaponProperties::instance) WeaponProperties::instance->computeAllWeaponPowerLevelOnlyEnabled();
        playSound("soundEnableWeapon");
        playSound("soundWeaponEnable");
    }
}

// ---------------------------------------------------------------------------------------------
// Items (1-based slots)

void Upgrades::UNLOCK_ITEM(int slot) {
    if (!itemSlotOk(slot, "UNLOCK_ITEM")) return;
    UpgradeItemProperties& it = itemUpgrade[static_cast<std::size_t>(slot - 1)];
    // Tested before spending, so a second press on the same card takes no more ducks.
    if (!it.isLock) {
        eng::Log::warning("shop: UNLOCK_ITEM: " + it.itemName + " is unlocked already; nothing taken");
        return;
    }
    if (!spend(it.unlockCost)) return;
    // The lock is cleared before the save and the redraws, which read it.
    it.isLock = false;
    hide(it.lockWindow);
    show(it.unlockWindow);
    updateTotalDuckText();
    saveAllItem();
    updateItemsScreen();
    playSound("soundBuyShopCoins");
    if (Tutorials* t = shopTutorials()) {
        t->EnableTutorialBySlot(3);
        hide(t->healthBagTutorial);
    }
}

void Upgrades::BUY_ITEM(int slot) {
    if (!itemSlotOk(slot, "BUY_ITEM")) return;
    UpgradeItemProperties& it = itemUpgrade[static_cast<std::size_t>(slot - 1)];
    // Only an unlocked item in the buying style is sold by the piece; the others go through
    // UPGRADE_ITEM.
    if (it.isLock || !it.styleIsBuying) {
        eng::Log::warning("shop: BUY_ITEM: " + it.itemName +
                          " is not for sale by the piece now; nothing taken");
        return;
    }
    // The price grows with every piece. With a multiplier of 5, a buyCount of 1 costs 50, and the
    // next piece costs 100.
    const int price = it.buyCount * 10 * it.buyMultiplier;
    if (!spend(price)) return;
    // Written before buyCount goes up, hence the added 10: this is already the price of the next
    // piece.
    setText(it.amountTxt, std::to_string((it.buyCount * 10 + 10) * it.buyMultiplier));
    updateTotalDuckText();
    it.buyCount += 1;
    setText(it.Label1, "x " + std::to_string(it.buyCount));
    saveAllItem();
    updateItemsScreen();
    playSound("soundBuyShopCoins");
}

void Upgrades::UPGRADE_ITEM(int slot) {
    if (!itemSlotOk(slot, "UPGRADE_ITEM")) return;
    UpgradeItemProperties& it = itemUpgrade[static_cast<std::size_t>(slot - 1)];
    if (it.isLock || it.styleIsBuying) {
        eng::Log::warning("shop: UPGRADE_ITEM: " + it.itemName + " has no level to buy now; nothing taken");
        return;
    }
    // With 5 rows an item at level 3 can still rise to 4; at 4 the call only sets isMAX and plays
    // a sound, and no ducks are taken.
    const int rows = it.levelCount();
    // The last row is never reached: L - 1 is the top level.
    if (it.currentLevel >= rows - 1) {
        it.isMAX = true;
        playSound("soundBuyShopCoins");
        return;
    }
    // The row at the current level holds the price of leaving it, so level 1 pays
    // level[1].costUpgrade. A negative level reads row 0.
    const int price = it.level[static_cast<std::size_t>(std::max(it.currentLevel, 0))].costUpgrade;
    if (!spend(price)) return;
    updateTotalDuckText();
    it.currentLevel += 1;
    // Now shows the price of the following step. The level was below rows - 1 before the
    // increment, so it cannot run past the table.
    setText(it.amountTxt, std::to_string(it.level[static_cast<std::size_t>(it.currentLevel)].costUpgrade));
    setText(it.Label1, std::to_string(it.currentLevel));
    playSound("upgradeSound");
    saveAllItem();
    updateItemsScreen();
    playSound("soundBuyShopCoins");
}

} // namespace relvano
