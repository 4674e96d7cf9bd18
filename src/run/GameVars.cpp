/*
 * Registers the run-state record's operations and fields by name and takes the object through its
 * creation: setup, loading the stored statistics and hiding the loading screen. awake registers
 * the instance, sets the clock and reads a provisional high score, then queues two delayed calls;
 * start queues the statistics load and settles the zombie limit. The delays matter because the
 * slot name and the first-try flag depend on Manager, which may not have chosen the slot when
 * awake runs. Storage itself is reached through private helpers such as readStats and writeStats.
 */
#include "run/GameVars.h"

#include "core/SceneLinks.h"
#include "run/Manager.h"

#include "engine/Runtime.h"

namespace relvano {

// The compiler does not check these strings against the members they stand for. The names given to
// invoke in awake and start are among them, so a rename has to be made in both places, and odd
// spellings such as NIGH_VISSION_OFF must stay as they are for whoever uses the name.
void GameVars::describe(eng::Describer& d) {
    d.op("checkIfFirstTry", &GameVars::checkIfFirstTry);
    d.op("loadAllStats", &GameVars::loadAllStats);
    d.op("saveAllStats", &GameVars::saveAllStats);
    d.op("disableLoadingScreen", &GameVars::disableLoadingScreen);
    d.op("hideLoadingScreen", &GameVars::hideLoadingScreen);
    d.op("moveTrainThenStart", &GameVars::moveTrainThenStart);
    d.op("darkMeStart", &GameVars::darkMeStart);
    d.op("startNow", &GameVars::startNow);
    d.op("reset", &GameVars::reset);
    d.op("addMeters", &GameVars::addMeters);
    d.op("addSpeedDifficulty", &GameVars::addSpeedDifficulty);
    // pauseGame and unPauseGame are static, so these two entries pass plain function pointers
    // where the others pass member pointers.
    d.op("pauseGame", &GameVars::pauseGame);
    d.op("unPauseGame", &GameVars::unPauseGame);
    d.op("showPauseMenu", &GameVars::showPauseMenu);
    d.op("gotoNo", &GameVars::gotoNo);
    d.op("gotoYes", &GameVars::gotoYes);
    d.op("leaveRun", &GameVars::leaveRun);
    d.op("INFECTED_BY_ZOMBIES", &GameVars::INFECTED_BY_ZOMBIES);
    d.op("callGameOver", &GameVars::callGameOver);
    d.op("apearGameOver", &GameVars::apearGameOver);
    d.op("updateGameStats", &GameVars::updateGameStats);
    d.op("removeObjectsOnGameScene", &GameVars::removeObjectsOnGameScene);
    d.op("restartGame", &GameVars::restartGame);
    d.op("updateDuckNotifyCounter", &GameVars::updateDuckNotifyCounter);
    d.op("showIntertial", &GameVars::showIntertial);
    d.op("activateMainMenuObjects", &GameVars::activateMainMenuObjects);
    d.op("deactivateMainMenuObjects", &GameVars::deactivateMainMenuObjects);
    d.op("showBulletIcon", &GameVars::showBulletIcon);
    d.op("showGrenadeIcon", &GameVars::showGrenadeIcon);
    // The operations from StartGame to litawIts have empty bodies; their entries keep the names
    // bindable. litawIts is separate from litawIts2, registered further down.
    d.op("StartGame", &GameVars::StartGame);
    d.op("requestIntertialAds", &GameVars::requestIntertialAds);
    d.op("disbaleTutorialInjection", &GameVars::disbaleTutorialInjection);
    d.op("closeCredits", &GameVars::closeCredits);
    d.op("litawIts", &GameVars::litawIts);

    // The generate operations for enemies, ducks and pickups have no entry in this body; a new
    // spawner belongs with the spawning code's own registration.
    describeSpawning(d);

    d.op("startPhoneCountdown", &GameVars::startPhoneCountdown);
    d.op("disableNoteUiText", &GameVars::disableNoteUiText);
    d.op("CALL_PHONE_NOW", &GameVars::CALL_PHONE_NOW);
    d.op("STOP_PHONE_CALL", &GameVars::STOP_PHONE_CALL);
    d.op("balikSaTunogAngPhoneKapag", &GameVars::balikSaTunogAngPhoneKapag);
    d.op("NIGHT_VISION_ON", &GameVars::NIGHT_VISION_ON);
    d.op("NIGH_VISSION_OFF", &GameVars::NIGH_VISSION_OFF);
    d.op("greenAll", &GameVars::greenAll);
    d.op("toggleMute", &GameVars::toggleMute);
    d.op("showEndingScreen", &GameVars::showEndingScreen);
    d.op("FacebookPost", &GameVars::FacebookPost);
    d.op("TwitterPost", &GameVars::TwitterPost);
    d.op("GooglePlusPost", &GameVars::GooglePlusPost);
    d.op("showShareScreen", &GameVars::showShareScreen);
    d.op("closeShareScreen", &GameVars::closeShareScreen);
    d.op("disableShareScreen", &GameVars::disableShareScreen);
    d.op("gotoAppSite", &GameVars::gotoAppSite);
    d.op("fadeOutTextEnding", &GameVars::fadeOutTextEnding);
    d.op("playEndGameMusic", &GameVars::playEndGameMusic);
    d.op("litawIts2", &GameVars::litawIts2);
    d.op("boomBa", &GameVars::boomBa);
    d.op("hideEndingScreen", &GameVars::hideEndingScreen);
    d.op("disableEndingScreen", &GameVars::disableEndingScreen);
    d.op("putCharacterOnEndingScreen", &GameVars::putCharacterOnEndingScreen);
    d.op("showStatsScreen", &GameVars::showStatsScreen);
    d.op("closeStatsScreen", &GameVars::closeStatsScreen);
    d.op("showCredits", &GameVars::showCredits);
    d.op("disableCreditsScreen", &GameVars::disableCreditsScreen);
    d.op("toggle_cheat_ON", &GameVars::toggle_cheat_ON);
    d.op("bringBackToWhiteTrain", &GameVars::bringBackToWhiteTrain);
    d.op("showRateUs", &GameVars::showRateUs);
    d.op("closeRateUs", &GameVars::closeRateUs);

    // Only plain values are registered as fields. The pointers to scene objects, ENEMY_ARRAY,
    // deadZombiesAboard and epoch are left out, so a new member of that kind is not reachable by
    // name unless it is added here.
    d.field("saveFileName", saveFileName);
    d.field("gameSpeed", gameSpeed);
    d.field("maximum_enemyCount", maximum_enemyCount);
    d.field("ATTACK_ENEMY_SPEED", ATTACK_ENEMY_SPEED);
    d.field("groundSpeed", groundSpeed);

    d.field("meters", meters);
    d.field("score", score);
    d.field("kills", kills);
    d.field("survivorCount", survivorCount);
    d.field("st_badges", st_badges);
    d.field("st_headshots", st_headshots);
    d.field("cannonCounterStation", cannonCounterStation);
    d.field("cannonDuckCounter", cannonDuckCounter);
    d.field("cannonDuckOriginalLevel", cannonDuckOriginalLevel);
    d.field("stationUnlockWeaponName", stationUnlockWeaponName);
    d.field("weaponBonusCounter", weaponBonusCounter);
    d.field("naRandomizeNaUngBonusWeps", naRandomizeNaUngBonusWeps);

    d.field("highscore", highscore);
    d.field("overAllKills", overAllKills);
    d.field("overAllHeadshots", overAllHeadshots);
    d.field("overAllSurvivor", overAllSurvivor);
    d.field("overAllBadges", overAllBadges);
    d.field("overAllBestStation", overAllBestStation);
    d.field("overAllBday", overAllBday);

    d.field("isGameOver", isGameOver);
    d.field("isOnGameOverScreen", isOnGameOverScreen);
    d.field("notOnMainMenu", notOnMainMenu);
    d.field("napindutNaUngStart", napindutNaUngStart);
    d.field("nakabiliNaNgTicket", nakabiliNaNgTicket);
    d.field("stopGroundSpeed", stopGroundSpeed);
    d.field("IS_ON_TRAINSTOP_MODE", IS_ON_TRAINSTOP_MODE);
    d.field("MALAPIT_NA_SA_CALAMBA_TRAIN", MALAPIT_NA_SA_CALAMBA_TRAIN);
    d.field("ON_THE_SUBWAY", ON_THE_SUBWAY);
    d.field("IS_INFECTED", IS_INFECTED);
    d.field("IS_WEARING_MASK", IS_WEARING_MASK);
    d.field("YELMA_IS_ZOMBY", YELMA_IS_ZOMBY);
    d.field("SON_WILL_CALL", SON_WILL_CALL);
    d.field("SON_IS_CALLING", SON_IS_CALLING);
    d.field("isNightVisionOn", isNightVisionOn);
    d.field("PIPE_BOMB_IS_ON", PIPE_BOMB_IS_ON);
    d.field("currentlyHasPipebomb", currentlyHasPipebomb);
    d.field("mayPaparatingNaSurvivor", mayPaparatingNaSurvivor);
    d.field("canGenLolo", canGenLolo);
    d.field("canBaseBallHitSounds", canBaseBallHitSounds);
    d.field("CHEAT_IS_ON", CHEAT_IS_ON);
    d.field("canPressEndingClick", canPressEndingClick);
    d.field("yourLastGameStation", yourLastGameStation);

    // The equipped weapon's state, which equipping fills from a WeaponSpecs record. Accuracy is
    // held here as a float strength, not as the accuracyChoices value, and the muzzle and casing
    // point objects are not registered.
    d.field("weaponName", weaponName);
    d.field("weaponDamage", weaponDamage);
    d.field("magazine", magazine);
    d.field("originalMagazineLoad", originalMagazineLoad);
    d.field("isInfiniteMagazine", isInfiniteMagazine);
    d.field("accuracyStrength", accuracyStrength);
    d.field("isWeaponBomb", isWeaponBomb);
    d.field("blowBackBulletStrength", blowBackBulletStrength);
    d.field("weaponSounds", weaponSounds);
    d.field("bombTemplate", bombTemplate);
    d.field("isShotgunShell", isShotgunShell);
    d.field("isOneShoot", isOneShoot);
    d.field("isSniper", isSniper);
    d.field("isMinigun", isMinigun);
    d.field("isUsingMainHandgun", isUsingMainHandgun);
    d.field("isHandgun", isHandgun);
    d.field("isAutomaticRifle", isAutomaticRifle);
    d.field("isBatWeapon", isBatWeapon);
    d.field("isMineBomb", isMineBomb);
    d.field("isPipeBomb", isPipeBomb);
    d.field("currentlyOnBat", currentlyOnBat);
    d.field("isWeaponUiBulletScaleBar", isWeaponUiBulletScaleBar);

    d.field("enemySortingOrderCount", enemySortingOrderCount);
    d.field("survivorSortingOrderCount", survivorSortingOrderCount);
    d.field("survivorOutsideSortingOrderCount", survivorOutsideSortingOrderCount);
    d.field("SURVIVOR_REGISTERED_NAME_INDEX", SURVIVOR_REGISTERED_NAME_INDEX);

    // These four belong to the class, not the object, so they keep their values when a new
    // GameVars is created and return to their initial values only when the application restarts.
    d.staticField("gameOverCount", gameOverCount);
    d.staticField("isDoneInjectTutorial", isDoneInjectTutorial);
    d.staticField("runsStarted", runsStarted);
    d.staticField("killsSinceLaunch", killsSinceLaunch);
}

void GameVars::awake() {
    registerInstance();
    // Reserves capacity only; the list stays empty. With room for 64 names and a heaviest mix of
    // 33, filling it does not need to reallocate.
    ENEMY_ARRAY.reserve(kEnemyArrayRoom);
    runtime().time.targetFrameRate = 60;
    // Uses whatever gameSpeed holds at this moment, 1.23 unless it was changed before awake; a
    // later change to the field does not reach the time scale by itself.
    runtime().time.timeScale = gameSpeed;
    // A stored score of zero or less leaves highscore untouched. This value is provisional, since
    // loadAllStats replaces it.
    if (const int best = storedHighScore(); best > 0) highscore = best;
    // Delayed because checkIfFirstTry needs Manager::instance and gives up without retrying if it
    // is still null.
    invoke("checkIfFirstTry", 0.25f);
    invoke("disableLoadingScreen", 1.f);
}

void GameVars::start() {
    invoke("loadAllStats", 0.1f);
    // On iOS the limit drops from the default 33 to 25, overwriting any value set on the field
    // earlier. If Manager does not exist yet, the limit stays as it was, since this check runs
    // only once.
    if (Manager::instance && Manager::instance->IS_IOS) maximum_enemyCount = 25;
}

// Brings Manager's first-try flag in line with storage. If storage does not say "no" and the flag
// is "yes", the first try is recorded as done but the flag stays "yes", so the rest of this
// session still counts as the first. Once storage reads "no", a later launch sets the flag to "no"
// and skips the store.
void GameVars::checkIfFirstTry() {
    Manager* m = Manager::instance;
    if (!m) return;
    // This must come before the next test: otherwise a returning player whose flag starts as "yes"
    // would be treated as new again.
    if (storedFirstTry() == "no") m->isFirstTry = "no";
    if (m->isFirstTry == "yes") storeFirstTryDone();
    // Runs for new and returning players alike, whichever way the two tests above went.
    m->saveTotalSurvivor();
}

// Unlike awake, this assigns the high score without testing for a positive value, so a slot with a
// stored zero also resets highscore to zero.
void GameVars::loadAllStats() {
    readStats();
    // The high score read at creation used the slot name from before the manager chose the slot;
    // read it again under the slot the stats come from, so a lower score can never replace it.
    highscore = storedHighScore();
}

// Gives the private writeStats a public name that can also be bound through describe.
void GameVars::saveAllStats() {
    writeStats();
}

// Queued by awake with a delay of 1. It does not check that loadAllStats or checkIfFirstTry has
// run; only the shorter delays put them earlier.
void GameVars::disableLoadingScreen() {
    hide(loadingScreen);
}

// Has the same effect as disableLoadingScreen; both names are registered, so a change to how the
// screen goes away has to be made in both.
void GameVars::hideLoadingScreen() {
    hide(loadingScreen);
}

} // namespace relvano
