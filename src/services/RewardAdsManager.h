// The rewarded advert ("rewardedVideo" on the second network) and the reward it brings: shown
// on a player's request from the shop, the popcorn game or the ticket screen, and, once watched
// to the end, paid to whichever of those screens is open.
#pragma once

#include "engine/AdNetwork.h"
#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>

namespace relvano {

class RewardAdsManager final : public eng::Component,
                               public eng::Instance<RewardAdsManager>,
                               public eng::AdListener {
    ENG_COMPONENT(RewardAdsManager)
public:
    void describe(eng::Describer& d) override;
    void awake() override;

    void Load_REWARD_ADS();
    void Show_REWARD_ADS();
    bool IsRewardAdReady() const { return rewardAdIsReady; }
    // Whether rewarded offers are made at all: false when the player switched adverts off, so
    // the screens keep their rewarded buttons hidden.
    bool OffersRewardAds() const;

    void onAdLoaded(std::string_view unit) override;
    void onAdFailedToLoad(std::string_view unit, std::string_view message) override;
    void onShowFailure(std::string_view unit, std::string_view message) override;
    void onShowStart(std::string_view unit) override;
    void onShowClick(std::string_view unit) override;
    void onShowComplete(std::string_view unit, eng::AdShowCompletion state) override;

    std::string _androidAdUnitId = "rewardedVideo";
    std::string _iOSAdUnitId = "rewardedVideo";
    std::string _adUnitId;
    bool rewardAdIsReady = false;
    // Rewarded adverts watched to the end since launch (the log and tests read it).
    int watchedToTheEnd = 0;

private:
    eng::AdNetwork& network() const;
    void giveReward();
};

// The screens ask this before showing a rewarded button: the manager is there and offers them.
bool rewardAdsOffered();

} // namespace relvano
