/*
 * Keeps the shop's cards in step with their stored form and with the objects a run reads. At start
 * the cards are loaded from the save slot, or written to it when the slot is fresh, and a delayed
 * step then copies weapon values into the catalogue and item values into the manager, the player
 * and the run state. The cards are the source, so a change is made on a card first, then saved and
 * handed over. Item values are held back while a live game is on; weapon values are copied
 * whenever their hand-over is called.
 */
#include "player/Upgrades.h"

#include "player/Korvan.h"
#include "player/UpgradeKeys.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Prefs.h"

#include <algorithm>

namespace relvano {
namespace {

// Row (level - 1) of a table of `rows` rows; a level outside 1..rows reads the nearest row, so a
// damaged stored level can never read outside the table.
std::size_t rowOf(int level, int rows) {
    // Level 3 of 5 rows gives row 2, level 9 gives row 4 and level 0 gives row 0. With no rows the
    // result is still 0, so callers must check that the table is not empty before indexing it.
    return static_cast<std::size_t>(std::clamp(level, 1, std::max(rows, 1)) - 1);
}

} // namespace

// putEachPropertiesToRespected and putAllItemsToKimTue are also passed to invoke() as text, so a
// rename has to change those strings as well.
void Upgrades::describe(eng::Describer& d) {
    d.op("loadAllWeapons", &Upgrades::loadAllWeapons);
    d.op("saveAllWeapon", &Upgrades::saveAllWeapon);
    d.op("loadAllItems", &Upgrades::loadAllItems);
    d.op("saveAllItem", &Upgrades::saveAllItem);
    d.op("putEachPropertiesToRespected", &Upgrades::putEachPropertiesToRespected);
    d.op("putUpgradeWeaponsToWeaponProperties", &Upgrades::putUpgradeWeaponsToWeaponProperties);
    d.op("putAllItemsToKimTue", &Upgrades::putAllItemsToKimTue);
    d.op("minusAntidote", &Upgrades::minusAntidote);
    d.op("minusHealthBag", &Upgrades::minusHealthBag);
    d.op("minusMedicKit", &Upgrades::minusMedicKit);
    d.op("MinusMask", &Upgrades::MinusMask);
    d.op("addBonusInjection", &Upgrades::addBonusInjection);
    d.op("addBonusHealthBag", &Upgrades::addBonusHealthBag);
    d.op("addBonusMedicKit", &Upgrades::addBonusMedicKit);
    d.op("CheckIfMaskIsUnlock", &Upgrades::CheckIfMaskIsUnlock);
    d.op("OpenUpgradeScreenWindow", &Upgrades::OpenUpgradeScreenWindow);
    d.op("SHOW_WEAPON_TAB", &Upgrades::SHOW_WEAPON_TAB);
    d.op("SHOW_ITEM_TAB", &Upgrades::SHOW_ITEM_TAB);
    d.op("updateWeaponScreen", &Upgrades::updateWeaponScreen);
    d.op("updateItemsScreen", &Upgrades::updateItemsScreen);
    d.op("updateTotalDuckText", &Upgrades::updateTotalDuckText);
    d.op("hilaUngFreeVids", &Upgrades::hilaUngFreeVids);
    d.op("hatak", &Upgrades::hatak);
    d.op("balik", &Upgrades::balik);
    d.op("warningNoMoney", &Upgrades::warningNoMoney);
    d.op("invisibleWarn", &Upgrades::invisibleWarn);
    d.op("showRewardNotification", &Upgrades::showRewardNotification);
    d.op("invisibleRewrd", &Upgrades::invisibleRewrd);
    d.op("showPopupGun", &Upgrades::showPopupGun);
    d.op("SetKindWepIndexForAds", &Upgrades::SetKindWepIndexForAds);
    d.op("setKindOfGunUpgrade", &Upgrades::setKindOfGunUpgrade);
    d.op("UPGRADE_GUN", &Upgrades::UPGRADE_GUN);
    d.op("hidePopupGun", &Upgrades::hidePopupGun);
    d.op("AdsSetKindOfGunUpgrde", &Upgrades::AdsSetKindOfGunUpgrde);
    d.op("ShowRewardAds", &Upgrades::ShowRewardAds);
    d.op("ShowFreeDucksAds", &Upgrades::ShowFreeDucksAds);
    d.op("SuccessFreeAdsDucks", &Upgrades::SuccessFreeAdsDucks);
    d.op("SuccessFreeUpgradeGuns", &Upgrades::SuccessFreeUpgradeGuns);
    d.op("ENABLE_DISABLE__CHECK_BUTTON", &Upgrades::ENABLE_DISABLE__CHECK_BUTTON);
    d.op("UNLOCK_ITEM", &Upgrades::UNLOCK_ITEM);
    d.op("BUY_ITEM", &Upgrades::BUY_ITEM);
    d.op("UPGRADE_ITEM", &Upgrades::UPGRADE_ITEM);
    d.op("setTrueCanVoiceDmg", &Upgrades::setTrueCanVoiceDmg);
    d.op("setTrueCanVoiceFrPwr", &Upgrades::setTrueCanVoiceFrPwr);
    d.op("setTrueCanVoiceMag", &Upgrades::setTrueCanVoiceMag);
    d.op("setTrueCanVoiceLoad", &Upgrades::setTrueCanVoiceLoad);
    d.op("itemPrice", &Upgrades::itemPrice);
    d.field("saveFileName", saveFileName);
    d.field("freeDucksVal", freeDucksVal);
    d.field("kindOfUpgradeGun", kindOfUpgradeGun);
    d.field("taposNaPakitaUngFreeAdsButtonOneAtATime", taposNaPakitaUngFreeAdsButtonOneAtATime);
    d.field("isFreeDucksAds", isFreeDucksAds);
    d.field("canVoiceDmg", canVoiceDmg);
    d.field("canVoiceFrPwr", canVoiceFrPwr);
    d.field("canVoiceMag", canVoiceMag);
    d.field("canVoiceLoad", canVoiceLoad);
}

void Upgrades::start() {
    registerInstance();
    // The flag's key contains the save slot, so each slot has its own first start and its own copy
    // of the defaults.
    if (store().getInt(key(upgradeKeys::kIs1stLoadUpgrade)) != 0) {
        loadAllWeapons();
        loadAllItems();
    } else {
        // A fresh slot: the shop's defaults become the saved state before anything reads it.
        store().setInt(key(upgradeKeys::kIs1stLoadUpgrade), 1);
        saveAllWeapon();
        saveAllItem();
    }
    // WeaponProperties registers itself in its own start(), and a hand-over made before that finds
    // no catalogue and copies nothing; the delay leaves room for it. Loading or saving the items
    // has already scheduled an earlier hand-over, but that one covers items only.
    invoke("putEachPropertiesToRespected", 0.4f);
}

void Upgrades::putEachPropertiesToRespected() {
    putAllItemsToKimTue();
    putUpgradeWeaponsToWeaponProperties();
}

// The first card goes to catalogue entry 0 and passes on its damage alone. The later cards also
// pass their magazine, lock and enable mark. A card with an empty level table leaves damage and
// magazine as the catalogue has them.
void Upgrades::putUpgradeWeaponsToWeaponProperties() {
    WeaponProperties* wp = WeaponProperties::instance;
    if (!wp || gunUpgrade.empty()) return;
    UpgradeGunProperties& bat = gunUpgrade.front();
    if (bat.fireLevel < 1) bat.fireLevel = 1;
    if (WeaponSpecs* s = wp->spec(0); s && bat.levelCount() > 0)
        s->damage = bat.gunLevel[rowOf(bat.fireLevel, bat.levelCount())].firePowerOrRangeVal;
    // Shop entry i belongs to catalogue entry i + 1 (the main handgun has no card).
    for (std::size_t i = 1; i < gunUpgrade.size(); ++i) {
        UpgradeGunProperties& e = gunUpgrade[i];
        WeaponSpecs* s = wp->spec(static_cast<int>(i) + 1);
        // The position must be confirmed by the name: card 4 writes to entry 5 only if both carry
        // the same name. If the two lists drift apart, the entry stays untouched instead of taking
        // another weapon's values.
        if (!s || s->name != e.WeaponName) continue;
        if (e.loadLevel < 1) e.loadLevel = 1;
        if (e.fireLevel < 1) e.fireLevel = 1;
        if (e.levelCount() > 0) {
            // Both levels index the same table independently: load level 2 with fire level 4 takes
            // the magazine from row 1 and the damage from row 3.
            s->magazineLoad = e.gunLevel[rowOf(e.loadLevel, e.levelCount())].magazineLoadVal;
            s->damage = e.gunLevel[rowOf(e.fireLevel, e.levelCount())].firePowerOrRangeVal;
        }
        s->isLocked = e.isLock;
        s->isEnable = e.isEnable;
    }
}

// An index outside the list or an item without a level table gives 0. The stored level itself is
// not changed here; only the row it reads is clamped.
float Upgrades::itemLevelValue(int item) const {
    if (item < 0 || static_cast<std::size_t>(item) >= itemUpgrade.size()) return 0.f;
    const UpgradeItemProperties& it = itemUpgrade[static_cast<std::size_t>(item)];
    if (it.level.empty()) return 0.f;
    return it.level[rowOf(it.currentLevel, it.levelCount())].value;
}

void Upgrades::putAllItemsToKimTue() {
    Manager* m = Manager::instance;
    // saveAllItem() schedules this hand-over after every piece used or won, also during a run.
    // Without this return it would set the player's life back to the health meter's value in
    // mid-run. With no manager the loop still serves the player and the run state.
    if (m && m->IS_ON_LIVE_GAME) return;
    for (std::size_t i = 0; i < itemUpgrade.size(); ++i) {
        UpgradeItemProperties& it = itemUpgrade[i];
        // A locked item writes nothing, so its target keeps the value it already had rather than
        // being reset to 0.
        if (it.isLock) continue;
        const std::string& name = it.itemName;
        if (name == "canon" && it.currentLevel < 1) it.currentLevel = 1;
        const float value = itemLevelValue(static_cast<int>(i));
        if (name == "nightVission") {
            if (m) {
                m->nightVissionHasCharge = true;
                m->nightVissionBatteryDischarge = value;
            }
        } else if (name == "vaccine") {
            if (m) m->INFECTION_DECREASE_RATE = value;
        } else if (name == "healthMeter") {
            // The run start recomputes life from this and the character's bonus.
            if (Korvan::instance) Korvan::instance->life = value;
        } else if (name == "canon") {
            if (GameVars::instance) GameVars::instance->cannonDuckOriginalLevel = value;
        } else if (m && name == "healthBag") {
            // Items bought by the piece hand over the number owned, not a level value, so their
            // level tables play no part here.
            m->healthbag_count = it.buyCount;
        } else if (m && name == "medicKit") {
            m->medicKit_count = it.buyCount;
        } else if (m && name == "antidote") {
            m->antidote_count = it.buyCount;
        } else if (m && name == "faceMask") {
            m->mask_count = it.buyCount;
        }
    }
}

// The size test has to come first: a list shorter than eight items has no mask slot to read, and
// the answer is then false.
bool Upgrades::CheckIfMaskIsUnlock() const {
    return static_cast<std::size_t>(shopItem::kFaceMask) < itemUpgrade.size() &&
           !itemUpgrade[shopItem::kFaceMask].isLock;
}

// Counts go 3 to 2, 2 to 1, and 1 stays 1. A negative index turns into a huge unsigned number in
// the cast, so the one comparison rejects it too.
void Upgrades::usePiece(int item) {
    if (static_cast<std::size_t>(item) >= itemUpgrade.size()) return;
    int& count = itemUpgrade[static_cast<std::size_t>(item)].buyCount;
    // The last piece is never taken from storage: the next run starts with one again.
    count = count < 2 ? 1 : count - 1;
    saveAllItem();
}

// Adds one piece with no upper limit, whether or not the item is locked. The save writes all item
// cards and schedules the hand-over that brings the new count to the manager once no live game is
// on.
void Upgrades::addPiece(int item) {
    if (static_cast<std::size_t>(item) >= itemUpgrade.size()) return;
    itemUpgrade[static_cast<std::size_t>(item)].buyCount += 1;
    saveAllItem();
}

} // namespace relvano
