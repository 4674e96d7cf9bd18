// The second advertising network and its interstitial: it initializes the network when the game
// scene comes up, loads the interstitial, and shows it when the first network cannot (game over).
// Its initialization also sets off the first load of the rewarded advert.
#pragma once

#include "engine/AdNetwork.h"
#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>

namespace relvano {

class VideoAdsManager final : public eng::Component,
                              public eng::Instance<VideoAdsManager>,
                              public eng::AdListener {
    ENG_COMPONENT(VideoAdsManager)
public:
    void describe(eng::Describer& d) override;
    void awake() override;

    void InitializeAds();
    void LoadVideoInterAd();
    void showVideoAds();
    void ShowVideoInterAds();
    // The second network has no banner.
    void ShowBannerAds() {}
    void HideBannerAds() {}

    void onInitializationComplete() override;
    void onInitializationFailed(std::string_view message) override;
    void onAdLoaded(std::string_view unit) override;
    void onAdFailedToLoad(std::string_view unit, std::string_view message) override;
    void onShowFailure(std::string_view unit, std::string_view message) override;
    void onShowStart(std::string_view unit) override;
    void onShowClick(std::string_view unit) override;
    void onShowComplete(std::string_view unit, eng::AdShowCompletion state) override;

    bool _testMode = false;
    // One interstitial unit a phone system, each equal to that system's game identifier; the
    // desktop uses the first system's. The player's settings may replace them ("adIds").
    std::string _androidAdUnitId = "5061237";
    std::string _iOSAdUnitId = "5061236";
    std::string _gameId;
    std::string _adUnitId;
    bool isVideoInterAdReady = false;
    // Interstitials shown since launch (nothing is drawn on the desktop; tests read it).
    int videoInterAdsShown = 0;

private:
    eng::AdNetwork& network() const;
};

} // namespace relvano
