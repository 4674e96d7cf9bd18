// The shop screen, the screen role of the shop (player/Upgrades.h) kept beside the other screens
// because it drives the tutorial chain: opening it, its two tabs, the weapon and item pages drawn
// from the records, the duck total, the sliding free-ducks panel and the two banners (not enough
// ducks, a reward).
#include "player/Upgrades.h"

#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "player/CharacterManager.h"
#include "player/UpgradeKeys.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "screens/Tutorials.h"
#include "services/RewardAdsManager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/StateAnimator.h"
#include "engine/Tween.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace relvano {
namespace {

// Where the free-ducks panel rests pulled out and tucked in (local x).
constexpr float kPanelOutX = -450.3f;
constexpr float kPanelInX = -620.f;
constexpr float kPanelSlide = 0.7f;

// Slides the free-ducks panel out or back in, replacing a slide still under way.
void slideFreeDucksPanel(eng::Runtime& rt, eng::SceneObject* panel, float x) {
    if (!panel) return;
    eng::TweenOptions o;
    o.ease = eng::Ease::OutExpo;
    o.name = "freeDucksPanel";
    // Stopped before the position is read, so the new slide starts wherever the panel is at that
    // moment. Only x changes; y and z are kept.
    rt.tweens.stopByName(*panel, o.name);
    eng::Vec3 to = panel->transform().localPosition();
    to.x = x;
    rt.tweens.moveLocal(*panel, to, kPanelSlide, o);
}
constexpr float kTabFade = 0.82f;
// The tutorial masks' places over the health-bag card and the first enable mark.
constexpr float kItemMaskY = 228.f;
constexpr float kWeaponMaskY = -1464.901f;
// The tutorial can come up at exactly 250 ducks, but not at 249.
constexpr int kHealthBagTutorialDucks = 250;

eng::SceneObject* child(eng::SceneObject* card, std::string_view name) {
    return card ? card->findChild(name) : nullptr;
}

// A coordinate passed as nullopt keeps its present value.
void placeLocal(eng::SceneObject* o, std::optional<float> x, std::optional<float> y) {
    if (!o) return;
    eng::Vec3 p = o->transform().localPosition();
    if (x) p.x = *x;
    if (y) p.y = *y;
    o->transform().setLocalPosition(p);
}

// A banner's "warningAnim": its animator's state when it has one, at the given speed; otherwise
// it pops in (grows from 0.8 to full size), slower at a lower speed.
void playWarningAnim(eng::Runtime& rt, eng::SceneObject* o, float speed) {
    if (!o) return;
    if (auto* a = o->getComponent<eng::StateAnimator>()) {
        a->speed = speed;
        a->play("warningAnim");
        return;
    }
    rt.tweens.stopByName(*o, "warningAnim");
    // Set back to 0.8 on every call, so a banner shown again pops in anew instead of staying at
    // full size.
    o->transform().setLocalScale({0.8f, 0.8f, 1.f});
    eng::TweenOptions opts;
    opts.ease = eng::Ease::OutElastic;
    opts.name = "warningAnim";
    // Speed 1 takes 0.6 s and 0.77 about 0.78 s. The floor of 0.1 avoids a division by zero and
    // caps the pop at 6 s.
    rt.tweens.scaleTo(*o, {1.f, 1.f, 1.f}, 0.6f / std::max(speed, 0.1f), opts);
}

std::string intText(int v) {
    return std::to_string(v);
}

} // namespace

// The tutorial chain, when the scene has one (a test scene may not).
Tutorials* shopTutorials() {
    // Null when the scene has no chain, so callers test the result before using it.
    return Tutorials::hasInstance() ? Tutorials::Instance() : nullptr;
}

// Numbers in a text keep their shortest form: 6 for 6.0, 6.5, 0.00055.
std::string upgradesNumberText(float v) {
    char buf[32];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // float, which fits easily in 32 characters. It adds no terminator, so the string is built
    // from the returned end.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Without a Manager the total counts as 0, so any card with a price shows as too expensive.
int Upgrades::ducks() const {
    return Manager::instance ? Manager::instance->TOTAL_DUCK : 0;
}

void Upgrades::playSound(std::string_view clip, float volume) {
    runtime().audio.play(clip, volume);
}

// Picks the reward from the best station reached; the tests run upwards, so each one covers the
// gap above the last. A best of 5 gives 450 and 10 gives 1250, while 12 passes every test and
// hands back the amount already set.
int Upgrades::freeDucksFor(int best, int current) {
    if (best <= 4) return 300;
    if (best <= 6) return 450;
    if (best <= 8) return 750;
    if (best <= 11) return 1250;
    if (best >= 14) return 2500;
    return current; // 12 and 13 have no amount of their own
}

std::string Upgrades::duckTotalText(int v) {
    std::string digits = std::to_string(v);
    // Zero and negative totals skip the grouping, which would count the minus sign as a digit and
    // turn -123 into -,123.
    if (v <= 0) return digits;
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 has 7 digits,
        // so commas fall before the second and the fifth, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Opens the shop on its item tab and brings its state up to date: tutorials, advert offers, the
// melee weapon of the current character and the free-duck amount. Both tab lights are cleared
// first, so only the item tab flashes.
void Upgrades::OpenUpgradeScreenWindow() {
    if (lightWeaponTab) eng::Tweens::setAlpha(*lightWeaponTab, 0.f);
    if (lightItemTab) eng::Tweens::setAlpha(*lightItemTab, 0.f);
    SHOW_ITEM_TAB();
    // These run after this method has finished, so they draw the pages once more with whatever it
    // changed.
    invoke("updateTotalDuckText", 0.01f);
    invoke("updateWeaponScreen", 0.01f);
    invoke("updateItemsScreen", 0.01f);
    hide(notifyAlertGameOver);
    hide(notifyShop);

    Tutorials* tutorials = shopTutorials();
    const std::string slot = slotName();
    eng::PrefsStore& prefs = store();
    // The size is tested before indexing; a shop without this card counts as having nothing to
    // unlock.
    const bool bagLocked = static_cast<std::size_t>(shopItem::kHealthBag) < itemUpgrade.size() &&
                           itemUpgrade[shopItem::kHealthBag].isLock;
    // Comes up once per save slot, and only when the bag is still locked and the player has enough
    // ducks. If a condition fails the mark is not written, so a later opening can still show it.
    if (prefs.getInt(upgradeKeys::tutorialHealthBag(slot)) == 0 && GameVars::gameOverCount != 1 &&
        ducks() >= kHealthBagTutorialDucks && bagLocked) {
        if (tutorials) show(tutorials->healthBagTutorial);
        prefs.setInt(upgradeKeys::tutorialHealthBag(slot), 1);
        placeLocal(itemMaskContainer, std::nullopt, kItemMaskY);
    }
    if (tutorials) tutorials->EnableTutorialBySlot(2);

    // Each opening starts without advert offers; UPGRADE_GUN reveals one when a purchase leaves
    // too few ducks for the same price again.
    for (UpgradeGunProperties& e : gunUpgrade) {
        hide(child(e.unlockWindow, "watchVidMag"));
        hide(child(e.unlockWindow, "watchVidDmg"));
    }
    // The character kind is also the index of its melee weapon; without a CharacterManager the
    // first one is shown.
    const int kind = CharacterManager::instance ? CharacterManager::instance->CHAR_KIND : 0;
    for (std::size_t i = 0; i < meeleeWeapons.size(); ++i)
        setShown(meeleeWeapons[i], static_cast<int>(i) == kind);

    // The present amount is passed in because freeDucksFor returns it unchanged for some stations.
    freeDucksVal =
        freeDucksFor(GameVars::instance ? GameVars::instance->overAllBestStation : 0, freeDucksVal);
    isFreeDucksAds = false;
    setText(freeDucksValTxt, "+" + intText(freeDucksVal));
    // The free ducks come only through a rewarded advert: no panel when adverts are off.
    setShown(librengDuckContainer, rewardAdsOffered());
    show(buttonHatak);
    balik();
}

void Upgrades::SHOW_ITEM_TAB() {
    playSound("soundOpenWindow", 2.f);
    // A fade still running on the other tab would overwrite the zero alpha, so it is stopped
    // first.
    if (lightWeaponTab) {
        runtime().tweens.stopByName(*lightWeaponTab, "tabLight");
        eng::Tweens::setAlpha(*lightWeaponTab, 0.f);
    }
    if (lightItemTab) kelmoTools::fadeAlpha(*lightItemTab, kTabFade, 1.f, 0.f, "tabLight");
    hide(weaponScreen);
    show(itemScreen);
    updateItemsScreen();
    // A hidden buttonHatak means that the panel is pulled out, since hilaUngFreeVids hides it and
    // balik shows it; changing tabs tucks the panel back in.
    if (!isShown(buttonHatak)) balik();
}

void Upgrades::SHOW_WEAPON_TAB() {
    if (lightItemTab) {
        runtime().tweens.stopByName(*lightItemTab, "tabLight");
        eng::Tweens::setAlpha(*lightItemTab, 0.f);
    }
    if (lightWeaponTab) kelmoTools::fadeAlpha(*lightWeaponTab, kTabFade, 1.f, 0.f, "tabLight");
    playSound("soundOpenWindow", 2.f);
    Tutorials* tutorials = shopTutorials();
    if (tutorials) tutorials->EnableTutorialBySlot(4);
    const std::string slot = slotName();
    eng::PrefsStore& prefs = store();
    const WeaponProperties* wp = WeaponProperties::instance;
    // The enable tutorial waits until spec 2 is unlocked. Without WeaponProperties it does not
    // appear and its mark stays unwritten.
    const WeaponSpecs* second = wp ? wp->spec(2) : nullptr;
    if (prefs.getInt(upgradeKeys::tutorialCheckWeps(slot)) == 0 && GameVars::gameOverCount != 1 && second &&
        !second->isLocked) {
        if (tutorials) show(tutorials->disableEnableTutorial);
        prefs.setInt(upgradeKeys::tutorialCheckWeps(slot), 1);
        placeLocal(weaponMaskContainer, std::nullopt, kWeaponMaskY);
    }
    show(weaponScreen);
    hide(itemScreen);
    updateWeaponScreen();
    if (!isShown(buttonHatak)) balik();
}

bool Upgrades::isWeaponTabShown() const {
    return isShown(weaponScreen);
}

// Redraws every weapon card, and also saves the weapons and schedules their copy to
// WeaponProperties. Code that changes a weapon record can therefore call this once to show, store
// and pass on the change. It reads the ducks afresh, so it must follow a payment.
void Upgrades::updateWeaponScreen() {
    const int have = ducks();
    for (UpgradeGunProperties& e : gunUpgrade) {
        const int rows = e.levelCount();
        // A card without levels has no row to show and would give the clamps an invalid range.
        if (rows == 0) continue;
        eng::SceneObject* card = e.unlockWindow;
        // Levels a damaged save left outside the table read its nearest row.
        const int load = std::clamp(e.loadLevel, 1, rows);
        const int fire = std::clamp(e.fireLevel, 1, rows);
        eng::SceneObject* greyM = child(card, "buttonGreyDisabled_M");
        eng::SceneObject* greyD = child(card, "buttonGreyDisabled_D");
        // The row at index load is the next level: a load level of 3 compares the ducks with
        // gunLevel[3]. The range test must come first, because at the top level that row does not
        // exist.
        setShown(greyM,
                 load <= rows - 1 && have < e.gunLevel[static_cast<std::size_t>(load)].costMagazineLoad);
        setShown(greyD,
                 fire <= rows - 1 && have < e.gunLevel[static_cast<std::size_t>(fire)].costFirePOrRange);
        setText(child(card, "LOAD_VAL_txt"),
                std::string(e.changeMagTxtToLoad ? "LOAD " : "MAG ") +
                    intText(e.gunLevel[static_cast<std::size_t>(load - 1)].magazineLoadVal));
        setText(child(card, "DAMAGE_VAL_txt"),
                "DMG " +
                    upgradesNumberText(e.gunLevel[static_cast<std::size_t>(fire - 1)].firePowerOrRangeVal));
        setShown(child(card, "UpgradeMag"), load <= rows - 1);
        setShown(child(card, "UpgradeFireP"), fire <= rows - 1);
        setShown(e.lockWindow, e.isLock);
        setShown(e.unlockWindow, !e.isLock);
        if (e.stationNameUnlockLocation) setText(e.stationNameUnlockLocation, e.locationToUnlock);
    }
    // A separate pass, so that cards skipped above for having no levels still get their enable
    // mark.
    for (const UpgradeGunProperties& e : gunUpgrade)
        setShown(e.checkBox, e.isEnable);
    saveAllWeapon();
    invoke("putUpgradeWeaponsToWeaponProperties", 0.1f);
}

// Gives the price the item card asks now, or 0 when there is nothing to buy. The index counts from
// 0, unlike the slots of the buying methods. A lock comes first, then the price by the piece, then
// the level price: a multiplier of 2 with a buyCount of 3 gives 60. Level items below level 1 or
// at the top return 0.
int Upgrades::itemPrice(int item) const {
    if (item < 0 || static_cast<std::size_t>(item) >= itemUpgrade.size()) return 0;
    const UpgradeItemProperties& it = itemUpgrade[static_cast<std::size_t>(item)];
    if (it.isLock) return it.unlockCost;
    if (it.styleIsBuying) return it.buyMultiplier * it.buyCount * 10;
    const int rows = it.levelCount();
    if (it.currentLevel < 1 || it.currentLevel >= rows - 1) return 0;
    return it.level[static_cast<std::size_t>(it.currentLevel)].costUpgrade;
}

// Draws each item card from its record in one of two styles, by the piece or by level, and then
// swaps the lock and unlock windows. Unlike updateWeaponScreen it saves nothing, so the buying
// methods call saveAllItem themselves.
void Upgrades::updateItemsScreen() {
    const int have = ducks();
    for (std::size_t i = 0; i < itemUpgrade.size(); ++i) {
        UpgradeItemProperties& it = itemUpgrade[i];
        if (it.styleIsBuying) {
            if (it.isLock) {
                setText(it.amountTxt, intText(it.unlockCost));
            } else {
                const int price = it.buyMultiplier * it.buyCount * 10;
                setText(it.amountTxt, intText(price));
                setText(it.Label1, "x " + intText(it.buyCount));
                setShown(it.greyButtonDisable, have < price);
            }
        } else {
            const int rows = it.levelCount();
            setText(it.Label1, intText(it.currentLevel));
            // The top level is rows - 1. With 5 rows, levels up to 3 show a price; level 4 hides
            // the button and the price, and its label reads 5.
            if (it.currentLevel < rows - 1) {
                // A level below 1 (a damaged save) reads the first price row.
                const int cost = it.level[static_cast<std::size_t>(std::max(it.currentLevel, 0))].costUpgrade;
                setText(it.amountTxt, intText(it.isLock ? it.unlockCost : cost));
                setShown(it.greyButtonDisable, have < cost);
            } else {
                it.isMAX = true;
                hide(it.upgradeButton);
                // The price's parent is hidden, which takes the text and anything else under that
                // parent with it.
                if (it.amountTxt) hide(it.amountTxt->parent());
                hide(it.greyButtonDisable);
                setText(it.Label1, intText(rows));
            }
        }
        if (it.isLock) {
            show(it.lockWindow);
            setShown(it.greyUnlockBtn, have < it.unlockCost);
            hide(it.unlockWindow);
        } else {
            hide(it.lockWindow);
            show(it.unlockWindow);
        }
    }
}

// Refreshes everything that depends on the duck total: the number, and then both pages, whose grey
// buttons compare prices with it. Call it after the ducks have changed. Through updateWeaponScreen
// it also saves the weapons.
void Upgrades::updateTotalDuckText() {
    setText(totalDuckText, duckTotalText(ducks()));
    updateWeaponScreen();
    updateItemsScreen();
}

void Upgrades::hilaUngFreeVids() {
    slideFreeDucksPanel(runtime(), librengDuckContainer, kPanelOutX);
    hide(dimHarangFreeAds);
    playSound("soundSwing1");
    playSound("soundBadge");
    // Besides hiding the control, this marks the panel as out for the two tab methods; balik must
    // show it again.
    hide(buttonHatak);
}

void Upgrades::balik() {
    slideFreeDucksPanel(runtime(), librengDuckContainer, kPanelInX);
    show(dimHarangFreeAds);
    playSound("soundClose");
    show(buttonHatak);
}

void Upgrades::warningNoMoney() {
    hide(warningNoMoneyText);
    show(warningNoMoneyText);
    playWarningAnim(runtime(), warningNoMoneyText, 1.f);
    // Restarts the 2 s count. Otherwise a second refusal 1.5 s after the first would lose its
    // banner after half a second.
    cancelInvoke("invisibleWarn");
    invoke("invisibleWarn", 2.f);
    // Points to the free ducks only when adverts can provide them.
    if (rewardAdsOffered()) show(freeDucksArrowTutorial);
}

void Upgrades::invisibleWarn() {
    hide(warningNoMoneyText);
}

void Upgrades::showRewardBanner(const std::string& text) {
    hide(rewardNotify);
    show(rewardNotify);
    playWarningAnim(runtime(), rewardNotify, 0.77f);
    setText(rewardTextVal, text);
    // As with the warning, a pending hide from an earlier banner is dropped, so each reward stays
    // up for its full 1.5 s.
    cancelInvoke("invisibleRewrd");
    invoke("invisibleRewrd", 1.5f);
}

void Upgrades::showRewardNotification() {
    // The text and the amount added below are written separately, so a change to one needs the
    // same change to the other.
    showRewardBanner("+100 DUCKS!");
    if (Manager::instance) Manager::instance->addDuck(100);
    updateTotalDuckText();
}

void Upgrades::invisibleRewrd() {
    hide(rewardNotify);
}

} // namespace relvano
