// The upgrade shop the game manager opens from the main menu and the game-over screen. While a
// run is starting it stays shut; the banner advert hides while it is open.
#include "run/Manager.h"

#include "audio/SoundSystem.h"
#include "core/SceneLinks.h"
#include "player/Upgrades.h"
#include "run/GameVars.h"
#include "services/BannerAdsController.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace relvano {

void Manager::showUpgradeScreen() {
    GameVars* gv = GameVars::instance;
    if (gv && gv->napindutNaUngStart) return;
    // The very first launch has nothing to spend before its first run is over.
    if (isFirstTry == "yes" && GameVars::gameOverCount == 0) {
        ShowMessagePopup("START GAME FIRST!!");
        eng::Log::info("shop: START GAME FIRST!!");
        return;
    }
    show(upgradeScreen);
    if (Upgrades::instance) Upgrades::instance->OpenUpgradeScreenWindow();
    runtime().audio.play("soundTabClick");
    if (gv && gv->isOnGameOverScreen && SoundSystem::instance) {
        SoundSystem::instance->StopAllSounds();
        SoundSystem::instance->playShopMusic();
    }
    hideBanner();
}

void Manager::closeUpgradeScreen() {
    GameVars* gv = GameVars::instance;
    hide(upgradeScreen);
    if (SoundSystem* sound = SoundSystem::instance) {
        if (gv && gv->isOnGameOverScreen)
            sound->StopAllSounds();
        else
            sound->playGameplayMusic();
    }
    runtime().audio.play("soundClose");
    if (SoundSystem::instance) SoundSystem::instance->stopShopMusic();
    showBanner();
}

void Manager::hideBanner() {
    if (GameVars::instance && GameVars::instance->adsController)
        GameVars::instance->adsController->HideBannerAds();
}

void Manager::showBanner() {
    if (GameVars::instance && GameVars::instance->adsController)
        GameVars::instance->adsController->ShowBannerAds();
}

} // namespace relvano
