// The run's life: start from the main menu, the distance counter, pause, infection, game over,
// the game-over screen, clearing the car, and the return to the menu.
#include "core/CountdownTimer.h"
#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "core/StopWatch.h"
#include "core/VibrateGameObj.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "audio/SoundSystem.h"
#include "audio/SoundZombyManager.h"
#include "journey/BuyTicketManager.h"
#include "journey/Cinematic.h"
#include "journey/LabasStationGame.h"
#include "journey/Station.h"
#include "journey/SubwayManager.h"
#include "journey/TrainBox.h"
#include "journey/TrainSwitchManager.h"
#include "journey/VirusFog.h"
#include "player/Korvan.h"
#include "player/Upgrades.h"
#include "player/WeaponProperties.h"
#include "screens/GameOverManager.h"
#include "screens/MainMenuManager.h"
#include "screens/Tutorials.h"
#include "services/BannerAdsController.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace relvano {
namespace {

// Returns an object through its own return operation when it has one (a zombie's poolMe, a
// duck's poolIt ...), straight to the pool otherwise.
void returnThrough(eng::SceneObject& o, std::string_view op) {
    // The first component that offers the operation decides. The loop ends right after the
    // message, since the object may already be put away, and its components changed, when
    // sendMessage returns.
    for (const auto& c : o.components())
        if (c->classInfo().findOp(op)) {
            o.sendMessage(op);
            return;
        }
    if (ObjectPool::instance) ObjectPool::instance->PoolObject(o);
}

// For tags whose objects are pooled without looking for a return operation. With no ObjectPool the
// object stays where it is.
void toPool(eng::SceneObject& o) {
    if (ObjectPool::instance) ObjectPool::instance->PoolObject(o);
}

// Looked up on each call and not cached, so callers test it for null before use.
SoundSystem* sound() {
    return SoundSystem::instance;
}

} // namespace

// Gives null without a korvan, so code that reaches into the object, as restartGame does, has to
// test the result.
eng::SceneObject* GameVars::playerObject() const {
    return korvan ? &korvan->gameObject() : nullptr;
}

// On for the length of a run: startNow passes true, stopRunPlay and restartGame pass false.
void GameVars::setBackgroundColliders(bool enabled) {
    if (background) kelmoTools::disableEnableColliders2D(enabled, *background);
}

// ---- start ----

void GameVars::moveTrainThenStart() {
    if (LabasStationGame::instance) (void)LabasStationGame::instance->CheckIfHasProgressSavedAtCalamba();
    // With a best station above 3 a run needs a ticket. Without one the ticket screen opens and
    // the method ends before napindutNaUngStart is set, so a later press can still start the run.
    if (overAllBestStation > 3 && !nakabiliNaNgTicket) {
        if (Manager::instance) Manager::instance->showTicketScreen();
        return;
    }
    // Swallows further presses during the 1.5 s before startNow clears the flag; otherwise each
    // press would schedule another start.
    if (napindutNaUngStart) return;
    napindutNaUngStart = true;
    if (MainMenuManager::instance) MainMenuManager::instance->startGame();
    invoke("startNow", 1.5f);
    // The darkening begins 0.73 s ahead of startNow, so the change from menu to train happens with
    // the black fade under way. startNow lifts it again with FADE_OUT_BLACK.
    invoke("darkMeStart", 0.77f);
}

void GameVars::darkMeStart() {
    if (Manager::instance) Manager::instance->FADE_IN_BLACK(0.7f);
}

// Builds a run in a fixed order: old state is reset, old repeats are cancelled, and only then are
// new ones scheduled and the music chosen. It runs after a fresh launch as well as after an
// earlier run, so no step may count on a clean start.
void GameVars::startNow() {
    Manager* m = Manager::instance;
    Station* st = Station::instance;
    ++runsStarted;

    if (m) m->IS_ON_LIVE_GAME = true;
    if (CountdownTimer::instance) CountdownTimer::instance->reset();
    if (LabasStationGame* lsg = LabasStationGame::instance) {
        hide(lsg->waitTimerContainer);
        hide(lsg->oldTrain);
        hide(lsg->sundoCardIcon);
    }

    // The flag is stored when the tutorial is scheduled and not when it is seen, so a run left
    // within 4.12 s does not schedule it again next time.
    if (!storedMoveTutorialScheduled()) {
        if (Tutorials* t = Tutorials::Instance()) t->invoke("EnableMovePositionTutorial", 4.12f);
        storeMoveTutorialScheduled();
    }

    if (sound()) sound()->stopShopMusic();
    if (StopWatch::instance) StopWatch::instance->reset();
    show(gameStatSceneObject);
    if (m) {
        m->reset();
        // restartGame leaves the game paused behind the menu. While this stays set, addMeters
        // counts nothing and CALL_PHONE_NOW does not ring.
        m->gameIsPaused = false;
    }
    hide(mainMenuScreen);
    show(playerObject());

    notOnMainMenu = true;
    napindutNaUngStart = false;
    // Has to run before the new schedule is made, because it cancels genSur and zeroes the
    // counters. It also clears isGameOver, which would make callGameOver return at once in the new
    // run.
    reset();
    if (SoundZombyManager::instance) SoundZombyManager::instance->reset();
    show(playerObject());
    if (korvan) korvan->reset();
    hide(mainMenuSceneObject);
    setBackgroundColliders(true);
    if (sound()) sound()->reset();

    // stopRunPlay leaves some of these repeats alive, so they are cancelled before being set
    // again. Two addMeters repeats, for example, would count two metres a second.
    cancelInvoke("generateEnemies");
    cancelInvoke("generateSurvivor");
    cancelInvoke("generateEnemyKiller");
    cancelInvoke("addMeters");
    cancelInvoke("generateDuck");
    cancelInvoke("STOP_PHONE_CALL");

    invokeRepeating("generateDuck", 12.f, 33.f);

    // The very first run of a new player: passengers almost at once, zombies a little later.
    float wavesAfter = 1.f;
    if (m && m->isFirstTry == "yes" && gameOverCount == 0) {
        invoke("generateSurvivor", kelmoTools::randomDecimal(0.77f, 1.2f));
        wavesAfter = 5.82f;
    } else {
        // Later runs turn the order round: zombies come after 1 s and passengers only after 7 to
        // 11 s.
        invoke("generateSurvivor", static_cast<float>(kelmoTools::randomInt(7, 11)));
    }
    // The first wave comes after wavesAfter and the next ones 3.3 s apart: at 5.82, 9.12 and 12.42
    // s in a first run.
    invokeRepeating("generateEnemies", wavesAfter, 3.3f);
    invokeRepeating("addMeters", 1.f, 1.f);
    stopGroundSpeed = false;

    if (st) st->reset();
    // The extra enemies depend on the best station reached in earlier runs, not on this one:
    // police above 1, thieves above 2, this one above 3. Past that, a draw of 1 means none at the
    // start.
    if (overAllBestStation > 3 && kelmoTools::randomInt(1, 3) != 1)
        invoke("generateEnemyKiller", kelmoTools::randomDecimal(1.2f, 2.5f));
    if (overAllBestStation > 1 && kelmoTools::randomInt(1, 5) != 1) {
        invoke("generateEnemyPolice", kelmoTools::randomDecimal(2.f, 3.3f));
        // Drawn only when the first police call was made. Its 4 to 5 s lie clear of the first
        // one's 2 to 3.3 s, so the two come one after the other.
        if (kelmoTools::randomInt(1, 2) == 1) {
            invoke("generateEnemyPolice", kelmoTools::randomDecimal(4.f, 5.f));
            eng::Log::info("POLICE ON START");
        }
    }
    // Three calls, each with a delay of its own between 2 and 3 s, so the thieves do not all
    // appear at the same moment.
    if (overAllBestStation > 2 && kelmoTools::randomInt(1, 3) != 1)
        for (int i = 0; i < 3; ++i)
            invoke("generateEnemyThief", kelmoTools::randomDecimal(2.f, 3.f));

    tagged_.clear();
    scene().findAllWithTag("menuBullet", tagged_);
    for (eng::SceneObject* o : tagged_)
        if (o->activeInHierarchy()) returnThrough(*o, "balikSaPool");

    show(controlsSceneObject);
    if (WeaponProperties::instance) WeaponProperties::instance->computeAllWeaponPowerLevelOnlyEnabled();
    if (m) m->FADE_OUT_BLACK(0.2f);

    // The ticket flag stays set during the run and is cleared by restartGame, so one ticket covers
    // one run.
    if (nakabiliNaNgTicket) {
        if (BuyTicketManager::instance) BuyTicketManager::instance->showCurrentStation();
        generateWeaponBag();
    }
    // Read after the station's own reset, so the text and music fit the stage this run starts on
    // and not the one where the last run ended.
    const int stage = st ? st->stage_num : 0;
    if (stage == 14 && m) m->Show3minutesToMarlunaText();

    if (MainMenuManager::instance) MainMenuManager::instance->cancelInvoke("playMenuMusic");
    if (sound()) {
        // Silence comes first, so nothing from the menu plays on under the new track. The pending
        // playMenuMusic is cancelled just above for the same reason.
        sound()->StopAllSounds();
        if (stage == 6)
            sound()->playOutsideStationMusicLoop();
        else if (stage == 14)
            sound()->playGameplayMusic30minToMarluna();
        else
            sound()->playGameplayMusic();
    }
    if (adsController) adsController->HideBannerAds();
}

// Clears what belongs to a single run. The overAll totals, highscore and gameOverCount are left
// alone because they span runs. A new per-run field has to be cleared here too, or its old value
// carries over into the next run.
void GameVars::reset() {
    cannonCounterStation = 0;
    cannonDuckCounter = cannonDuckOriginalLevel;
    if (Manager::instance) Manager::instance->UpdateGameStatsCannonUDuck();
    IS_WEARING_MASK = false;
    MALAPIT_NA_SA_CALAMBA_TRAIN = false;
    currentlyHasPipebomb = false;
    IS_ON_TRAINSTOP_MODE = false;
    PIPE_BOMB_IS_ON = false;
    canGenLolo = true;
    cancelInvoke("genSur");
    weaponBonusCounter = 0;
    mayPaparatingNaSurvivor = false;
    show(colliderFromZombies);
    SON_WILL_CALL = false;
    stationUnlockWeaponName.clear();
    hide(nightVisionScreenUI);
    canPressEndingClick = false;
    isNightVisionOn = false;
    ON_THE_SUBWAY = false;
    YELMA_IS_ZOMBY = false;
    IS_INFECTED = false;
    SON_IS_CALLING = false;
    hide(superZomby_witch);
    hide(superZomby_tank);
    hide(superZomby_dila);
    survivorCount = 0;
    score = 0;
    kills = 0;
    st_headshots = 0;
    st_badges = 0;
    meters = 0;
    magazine = 0;
    // A shake still switched on when the last run ended would otherwise go on in the new one.
    if (Cinematic::instance && Cinematic::instance->bgInsideTrain)
        if (auto* shake = Cinematic::instance->bgInsideTrain->getComponent<VibrateGameObj>())
            shake->isTurnOn = false;
    naRandomizeNaUngBonusWeps = false;
    ATTACK_ENEMY_SPEED = 0.7f;
    isInfiniteMagazine = true;
    canBaseBallHitSounds = true;
    // isNightVisionOn is cleared directly above and not through NIGH_VISSION_OFF, so the green has
    // to be taken off the cars here.
    bringBackToWhiteTrain();
    isGameOver = false;
}

// ---- during the run ----

void GameVars::addMeters() {
    // pauseGame does not cancel the one-second repeat, so this check is what holds the distance
    // still.
    if (Manager::instance && Manager::instance->gameIsPaused) return;
    ++meters;
}

// Adds 0.18 per call with no ceiling here, so ten calls add 1.8. globalMoveX reads groundSpeed, so
// whatever moves through it speeds up together.
void GameVars::addSpeedDifficulty() {
    if (Manager::instance && Manager::instance->gameIsPaused) return;
    groundSpeed += 0.18f;
}

// Stops the flagged behaviours and the tweens but leaves timeScale alone, whereas showPauseMenu
// stops time itself. Each has its own partner: unPauseGame undoes this one, gotoNo the menu.
void GameVars::pauseGame() {
    if (Manager::instance) Manager::instance->gameIsPaused = true;
    if (eng::Runtime* rt = eng::Runtime::current()) rt->tweens.pauseAll();
}

void GameVars::unPauseGame() {
    if (Manager::instance) Manager::instance->gameIsPaused = false;
    if (eng::Runtime* rt = eng::Runtime::current()) rt->tweens.resumeAll();
}

void GameVars::showPauseMenu() {
    Manager* m = Manager::instance;
    // When something else has already paused the game, the menu stays closed; closing it through
    // gotoNo would end that other pause as well.
    if (m && m->gameIsPaused) return;
    show(pauseMenu);
    setShown(cheatButton, m && m->isDevelopmentEnvironment);
    if (m) m->gameIsPaused = true;
    runtime().time.timeScale = 0.f;
}

void GameVars::gotoNo() {
    hide(pauseMenu);
    if (Manager::instance) Manager::instance->gameIsPaused = false;
    runtime().time.timeScale = runSpeed();
}

void GameVars::gotoYes() {
    runtime().time.timeScale = gameSpeed;
}

void GameVars::leaveRun() {
    Manager* m = Manager::instance;
    // Only the open pause menu can leave a run, so a call during live play or on the main menu
    // changes nothing.
    if (!m || !m->gameIsPaused || !isShown(pauseMenu)) return;
    // Undoes the timeScale of 0 set by showPauseMenu; without it the main menu would open with
    // time standing still.
    gotoYes();
    hide(pauseMenu);
    // After a game over the run is already stopped. Otherwise it ends here without callGameOver,
    // so a run left this way adds no score, totals or ducks.
    if (!isGameOver) stopRunPlay();
    restartGame();
}

void GameVars::INFECTED_BY_ZOMBIES() {
    // Only the first infection takes effect; otherwise each further hit would set the meter back
    // to 0.
    if (IS_INFECTED) return;
    Manager* m = Manager::instance;
    if (m) m->infectedMeterVal = 0.f;
    IS_INFECTED = true;
    if (!m) return;
    show(m->uiInfectedMeterContainer);
    // A locked antidote gives just the warning. The button needs at least one antidote and a
    // player who is not dead; with none in stock and no lock, neither appears.
    if (m->isLockAntidote)
        show(m->warningYourInfected);
    else if (m->antidote_count > 0 && !(korvan && korvan->isDead))
        show(m->buttonUseInjection);
    if (korvan) {
        if (korvan->isMouseDown)
            korvan->showUgatAttackFace();
        else
            korvan->showUgatNormalFace();
    }
    if (m->antidote_count > 0 && !m->isLockAntidote && !storedInjectionTutorialDone() &&
        !isDoneInjectTutorial) {
        show(m->tutorialInjection);
        // Two flags limit the tutorial. isDoneInjectTutorial holds from the first showing on,
        // while the stored one is written only after more than two completed runs.
        if (storedCompletedRuns() > 2) storeInjectionTutorialDone();
        isDoneInjectTutorial = true;
    }
}

// The step comes from the player's x, the shared groundSpeed and the object's own speed; without a
// player, x counts as 0. y is kept and z is written as 0, so an object moved this way cannot carry
// a depth in z.
void GameVars::globalMoveX(eng::Transform& myTransform, float mainSpeed) {
    const Korvan* player = korvan ? korvan : Korvan::instance;
    const float px = player ? player->transform().position().x : 0.f;
    const eng::Vec3 p = myTransform.position();
    const float step = groundStep(px, groundSpeed, mainSpeed);
    myTransform.setPosition({p.x + step, p.y, 0.f});
}

// ---- game over ----

void GameVars::stopRunPlay() {
    // Shared by callGameOver and leaveRun. It stops play but records nothing, so score, totals and
    // ducks are left to the caller.
    Manager* m = Manager::instance;
    Station* st = Station::instance;
    napindutNaUngStart = false;
    if (Upgrades::instance) Upgrades::instance->taposNaPakitaUngFreeAdsButtonOneAtATime = false;
    if (VirusFog* fog = VirusFog::Instance()) fog->reset();
    if (LabasStationGame::instance) LabasStationGame::instance->reset();
    if (m) m->IS_ON_LIVE_GAME = false;
    hide(colliderFromZombies);
    setBackgroundColliders(false);
    if (sound()) sound()->StopAllSounds();
    // The behaviours stop, not time: what comes after (a game-over screen, the menu) still moves.
    if (m) m->gameIsPaused = true;
    isGameOver = true;
    hide(controlsSceneObject);
    hide(gameStatSceneObject);

    if (SubwayManager::instance) SubwayManager::instance->TURN_OFF_SUBWAY();
    if (st) st->CANCEL_ALL_INVOKES();
    cancelInvoke("STOP_PHONE_CALL");
    tagged_.clear();
    scene().findAllWithTag("train", tagged_);
    for (eng::SceneObject* car : tagged_)
        if (auto* box = car->getComponent<TrainBox>()) box->CANCEL_ALL_INVOKE();
    // Delayed calls are cancelled by name; one left pending could fire over the game-over screen
    // or the menu and put an enemy or a bag back into the car. A new delayed spawn needs its own
    // line here.
    cancelInvoke("genSur");
    cancelInvoke("generateWeaponBag2");
    cancelInvoke("generateWeaponBag");
    cancelInvoke("generateEnemyThief");
    cancelInvoke("generateEnemyKiller");
    cancelInvoke("generateEnemyPolice");
    cancelInvoke("ShowAttackEnemyTankNow");
    if (VirusFog* fog = VirusFog::Instance()) fog->cancelInvoke("SHOW_VIRUS_FOG");
    if (Cinematic::instance) Cinematic::instance->CancelAllInvokes();
    if (LabasStationGame::instance) LabasStationGame::instance->CancelAllInvokes();
    if (MainMenuManager::instance && MainMenuManager::instance->TRAIN)
        runtime().tweens.stopByName(*MainMenuManager::instance->TRAIN, "mainMenuTrain");
}

void GameVars::callGameOver() {
    // stopRunPlay sets isGameOver, so several fatal hits close together still count as one game
    // over.
    if (isGameOver) return;
    Manager* m = Manager::instance;
    Station* st = Station::instance;

    isOnGameOverScreen = true;
    // Raised before it is read: apearGameOver compares it with 1 to spot the first game over, and
    // showIntertial compares it with 2.
    ++gameOverCount;
    // The score needs the station before the journey's schedule is cleared.
    const int stage = st ? st->stage_num : 0;
    const int station = st ? st->CURRENT_STATION_NUM : 0;
    stopRunPlay();
    invoke("apearGameOver", 2.f);

    // Stage 2 with 10 kills and 3 survivors gives 3 * (10 * 3 + 1) = 93; with no survivors the
    // kills drop out and 3 remains. The product is taken in 64 bits, since 50000 * 50000 is
    // already more than an int holds, and then clamped to the int range.
    const std::int64_t raw =
        (static_cast<std::int64_t>(stage) + 1) * (static_cast<std::int64_t>(kills) * survivorCount + 1);
    score = static_cast<int>(std::clamp<std::int64_t>(raw, INT_MIN, INT_MAX));
    setText(scoreText, std::to_string(score));

    // Badges pay more the further the run got: 4 badges at station 2 give 4 * 3 = 12 ducks.
    if (m) m->addDuck(st_badges * (station + 1));
    if (m) m->FADE_IN_BLACK(0.77f);
    updateGameStats();
    saveAllStats();
    showIntertial();
}

// Adds the run's counts to the lifetime totals without zeroing them, so a second call before reset
// would count the same run twice. The callers save afterwards.
void GameVars::updateGameStats() {
    Manager* m = Manager::instance;
    if (m) ++m->howOldAreYou;
    overAllKills += kills;
    overAllHeadshots += st_headshots;
    overAllBadges += st_badges;
    overAllSurvivor += survivorCount;
    killsSinceLaunch += kills;
    if (m) {
        m->TOTAL_SURVIVOR += survivorCount;
        m->saveTotalSurvivor();
    }
    eng::SceneObject* badge = GameOverManager::instance ? GameOverManager::instance->notifyMapCard : nullptr;
    // Hidden first, so the card marks only a run that beats the best station: with a best of 5,
    // reaching 5 leaves it hidden and reaching 6 shows it.
    hide(badge);
    const int station = Station::instance ? Station::instance->CURRENT_STATION_NUM : 0;
    if (station > overAllBestStation) {
        overAllBestStation = station;
        show(badge);
    }
}

void GameVars::apearGameOver() {
    show(gameOverScreenUI);
    if (Upgrades::instance) show(Upgrades::instance->notifyShop);
    hide(superZomby_witch);
    hide(superZomby_tank);
    hide(superZomby_dila);
    if (Cinematic* c = Cinematic::instance) {
        show(c->trainBg);
        show(c->bgInsideTrain);
        hide(c->bgOutsideTheTrain);
    }
    if (GameOverManager::instance) GameOverManager::instance->showGameOver();
    if (TrainSwitchManager::instance) TrainSwitchManager::instance->SwitchToMrtTrain();
    if (LabasStationGame::instance) LabasStationGame::instance->ResetCalambaBoards();
    removeObjectsOnGameScene();
    // Hidden first because it may still be showing from an earlier record; it comes back below
    // only if this score beats the old one.
    hide(newBestText);
    if (Manager::instance && Manager::instance->isFirstTry == "yes" && gameOverCount == 1)
        if (Tutorials* t = Tutorials::Instance()) t->EnableTutorialBySlot(0);
    setShown(mapcardIconGameOver, storedMapCardTaken());
    // The best score is settled here, when the screen shows it, not at the moment of death.
    if (score > highscore) {
        highscore = score;
        show(newBestText);
        storeHighScore(highscore);
    }
    hide(playerObject());
}

void GameVars::removeObjectsOnGameScene() {
    eng::Scene& s = scene();
    // The results sit in the shared tagged_, so fn must not start another search into it. Each
    // object is checked when its turn comes, because returning an earlier one may have put it away
    // or destroyed it.
    auto each = [&](std::string_view tag, auto&& fn) {
        tagged_.clear();
        s.findAllWithTag(tag, tagged_);
        for (eng::SceneObject* o : tagged_)
            if (o->activeInHierarchy() && !o->destroyed()) fn(*o);
    };
    each("enemy", [](eng::SceneObject& o) { returnThrough(o, "poolMe"); });
    each("stationSurvivor", [](eng::SceneObject& o) { returnThrough(o, "poolMe"); });
    each("duck", [](eng::SceneObject& o) { returnThrough(o, "poolIt"); });
    each("bonusWeapon", [](eng::SceneObject& o) { returnThrough(o, "balikSaPool"); });
    for (const char* tag : {"smartPhone", "healthBag", "medicKit"})
        if (eng::SceneObject* o = s.findWithTag(tag)) toPool(*o);
    for (const char* tag :
         {"blood", "bloodFloor", "weaponBag", "mineBomb", "getTicket", "stationZombie", "pipeBomb"})
        each(tag, [](eng::SceneObject& o) { toPool(o); });
    each("survivor", [&](eng::SceneObject& o) {
        // The tween is stopped before the move, or it could shift the survivor again afterwards.
        // 21 minus 2 to 6 puts the x between 15 and 19.
        runtime().tweens.stopByName(o, "survivorDay");
        o.transform().setPosition({21.f + kelmoTools::randomDecimal(-6.f, -2.f), -0.55f, 0.f});
        toPool(o);
    });
}

// ---- back to the menu ----

void GameVars::restartGame() {
    Manager* m = Manager::instance;
    if (sound()) sound()->StopAllSounds();
    nakabiliNaNgTicket = false;
    if (MainMenuManager::instance) MainMenuManager::instance->startMainMenu();
    if (m) show(m->mainMenuNotUISCreen);
    hide(gameOverScreenUI);
    if (m) m->gameIsPaused = true;
    notOnMainMenu = false;
    if (eng::SceneObject* p = playerObject()) {
        eng::Vec3 pos = p->transform().position();
        // The player is moved far down and not hidden, since the menu may be reached without
        // apearGameOver having hidden it. x and z stay as they were.
        pos.y = -100.f;
        p->transform().setPosition(pos);
    }
    stopGroundSpeed = false;
    setBackgroundColliders(false);
    yourLastGameStation = -1;
    removeObjectsOnGameScene();
    // Asks when no rating is stored for this version, the best station is above 2 and the
    // game-over count divides by 3: at 3, 6 and 9, and also at 0.
    if (!storedRatedThisVersion() && overAllBestStation > 2 && gameOverCount % 3 == 0) showRateUs();
    updateDuckNotifyCounter();
    if (GameOverManager::instance && GameOverManager::instance->train)
        runtime().tweens.stopByName(*GameOverManager::instance->train, "gameOverTrain");
    if (adsController) adsController->RequestInterstitial();
    if (m && m->isFirstTry == "yes" && gameOverCount <= 2 && adsController) adsController->HideBannerAds();
}

void GameVars::updateDuckNotifyCounter() {
    // Nothing is refreshed unless the duck button is showing or the game-over flag is set.
    if (!isShown(popDucksButton) && !isOnGameOverScreen) return;
    eng::SceneObject* badge = scene().findWithTag("redNotifyPop");
    eng::SceneObject* text = scene().findWithTag("popDucksCounterNotify");
    const int waiting = Manager::instance ? Manager::instance->TOTAL_SURVIVOR : 0;
    // Zero width makes the badge vanish while its object stays active. Seven waiting survivors
    // give a width of 0.3 and the text x7; none gives zero width and an empty text.
    if (badge) kelmoTools::setScaleX(*badge, waiting <= 0 ? 0.f : 0.3f);
    setText(text, waiting <= 0 ? std::string() : "x" + std::to_string(waiting));
}

void GameVars::showIntertial() {
    Manager* m = Manager::instance;
    if (!m || !m->GAME_HAS_ADS || !adsController) return;
    adsController->HideBannerAds();
    // The banner makes way for the interstitial and returns after 0.5 s, except during the first
    // two game overs of a first try. callGameOver counts before it calls this, so the third is the
    // first one with a banner.
    if (!(m->isFirstTry == "yes" && gameOverCount <= 2)) adsController->invoke("ShowBannerAds", 0.5f);
    adsController->ShowInterstitial();
}

// ---- small bindable views ----

void GameVars::activateMainMenuObjects() {
    show(mainMenuSceneObject);
}
void GameVars::deactivateMainMenuObjects() {
    hide(mainMenuSceneObject);
}

// This and showGrenadeIcon are a pair: each shows its own icon and hides the other, so exactly one
// of the two is up after either call.
void GameVars::showBulletIcon() {
    show(bulletIcon);
    hide(grenadeIcon);
}

void GameVars::showGrenadeIcon() {
    show(grenadeIcon);
    hide(bulletIcon);
}

} // namespace relvano
