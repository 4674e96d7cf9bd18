// The first advertising network's banner and interstitial. On the desktop there is no network:
// it keeps the banner's state and counts the interstitials it would have shown.
#pragma once

#include "engine/Component.h"

namespace relvano {

class BannerAdsController final : public eng::Component {
    ENG_COMPONENT(BannerAdsController)
public:
    void describe(eng::Describer& d) override;

    void ShowBannerAds();
    void HideBannerAds();
    void RequestInterstitial();
    void ShowInterstitial();

    bool isBannerShowing = false;
    bool isInterstitialLoaded = false;
    int interstitialsShown = 0;
};

} // namespace relvano
