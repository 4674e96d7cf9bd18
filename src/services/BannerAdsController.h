// The first advertising network's banner and interstitial. It initializes its network when the
// game scene comes up; until that has finished (or where the network is not supported) the
// interstitial falls back to the second network's (VideoAdsManager). On the desktop the network
// is the local stand-in: nothing is drawn and nothing is sent, but every flag follows the calls.
#pragma once

#include "engine/AdNetwork.h"
#include "engine/Component.h"

#include <string>

namespace relvano {

class BannerAdsController final : public eng::Component, public eng::AdListener {
    ENG_COMPONENT(BannerAdsController)
public:
    void describe(eng::Describer& d) override;
    void awake() override;

    void ShowBannerAds();
    void HideBannerAds();
    void RequestInterstitial();
    void ShowInterstitial();

    void onInitializationComplete() override;
    void onInitializationFailed(std::string_view message) override;
    void onAdLoaded(std::string_view unit) override;
    void onAdFailedToLoad(std::string_view unit, std::string_view message) override;
    void onShowFailure(std::string_view unit, std::string_view message) override;

    // The network's identifiers; the player's settings may replace them ("adIds").
    std::string appId = "relvano-desktop";
    std::string bannerUnitId = "relvano-banner";
    std::string interstitialUnitId = "relvano-interstitial";

    bool isBannerShowing = false;
    bool isInterstitialLoaded = false;
    int interstitialsShown = 0;

private:
    eng::AdNetwork& network() const;
};

} // namespace relvano
