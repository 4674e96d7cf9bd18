/*
 * Holds the state that surrounds a run: the chosen slot's totals, item counts, starting life, HUD
 * texts, fades and pause. awake picks the save slot, start loads the totals stored under it, and
 * reset prepares a new run from the shop and the chosen character. From then on update refreshes
 * the HUD texts and replaces an empty weapon, fixedUpdate drives the two meters, and a repeating
 * call offers healing. Much of the timing runs through invoke, which takes method names as
 * strings. The other managers are reached through their instance pointers, and a missing one is
 * tolerated at most places.
 */
#include "run/Manager.h"

#include <climits>

#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "run/GameVars.h"

#include "journey/BuyTicketManager.h"
#include "journey/Station.h"
#include "persistence/StoredKeys.h"
#include "player/CharacterManager.h"
#include "player/Korvan.h"
#include "player/Upgrades.h"
#include "screens/MainMenuManager.h"
#include "services/BannerAdsController.h"

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/UiImage.h"
#include "persistence/SecurePrefs.h"
#include "persistence/StoredKeys.h"

#include <string_view>

namespace relvano {
namespace {

// The shop's item tab.
constexpr int kItemAntidote = 0;
// These numbers are positions in Upgrades::itemUpgrade, so they have to follow the order of the
// shop's entries.
constexpr int kItemHealthBag = 2;
constexpr int kItemHealthMeter = 3;
constexpr int kItemNightVission = 4;
constexpr int kItemMedicKit = 5;
constexpr int kItemCanon = 6;
constexpr int kItemFaceMask = 7;
// The item counters of the HUD show these shop items, in this order.
constexpr std::array<int, 4> kCounterItems{kItemAntidote, kItemHealthBag, kItemMedicKit, kItemFaceMask};

// Where the first bonus weapon of a run comes from: quickly outside the station (stage 6), where
// the player starts with nothing but the handgun and the bat.
constexpr int kOutsideStationStage = 6;

// One entry of the shop's item tab. Without a shop every item reads as locked, none owned,
// level value 0.
struct ShopEntry {
    bool known = false; // the scene has a shop with this entry
    bool isLock = true;
    int buyCount = 0;
    float levelValue = 0.f; // the value of the item's current level
};

// Returns a copy taken at the time of the call, so a later purchase shows only after asking again.
// A missing shop, a negative index and one past the end all give the default entry, so callers
// need no checks of their own.
ShopEntry shopEntry(int index) {
    const Upgrades* shop = Upgrades::instance;
    if (!shop || index < 0 || static_cast<std::size_t>(index) >= shop->itemUpgrade.size()) return {};
    const UpgradeItemProperties& item = shop->itemUpgrade[static_cast<std::size_t>(index)];
    return {true, item.isLock, item.buyCount, shop->itemLevelValue(index)};
}

bool unlocked(const ShopEntry& item) {
    return item.known && !item.isLock;
}

// Null covers both a missing object and an object without an image, so one test at the caller is
// enough.
eng::UiImage* imageOf(eng::SceneObject* o) {
    return o ? o->getComponent<eng::UiImage>() : nullptr;
}

} // namespace

// The strings must match the names used elsewhere: invoke and cancelInvoke calls such as
// "blkTrue", and the HUD buttons' "UNPAUSE_GAME" and "hideMessagePopup". The compiler does not
// notice when a method is renamed and its string is not.
void Manager::describe(eng::Describer& d) {
    d.op("CHECK_FOR_FILE_SAVEDNAME", &Manager::CHECK_FOR_FILE_SAVEDNAME);
    d.op("CheckDebug", &Manager::CheckDebug);
    d.op("saveArrowTuroUpgrade", &Manager::saveArrowTuroUpgrade);
    d.op("getSaveArrowTuroUpgrade", &Manager::getSaveArrowTuroUpgrade);
    d.op("showYelmaForOptimize", &Manager::showYelmaForOptimize);
    d.op("PUT_CHARACTER_ON_ALL", &Manager::PUT_CHARACTER_ON_ALL);
    describeScreens(d);
    d.op("reset", &Manager::reset);
    d.op("checkLifeIfNeedHealthBag", &Manager::checkLifeIfNeedHealthBag);
    d.op("genAnotherBonusWeapon", &Manager::genAnotherBonusWeapon);
    d.op("cancelInvokGenAnotherBonusWeapon", &Manager::cancelInvokGenAnotherBonusWeapon);
    d.op("UpdateGameStatsCannonUDuck", &Manager::UpdateGameStatsCannonUDuck);

    d.op("minusLifeYelma", &Manager::minusLifeYelma);
    d.op("addLife", &Manager::addLife);
    d.op("fullChargeLife", &Manager::fullChargeLife);
    d.op("updateUIHealthBar", &Manager::updateUIHealthBar);
    d.op("updateInfectedMeterBar", &Manager::updateInfectedMeterBar);
    d.op("updateNightVBattery", &Manager::updateNightVBattery);
    d.op("nightVisionWarning", &Manager::nightVisionWarning);
    d.op("disableNVWarning", &Manager::disableNVWarning);
    d.op("showNVTutorial", &Manager::showNVTutorial);
    d.op("disableNVTutorial", &Manager::disableNVTutorial);

    d.op("addDuck", &Manager::addDuck);
    d.op("minusDuck", &Manager::minusDuck);
    d.op("saveTotalDucks", &Manager::saveTotalDucks);
    d.op("saveTotalSurvivor", &Manager::saveTotalSurvivor);

    d.op("comboChecker", &Manager::comboChecker);
    d.op("startCheckIn1Sec", &Manager::startCheckIn1Sec);
    d.op("showKillsCombo", &Manager::showKillsCombo);
    d.op("setDoneAnimationCombo", &Manager::setDoneAnimationCombo);
    d.op("disableComboHItsContainer", &Manager::disableComboHItsContainer);
    d.op("headShotChecker", &Manager::headShotChecker);
    d.op("startCheckHeadShotCombo", &Manager::startCheckHeadShotCombo);
    d.op("showDoubleHeadShot", &Manager::showDoubleHeadShot);
    d.op("showTripleHeadShot", &Manager::showTripleHeadShot);
    d.op("doneAnimationHeadShotUI", &Manager::doneAnimationHeadShotUI);

    d.op("updateUiBulletKind", &Manager::updateUiBulletKind);
    d.op("updateUIBullet", &Manager::updateUIBullet);
    d.op("UNLOCK_NEW_WEAPON", &Manager::UNLOCK_NEW_WEAPON);
    d.op("UNLOCK_NEW_WEAPON2", &Manager::UNLOCK_NEW_WEAPON2);
    d.op("showNewWeaponNote", &Manager::showNewWeaponNote);
    d.op("closeNewWeaponNote", &Manager::closeNewWeaponNote);
    d.op("hideNewWeaponNoteScreen", &Manager::hideNewWeaponNoteScreen);

    d.op("ShowMessagePopup", &Manager::ShowMessagePopup);
    d.op("hideMessagePopup", &Manager::hideMessagePopup);
    d.op("FADE_IN_BLACK", &Manager::FADE_IN_BLACK);
    d.op("FADE_OUT_BLACK", &Manager::FADE_OUT_BLACK);
    d.op("blkTrue", &Manager::blkTrue);
    d.op("blkfalse", &Manager::blkfalse);
    d.op("PAUSE_GAME", &Manager::PAUSE_GAME);
    d.op("UNPAUSE_GAME", &Manager::UNPAUSE_GAME);
    d.op("showTicketScreen", &Manager::showTicketScreen);
    d.op("closeBuyTicket", &Manager::closeBuyTicket);
    d.op("showUpgradeScreen", &Manager::showUpgradeScreen);
    d.op("closeUpgradeScreen", &Manager::closeUpgradeScreen);
    d.op("Show3minutesToMarlunaText", &Manager::Show3minutesToMarlunaText);
    d.op("fadeItOutBabyTxt30min", &Manager::fadeItOutBabyTxt30min);
    d.op("oikOik", &Manager::oikOik);
    d.op("HideBannerAds", &Manager::HideBannerAds);
    d.op("ShowBannerAds", &Manager::ShowBannerAds);
    d.op("ShowInterstitial", &Manager::ShowInterstitial);

    d.op("killsBannerText", &Manager::killsBannerText);
    d.op("praiseWordShown", &Manager::praiseWordShown);
    d.op("headshotWordShown", &Manager::headshotWordShown);
    d.op("bulletIconsShown", &Manager::bulletIconsShown);

    d.staticField("isMute", isMute);
    d.field("IS_IOS", IS_IOS);
    d.field("IS_IPAD", IS_IPAD);
    d.field("isDevelopmentEnvironment", isDevelopmentEnvironment);
    d.field("GAME_HAS_ADS", GAME_HAS_ADS);
    d.field("isFirstTry", isFirstTry);
    d.field("gameIsPaused", gameIsPaused);
    d.field("IS_ON_LIVE_GAME", IS_ON_LIVE_GAME);
    d.field("saveNameData", saveNameData);
    d.field("save_file_name_key", save_file_name_key);
    d.field("TOTAL_DUCK", TOTAL_DUCK);
    d.field("TOTAL_SURVIVOR", TOTAL_SURVIVOR);
    d.field("howOldAreYou", howOldAreYou);
    d.field("antidote_count", antidote_count);
    d.field("healthbag_count", healthbag_count);
    d.field("medicKit_count", medicKit_count);
    d.field("mask_count", mask_count);
    d.field("isLockAntidote", isLockAntidote);
    d.field("isHealthBagLock", isHealthBagLock);
    d.field("isMedicKitLock", isMedicKitLock);
    d.field("infectedMeterVal", infectedMeterVal);
    d.field("INFECTION_DECREASE_RATE", INFECTION_DECREASE_RATE);
    d.field("nightVissionHasCharge", nightVissionHasCharge);
    d.field("nightVissionBatteryCharge", nightVissionBatteryCharge);
    d.field("nightVissionBatteryDischarge", nightVissionBatteryDischarge);
    d.field("origLife", origLife);
    d.field("startLife", startLife);
    d.field("uiBulletKind", uiBulletKind);
    d.field("ui_bulletDeduct", ui_bulletDeduct);
    d.field("counterCombo", counterCombo);
    d.field("isCheck1SecCombo", isCheck1SecCombo);
    d.field("doneAnimationCombo", doneAnimationCombo);
    d.field("headShotCounter", headShotCounter);
    d.field("isCheckingHeadCombo", isCheckingHeadCombo);
    d.field("isDoneHeadAnimUI", isDoneHeadAnimUI);
}

eng::PrefsStore& Manager::store() const {
    return gamePrefs(runtime());
}

// Returns a reference, so the fallback must be a static string; a local one would be gone before
// the caller could use it.
const std::string& Manager::slot() const {
    static const std::string kNoSlot;
    return GameVars::instance ? GameVars::instance->saveFileName : kNoSlot;
}

// ---------------------------------------------------------------------------------------------
// Launch

void Manager::awake() {
    registerInstance();
    // Comes before start, because the stored totals read there use keys built from the slot name
    // chosen here.
    CHECK_FOR_FILE_SAVEDNAME();
    IS_IPAD = IS_IOS && eng::Platform::deviceModel().find("iPad") != std::string::npos;
    kelmoTools::InitializeAutoAdjustCamera("middle");
    // The window host keeps the screen awake while the game runs.
}

void Manager::start() {
    eng::Log::info("Manager == starting..");
    IS_ON_LIVE_GAME = false;
    howOldAreYou = store().getInt(keyHowOldAreYou(slot()));
    TOTAL_DUCK = store().getInt(keySaveTotalDucks(slot()));
    TOTAL_SURVIVOR = store().getInt(keySaveTotalSurvivor(slot()));
    show(INTRO_SCREEN);
    // Replaces the 0.5 that buildHud gives a canvas it adds. Without a canvas set by then the step
    // is skipped.
    if (IS_IPAD && myCanvas) myCanvas->matchWidthOrHeight = 0.115f;
    invoke("startIntro", 0.98f);
    setText(versionNum, "v." + eng::Platform::version());
    hide(comboHits.comboHitsContainer);
    (void)kelmoTools::checkInternet();
    // The character work is over before the intro begins: the player object is shown at 0.075 s,
    // its character is loaded 0.77 s later at about 0.845 s, and startIntro follows at 0.98 s.
    invoke("showYelmaForOptimize", 0.075f);
    // The first check comes after 3.3 s and the calls go on for good; the method itself decides
    // whether a run is under way.
    invokeRepeating("checkLifeIfNeedHealthBag", 3.3f, 3.3f);
    collectBulletIcons();
}

void Manager::CHECK_FOR_FILE_SAVEDNAME() {
    // The namespace is needed: inside the class the plain name would find this method and not the
    // free function. The result goes into GameVars, where both slot and slotName look it up.
    const std::string chosen = relvano::CHECK_FOR_FILE_SAVEDNAME(saveNameData, save_file_name_key);
    if (GameVars::instance) GameVars::instance->saveFileName = chosen;
}

namespace {

// Gives a copy, unlike slot, so the text stays the same if the slot changes afterwards.
std::string slotName() {
    return GameVars::instance ? GameVars::instance->saveFileName : std::string();
}

} // namespace

std::string Manager::CheckDebug() {
    debugText = relvano::CheckDebug(gamePrefs(runtime()), slotName());
    return debugText;
}

void Manager::saveArrowTuroUpgrade() {
    // This flag lives in SecurePrefs, not in the store the totals use, so getSaveArrowTuroUpgrade
    // has to read it from there too. It is written even when the scene has no arrow to hide.
    SecurePrefs::SetInt(keyTuroArrow2(slotName()), 1);
    if (eng::SceneObject* arrow = scene().findWithTag("arrowLiet2")) hide(arrow);
}

int Manager::getSaveArrowTuroUpgrade() {
    return SecurePrefs::GetInt(keyTuroArrow2(slotName()));
}

// The character load is scheduled even without a player object; PUT_CHARACTER_ON_ALL does its own
// check.
void Manager::showYelmaForOptimize() {
    if (Korvan* k = Korvan::instance) show(&k->gameObject());
    invoke("PUT_CHARACTER_ON_ALL", 0.77f);
}

void Manager::PUT_CHARACTER_ON_ALL() {
    if (CharacterManager::instance) CharacterManager::instance->LOAD_PREV_USED_CHARACTER();
}

// ---------------------------------------------------------------------------------------------
// The run

void Manager::reset() {
    // May be null. The run's counters and HUD are still reset then, and only the steps that touch
    // the player are left out.
    Korvan* k = Korvan::instance;

    for (eng::SceneObject* o :
         {mainMenuNotUISCreen, comboHits.comboHitsContainer, uiInfectedMeterContainer, phoneNoteTextUI,
          phoneUI, tutorialInjection, buttonCircleUI, alertNoMaskGameObj, warningYourInfected})
        hide(o);
    doneAnimationCombo = true;
    isCheck1SecCombo = false;
    counterCombo = 0;
    headShotCounter = 0;
    isCheckingHeadCombo = false;
    isDoneHeadAnimUI = true;
    infectedMeterVal = 0.f;
    if (eng::UiImage* bar = imageOf(ui_infectedMeterBar)) bar->fillAmount = 0.f;

    // The banner words wait off screen.
    placeX(comboHits.cool, -215.f);
    placeX(comboHits.great, -215.f);
    placeX(comboHits.wow, -215.f);
    placeX(comboHits.headshotText, -665.f);
    placeX(comboHits.doubleText, -614.f);
    placeX(comboHits.tripleText, -614.f);

    // Hidden first and shown only when unlocked, so nothing is carried over from the previous run.
    // The item counters at the end of this method follow the same pattern.
    hide(ui_cannonDuckGameStats);
    if (unlocked(shopEntry(kItemCanon))) show(ui_cannonDuckGameStats);

    // The first run of a launch gives its first bonus weapon after a fixed wait; later runs
    // anywhere within 12 s.
    cancelInvoke("genAnotherBonusWeapon");
    if (GameVars::gameOverCount == 0) {
        // No Station counts as stage 0 and so gets the 25 s wait; stage 6 gets 3 s. The cancel
        // above keeps a call left from the last run from adding a second weapon.
        const int stage = Station::instance ? Station::instance->stage_num : 0;
        invoke("genAnotherBonusWeapon", stage == kOutsideStationStage ? 3.f : 25.f);
    } else {
        invoke("genAnotherBonusWeapon", kelmoTools::randomDecimal(1.f, 12.f));
    }

    const ShopEntry antidote = shopEntry(kItemAntidote);
    antidote_count = antidote.buyCount;
    isLockAntidote = antidote.isLock;
    // An absent shop reads as locked, so night vision is off then. The battery is refilled only in
    // the unlocked case.
    if (shopEntry(kItemNightVission).isLock) {
        nightVissionHasCharge = false;
    } else {
        nightVissionHasCharge = true;
        nightVissionBatteryCharge = 1.f;
        if (eng::UiImage* battery = imageOf(nightVissionProperties.batteryBar)) battery->fillAmount = 1.f;
    }
    hide(buttonUseMask);
    hide(buttonUseInjection);
    const ShopEntry healthBag = shopEntry(kItemHealthBag);
    const ShopEntry medicKit = shopEntry(kItemMedicKit);
    healthbag_count = healthBag.buyCount;
    medicKit_count = medicKit.buyCount;
    mask_count = shopEntry(kItemFaceMask).buyCount;
    isHealthBagLock = healthBag.isLock;
    isMedicKitLock = medicKit.isLock;

    // Life and speed from the chosen character and the shop's health meter.
    const CharacterManager* chars = CharacterManager::instance;
    // Without a CharacterManager both bonuses are 0, and life and speed come from the base values
    // alone.
    const struct {
        float hp, spd;
    } bonus{chars ? chars->charAddHp_hp : 0.f, chars ? chars->charAddSpd_spd : 0.f};
    const ShopEntry meter = shopEntry(kItemHealthMeter);
    // 50 hp points make one unit of life. With 25 points and a health meter level worth 1.0, the
    // run starts at 0.5 + 1.0 = 1.5. Without a shop entry startLife takes the place of the level
    // value.
    const float addedLife = bonus.hp / 50.f;
    const float life = addedLife + (meter.known ? meter.levelValue : startLife);
    eng::Log::info("Character Added Life: " + eng::formatNumber(addedLife));
    if (k) {
        k->life = life;
        // A speed bonus of 3 gives 0.03 + 0.07 = 0.10 forwards, and backwards 12 percent more,
        // 0.112. The second line reads moveSpeed, so the order counts.
        k->moveSpeed = bonus.spd / 100.f + 0.07f;
        k->moveSpeedBackward = k->moveSpeed * 1.12f;
    }
    eng::Log::info("Character Added Speed: " + eng::formatNumber(bonus.spd / 100.f));

    // The bar's full width is the starting life.
    origLife = life;
    updateUIHealthBar();
    // The life value is itself the scale: at 1.5 the 264 wide frame becomes 396 wide, growing to
    // the right from its fixed left edge.
    if (ui_hBarBg) kelmoTools::setScaleX(*ui_hBarBg, life);

    NightVissionProperties& nv = nightVissionProperties;
    if (nightVissionHasCharge) {
        show(nv.icon);
        show(nv.triagleButton);
        hide(nv.tutorial);
    } else {
        hide(nv.triagleButton);
        hide(nv.tutorial);
        // Takes the goggles off a player who may still wear them from an earlier run, since there
        // is no button to do it without a charge.
        if (k) k->hideNIghtVGoggles();
        hide(nv.icon);
    }

    // Slot i follows kCounterItems, the order in which buildTopLeft placed the icons.
    for (std::size_t i = 0; i < uiItemGameStats.size(); ++i) {
        hide(uiItemGameStats[i].container);
        if (unlocked(shopEntry(kCounterItems[i]))) show(uiItemGameStats[i].container);
    }
    // Puts the remembered texts back to their defaults, so refreshHudTexts compares against those
    // and not against the last run.
    shown_ = Shown{};
}

void Manager::checkLifeIfNeedHealthBag() {
    const GameVars* gv = GameVars::instance;
    const Korvan* k = Korvan::instance;
    // The repeating call also fires in menus and after a game over, so those cases end here.
    if (gameIsPaused || !gv || gv->isGameOver || !k) return;
    const ShopEntry meter = shopEntry(kItemHealthMeter);
    // The character's bonus is left out of this value. With a level worth 2.0 and a bonus of 0.5
    // the run starts at a ratio of 2.5 / 2.0 = 1.25, and the bag is offered once life falls to
    // about 1.4.
    const float fullLife = meter.known ? meter.levelValue : startLife;
    // Guards the division below.
    if (fullLife <= 0.f) return;
    const float ratio = k->life / fullLife;
    // The two tests are independent. At a ratio of 0.4 the case and the bag are both requested, at
    // 0.6 only the bag. The counts are only read here, not lowered.
    if (ratio <= 0.45f && medicKit_count > 0 && !isMedicKitLock) GameVars::instance->generateHealthCase();
    if (ratio <= 0.7f && healthbag_count > 0 && !isHealthBagLock) GameVars::instance->generateHealthBag();
}

void Manager::genAnotherBonusWeapon() {
    if (GameVars::instance) GameVars::instance->generateBonusWeapon();
}

void Manager::cancelInvokGenAnotherBonusWeapon() {
    cancelInvoke("genAnotherBonusWeapon");
}

void Manager::UpdateGameStatsCannonUDuck() {
    if (!GameVars::instance) return;
    setText(ui_cannonDckCounterTxt, "x" + eng::formatNumber(GameVars::instance->cannonDuckCounter));
}

void Manager::update() {
    // While paused the texts stay as they are and no replacement weapon is scheduled.
    if (gameIsPaused) return;
    refreshHudTexts();
    fallBackFromDryWeapon();
}

void Manager::fixedUpdate() {
    updateInfectedMeterBar();
    updateNightVBattery();
}

void Manager::refreshHudTexts() {
    const GameVars* gv = GameVars::instance;
    if (!gv) return;
    // The magazine is compared only when it is finite, as its number is not displayed otherwise. A
    // switch from infinite back to finite always rewrites the text, even if the number is the one
    // remembered from before.
    if (gv->isInfiniteMagazine != shown_.infinite ||
        (!gv->isInfiniteMagazine && gv->magazine != shown_.magazine)) {
        shown_.infinite = gv->isInfiniteMagazine;
        shown_.magazine = gv->magazine;
        setText(ammoCountTxt, gv->isInfiniteMagazine ? std::string("\u221E") : std::to_string(gv->magazine));
    }
    if (gv->survivorCount != shown_.survivors) {
        shown_.survivors = gv->survivorCount;
        setText(survivorCounterTxt, std::to_string(gv->survivorCount));
    }
    // The label at the injection button has its own remembered value, separate from the antidote
    // counter below, so updating one does not keep the other from being written.
    if (antidote_count != shown_.antidotes) {
        shown_.antidotes = antidote_count;
        setText(injectionTextUI, std::to_string(antidote_count) + "x");
    }
    const std::array<int, 4> counts{antidote_count, healthbag_count, medicKit_count, mask_count};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const UIItemGameStats& stat = uiItemGameStats[i];
        // A hidden counter is skipped without remembering its count, so a changed value is still
        // written once the counter becomes visible.
        if (!isShown(stat.container) || counts[i] == shown_.items[i]) continue;
        shown_.items[i] = counts[i];
        setText(stat.countTxt, " " + std::to_string(counts[i]));
    }
}

// A weapon that ran dry goes back to the main handgun, and another bonus weapon is on its way:
// soon at a station, a little later after a pistol, longest after a big gun.
void Manager::fallBackFromDryWeapon() {
    const GameVars* gv = GameVars::instance;
    // Only a finite, empty magazine goes on. The bat is excluded, so an empty magazine does not
    // take it from the player.
    if (!gv || gv->magazine > 0 || gv->isInfiniteMagazine || gv->isBatWeapon) return;
    const bool trainStands = Station::instance && Station::instance->trainIsOnStop;
    // The standing train is tested first and wins over the weapon: 0.77 s there, otherwise 3.3 s
    // for a handgun and 10 s for the rest. This has to come before the equip below, while
    // isHandgun still describes the weapon that ran dry.
    invoke("genAnotherBonusWeapon", trainStands ? 0.77f : gv->isHandgun ? 3.3f : 10.f);
    // This method runs on every unpaused frame. Equipping weapon 1 has to end the condition tested
    // at the top, or another bonus weapon would be scheduled each time.
    if (Korvan* k = Korvan::instance) k->setWeaponPropertiesAndEquipWpn(1);
}

// ---------------------------------------------------------------------------------------------
// Totals

void Manager::addDuck(int val) {
    // Spending goes through minusDuck, which checks the total; a negative award would bypass it.
    if (val < 0) {
        // Turning negative values away also protects the limit test below, because INT_MAX - val
        // would itself overflow for them.
        eng::refuseCall("Manager.addDuck: an award cannot be negative (got " + std::to_string(val) +
                        "); the total stays " + std::to_string(TOTAL_DUCK));
        return;
    }
    // A total that cannot grow further stays at the largest one rather than wrapping negative.
    TOTAL_DUCK = TOTAL_DUCK > INT_MAX - val ? INT_MAX : TOTAL_DUCK + val;
    // Saved with each award. At INT_MAX - 5 an award of 10 stores INT_MAX.
    saveTotalDucks();
}

// Returns nothing, so a caller that must know whether the price was paid has to compare TOTAL_DUCK
// itself.
void Manager::minusDuck(int val) {
    // A negative price would add ducks (and -2147483648 has no positive twin at all).
    if (val < 0) {
        eng::refuseCall("Manager.minusDuck: a price cannot be negative (got " + std::to_string(val) +
                        "); the total stays " + std::to_string(TOTAL_DUCK));
        return;
    }
    // The exact amount is enough: 50 ducks pay a price of 50 and leave 0, while a price of 51
    // changes and saves nothing.
    if (TOTAL_DUCK < val) {
        eng::Log::info("no more ducks to consume...");
        return;
    }
    TOTAL_DUCK -= val;
    eng::Log::info("MINUS " + std::to_string(val));
    saveTotalDucks();
}

void Manager::saveTotalDucks() {
    store().setInt(keySaveTotalDucks(slot()), TOTAL_DUCK);
}

void Manager::saveTotalSurvivor() {
    store().setInt(keySaveTotalSurvivor(slot()), TOTAL_SURVIVOR);
}

// ---------------------------------------------------------------------------------------------
// Screens, fades, pause

void Manager::ShowMessagePopup(const std::string& words) {
    // There is one popup, so a second message replaces the words of one still open.
    show(messagePopupContainer);
    setText(msgPopupText, words);
}

void Manager::hideMessagePopup() {
    hide(messagePopupContainer);
}

// A new fade takes over from one still running, so a quick in-then-out never leaves the screen
// black or lets a late hide cut a fade-in short.
void Manager::FADE_IN_BLACK(float sec) {
    if (!blackFade) return;
    // Stops the running fade by the name both fades give their tween, so the two names must stay
    // equal.
    runtime().tweens.stopByName(*blackFade, "blackFade");
    // Drops the hide left by an earlier fade-out, which would otherwise switch the black off in
    // the middle of this fade.
    cancelInvoke("blkfalse");
    show(blackFade);
    // Starts from fully clear even if an earlier fade left the image partly dark.
    eng::Tweens::setAlpha(*blackFade, 0.f);
    kelmoTools::fadeAlpha(*blackFade, sec, 1.f, 0.f, "blackFade");
    // Fires 0.1 s after the fade ends: for a fade of 0.5 s, at 0.6 s.
    invoke("blkTrue", sec + 0.1f);
}

void Manager::FADE_OUT_BLACK(float sec) {
    if (!blackFade) return;
    runtime().tweens.stopByName(*blackFade, "blackFade");
    cancelInvoke("blkTrue");
    // The alpha is not set here, so the fade continues from whatever darkness is on screen. An
    // image that was already clear only stays clear until it is hidden.
    show(blackFade);
    kelmoTools::fadeAlpha(*blackFade, sec, 0.f, 0.f, "blackFade");
    // Hides the image once it has faded, because an invisible one would still take the touches.
    // The extra 0.1 s lets the fade finish first.
    invoke("blkfalse", sec + 0.1f);
}

void Manager::blkTrue() {
    show(blackFade);
}

void Manager::blkfalse() {
    hide(blackFade);
}

void Manager::PAUSE_GAME() {
    // Stops game time; gameIsPaused is set as well because update and the healing check test the
    // flag, not the time scale.
    runtime().time.timeScale = 0.f;
    show(pauseScreen);
    gameIsPaused = true;
}

void Manager::UNPAUSE_GAME() {
    // Goes back to the run's own speed rather than to 1, with 1.23 used when there is no GameVars.
    runtime().time.timeScale = GameVars::instance ? GameVars::instance->gameSpeed : 1.23f;
    hide(pauseScreen);
    gameIsPaused = false;
}

void Manager::showTicketScreen() {
    show(TICKET_SCREEN);
    if (BuyTicketManager::instance) BuyTicketManager::instance->OnEnableTicketScreen();
    // Uses the ads controller, not this class's own HideBannerAds, which only writes a log line.
    // closeBuyTicket is the counterpart and brings the banner back.
    if (GameVars::instance && GameVars::instance->adsController)
        GameVars::instance->adsController->HideBannerAds();
}

void Manager::closeBuyTicket() {
    hide(TICKET_SCREEN);
    if (GameVars::instance && GameVars::instance->adsController)
        GameVars::instance->adsController->ShowBannerAds();
}

void Manager::Show3minutesToMarlunaText() {
    if (!textDavaoToMarluna30min) return;
    show(textDavaoToMarluna30min);
    eng::Tweens::setAlpha(*textDavaoToMarluna30min, 0.f);
    kelmoTools::fadeAlpha(*textDavaoToMarluna30min, 3.f, 1.f, 0.f, "none");
    // The text fades in for 3 s and stays for 1.5 s. The fade-out starts at 4.5 s and takes 1 s,
    // and oikOik hides the object at 4.5 + 1.6 = 6.1 s.
    invoke("fadeItOutBabyTxt30min", 4.5f);
}

void Manager::fadeItOutBabyTxt30min() {
    if (textDavaoToMarluna30min) kelmoTools::fadeAlpha(*textDavaoToMarluna30min, 1.f, 0.f, 0.f, "none");
    // Must be longer than the 1 s fade above, or the text would vanish before it has faded.
    invoke("oikOik", 1.6f);
}

void Manager::oikOik() {
    hide(textDavaoToMarluna30min);
}

void Manager::HideBannerAds() {
    eng::Log::info("bannerAdHide");
}

void Manager::ShowBannerAds() {
    eng::Log::info("bannerAdShow");
}

void Manager::ShowInterstitial() {
    eng::Log::info("InterAdShow");
}

} // namespace relvano
