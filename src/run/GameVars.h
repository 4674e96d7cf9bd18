// The run-state record: the one object of the game scene that holds what a run shares
// (distance, kills, survivors, ducks picked up, the equipped weapon, the run-wide mode flags),
// the lifetime statistics, and the operations that carry a run from the main menu through
// play and game over back to the menu. Other code reads and writes its fields directly.
#pragma once

#include "core/TaggedObjects.h"
#include "engine/Component.h"
#include "engine/Instance.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class Korvan;
class BannerAdsController;
struct ZombyLevelProperties;

class GameVars final : public eng::Component, public eng::Instance<GameVars> {
    ENG_COMPONENT(GameVars)
public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;

    // ---- creation and lifetime statistics (GameVars.cpp) ----
    void checkIfFirstTry();
    void loadAllStats();
    void saveAllStats();
    void disableLoadingScreen();
    void hideLoadingScreen();

    // ---- the run's life (GameVarsRun.cpp) ----
    void moveTrainThenStart();
    void darkMeStart();
    void startNow();
    void reset();
    void addMeters();
    void addSpeedDifficulty();
    static void pauseGame();
    static void unPauseGame();
    void showPauseMenu();
    void gotoNo();
    void gotoYes();
    // The pause screen's YES: leave the run for the main menu (gotoYes, then restartGame), with
    // nothing of the run scored.
    void leaveRun();
    void INFECTED_BY_ZOMBIES();
    void callGameOver();
    void apearGameOver();
    void updateGameStats();
    void removeObjectsOnGameScene();
    void restartGame();
    void updateDuckNotifyCounter();
    void showIntertial();
    // x grows by (player x / 5.5 x 1.2 x 0.77 + 1.85) x groundSpeed x mainSpeed; y kept, z 0.
    void globalMoveX(eng::Transform& myTransform, float mainSpeed);
    // The distance the ground moves in one physics step for a player at playerX: the further
    // right the player stands, the faster the world streams past.
    static float groundStep(float playerX, float groundSpeed, float mainSpeed) {
        return (playerX / 5.5f * 1.2f * 0.77f + 1.85f) * (groundSpeed * mainSpeed);
    }
    void activateMainMenuObjects();
    void deactivateMainMenuObjects();
    void showBulletIcon();
    void showGrenadeIcon();
    // Bindable operations that have nothing left to do.
    void StartGame() {}
    void requestIntertialAds() {}
    void disbaleTutorialInjection() {}
    void closeCredits() {}
    void litawIts() {}

    // ---- spawning (GameVarsSpawning.cpp) ----
    void generateEnemies();
    void generateDuck();
    void generateSurvivor();
    void genSur();
    void generateEnemyThief();
    void generateEnemyAdict();
    void generateEnemyKiller();
    void generateEnemyGirl();
    void generateEnemySadako();
    void generateEnemyPolice();
    void generateEnemyPoliceAmorStrong();
    void generateEnemyLolo();
    void generateWeaponBag();
    void generateWeaponBag2();
    void generateBonusWeapon();
    void generateSmartPhone();
    void generateHealthBag();
    void generateHealthCase();
    void ShowAttackEnemyTankNow();
    void ShowAttackEnemyDilaNow();
    void SET_ENEMY_ARRAY(bool wagMagMinus);
    void SET_ENEMY_ARRAY_FOR_NORTHAVE();
    // Objects tagged "enemy" whose zombie is not dead: the scene's count of the active tagged,
    // less the dead still aboard (deadZombiesAboard). Counted, not searched: every bite asks.
    int GetEnemyCount();
    // Zombies aboard (active) whose Enemy is dead and not yet pooled; kept by Enemy::setDead and
    // the zombie's disabling. `epoch` tells this director from an earlier one of another scene.
    int deadZombiesAboard = 0;
    const std::uint32_t epoch = ++epochs_;
    void setToTrueGenLolo();
    void checkForResetTrainSit();
    void generate1ZombieOnStation();
    void tawaginAngIsangZumbi();
    void generateZombieMangangagat();
    void pwedeNaMagGenerateNgZomby();
    void generate1Ducks();
    void generate3Ducks();
    void generate5Ducks();
    void generate7Ducks();

    // ---- run events (GameVarsEvents.cpp) ----
    void startPhoneCountdown();
    void disableNoteUiText();
    void CALL_PHONE_NOW();
    void STOP_PHONE_CALL();
    void balikSaTunogAngPhoneKapag();
    void NIGHT_VISION_ON();
    void NIGH_VISSION_OFF();
    void greenAll();
    void bringBackToWhiteTrain();
    void BringBackToWhiteColor(eng::SceneObject* containerOfSpriteRenderer);
    void showRateUs();
    void closeRateUs();
    void toggleMute();
    void toggle_cheat_ON();
    // The time scale the run plays at: the game speed, or the cheat's.
    float runSpeed() const;

    // ---- share and store pages (GameVarsShare.cpp) ----
    void FacebookPost();
    void TwitterPost();
    void GooglePlusPost();
    void showShareScreen();
    void closeShareScreen();
    void disableShareScreen();
    void gotoAppSite();
    std::string feedPostAddress() const;
    std::string tweetAddress() const;
    // Percent-encodes everything but letters, digits and - _ . ~ (a query value).
    static std::string escapeForAddress(std::string_view value);

    // ---- the ending (GameVarsEnding.cpp) ----
    void showEndingScreen();
    void fadeOutTextEnding();
    void playEndGameMusic();
    void litawIts2();
    void boomBa();
    void hideEndingScreen();
    void disableEndingScreen();
    void putCharacterOnEndingScreen();
    void showStatsScreen();
    void closeStatsScreen();
    void showCredits();
    void disableCreditsScreen();
    // "ARRIVAL ON MARLUNA" and the UTC date, "DECEMBER 23, 2026".
    static std::string arrivalCardText(std::chrono::system_clock::time_point when);
    // The ending's score: the passengers saved, weighed by how far the train came.
    static int endingScore(int survivors, int stage);

    // The phone countdown before the son calls at this station stage: displayed seconds and
    // minutes, drawn from the game's random rules.
    struct PhoneCountdown {
        int seconds = 0;
        int minutes = 0;
    };
    static PhoneCountdown phoneCountdownFor(int stage);
    // How long the son's call lasts at this stage, given the best station ever reached.
    static float phoneCallLengthFor(int stage, int bestStation);
    // Ducks a press of the cheat button adds.
    static constexpr int kCheatDucks = 1500000;
    // The cheat's fast-forward.
    static constexpr float kCheatTimeScale = 10.f;

    // ---- identity and settings ----
    std::string saveFileName = "save1";
    float gameSpeed = 1.23f;
    int maximum_enemyCount = 33;
    float ATTACK_ENEMY_SPEED = 0.7f;
    float groundSpeed = 0.f;
    BannerAdsController* adsController = nullptr;

    // ---- run counters ----
    int meters = 0;
    int score = 0;
    int kills = 0;
    int survivorCount = 0;
    int st_badges = 0;
    int st_headshots = 0;
    int cannonCounterStation = 0;
    float cannonDuckCounter = 0.f;
    float cannonDuckOriginalLevel = 0.f;
    std::string stationUnlockWeaponName;
    int weaponBonusCounter = 0;
    bool naRandomizeNaUngBonusWeps = false;

    // ---- lifetime statistics ----
    int highscore = 0;
    int overAllKills = 0;
    int overAllHeadshots = 0;
    int overAllSurvivor = 0;
    int overAllBadges = 0;
    int overAllBestStation = 0;
    int overAllBday = 0;

    // ---- run mode flags ----
    bool isGameOver = false;
    bool isOnGameOverScreen = false;
    bool notOnMainMenu = false;
    bool napindutNaUngStart = false;
    bool nakabiliNaNgTicket = false;
    bool stopGroundSpeed = false;
    bool IS_ON_TRAINSTOP_MODE = false;
    bool MALAPIT_NA_SA_CALAMBA_TRAIN = false;
    bool ON_THE_SUBWAY = false;
    bool IS_INFECTED = false;
    bool IS_WEARING_MASK = false;
    bool YELMA_IS_ZOMBY = false;
    bool SON_WILL_CALL = false;
    bool SON_IS_CALLING = false;
    bool isNightVisionOn = false;
    bool PIPE_BOMB_IS_ON = false;
    bool currentlyHasPipebomb = false;
    bool mayPaparatingNaSurvivor = false;
    bool canGenLolo = false;
    bool canBaseBallHitSounds = false;
    bool CHEAT_IS_ON = false;
    bool canPressEndingClick = false;
    int yourLastGameStation = 0;

    // ---- equipped weapon ----
    std::string weaponName;
    float weaponDamage = 1.f;
    int magazine = 1;
    int originalMagazineLoad = 0;
    bool isInfiniteMagazine = false;
    float accuracyStrength = 0.f;
    bool isWeaponBomb = false;
    float blowBackBulletStrength = 1.f;
    std::string weaponSounds;
    eng::SceneObject* weaponPointGen = nullptr;
    eng::SceneObject* weaponPointCap = nullptr;
    std::string bombTemplate;
    bool isShotgunShell = false;
    bool isOneShoot = false;
    bool isSniper = false;
    bool isMinigun = false;
    bool isUsingMainHandgun = false;
    bool isHandgun = false;
    bool isAutomaticRifle = false;
    bool isBatWeapon = false;
    bool isMineBomb = false;
    bool isPipeBomb = false;
    bool currentlyOnBat = false;
    bool isWeaponUiBulletScaleBar = false;
    eng::SceneObject* uiWepScaleBarGmObj = nullptr;

    // ---- spawn list and counters handed to new objects ----
    // The spawners' operation names (zombieSpawners()), as many times as the station's mix weighs
    // each; views of the names, which live as long as the program.
    std::vector<std::string_view> ENEMY_ARRAY;
    // Room for the spawn list (the heaviest mix of data/stations.json has 33 entries).
    static constexpr std::size_t kEnemyArrayRoom = 64;
    int enemySortingOrderCount = 0;
    int survivorSortingOrderCount = 0;
    int survivorOutsideSortingOrderCount = 0;
    int SURVIVOR_REGISTERED_NAME_INDEX = 0;

    // ---- scene references ----
    Korvan* korvan = nullptr;
    eng::SceneObject* superZomby_witch = nullptr;
    eng::SceneObject* superZomby_tank = nullptr;
    eng::SceneObject* superZomby_dila = nullptr;
    eng::SceneObject* colliderFromZombies = nullptr;
    eng::SceneObject* background = nullptr;
    eng::SceneObject* gameOverScreenUI = nullptr;
    eng::SceneObject* mainMenuSceneObject = nullptr;
    eng::SceneObject* mainMenuScreen = nullptr;
    eng::SceneObject* gameStatSceneObject = nullptr;
    eng::SceneObject* controlsSceneObject = nullptr;
    eng::SceneObject* bulletIcon = nullptr;
    eng::SceneObject* grenadeIcon = nullptr;
    eng::SceneObject* scoreText = nullptr;
    eng::SceneObject* newBestText = nullptr;
    eng::SceneObject* popDucksButton = nullptr;
    eng::SceneObject* mapcardIconGameOver = nullptr;
    eng::SceneObject* loadingScreen = nullptr;
    eng::SceneObject* statscreen = nullptr;
    eng::SceneObject* nightVisionScreenUI = nullptr;
    eng::SceneObject* noiseScreenEffect = nullptr;
    eng::SceneObject* rateUsScreen = nullptr;
    eng::SceneObject* creditsScreen = nullptr;
    eng::SceneObject* shareScreen = nullptr;
    eng::SceneObject* pauseMenu = nullptr;
    eng::SceneObject* cheatButton = nullptr; // on the pause menu, in development builds
    eng::SceneObject* containerEndingScreenCharacter = nullptr;
    eng::SceneObject* cannonDuckGmObj = nullptr;

    // ---- class-wide, for the application's lifetime ----
    inline static int gameOverCount = 0;
    inline static bool isDoneInjectTutorial = false;

    // For the run summary: runs started and zombies killed in finished runs since launch.
    inline static int runsStarted = 0;
    inline static int killsSinceLaunch = 0;

private:
    // Ends the run's play: its generators, the journey's schedule and the controls stop.
    void stopRunPlay();
    // Every stored key of the run-state record (GameVarsStore.cpp).
    int storedHighScore() const;
    void storeHighScore(int value);
    std::string storedFirstTry() const;
    void storeFirstTryDone();
    void readStats();
    void writeStats();
    int storedCompletedRuns() const;
    bool storedInjectionTutorialDone() const;
    void storeInjectionTutorialDone();
    bool storedMoveTutorialScheduled() const;
    void storeMoveTutorialScheduled();
    bool storedMapCardTaken() const;
    bool storedRatedThisVersion() const;

    void setBackgroundColliders(bool enabled);

    // Spawning helpers (GameVarsSpawning.cpp).
    void describeSpawning(eng::Describer& d);
    void fillEnemyArray(const ZombyLevelProperties& mix);
    void pickFromEnemyArray(float delay);
    bool atLivingZombieCap();
    void spawnOwnPlace(std::string_view kind, bool isZombyPoliceArmor);
    void layDucks(int count);
    void offerWeaponBag(int recordIndex, bool second);
    bool healthPickupAllowed();
    void alertAllZombies();
    TaggedObjects spawnTagged_;
    // The player object (the Korvan component's object), if wired.
    eng::SceneObject* playerObject() const;

    TaggedObjects tagged_;
    static inline std::uint32_t epochs_ = 0;
};

} // namespace relvano
