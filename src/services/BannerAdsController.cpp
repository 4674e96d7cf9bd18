/*
 * Drives a banner and an interstitial on the runtime's first ad slot, with this component as the
 * listener for the network's callbacks. awake settles the identifiers and starts the network; an
 * interstitial then goes through RequestInterstitial, onAdLoaded and ShowInterstitial, with
 * isInterstitialLoaded linking the steps. While the network is not initialized, both interstitial
 * calls are passed to VideoAdsManager instead. The four show, hide and request methods do nothing
 * when the Manager has ads turned off.
 */
#include "services/BannerAdsController.h"

#include "run/Manager.h"
#include "services/VideoAdsManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace relvano {
namespace {

bool adsOn() {
    // Without a Manager there is no switch to read, and adverts count as on.
    return !Manager::instance || Manager::instance->GAME_HAS_ADS;
}

} // namespace

void BannerAdsController::describe(eng::Describer& d) {
    d.op("ShowBannerAds", &BannerAdsController::ShowBannerAds);
    d.op("HideBannerAds", &BannerAdsController::HideBannerAds);
    d.op("RequestInterstitial", &BannerAdsController::RequestInterstitial);
    d.op("ShowInterstitial", &BannerAdsController::ShowInterstitial);
    d.field("appId", appId);
    d.field("bannerUnitId", bannerUnitId);
    d.field("interstitialUnitId", interstitialUnitId);
    d.field("isBannerShowing", isBannerShowing);
    d.field("isInterstitialLoaded", isInterstitialLoaded);
    d.field("interstitialsShown", interstitialsShown);
}

eng::AdNetwork& BannerAdsController::network() const {
    return runtime().adNetwork(eng::Runtime::AdSlot::First);
}

void BannerAdsController::awake() {
    const eng::AdSettings& settings = runtime().adSettings();
    // The identifiers are read before initialize, which needs the final appId; the current value
    // goes along as the default.
    appId = settings.id("appId", appId);
    bannerUnitId = settings.id("bannerUnitId", bannerUnitId);
    interstitialUnitId = settings.id("interstitialUnitId", interstitialUnitId);
    eng::AdNetwork& net = network();
    // A network that is already initialized, for instance by an earlier instance of this
    // component, is not started again.
    if (!net.isInitialized() && net.isSupported()) net.initialize(appId, false, *this);
}

void BannerAdsController::onInitializationComplete() {
    eng::Log::info("BannerAdsController: the first network is initialized");
}

void BannerAdsController::onInitializationFailed(std::string_view message) {
    eng::Log::warning("BannerAdsController: initialization failed: " + std::string(message));
}

void BannerAdsController::ShowBannerAds() {
    if (!adsOn() || isBannerShowing) return;
    network().showBanner(bannerUnitId);
    // Taken from the network instead of assumed, so a banner that did not come up leaves the flag
    // false and the next call tries again.
    isBannerShowing = network().isBannerShowing();
}

void BannerAdsController::HideBannerAds() {
    if (!adsOn()) return;
    network().hideBanner();
    isBannerShowing = false;
}

void BannerAdsController::RequestInterstitial() {
    if (!adsOn()) return;
    if (network().isInitialized()) {
        // An advert that is already loaded is kept for the next show, and no second one is
        // requested.
        if (!isInterstitialLoaded) network().load(interstitialUnitId, *this);
    } else if (VideoAdsManager::instance) {
        VideoAdsManager::instance->LoadVideoInterAd();
    }
}

void BannerAdsController::ShowInterstitial() {
    if (!adsOn()) return;
    if (!network().isInitialized()) {
        if (VideoAdsManager::instance) VideoAdsManager::instance->ShowVideoInterAds();
        return;
    }
    if (!isInterstitialLoaded) return;
    network().show(interstitialUnitId, *this);
    // One load serves one show: the next ShowInterstitial returns early until another request has
    // been answered by onAdLoaded.
    isInterstitialLoaded = false;
    // Counts calls to show on this network; interstitials passed to VideoAdsManager are not
    // included.
    ++interstitialsShown;
}

void BannerAdsController::onAdLoaded(std::string_view unit) {
    if (unit == interstitialUnitId) isInterstitialLoaded = true;
}

void BannerAdsController::onAdFailedToLoad(std::string_view unit, std::string_view message) {
    if (unit == interstitialUnitId) isInterstitialLoaded = false;
    eng::Log::warning("BannerAdsController: " + std::string(unit) +
                      " failed to load: " + std::string(message));
}

void BannerAdsController::onShowFailure(std::string_view unit, std::string_view message) {
    eng::Log::warning("BannerAdsController: " + std::string(unit) +
                      " failed to show: " + std::string(message));
}

} // namespace relvano
