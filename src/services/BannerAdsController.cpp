#include "services/BannerAdsController.h"

#include "run/Manager.h"

namespace relvano {
namespace {

bool adsOn() {
    return !Manager::instance || Manager::instance->GAME_HAS_ADS;
}

} // namespace

void BannerAdsController::describe(eng::Describer& d) {
    d.op("ShowBannerAds", &BannerAdsController::ShowBannerAds);
    d.op("HideBannerAds", &BannerAdsController::HideBannerAds);
    d.op("RequestInterstitial", &BannerAdsController::RequestInterstitial);
    d.op("ShowInterstitial", &BannerAdsController::ShowInterstitial);
    d.field("isBannerShowing", isBannerShowing);
    d.field("isInterstitialLoaded", isInterstitialLoaded);
    d.field("interstitialsShown", interstitialsShown);
}

void BannerAdsController::ShowBannerAds() {
    if (adsOn()) isBannerShowing = true;
}

void BannerAdsController::HideBannerAds() {
    if (adsOn()) isBannerShowing = false;
}

void BannerAdsController::RequestInterstitial() {
    if (adsOn()) isInterstitialLoaded = true;
}

void BannerAdsController::ShowInterstitial() {
    if (!adsOn()) return;
    ++interstitialsShown;
    isInterstitialLoaded = false;
}

} // namespace relvano
