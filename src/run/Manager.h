// The game manager: the persistent totals (ducks, rescued survivors, completed runs), the global
// pause flag gameIsPaused that nearly every behaviour tests, the player's life and damage, and the
// in-run HUD — health bar, infection meter, night-vision battery, ammunition icons and counter,
// item counters, kill-combo and headshot banners, the new-weapon note — with the black fade, the
// pause screen and the message popup. It also picks the save slot at its creation and hands the
// launch over to the intro or the main menu.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"
#include "engine/Tween.h"
#include "persistence/SaveSlot.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class Canvas;
class PrefsStore;
class SceneObject;
} // namespace eng

namespace relvano {

class Manager final : public eng::Component, public eng::Instance<Manager> {
    ENG_COMPONENT(Manager)
public:
    // An item counter of the HUD: its box and its "x N" text.
    struct UIItemGameStats {
        eng::SceneObject* container = nullptr;
        eng::SceneObject* countTxt = nullptr;
    };
    // The kill-combo banner ("12 kills COMBO" with a praise word) and the headshot banner.
    struct ComboHits {
        eng::SceneObject* killsText = nullptr;
        eng::SceneObject* COMBOText = nullptr;
        eng::SceneObject* doubleText = nullptr;
        eng::SceneObject* tripleText = nullptr;
        eng::SceneObject* headshotText = nullptr;
        eng::SceneObject* wow = nullptr;
        eng::SceneObject* great = nullptr;
        eng::SceneObject* cool = nullptr;
        eng::SceneObject* comboHitsContainer = nullptr;
        eng::SceneObject* headShotContainer = nullptr;
    };
    // The note that opens like a curtain over a newly unlocked weapon.
    struct UINewWeapon {
        eng::SceneObject* imageWeapon = nullptr; // its children are named after the weapons
        eng::SceneObject* upperBar = nullptr;
        eng::SceneObject* lowerBar = nullptr;
        eng::SceneObject* weaponName = nullptr;
        eng::SceneObject* whiteCenter = nullptr;
        eng::SceneObject* screen = nullptr;
    };
    struct NightVissionProperties {
        eng::SceneObject* uiContainer = nullptr;
        eng::SceneObject* tutorial = nullptr;
        eng::SceneObject* triagleButton = nullptr;
        eng::SceneObject* warningSign = nullptr;
        eng::SceneObject* batteryBar = nullptr; // fill image
        eng::SceneObject* icon = nullptr;
    };
    // Texts of the statistics screen.
    struct StatsProperties {
        eng::SceneObject* zombieKilled = nullptr;
        eng::SceneObject* headshots = nullptr;
        eng::SceneObject* birthdays = nullptr;
        eng::SceneObject* bestScore = nullptr;
        eng::SceneObject* bestStation = nullptr;
        eng::SceneObject* survivorSaved = nullptr;
        eng::SceneObject* ducksGeted = nullptr;
    };
    // Objects and texts of the ending.
    struct EndingScreen {
        eng::SceneObject* UIContainer = nullptr;
        eng::SceneObject* blackFade = nullptr;
        eng::SceneObject* screen = nullptr;
        eng::SceneObject* button = nullptr;
        eng::SceneObject* text1 = nullptr;
        eng::SceneObject* StatsText = nullptr;
        eng::SceneObject* congrats = nullptr;
    };

    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // ---- launch (Manager.cpp) ----
    void CHECK_FOR_FILE_SAVEDNAME();
    // Development read-out of the stored outside-station train time into debugText (also the
    // result, so the console shows it).
    std::string CheckDebug();
    // The shop's second pointer-arrow tutorial is done: a secure 1 under the slot + "turoArrow2",
    // and the arrow (tagged "arrowLiet2") goes. get… reads it back (0 when absent or tampered).
    void saveArrowTuroUpgrade();
    int getSaveArrowTuroUpgrade();
    void showYelmaForOptimize();
    void PUT_CHARACTER_ON_ALL();
    // ---- the first-launch story and the menu's screens (ManagerScreens.cpp) ----
    void startIntro();
    void nextIntroScene();
    void introBlackFadeIn();
    void introBlackFadeOut();
    void GulatSound();
    void zombyTawa();
    void skipIntro();
    void gotoMainMenu();
    void showOptionScreen();
    void hideOptionScreen();
    void OpenLikeScreen();
    void GotoFacebookLike();
    void hideLikeScreen();
    void showCheatStageSelect();
    void hideCheatStageSelect();
    void setStartLEVELCheat(int num);
    void openVelkoPage();
    void moregames();
    void SHOW_POPCORN_GAME();
    void CLOSE_POPCORN_GAME();
    void showWarnNoSurvivor();
    void hideWarnNoSurvivor();
    void showNoInternet();
    void hideNoInternet();

    // ---- the run (Manager.cpp) ----
    void reset();
    void checkLifeIfNeedHealthBag();
    void genAnotherBonusWeapon();
    void cancelInvokGenAnotherBonusWeapon();
    void UpdateGameStatsCannonUDuck();

    // ---- life (ManagerLife.cpp) ----
    void minusLifeYelma(float val);
    void addLife(float val);
    void fullChargeLife();
    void updateUIHealthBar();
    void updateInfectedMeterBar();
    void updateNightVBattery();
    void nightVisionWarning();
    void disableNVWarning();
    void showNVTutorial();
    void disableNVTutorial();

    // ---- totals (Manager.cpp) ----
    void addDuck(int val);
    void minusDuck(int val);
    void saveTotalDucks();
    void saveTotalSurvivor();

    // ---- combos and headshots (ManagerCombos.cpp) ----
    void comboChecker();
    void startCheckIn1Sec();
    void showKillsCombo(int kills);
    void setDoneAnimationCombo();
    void disableComboHItsContainer();
    void headShotChecker();
    void startCheckHeadShotCombo();
    void showDoubleHeadShot();
    void showTripleHeadShot();
    void doneAnimationHeadShotUI();

    // ---- ammunition and new weapons (ManagerWeapons.cpp) ----
    void updateUiBulletKind();
    void updateUIBullet();
    void UNLOCK_NEW_WEAPON();
    void UNLOCK_NEW_WEAPON2();
    void showNewWeaponNote();
    void closeNewWeaponNote();
    void hideNewWeaponNoteScreen();

    // ---- screens, fades, pause (Manager.cpp) ----
    void ShowMessagePopup(const std::string& words);
    void hideMessagePopup();
    void FADE_IN_BLACK(float sec);
    void FADE_OUT_BLACK(float sec);
    void blkTrue();
    void blkfalse();
    void PAUSE_GAME();
    void UNPAUSE_GAME();
    void showTicketScreen();
    void closeBuyTicket();
    // The upgrade shop over the main menu or the game-over screen (ManagerShop.cpp).
    void showUpgradeScreen();
    void closeUpgradeScreen();
    // The banner advert around a full-screen panel (the first network's controller).
    void hideBanner();
    void showBanner();
    void Show3minutesToMarlunaText();
    void fadeItOutBabyTxt30min();
    void oikOik();
    void HideBannerAds();
    void ShowBannerAds();
    void ShowInterstitial();

    // Read-outs of the HUD for the console and scenario scripts.
    std::string killsBannerText() const;
    // "cool", "great", "wow" for the praise word on screen, "" for none.
    std::string praiseWordShown() const;
    // "double", "triple" for the headshot word on screen, "" for none.
    std::string headshotWordShown() const;
    int bulletIconsShown() const;

    // ---- settings and global state ----
    inline static bool isMute = false;

    bool IS_IOS = false;
    bool IS_IPAD = false;
    // The development-environment switch of the build: enables the player's development keys.
    bool isDevelopmentEnvironment = false;
    bool GAME_HAS_ADS = true;
    std::string isFirstTry = "yes";
    bool gameIsPaused = false;
    bool IS_ON_LIVE_GAME = false;
    SaveNameList saveNameData = buildSaveNameData();
    std::string save_file_name_key{kReleaseSaveFileName};
    std::string debugText; // CheckDebug's read-out

    // ---- persistent totals (stored under the save slot) ----
    int TOTAL_DUCK = 0;
    int TOTAL_SURVIVOR = 0;
    int howOldAreYou = 0;

    // ---- run items and meters ----
    int antidote_count = 0;
    int healthbag_count = 0;
    int medicKit_count = 0;
    int mask_count = 0;
    bool isLockAntidote = false;
    bool isHealthBagLock = false;
    bool isMedicKitLock = false;
    float infectedMeterVal = 0.f;
    float INFECTION_DECREASE_RATE = 0.00077f;
    bool nightVissionHasCharge = true;
    float nightVissionBatteryCharge = 1.f;
    float nightVissionBatteryDischarge = 0.00055f;
    float origLife = 0.f;
    // The base life of a run when the scene has no shop with a "healthMeter" item.
    float startLife = 1.f;

    // ---- HUD state ----
    std::vector<eng::SceneObject*> UI_BULLETS;
    int uiBulletKind = 0;
    int ui_bulletDeduct = 0;
    int counterCombo = 0;
    bool isCheck1SecCombo = false;
    bool doneAnimationCombo = true;
    int headShotCounter = 0;
    bool isCheckingHeadCombo = false;
    bool isDoneHeadAnimUI = true;

    // ---- scene references (HUD) ----
    eng::SceneObject* ui_healthBar = nullptr;
    eng::SceneObject* ui_hBarBg = nullptr;
    eng::SceneObject* uiInfectedMeterContainer = nullptr;
    eng::SceneObject* ui_infectedMeterBar = nullptr;
    eng::SceneObject* warningYourInfected = nullptr;
    eng::SceneObject* alertNoMaskGameObj = nullptr;
    eng::SceneObject* buttonUseMask = nullptr;
    eng::SceneObject* buttonUseInjection = nullptr;
    eng::SceneObject* buttonCircleUI = nullptr;
    eng::SceneObject* tutorialInjection = nullptr;
    eng::SceneObject* injectionTextUI = nullptr;
    eng::SceneObject* phoneUI = nullptr;
    eng::SceneObject* phoneNoteTextUI = nullptr;
    eng::SceneObject* ammoCountTxt = nullptr;
    eng::SceneObject* survivorCounterTxt = nullptr;
    eng::SceneObject* ui_cannonDuckGameStats = nullptr;
    eng::SceneObject* ui_cannonDckCounterTxt = nullptr;
    eng::SceneObject* blackFade = nullptr;
    eng::SceneObject* pauseScreen = nullptr;
    eng::SceneObject* messagePopupContainer = nullptr;
    eng::SceneObject* msgPopupText = nullptr;
    eng::SceneObject* mainMenuNotUISCreen = nullptr;
    eng::SceneObject* gameOverScreenNotUI = nullptr;
    eng::SceneObject* versionNum = nullptr;
    eng::Canvas* myCanvas = nullptr;
    std::array<UIItemGameStats, 4> uiItemGameStats{};
    ComboHits comboHits;
    UINewWeapon uiNewWeaponNote;
    NightVissionProperties nightVissionProperties;
    StatsProperties statProperties;
    EndingScreen endingScreen;

    // ---- screens reached from the menu ----
    eng::SceneObject* INTRO_SCREEN = nullptr;
    std::vector<eng::SceneObject*> introScenes; // the story's six pictures
    eng::SceneObject* introBlack = nullptr;
    int introCnt = 0;
    eng::SceneObject* optionScreen = nullptr;
    eng::SceneObject* likeUsScreen = nullptr;
    eng::SceneObject* likeUsRewardText = nullptr;
    eng::SceneObject* screenStageSelect = nullptr;
    eng::SceneObject* stageSelectButton = nullptr; // on the options, in development builds
    // The pages the menu opens in the browser; the window's settings file may name others.
    std::string socialPageAddress = "https://www.facebook.com/relvanogame";
    std::string webPageAddress = "https://relvano.example.org/";
    std::string storePageAddress = "https://relvano.example.org/games";
    eng::SceneObject* TICKET_SCREEN = nullptr;
    eng::SceneObject* upgradeScreen = nullptr;
    eng::SceneObject* textDavaoToMarluna30min = nullptr;
    // The popcorn game: its panel on the canvas and its plate in the world.
    struct PopCornGame {
        eng::SceneObject* UIScreen = nullptr;
        eng::SceneObject* GameScreen = nullptr;
    };
    PopCornGame popCornGameScreen;
    eng::SceneObject* warnNoSurvivor = nullptr;
    eng::SceneObject* noInternetScreen = nullptr;

private:
    void describeScreens(eng::Describer& d);
    void openPage(std::string_view setting, const std::string& address);
    eng::PrefsStore& store() const;
    const std::string& slot() const;
    void refreshHudTexts();
    void fallBackFromDryWeapon();
    void showHeadShotBanner(bool triple);
    void unlockStationWeapon(bool second);
    void tweenX(eng::SceneObject* o, float x, float time, float delay, eng::Ease ease) const;
    void placeX(eng::SceneObject* o, float x) const;
    void placeY(eng::SceneObject* o, float y) const;
    void collectBulletIcons();
    const std::vector<eng::SceneObject*>* currentStripIcons() const;

    // The icons "bulletIcon (1)", "bulletIcon (2)", ... of each strip, in that order; looked up
    // once, so a shot does not search the HUD by name.
    std::vector<std::vector<eng::SceneObject*>> stripIcons_;
    std::size_t stripIconsFor_ = static_cast<std::size_t>(-1);

    // What the HUD texts show, so a frame only writes a text that changed.
    struct Shown {
        int magazine = -1;
        bool infinite = false;
        int survivors = -1;
        int antidotes = -1;
        std::array<int, 4> items{-1, -1, -1, -1};
    };
    Shown shown_;
};

} // namespace relvano
