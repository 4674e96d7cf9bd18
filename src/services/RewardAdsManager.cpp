/*
 * Loads and shows a rewarded advert on the runtime's second ad slot and pays out when it was
 * watched to the end. Load_REWARD_ADS leads to onAdLoaded, which sets rewardAdIsReady;
 * Show_REWARD_ADS needs that flag, and onShowComplete pays through giveReward before loading the
 * next advert. Which reward is given depends on the screens open at that moment, not on the one
 * from which the advert was started.
 */
#include "services/RewardAdsManager.h"

#include "core/SceneLinks.h"
#include "journey/BuyTicketManager.h"
#include "player/Upgrades.h"
#include "run/Manager.h"
#include "screens/ConvertionSurvGame.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace relvano {

void RewardAdsManager::describe(eng::Describer& d) {
    d.op("Load_REWARD_ADS", &RewardAdsManager::Load_REWARD_ADS);
    d.op("Show_REWARD_ADS", &RewardAdsManager::Show_REWARD_ADS);
    d.op("IsRewardAdReady", &RewardAdsManager::IsRewardAdReady);
    d.op("OffersRewardAds", &RewardAdsManager::OffersRewardAds);
    d.field("_androidAdUnitId", _androidAdUnitId);
    d.field("_iOSAdUnitId", _iOSAdUnitId);
    d.field("_adUnitId", _adUnitId);
    d.field("rewardAdIsReady", rewardAdIsReady);
    d.field("watchedToTheEnd", watchedToTheEnd);
}

eng::AdNetwork& RewardAdsManager::network() const {
    return runtime().adNetwork(eng::Runtime::AdSlot::Second);
}

void RewardAdsManager::awake() {
    registerInstance();
    const eng::AdSettings& settings = runtime().adSettings();
    _androidAdUnitId = settings.id("androidRewardedUnitId", _androidAdUnitId);
    _iOSAdUnitId = settings.id("iOSRewardedUnitId", _iOSAdUnitId);
    // The Android identifier is the one used for loading, showing and matching callbacks; the iOS
    // one is only stored.
    _adUnitId = _androidAdUnitId;
    // Has to follow the settings lookup, so that the network is given the final identifier.
    network().setRewardedUnit(_adUnitId);
}

bool RewardAdsManager::OffersRewardAds() const {
    // Tells whether the network exists on this platform, not whether an advert is loaded;
    // rewardAdIsReady answers that.
    return network().isSupported();
}

bool rewardAdsOffered() {
    // A null-checked shortcut for callers without an instance at hand: no manager means no offer.
    return RewardAdsManager::instance && RewardAdsManager::instance->OffersRewardAds();
}

void RewardAdsManager::Load_REWARD_ADS() {
    network().load(_adUnitId, *this);
}

void RewardAdsManager::onAdLoaded(std::string_view unit) {
    // Callbacks name their unit, and one for a different unit must not mark the rewarded advert as
    // ready.
    if (unit == _adUnitId) rewardAdIsReady = true;
}

void RewardAdsManager::Show_REWARD_ADS() {
    if (!rewardAdIsReady) {
        eng::Log::info("RewardAdsManager: Show_REWARD_ADS: no rewarded advert is ready; nothing shown");
        return;
    }
    network().show(_adUnitId, *this);
    rewardAdIsReady = false;
}

void RewardAdsManager::onShowComplete(std::string_view unit, eng::AdShowCompletion state) {
    if (unit != _adUnitId) return;
    // Only a full viewing pays; any other completion state is logged as a skip.
    if (state == eng::AdShowCompletion::Completed) {
        giveReward();
    } else {
        eng::Log::info("RewardAdsManager: the rewarded advert was skipped; no reward");
    }
    // A skip must not end the offers for the rest of the session: the next advert loads either way.
    Load_REWARD_ADS();
}

// The reward goes to every screen that is open, in this order.
void RewardAdsManager::giveReward() {
    // Counted before any screen is checked, so it also rises when no reward can be paid.
    ++watchedToTheEnd;
    Manager* m = Manager::instance;
    if (!m) {
        eng::Log::warning("RewardAdsManager: no game manager; the reward has nowhere to go");
        return;
    }
    bool paid = false;
    // The shop pays at most one reward. A pending free-ducks offer comes first, and the gun
    // upgrade is given only without one and with the weapon screen showing.
    if (isShown(m->upgradeScreen) && Upgrades::instance) {
        Upgrades& shop = *Upgrades::instance;
        if (shop.isFreeDucksAds) {
            shop.SuccessFreeAdsDucks();
            paid = true;
        } else if (isShown(shop.weaponScreen)) {
            shop.SuccessFreeUpgradeGuns();
            paid = true;
        }
    }
    // This check and the ticket one below stand apart from the shop's, so one advert can pay
    // several times: with the conversion game and the ticket screen both showing, both are
    // rewarded.
    if (isShown(m->popCornGameScreen.UIScreen) && ConvertionSurvGame::instance) {
        ConvertionSurvGame::instance->MultiplyTwoDucksSuccess();
        paid = true;
    }
    if (isShown(m->TICKET_SCREEN) && BuyTicketManager::instance) {
        BuyTicketManager::instance->SuccessOnFreeTicketTravel();
        paid = true;
    }
    // Reached with paid still false when no listed screen is showing, or when the shop is open
    // with neither of its two offers active.
    if (!paid) eng::Log::info("RewardAdsManager: watched, but no rewarding screen is open");
}

void RewardAdsManager::onAdFailedToLoad(std::string_view unit, std::string_view message) {
    // A failed load is only logged; no new attempt is started from here.
    eng::Log::warning("RewardAdsManager: " + std::string(unit) + " failed to load: " + std::string(message));
}

void RewardAdsManager::onShowFailure(std::string_view unit, std::string_view message) {
    eng::Log::warning("RewardAdsManager: " + std::string(unit) + " failed to show: " + std::string(message));
}

void RewardAdsManager::onShowStart(std::string_view unit) {
    eng::Log::info("RewardAdsManager: " + std::string(unit) + " started");
}

void RewardAdsManager::onShowClick(std::string_view unit) {
    eng::Log::info("RewardAdsManager: " + std::string(unit) + " clicked");
}

} // namespace relvano
