/*
 * Drives one interstitial through the second network: initialize, load, show, and load again on
 * request. Requests go out through network(), and the answers come back to the listener methods,
 * which keep isVideoInterAdReady in step. That flag gates both ends: a load is skipped while it is
 * true, a show while it is false.
 */
#include "services/VideoAdsManager.h"

#include "run/Manager.h"
#include "services/RewardAdsManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace relvano {

void VideoAdsManager::describe(eng::Describer& d) {
    d.op("InitializeAds", &VideoAdsManager::InitializeAds);
    d.op("LoadVideoInterAd", &VideoAdsManager::LoadVideoInterAd);
    d.op("showVideoAds", &VideoAdsManager::showVideoAds);
    d.op("ShowVideoInterAds", &VideoAdsManager::ShowVideoInterAds);
    d.op("ShowBannerAds", &VideoAdsManager::ShowBannerAds);
    d.op("HideBannerAds", &VideoAdsManager::HideBannerAds);
    d.field("_testMode", _testMode);
    d.field("_androidAdUnitId", _androidAdUnitId);
    d.field("_iOSAdUnitId", _iOSAdUnitId);
    d.field("_gameId", _gameId);
    d.field("_adUnitId", _adUnitId);
    d.field("isVideoInterAdReady", isVideoInterAdReady);
    d.field("videoInterAdsShown", videoInterAdsShown);
}

eng::AdNetwork& VideoAdsManager::network() const {
    return runtime().adNetwork(eng::Runtime::AdSlot::Second);
}

void VideoAdsManager::awake() {
    registerInstance();
    InitializeAds();
}

// Identifiers from the settings win over the built-in ones, which serve as the fallback. An
// already initialized network is left as it is, so calling this again does not initialize it
// twice.
void VideoAdsManager::InitializeAds() {
    const eng::AdSettings& settings = runtime().adSettings();
    _androidAdUnitId = settings.id("androidAdUnitId", _androidAdUnitId);
    _iOSAdUnitId = settings.id("iOSAdUnitId", _iOSAdUnitId);
    // The game identifier is the same text as the interstitial unit, so replacing androidAdUnitId
    // in the settings changes both.
    _gameId = _androidAdUnitId;
    eng::AdNetwork& net = network();
    if (!net.isInitialized() && net.isSupported()) net.initialize(_gameId, _testMode, *this);
    // The desktop is no phone: it takes the first system's unit.
    _adUnitId = _androidAdUnitId;
}

void VideoAdsManager::onInitializationComplete() {
    eng::Log::info("VideoAdsManager: the second network is initialized");
    // The rewarded load is put off by one second and called by its operation name, while the
    // interstitial is requested at once below.
    if (RewardAdsManager::instance)
        RewardAdsManager::instance->invoke("Load_REWARD_ADS", 1.f);
    else
        eng::Log::warning("VideoAdsManager: no RewardAdsManager to load the rewarded advert");
    LoadVideoInterAd();
}

void VideoAdsManager::onInitializationFailed(std::string_view message) {
    eng::Log::warning("VideoAdsManager: initialization failed: " + std::string(message));
}

void VideoAdsManager::LoadVideoInterAd() {
    if (isVideoInterAdReady) return;
    if (!network().isSupported()) return; // adverts are switched off: nothing to ask for
    network().load(_adUnitId, *this);
}

void VideoAdsManager::onAdLoaded(std::string_view unit) {
    // Answers for another unit must not mark this interstitial as ready.
    if (unit == _adUnitId) isVideoInterAdReady = true;
}

void VideoAdsManager::onAdFailedToLoad(std::string_view unit, std::string_view message) {
    if (unit == _adUnitId) isVideoInterAdReady = false;
    eng::Log::warning("VideoAdsManager: " + std::string(unit) + " failed to load: " + std::string(message));
}

void VideoAdsManager::showVideoAds() {
    ShowVideoInterAds();
}

void VideoAdsManager::ShowVideoInterAds() {
    // Without a Manager the game counts as having no adverts, and nothing is shown.
    const bool hasAds = Manager::instance && Manager::instance->GAME_HAS_ADS;
    if (!hasAds || !isVideoInterAdReady) return;
    network().show(_adUnitId, *this);
    // A loaded advert serves for one show, so the flag drops here without waiting for the outcome;
    // a further show needs another LoadVideoInterAd and its onAdLoaded.
    isVideoInterAdReady = false;
    ++videoInterAdsShown;
}

void VideoAdsManager::onShowFailure(std::string_view unit, std::string_view message) {
    // The advert that failed is given up, which lets LoadVideoInterAd ask for a fresh one.
    if (unit == _adUnitId) isVideoInterAdReady = false;
    eng::Log::warning("VideoAdsManager: " + std::string(unit) + " failed to show: " + std::string(message));
}

void VideoAdsManager::onShowStart(std::string_view unit) {
    eng::Log::info("VideoAdsManager: " + std::string(unit) + " started");
}

void VideoAdsManager::onShowClick(std::string_view unit) {
    eng::Log::info("VideoAdsManager: " + std::string(unit) + " clicked");
}

void VideoAdsManager::onShowComplete(std::string_view unit, eng::AdShowCompletion) {
    // The next load comes from the first network's RequestInterstitial.
    eng::Log::info("VideoAdsManager: " + std::string(unit) + " completed");
}

} // namespace relvano
