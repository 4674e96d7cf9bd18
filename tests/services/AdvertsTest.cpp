// The adverts in the game scene: the second network coming up at launch, the rewarded card and
// where its reward goes, the interstitial under the advert switch, and the player's "ads"
// setting and the test setting that refuses the rewarded load.
#include "core/GameFixture.h"
#include "core/SceneLinks.h"
#include "journey/BuyTicketManager.h"
#include "journey/Station.h"
#include "player/Upgrades.h"
#include "screens/ConvertionSurvGame.h"
#include "services/BannerAdsController.h"
#include "services/RewardAdsManager.h"
#include "services/RewardedAdCard.h"
#include "services/VideoAdsManager.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"

namespace relvano::test {
namespace {

// Installed before the ticket screen opens, so that a missing or present advert offer there cannot
// be put down to the test machine's own connection.
class Online final : public eng::Platform {
public:
    bool isNetworkReachable() const override { return true; }
};

// The accessors dereference static instance pointers without a check, so the scene must have
// created these objects before a helper is called. The ASSERT lines inside the helpers end the
// helper and not the test that called it: the test runs on with the failure recorded.
class AdvertsTest : public GameSceneTest {
protected:
    RewardAdsManager& rewards() { return *RewardAdsManager::instance; }
    VideoAdsManager& video() { return *VideoAdsManager::instance; }
    RewardedAdCard& card() { return *RewardedAdCard::instance; }

    // Frames until the card has gone and its answer reached the manager.
    void watchToTheEnd() {
        ASSERT_TRUE(card().isShowing);
        // The bound turns a card that never closes into a failed assert below instead of a test
        // that hangs.
        for (int i = 0; i < 600 && card().isShowing; ++i)
            frames(1);
        ASSERT_FALSE(card().isShowing);
        frames(1);
    }
    void skipAsSoonAsAllowed() {
        ASSERT_TRUE(card().isShowing);
        // Polling frame by frame puts the tap on the first frame that allows a skip, so
        // secondsShown ends just past kSkipAfter and well short of kSeconds. If the bound runs out
        // the tap is still made, and the assert after it reports a card that stayed up.
        for (int i = 0; i < 600 && !card().canSkip(); ++i)
            frames(1);
        tap(RewardedAdCard::kControlSkip);
        ASSERT_FALSE(card().isShowing);
        frames(1);
    }
    // The popcorn game's result with this many ducks, as a finished game leaves it.
    void popcornResult(int ducks) {
        manager().TOTAL_SURVIVOR = 10;
        manager().SHOW_POPCORN_GAME();
        frames(1);
        // Written after the frame that follows the show, so it replaces whatever count the game
        // has by then, and before the done screen is asked for, which has to work from this
        // number.
        ConvertionSurvGame::instance->ducksNum = ducks;
        ConvertionSurvGame::instance->showDoneNaScreen();
        frames(1);
    }
    void openShop() {
        manager().isFirstTry = "no";
        GameVars::gameOverCount = 1;
        manager().showUpgradeScreen();
        ASSERT_TRUE(isShown(manager().upgradeScreen));
    }
    // The ticket screen of a best station of 4 with no ducks: the free Taft ticket on offer.
    void openTickets(bool firstVisit) {
        // The platform, the visit flag, the best station and the ducks are all in place before the
        // tap on start, because the asserts look at the offer straight after it.
        rt.setPlatform(std::make_unique<Online>());
        // A first visit is simply the key left unset. The key is built from the save's file name,
        // so saveFileName must already be the one the game will use.
        if (!firstVisit) rt.prefs().setInt(keyFirstBuyTicket(gv().saveFileName), 1);
        gv().overAllBestStation = 4;
        gv().nakabiliNaNgTicket = false;
        manager().TOTAL_DUCK = 0;
        tap("start");
        ASSERT_TRUE(isShown(manager().TICKET_SCREEN));
        ASSERT_TRUE(isShown(BuyTicketManager::instance->buttonFreeAdsTaft));
    }
};

TEST_F(AdvertsTest, AtLaunchTheInterstitialLoadsAtOnceAndTheRewardedAdvertASecondLater) {
    eng::AdNetwork& second = rt.adNetwork(eng::Runtime::AdSlot::Second);
    EXPECT_EQ(video()._gameId, video()._androidAdUnitId);
    EXPECT_EQ(rewards()._adUnitId, "rewardedVideo");
    // -1 stands for not seen yet. The loop looks before it runs a frame, notes the first time each
    // flag is found set, and stops at the rewarded one or after 300 frames.
    double initialized = -1, interstitial = -1, rewarded = -1;
    for (int i = 0; i < 300 && rewarded < 0; ++i) {
        if (initialized < 0 && second.isInitialized()) initialized = rt.time.time;
        if (interstitial < 0 && video().isVideoInterAdReady) interstitial = rt.time.time;
        if (rewarded < 0 && rewards().rewardAdIsReady) rewarded = rt.time.time;
        frames(1);
    }
    ASSERT_GE(initialized, 0.0);
    ASSERT_GE(rewarded, 0.0);
    EXPECT_LT(initialized, 0.1) << "the network initializes on the frame after the scene";
    // This also catches an interstitial that never loaded: its time would still be -1 while
    // initialized is at least 0, a difference of -1 or less, far outside 0.05.
    EXPECT_NEAR(interstitial - initialized, 0.0, 0.05) << "the interstitial's load follows at once";
    EXPECT_NEAR(rewarded - initialized, 1.0, 0.05);
    EXPECT_TRUE(rt.adNetwork(eng::Runtime::AdSlot::First).isInitialized());
}

TEST_F(AdvertsTest, OverTheConversionScreenACompletedCardDoublesTheDucksOnce) {
    toMainMenu();
    popcornResult(40);
    // An odd starting count, so that ducks paid to the shop's total by mistake would show as
    // something other than 7.
    manager().TOTAL_DUCK = 7;
    ASSERT_TRUE(rewards().IsRewardAdReady());
    const float timeScale = rt.time.timeScale;
    rewards().Show_REWARD_ADS();
    EXPECT_FALSE(rewards().rewardAdIsReady);
    EXPECT_EQ(rt.time.timeScale, timeScale) << "the card leaves the time scale alone";
    watchToTheEnd();
    EXPECT_EQ(ConvertionSurvGame::instance->ducksNum, 80);
    EXPECT_EQ(manager().TOTAL_DUCK, 7) << "no shop ducks";

    // While the next advert loads, a second show does nothing.
    ASSERT_FALSE(rewards().rewardAdIsReady);
    // Emptied first, so the message found below must come from this second show.
    eng::Log::clear();
    rewards().Show_REWARD_ADS();
    EXPECT_FALSE(card().isShowing);
    EXPECT_TRUE(eng::Log::contains("no rewarded advert is ready"));
    frames(2);
    EXPECT_TRUE(rewards().rewardAdIsReady) << "loaded again";

    // The offer is used: another watched advert doubles nothing.
    rewards().Show_REWARD_ADS();
    watchToTheEnd();
    // A second doubling would have made it 160.
    EXPECT_EQ(ConvertionSurvGame::instance->ducksNum, 80);
}

TEST_F(AdvertsTest, OverTheTicketScreenACompletedCardStartsTheRunOnTheFreeTicket) {
    toMainMenu();
    openTickets(true);
    ASSERT_TRUE(rewards().IsRewardAdReady());
    BuyTicketManager::instance->ShowRewardAds();
    watchToTheEnd();
    EXPECT_FALSE(isShown(manager().TICKET_SCREEN));
    EXPECT_EQ(BuyTicketManager::instance->station_index, 4) << "Taft";
    EXPECT_EQ(Station::instance->samp_stagenum, 4);
    EXPECT_EQ(manager().TOTAL_DUCK, 0) << "no shop reward";
    EXPECT_EQ(Upgrades::instance->isFreeDucksAds, false);
}

TEST_F(AdvertsTest, ASkippedCardGivesNothingAndTheNextAdvertLoads) {
    toMainMenu();
    openTickets(false);
    BuyTicketManager::instance->ShowRewardAds();
    // Before three seconds the Skip button (and Escape, which presses it) does nothing.
    frames(60);
    tap(RewardedAdCard::kControlSkip);
    EXPECT_TRUE(card().isShowing);
    skipAsSoonAsAllowed();
    EXPECT_GE(card().secondsShown, RewardedAdCard::kSkipAfter);
    EXPECT_LT(card().secondsShown, RewardedAdCard::kSeconds);
    EXPECT_TRUE(isShown(manager().TICKET_SCREEN)) << "no free ticket";
    EXPECT_EQ(BuyTicketManager::instance->station_index, 0);
    EXPECT_EQ(rewards().watchedToTheEnd, 0);
    frames(2);
    EXPECT_TRUE(rewards().rewardAdIsReady);
}

TEST_F(AdvertsTest, OverTheFreeDucksPanelTheShopsAmountOnce) {
    toMainMenu();
    openShop();
    manager().TOTAL_DUCK = 100;
    const int amount = Upgrades::instance->freeDucksVal;
    // With an amount of 0 the sums below would hold even if no reward were paid.
    ASSERT_GT(amount, 0);
    Upgrades::instance->ShowFreeDucksAds();
    // The game is paused under the card: real time still runs it out.
    rt.time.timeScale = 0.f;
    watchToTheEnd();
    rt.time.timeScale = 1.f;
    frames(1);
    EXPECT_EQ(manager().TOTAL_DUCK, 100 + amount);
    EXPECT_FALSE(Upgrades::instance->isFreeDucksAds);
    // A reward paid again on a later frame would show here as 100 plus twice the amount.
    frames(5);
    EXPECT_EQ(manager().TOTAL_DUCK, 100 + amount) << "once";
}

TEST_F(AdvertsTest, TheSecondNetworksInterstitialFollowsTheAdvertSwitch) {
    // Half a second covers the interstitial, which loads right after the network initializes; the
    // rewarded advert, a second behind, is not needed here.
    advance(0.5);
    ASSERT_TRUE(video().isVideoInterAdReady);
    manager().GAME_HAS_ADS = false;
    video().ShowVideoInterAds();
    video().showVideoAds();
    EXPECT_TRUE(video().isVideoInterAdReady) << "still loaded";
    EXPECT_EQ(video().videoInterAdsShown, 0);

    manager().GAME_HAS_ADS = true;
    video().ShowVideoInterAds();
    EXPECT_FALSE(video().isVideoInterAdReady);
    EXPECT_EQ(video().videoInterAdsShown, 1);
    frames(3);
    EXPECT_FALSE(video().isVideoInterAdReady) << "only a new load readies it";
    // Nothing is loaded now, so this show must leave the count at 1.
    video().ShowVideoInterAds();
    EXPECT_EQ(video().videoInterAdsShown, 1);
    video().LoadVideoInterAd();
    frames(1);
    EXPECT_TRUE(video().isVideoInterAdReady);
}

TEST_F(AdvertsTest, TheFirstNetworksBannerAndInterstitialWorkTheirFlags) {
    advance(0.5);
    BannerAdsController& first = *gv().adsController;
    first.ShowBannerAds();
    EXPECT_TRUE(first.isBannerShowing);
    first.HideBannerAds();
    EXPECT_FALSE(first.isBannerShowing);
    first.RequestInterstitial();
    frames(1);
    EXPECT_TRUE(first.isInterstitialLoaded);
    first.ShowInterstitial();
    EXPECT_EQ(first.interstitialsShown, 1);
    EXPECT_FALSE(first.isInterstitialLoaded);
    // A show by the second network would have cleared this flag, as the test above demonstrates.
    EXPECT_TRUE(video().isVideoInterAdReady) << "the first network served it";
}

// The player switched adverts off in settings.json.
class AdvertsOffTest : public AdvertsTest {
protected:
    void prepare(eng::PrefsStore&) override {
        eng::AdSettings off;
        off.enabled = false;
        rt.setAdSettings(off);
    }
};

TEST_F(AdvertsOffTest, NothingLoadsAndNoRewardedButtonShowsAnywhere) {
    toMainMenu();
    EXPECT_FALSE(rewards().rewardAdIsReady);
    EXPECT_FALSE(video().isVideoInterAdReady);
    EXPECT_FALSE(rewards().OffersRewardAds());
    gv().adsController->ShowBannerAds();
    EXPECT_FALSE(gv().adsController->isBannerShowing);

    rt.setPlatform(std::make_unique<Online>());
    // The state is set by hand because openTickets() asserts that the free Taft button is shown,
    // the very thing that must not happen here.
    gv().overAllBestStation = 4;
    manager().TOTAL_DUCK = 0;
    tap("start");
    ASSERT_TRUE(isShown(manager().TICKET_SCREEN));
    for (eng::SceneObject* free :
         {BuyTicketManager::instance->buttonFreeAdsTaft, BuyTicketManager::instance->buttonFreeAdsAlabang,
          BuyTicketManager::instance->buttonFreeAdsNaga, BuyTicketManager::instance->buttonFreeAdsCebu})
        EXPECT_FALSE(isShown(free)) << "no free ticket";
    manager().closeBuyTicket();

    openShop();
    EXPECT_FALSE(isShown(Upgrades::instance->librengDuckContainer)) << "no free-ducks panel";
    manager().closeUpgradeScreen();

    popcornResult(40);
    for (eng::SceneObject* grey : {ConvertionSurvGame::instance->buttonGreyDuckTimes2,
                                   ConvertionSurvGame::instance->buttonGreyDuckTimesOther})
        EXPECT_FALSE(isShown(grey->parent())) << "no double offer";
    // Called directly, past the hidden button: the method itself must not bring up a card either.
    ConvertionSurvGame::instance->DucksTimesTwo();
    EXPECT_FALSE(card().isShowing);
}

// The test setting that makes the rewarded load fail.
class RewardedLoadRefusedTest : public AdvertsTest {
protected:
    void prepare(eng::PrefsStore&) override {
        eng::AdSettings refused;
        // The entry has to match the rewarded unit's id, the same string the launch test expects
        // in _adUnitId; the other units keep loading.
        refused.failLoads.insert("rewardedVideo");
        rt.setAdSettings(refused);
    }
};

TEST_F(RewardedLoadRefusedTest, TheRewardedAdvertStaysUnreadyUntilTheGameQuits) {
    // The rewarded load is due about a second after the network initializes, so by three seconds
    // it has been tried and refused.
    advance(3.0);
    EXPECT_FALSE(rewards().rewardAdIsReady);
    EXPECT_TRUE(eng::Log::contains("rewardedVideo failed to load"));
    EXPECT_TRUE(video().isVideoInterAdReady) << "only the rewarded unit is refused";
    rewards().Show_REWARD_ADS();
    EXPECT_FALSE(card().isShowing);
    advance(30.0);
    EXPECT_FALSE(rewards().rewardAdIsReady) << "no retry";
}

} // namespace
} // namespace relvano::test
