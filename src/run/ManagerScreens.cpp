// The game manager's first-launch story and the screens opened from the main menu: options,
// the like-us reward, the development stage select and the web pages.
#include "run/Manager.h"

#include "audio/SoundSystem.h"
#include "core/GamePrefs.h"
#include "core/SceneLinks.h"
#include "journey/Cinematic.h"
#include "journey/LabasStationGame.h"
#include "journey/Station.h"
#include "journey/TrainSwitchManager.h"
#include "persistence/StoredKeys.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "screens/MainMenuManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiText.h"

#include <string>

namespace relvano {
namespace {

// The story: six pictures; the first shows longer while the music comes in.
constexpr int kLastIntroScene = 5;
// The black starts to close at 7.75 - 1.5 = 6.25 s and is full at 7.25 s, which leaves half a
// second of black before the picture changes.
constexpr float kFirstSceneSeconds = 7.75f;
// Five of these follow the first scene, so an unskipped story reaches the menu after 7.75 + 5 x
// 6.7 = 41.25 s.
constexpr float kSceneSeconds = 6.7f;
// The stage the stage select starts outside the wrecked train.
constexpr int kOutsideStage = 6;

void stopAllSounds() {
    if (SoundSystem::instance) SoundSystem::instance->StopAllSounds();
}

void playClip(const char* clip, float volume) {
    if (SoundSystem::instance) SoundSystem::instance->playAudioClip(clip, volume, false);
}

// Stopping the tween of the same name first keeps two fades from driving one alpha. The story's
// fades share the name "introBlack", so the latest one wins, whichever method started it.
void fadeTo(eng::Runtime& rt, eng::SceneObject* o, float alpha, float seconds, const char* name) {
    if (!o) return;
    rt.tweens.stopByName(*o, name);
    eng::TweenOptions opts;
    opts.ease = eng::Ease::Linear;
    opts.name = name;
    rt.tweens.alphaTo(*o, alpha, seconds, opts);
}

} // namespace

// The timed calls in this file refer to methods by these same strings, such as "nextIntroScene"
// and "GulatSound", so a name has to change in both places at once.
void Manager::describeScreens(eng::Describer& d) {
    d.op("startIntro", &Manager::startIntro);
    d.op("nextIntroScene", &Manager::nextIntroScene);
    d.op("introBlackFadeIn", &Manager::introBlackFadeIn);
    d.op("introBlackFadeOut", &Manager::introBlackFadeOut);
    d.op("GulatSound", &Manager::GulatSound);
    d.op("zombyTawa", &Manager::zombyTawa);
    d.op("skipIntro", &Manager::skipIntro);
    d.op("gotoMainMenu", &Manager::gotoMainMenu);
    d.op("showOptionScreen", &Manager::showOptionScreen);
    d.op("hideOptionScreen", &Manager::hideOptionScreen);
    d.op("OpenLikeScreen", &Manager::OpenLikeScreen);
    d.op("GotoFacebookLike", &Manager::GotoFacebookLike);
    d.op("hideLikeScreen", &Manager::hideLikeScreen);
    d.op("showCheatStageSelect", &Manager::showCheatStageSelect);
    d.op("hideCheatStageSelect", &Manager::hideCheatStageSelect);
    d.op("setStartLEVELCheat", &Manager::setStartLEVELCheat);
    d.op("openVelkoPage", &Manager::openVelkoPage);
    d.op("moregames", &Manager::moregames);
    d.op("SHOW_POPCORN_GAME", &Manager::SHOW_POPCORN_GAME);
    d.op("CLOSE_POPCORN_GAME", &Manager::CLOSE_POPCORN_GAME);
    d.op("showWarnNoSurvivor", &Manager::showWarnNoSurvivor);
    d.op("hideWarnNoSurvivor", &Manager::hideWarnNoSurvivor);
    d.op("showNoInternet", &Manager::showNoInternet);
    d.op("hideNoInternet", &Manager::hideNoInternet);
    d.field("introCnt", introCnt);
    d.field("socialPageAddress", socialPageAddress);
    d.field("webPageAddress", webPageAddress);
    d.field("storePageAddress", storePageAddress);
}

// ---------------------------------------------------------------------------------------------
// The first-launch story

void Manager::startIntro() {
    // The key is made from the save slot, so whether the story has been seen is remembered for
    // each slot separately.
    const std::string key = keyIsDoneShowingIntro(slot());
    if (store().getInt(key) == 1) {
        gotoMainMenu();
        return;
    }
    stopAllSounds();
    playClip("soundIntroMusicZomby", 1.f);
    introCnt = 0;
    show(INTRO_SCREEN);
    // The overlay is set fully opaque here because introBlackFadeOut gives only the end value; the
    // first picture then emerges from black.
    if (introBlack) {
        show(introBlack);
        eng::Tweens::setAlpha(*introBlack, 1.f);
    }
    introBlackFadeOut();
    invoke("introBlackFadeIn", kFirstSceneSeconds - 1.5f);
    for (std::size_t i = 0; i < introScenes.size(); ++i)
        setShown(introScenes[i], i == 0);
    invoke("nextIntroScene", kFirstSceneSeconds);
    // Stored as it starts: a story skipped or cut off by a quit never plays again.
    store().setInt(key, 1);
}

// Runs once per picture change and schedules its own next run. The count goes from 0 to 5 over
// five runs, and the sixth run finds 5 and hands over to the menu instead of scheduling again.
void Manager::nextIntroScene() {
    if (introCnt >= kLastIntroScene) {
        // The last scene has faded to black: the menu comes up under the black fading out, as
        // after a skip (the story's black would otherwise stay over the menu).
        gotoMainMenu();
        return;
    }
    for (eng::SceneObject* scene : introScenes)
        hide(scene);
    ++introCnt;
    // With fewer pictures than scenes the timing and sounds still run to the end; the missing
    // pictures just leave nothing shown.
    if (introCnt < static_cast<int>(introScenes.size()))
        show(introScenes[static_cast<std::size_t>(introCnt)]);
    if (introCnt == 1) {
        playClip("soundIntroRoar", 1.f);
        invoke("GulatSound", 1.f);
    } else if (introCnt == 2) {
        invoke("zombyTawa", 0.77f);
    } else if (introCnt == 5) {
        stopAllSounds();
        playClip("soundIntroGulat", 0.55f);
    }
    // The fade to black takes 1 s, so it is full at 6.5 s and the pictures swap unseen at 6.7 s.
    // The fade out below then uncovers the new picture.
    invoke("introBlackFadeIn", 5.5f);
    invoke("nextIntroScene", kSceneSeconds);
    introBlackFadeOut();
}

// The overlay is shown first, since a fade on a hidden object would not be seen.
void Manager::introBlackFadeIn() {
    show(introBlack);
    fadeTo(runtime(), introBlack, 1.f, 1.f, "introBlack");
}

// Only the alpha goes to 0; the overlay object itself stays active.
void Manager::introBlackFadeOut() {
    fadeTo(runtime(), introBlack, 0.f, 0.72f, "introBlack");
}

void Manager::GulatSound() {
    playClip("soundIntroShock", 1.f);
}

void Manager::zombyTawa() {
    playClip("soundIntroZombieTawa", 1.f);
}

// The pending steps are cancelled first, or the next picture or a late sound could still arrive
// during the closing fade. The menu is timed to start just as the 0.55 s fade reaches full black.
void Manager::skipIntro() {
    cancelInvoke("introBlackFadeIn");
    cancelInvoke("nextIntroScene");
    cancelInvoke("GulatSound");
    cancelInvoke("zombyTawa");
    stopAllSounds();
    show(introBlack);
    fadeTo(runtime(), introBlack, 1.f, 0.55f, "introBlack");
    invoke("gotoMainMenu", 0.55f);
}

// Reached in three ways: directly from startIntro when the slot has seen the story, after the last
// scene, and after a skip. A repeated call finds INTRO_SCREEN null and leaves out the clean-up.
void Manager::gotoMainMenu() {
    // The story's pictures are not needed again this launch: they go, and their drawings with them.
    if (INTRO_SCREEN) {
        hide(INTRO_SCREEN);
        // The picture pointers are cleared along with the screen so that no later loop touches
        // destroyed objects. introBlack is still faded below, so it has to sit outside this
        // screen.
        scene().destroy(*INTRO_SCREEN);
        INTRO_SCREEN = nullptr;
        introScenes.clear();
        runtime().releaseUnusedArt();
    }
    // Left pending, these would go on changing scenes and darkening the overlay once the menu is
    // up.
    cancelInvoke("nextIntroScene");
    cancelInvoke("introBlackFadeIn");
    if (MainMenuManager::instance) MainMenuManager::instance->startMainMenu();
    fadeTo(runtime(), introBlack, 0.f, 0.72f, "introBlack");
}

// ---------------------------------------------------------------------------------------------
// Options and the like-us reward

void Manager::showOptionScreen() {
    // The return comes before anything is shown or played, so a refused call leaves the banner as
    // it was.
    if (GameVars::instance && GameVars::instance->napindutNaUngStart) return;
    show(optionScreen);
    setShown(stageSelectButton, isDevelopmentEnvironment);
    playClip("soundTabClick", 1.f);
    // Once this slot has claimed the reward, the text that offers it is taken away; this method
    // never shows it again.
    if (store().getInt(keyFbIsClaim(slot())) == 1) hide(likeUsRewardText);
    HideBannerAds();
}

void Manager::hideOptionScreen() {
    hide(optionScreen);
    playClip("soundClose", 1.f);
    ShowBannerAds();
}

// After the claim there is no reward left to offer, so the button skips the screen and goes
// straight to the page.
void Manager::OpenLikeScreen() {
    if (store().getInt(keyFbIsClaim(slot())) == 1) {
        openPage("socialPage", socialPageAddress);
        return;
    }
    show(likeUsScreen);
    playClip("soundTabClick", 1.f);
}

// The page opens on every press, but the reward is paid once per slot: the first press finds the
// key unset, stores 1 and adds 500, and the next one returns at the key check.
void Manager::GotoFacebookLike() {
    openPage("socialPage", socialPageAddress);
    const std::string key = keyFbIsClaim(slot());
    hide(likeUsScreen);
    // A second press (the screen left open, a double tap) only opens the page.
    if (store().getInt(key) == 1) return;
    store().setInt(key, 1);
    hide(likeUsRewardText);
    // Stored at once, with the claim, so a quit right after it cannot keep one and lose the other.
    addDuck(500);
}

void Manager::hideLikeScreen() {
    hide(likeUsScreen);
    playClip("soundClose", 1.f);
}

// ---------------------------------------------------------------------------------------------
// The stage select (a development aid)

void Manager::showCheatStageSelect() {
    if (!isDevelopmentEnvironment) {
        eng::Log::warning("the stage select is a development aid; this build does not open it");
        return;
    }
    show(screenStageSelect);
    // The power read-out is optional: without the tagged object or the weapon catalogue the screen
    // opens without it.
    if (eng::SceneObject* power = scene().findWithTag("pwrCheat"); power && WeaponProperties::instance)
        setText(power, "pwr: " + eng::formatNumber(WeaponProperties::instance->getWeaponsLevel()));
    // With this flag set minusLifeYelma returns before it takes any life. hideCheatStageSelect
    // does not clear it.
    if (GameVars::instance) GameVars::instance->CHEAT_IS_ON = true;
}

void Manager::hideCheatStageSelect() {
    hide(screenStageSelect);
}

// Starts a run at the chosen stage. All checks come first, so a refused call changes neither the
// station nor the run.
void Manager::setStartLEVELCheat(int num) {
    Station* station = Station::instance;
    GameVars* gv = GameVars::instance;
    if (!isDevelopmentEnvironment || !station || !gv) {
        eng::Log::warning("the stage select is a development aid; this build does not start stages");
        return;
    }
    // Converted to int so that the comparison with num stays signed; with 10 records the accepted
    // stages are 0 to 9.
    const int records = static_cast<int>(station->eachStationProperties.size());
    if (num < 0 || num >= records) {
        eng::Log::warning("stage select: there is no stage " + std::to_string(num) + " (0 to " +
                          std::to_string(records - 1) + ")");
        return;
    }
    // Both fields are written before startNow, so they are already in place when the run starts.
    station->samp_stagenum = num;
    station->FIRST_HINTO = 15;
    hide(screenStageSelect);
    // Only stage 6 itself swaps the scenery here. Stage 5 changes nothing, and stage 7 takes the
    // SwitchToOldTrain branch below instead.
    if (num == kOutsideStage) {
        if (Cinematic* c = Cinematic::instance) {
            hide(c->bgInsideTrain);
            hide(c->trainBg);
            show(c->bgOutsideTheTrain);
        }
        if (LabasStationGame::instance) show(LabasStationGame::instance->oldTrain);
    }
    gv->startNow();
    // The old livery belongs to the trains after the wreck; its switch is the stations' own.
    if (num > kOutsideStage && TrainSwitchManager::instance) TrainSwitchManager::instance->SwitchToOldTrain();
    // Credits the distance of the skipped stretches, the chosen stage's own included: num 2 adds
    // records 0, 1 and 2. It adds to whatever meters holds after startNow, and the range check
    // above keeps the index inside the list.
    for (int i = 0; i <= num; ++i)
        gv->meters += station->eachStationProperties[static_cast<std::size_t>(i)].timeBeforeNextStopStation;
}

// ---------------------------------------------------------------------------------------------
// The popcorn game and its notices

void Manager::SHOW_POPCORN_GAME() {
    // Two conditions come before opening: a set start flag refuses silently, and having no
    // survivors brings up the notice instead.
    GameVars* gv = GameVars::instance;
    if (gv && gv->napindutNaUngStart) return;
    if (TOTAL_SURVIVOR <= 0) {
        showWarnNoSurvivor();
        return;
    }
    const std::string key = keyTutorialArrowPop(slot());
    // Written on the first opening only; later openings find 1 and skip the write.
    if (store().getInt(key) == 0) store().setInt(key, 1);
    show(popCornGameScreen.UIScreen);
    show(popCornGameScreen.GameScreen);
    // The game covers whichever screen it was opened from. CLOSE_POPCORN_GAME reads the same flag
    // again to bring that screen back, so the flag must not change while the game is open.
    if (gv && gv->isOnGameOverScreen)
        hide(gv->gameOverScreenUI);
    else if (gv)
        hide(gv->mainMenuScreen);
    HideBannerAds();
}

void Manager::CLOSE_POPCORN_GAME() {
    hide(popCornGameScreen.UIScreen);
    hide(popCornGameScreen.GameScreen);
    GameVars* gv = GameVars::instance;
    if (gv && gv->isOnGameOverScreen)
        show(gv->gameOverScreenUI);
    else if (gv)
        show(gv->mainMenuScreen);
    // Balances the HideBannerAds call made on opening.
    ShowBannerAds();
}

void Manager::showWarnNoSurvivor() {
    show(warnNoSurvivor);
    playClip("soundTabClick", 1.f);
}

void Manager::hideWarnNoSurvivor() {
    hide(warnNoSurvivor);
    playClip("soundClose", 1.f);
}

void Manager::showNoInternet() {
    show(noInternetScreen);
}

void Manager::hideNoInternet() {
    hide(noInternetScreen);
    playClip("soundClose", 1.f);
}

// ---------------------------------------------------------------------------------------------
// Web pages

void Manager::openVelkoPage() {
    openPage("webPage", webPageAddress);
}

void Manager::moregames() {
    openPage("storePage", storePageAddress);
}

// The setting is the name looked up in the platform's configuration, and address is used only when
// that lookup gives an empty string.
void Manager::openPage(std::string_view setting, const std::string& address) {
    // The window's settings file may name the page; else the address the game ships with.
    const std::string configured = runtime().platform().address(setting);
    runtime().platform().openUrl(configured.empty() ? address : configured);
}

} // namespace relvano
