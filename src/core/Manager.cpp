/*
 * Runs the state shared across a game: life, duck and survivor totals, pausing, black fades and
 * the step from intro to menu. awake() chooses the save slot before start() loads the totals,
 * because their keys are built from the slot name. Current life is kept on Korvan and its ceiling,
 * origLife, here; reset(), damage and healing all finish in updateUIHealthBar(), which enforces
 * the ceiling and redraws. Delayed steps go through invoke() by method name, as in the chain that
 * shows, fades and hides the Marluna text.
 */
#include "core/Manager.h"

#include "core/GamePrefs.h"
#include "core/GameVars.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"

#include "journey/BuyTicketManager.h"
#include "persistence/StoredKeys.h"
#include "player/CharacterManager.h"
#include "player/Korvan.h"
#include "screens/MainMenuManager.h"
#include "services/BannerAdsController.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/UiImage.h"

#include <cmath>

namespace relvano {

// The names are plain text that the compiler can't check against the invoke() calls below, such as
// "blkTrue" or "oikOik", so a renamed method needs both places changed.
void Manager::describe(eng::Describer& d) {
    d.op("CHECK_FOR_FILE_SAVEDNAME", &Manager::CHECK_FOR_FILE_SAVEDNAME);
    d.op("startIntro", &Manager::startIntro);
    d.op("gotoMainMenu", &Manager::gotoMainMenu);
    d.op("reset", &Manager::reset);
    d.op("minusLifeYelma", &Manager::minusLifeYelma);
    d.op("addLife", &Manager::addLife);
    d.op("fullChargeLife", &Manager::fullChargeLife);
    d.op("updateUIHealthBar", &Manager::updateUIHealthBar);
    d.op("addDuck", &Manager::addDuck);
    d.op("minusDuck", &Manager::minusDuck);
    d.op("saveTotalDucks", &Manager::saveTotalDucks);
    d.op("saveTotalSurvivor", &Manager::saveTotalSurvivor);
    d.op("UpdateGameStatsCannonUDuck", &Manager::UpdateGameStatsCannonUDuck);
    d.op("FADE_IN_BLACK", &Manager::FADE_IN_BLACK);
    d.op("FADE_OUT_BLACK", &Manager::FADE_OUT_BLACK);
    d.op("blkTrue", &Manager::blkTrue);
    d.op("blkfalse", &Manager::blkfalse);
    d.op("PAUSE_GAME", &Manager::PAUSE_GAME);
    d.op("UNPAUSE_GAME", &Manager::UNPAUSE_GAME);
    d.op("showTicketScreen", &Manager::showTicketScreen);
    d.op("closeBuyTicket", &Manager::closeBuyTicket);
    d.op("Show3minutesToMarlunaText", &Manager::Show3minutesToMarlunaText);
    d.op("fadeItOutBabyTxt30min", &Manager::fadeItOutBabyTxt30min);
    d.op("oikOik", &Manager::oikOik);
    d.op("HideBannerAds", &Manager::HideBannerAds);
    d.op("ShowBannerAds", &Manager::ShowBannerAds);
    d.op("ShowInterstitial", &Manager::ShowInterstitial);

    d.staticField("isMute", isMute);
    d.field("IS_IOS", IS_IOS);
    d.field("IS_IPAD", IS_IPAD);
    d.field("GAME_HAS_ADS", GAME_HAS_ADS);
    d.field("isDevelopmentEnvironment", isDevelopmentEnvironment);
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
}

eng::PrefsStore& Manager::store() const {
    return gamePrefs(runtime());
}

// Read afresh on each call, so a slot name changed in GameVars applies from the next load or save.
std::string Manager::slot() const {
    return GameVars::instance ? GameVars::instance->saveFileName : std::string();
}

void Manager::awake() {
    instance = this;
    CHECK_FOR_FILE_SAVEDNAME();
    IS_IPAD = IS_IOS && runtime().platform().deviceModel().find("iPad") != std::string::npos;
    kelmoTools::InitializeAutoAdjustCamera("middle");
}

void Manager::start() {
    eng::Log::info("Manager == starting..");
    IS_ON_LIVE_GAME = false;
    howOldAreYou = store().getInt(keyHowOldAreYou(slot()));
    TOTAL_DUCK = store().getInt(keySaveTotalDucks(slot()));
    TOTAL_SURVIVOR = store().getInt(keySaveTotalSurvivor(slot()));
    show(INTRO_SCREEN);
    (void)kelmoTools::checkInternet();
    invoke("startIntro", 0.98f);
}

Manager::~Manager() {
    // A later Manager takes over instance in awake(), so an older one being destroyed must not
    // clear the newer pointer.
    if (instance == this) instance = nullptr;
}

void Manager::CHECK_FOR_FILE_SAVEDNAME() {
    // The relvano:: prefix is required: unqualified, the name would find this member, which takes
    // no arguments, instead of the free function.
    const std::string chosen = relvano::CHECK_FOR_FILE_SAVEDNAME(static_cast<SaveNameList>(saveNameData));
    if (GameVars::instance) GameVars::instance->saveFileName = chosen;
}

// The first-launch story is the intro screens' own; the launch goes straight to the menu.
void Manager::startIntro() {
    gotoMainMenu();
}

void Manager::gotoMainMenu() {
    hide(INTRO_SCREEN);
    if (MainMenuManager::instance) MainMenuManager::instance->startMainMenu();
}

void Manager::reset() {
    for (eng::SceneObject* o :
         {mainMenuNotUISCreen, uiInfectedMeterContainer, phoneNoteTextUI, phoneUI, tutorialInjection,
          buttonCircleUI, alertNoMaskGameObj, warningYourInfected, buttonUseMask, buttonUseInjection})
        hide(o);
    infectedMeterVal = 0.f;
    // The chosen character's bonuses on top of the shop's health meter.
    const CharacterManager* chars = CharacterManager::instance;
    // With startLife 1 and charAddHp_hp 25, life is 1 + 25 / 50 = 1.5.
    const float life = startLife + (chars ? chars->charAddHp_hp / 50.f : 0.f);
    if (Korvan* k = Korvan::instance) {
        k->life = life;
        // A charAddSpd_spd of 2 gives 0.02 + 0.07 = 0.09 forward, and 0.09 * 1.12 = 0.1008
        // backward.
        k->moveSpeed = (chars ? chars->charAddSpd_spd / 100.f : 0.f) + 0.07f;
        k->moveSpeedBackward = k->moveSpeed * 1.12f;
    }
    // Must precede the bar update, which cuts life down to origLife: a smaller ceiling left from
    // before would take away the new bonus.
    origLife = life;
    updateUIHealthBar();
}

void Manager::minusLifeYelma(float val) {
    GameVars* gv = GameVars::instance;
    Korvan* k = Korvan::instance;
    if (!k || (gv && gv->CHEAT_IS_ON)) return;
    // The sign of val is ignored: 0.2 and -0.2 both remove 0.2.
    k->life -= std::fabs(val);
    // Tested before the clamp below, so one heavy hit can both infect and kill: 0.6 less 0.7 is
    // -0.1, which passes both tests.
    if (k->life <= 0.5f && gv && !gv->IS_INFECTED) gv->INFECTED_BY_ZOMBIES();
    if (k->life <= 0.f) {
        k->life = 0.f;
        k->gotoAnimationDead();
    }
    updateUIHealthBar();
}

void Manager::addLife(float val) {
    Korvan* k = Korvan::instance;
    if (!k) return;
    // Healing stops at originalLife: 0.8 plus 0.5 with a limit of 1 gives 1. The bar update then
    // applies origLife as well, so the lower limit wins.
    k->life = std::min(k->life + val, k->originalLife);
    updateUIHealthBar();
}

void Manager::fullChargeLife() {
    if (Korvan* k = Korvan::instance) k->life = k->originalLife;
    updateUIHealthBar();
}

void Manager::updateUIHealthBar() {
    Korvan* k = Korvan::instance;
    if (!k) return;
    // This changes the player's real life, not just the drawing, and comes before the bar's null
    // check so that the ceiling holds without a bar.
    if (k->life > origLife) k->life = origLife;
    if (!ui_healthBar) return;
    if (auto* bar = ui_healthBar->getComponent<eng::UiImage>()) {
        if (k->life <= 0.5f)
            kelmoTools::changeColorImage(250.f, 0.f, 0.f, 255.f, *bar);
        else
            kelmoTools::changeColorImage(255.f, 255.f, 255.f, 255.f, *bar);
    }
    // Life is used directly as the x scale and the background gets origLife, so 0.75 of 1.5 fills
    // half.
    kelmoTools::setScaleX(*ui_healthBar, k->life);
    if (ui_hBarBg) kelmoTools::setScaleX(*ui_hBarBg, origLife);
}

void Manager::addDuck(int val) {
    TOTAL_DUCK += val;
    saveTotalDucks();
}

void Manager::minusDuck(int val) {
    // Spending the exact total is allowed and leaves 0. A refusal changes nothing and is only
    // logged, so a caller that must know has to compare TOTAL_DUCK first.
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

// No method here alters the total after start() loads it, so code that changes the public field
// must call this to keep it.
void Manager::saveTotalSurvivor() {
    store().setInt(keySaveTotalSurvivor(slot()), TOTAL_SURVIVOR);
}

void Manager::UpdateGameStatsCannonUDuck() {
    if (!GameVars::instance) return;
    setText(ui_cannonDckCounterTxt, "x" + eng::formatNumber(GameVars::instance->cannonDuckCounter));
}

void Manager::FADE_IN_BLACK(float sec) {
    if (!blackFade) return;
    show(blackFade);
    // Starts from clear, whatever alpha an earlier fade left behind.
    eng::Tweens::setAlpha(*blackFade, 0.f);
    kelmoTools::fadeAlpha(*blackFade, sec, 1.f, 0.f, "none");
    invoke("blkTrue", sec + 0.1f);
}

void Manager::FADE_OUT_BLACK(float sec) {
    if (!blackFade) return;
    show(blackFade);
    kelmoTools::fadeAlpha(*blackFade, sec, 0.f, 0.f, "none");
    // Hiding waits 0.1 s past the fade, so a 1 s fade is switched off at 1.1 s and isn't cut
    // short.
    invoke("blkfalse", sec + 0.1f);
}

void Manager::blkTrue() {
    show(blackFade);
}

void Manager::blkfalse() {
    hide(blackFade);
}

void Manager::PAUSE_GAME() {
    runtime().time.timeScale = 0.f;
    show(pauseScreen);
    gameIsPaused = true;
}

void Manager::UNPAUSE_GAME() {
    // The speed comes from GameVars, not from the value before the pause, so a different timeScale
    // set earlier isn't restored.
    runtime().time.timeScale = GameVars::instance ? GameVars::instance->gameSpeed : 1.23f;
    hide(pauseScreen);
    gameIsPaused = false;
}

void Manager::showTicketScreen() {
    show(TICKET_SCREEN);
    if (BuyTicketManager::instance) BuyTicketManager::instance->OnEnableTicketScreen();
    // Goes to the controller held by GameVars; this class's own HideBannerAds() only writes a log
    // line.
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
    // The fade in takes 3 s, leaving the text fully visible for 1.5 s. The fade out then takes 1
    // s, and oikOik() hides the object 1.6 s after that fade begins, about 6.1 s from the start.
    invoke("fadeItOutBabyTxt30min", 4.5f);
}

void Manager::fadeItOutBabyTxt30min() {
    if (textDavaoToMarluna30min) kelmoTools::fadeAlpha(*textDavaoToMarluna30min, 1.f, 0.f, 0.f, "none");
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
