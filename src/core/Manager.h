// The game manager: the persistent totals (ducks, rescued survivors, completed runs), the
// global pause flag gameIsPaused that nearly every behaviour tests, the player's life, the
// black fade and the pause screen, and the hand-over from launch to the main menu.
#pragma once

#include "engine/Component.h"
#include "persistence/SaveSlot.h"

#include <string>

namespace eng {
class SceneObject;
class PrefsStore;
} // namespace eng

namespace relvano {

class Manager final : public eng::Component {
    ENG_COMPONENT(Manager)
public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;
    ~Manager() override;

    void CHECK_FOR_FILE_SAVEDNAME();
    void startIntro();
    void gotoMainMenu();
    void reset();

    void minusLifeYelma(float val);
    void addLife(float val);
    void fullChargeLife();
    void updateUIHealthBar();

    void addDuck(int val);
    void minusDuck(int val);
    void saveTotalDucks();
    void saveTotalSurvivor();
    void UpdateGameStatsCannonUDuck();

    void FADE_IN_BLACK(float sec);
    void FADE_OUT_BLACK(float sec);
    void blkTrue();
    void blkfalse();
    void PAUSE_GAME();
    void UNPAUSE_GAME();

    void showTicketScreen();
    void closeBuyTicket();
    void Show3minutesToMarlunaText();
    void fadeItOutBabyTxt30min();
    void oikOik();

    void HideBannerAds();
    void ShowBannerAds();
    void ShowInterstitial();

    inline static Manager* instance = nullptr;
    inline static bool isMute = false;

    bool IS_IOS = false;
    bool IS_IPAD = false;
    bool GAME_HAS_ADS = true;
    // The development-environment switch of the build: enables the player's development keys.
    bool isDevelopmentEnvironment = false;
    std::string isFirstTry = "yes";
    bool gameIsPaused = false;
    bool IS_ON_LIVE_GAME = false;
    // The save-slot mode (a SaveNameList value); the build's setting unless the scene says otherwise.
    int saveNameData = static_cast<int>(buildSaveNameData());
    std::string save_file_name_key = "save_kelmo";

    int TOTAL_DUCK = 0;
    int TOTAL_SURVIVOR = 0;
    int howOldAreYou = 0;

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
    // The life a run starts with until the character bonuses and the shop's health meter feed it.
    float startLife = 1.f;

    eng::SceneObject* ui_healthBar = nullptr;
    eng::SceneObject* ui_hBarBg = nullptr;
    eng::SceneObject* uiInfectedMeterContainer = nullptr;
    eng::SceneObject* warningYourInfected = nullptr;
    eng::SceneObject* alertNoMaskGameObj = nullptr;
    eng::SceneObject* buttonUseMask = nullptr;
    eng::SceneObject* buttonUseInjection = nullptr;
    eng::SceneObject* buttonCircleUI = nullptr;
    eng::SceneObject* tutorialInjection = nullptr;
    eng::SceneObject* phoneUI = nullptr;
    eng::SceneObject* phoneNoteTextUI = nullptr;
    eng::SceneObject* ui_cannonDuckGameStats = nullptr;
    eng::SceneObject* ui_cannonDckCounterTxt = nullptr;
    eng::SceneObject* blackFade = nullptr;
    eng::SceneObject* pauseScreen = nullptr;
    eng::SceneObject* mainMenuNotUISCreen = nullptr;
    eng::SceneObject* gameOverScreenNotUI = nullptr;
    eng::SceneObject* INTRO_SCREEN = nullptr;
    eng::SceneObject* TICKET_SCREEN = nullptr;
    eng::SceneObject* textDavaoToMarluna30min = nullptr;

private:
    eng::PrefsStore& store() const;
    std::string slot() const;
};

} // namespace relvano
