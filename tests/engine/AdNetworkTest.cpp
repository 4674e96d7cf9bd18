// The local advert network: every answer on a later frame, interstitials that end at once, the
// rewarded unit shown by a presenter, the switch and the refused loads of the settings, and a
// listener that goes away before its answer.
#include "engine/AdNetwork.h"
#include "engine/Log.h"
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

// Writes every answer down as one line of text, in order of arrival, so a test can compare a whole
// sequence at once. The reason given for a failed load or show is dropped; only a failed
// initialization keeps its text.
struct Recorder final : AdListener {
    std::vector<std::string> heard;
    void onInitializationComplete() override { heard.push_back("initialized"); }
    void onInitializationFailed(std::string_view m) override {
        heard.push_back("init failed: " + std::string(m));
    }
    void onAdLoaded(std::string_view u) override { heard.push_back("loaded " + std::string(u)); }
    void onAdFailedToLoad(std::string_view u, std::string_view) override {
        heard.push_back("load failed " + std::string(u));
    }
    void onShowFailure(std::string_view u, std::string_view) override {
        heard.push_back("show failed " + std::string(u));
    }
    void onShowStart(std::string_view u) override { heard.push_back("started " + std::string(u)); }
    void onShowComplete(std::string_view u, AdShowCompletion s) override {
        heard.push_back(std::string(s == AdShowCompletion::Completed ? "completed " : "skipped ") +
                        std::string(u));
    }
    // Hands over the list and leaves it empty, so the next comparison covers only what is heard
    // from here on.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};

// Holds the callback of one advert until the test ends it, and refuses a second advert while the
// first is up.
struct Presenter final : AdPresenter {
    std::function<void(bool)> finish;
    bool present(std::string_view, std::function<void(bool)> finished) override {
        if (finish) return false;
        finish = std::move(finished);
        return true;
    }
    // The callback is taken out before it is called, so an advert presented from inside it is
    // accepted. Calling this with nothing presented throws, since an empty std::function is
    // invoked.
    void end(bool watched) { std::exchange(finish, nullptr)(watched); }
};

using Heard = std::vector<std::string>;

class AdNetworkTest : public ::testing::Test {
protected:
    AdNetworkTest() { Log::setEcho(false); }
    // Initialization is answered only by an update, so one is run here. The "initialized" line is
    // then dropped and the test starts with an empty list.
    void ready() {
        net.initialize("game", false, who);
        net.update();
        who.take();
    }
    // Members are destroyed in reverse order, so the recorder goes before the network at the end
    // of each test.
    LocalAdNetwork net{"test network"};
    Recorder who;
};

TEST_F(AdNetworkTest, InitializesAndLoadsOnTheNextFrame) {
    net.load("inter", who);
    net.initialize("game", false, who);
    EXPECT_FALSE(net.isInitialized());
    EXPECT_TRUE(who.heard.empty()) << "nothing is answered during the call";
    net.update();
    EXPECT_TRUE(net.isInitialized());
    EXPECT_EQ(net.gameId(), "game");
    // The load was asked for first, so its failure is heard first, although the same update also
    // completes the initialization.
    EXPECT_EQ(who.take(), (Heard{"load failed inter", "initialized"})) << "a load before initializing fails";

    net.load("inter", who);
    EXPECT_FALSE(net.isLoaded("inter"));
    net.update();
    EXPECT_TRUE(net.isLoaded("inter"));
    EXPECT_EQ(who.take(), Heard{"loaded inter"});
}

TEST_F(AdNetworkTest, AnInterstitialEndsAtOnceAndMustBeLoadedAgain) {
    ready();
    net.load("inter", who);
    net.update();
    who.take();
    net.show("inter", who);
    // Both shows are asked for before any update. The first uses up the single load, so the second
    // fails, and the three answers arrive together.
    net.show("inter", who);
    net.update();
    EXPECT_EQ(who.take(), (Heard{"started inter", "completed inter", "show failed inter"}));
    EXPECT_FALSE(net.isLoaded("inter"));
}

TEST_F(AdNetworkTest, ARewardedUnitIsShownByThePresenterUntilWatchedOrSkipped) {
    Presenter card;
    net.setRewardedUnit("rewardedVideo");
    ready();
    net.load("rewardedVideo", who);
    net.update();
    net.show("rewardedVideo", who);
    net.update();
    // The "loaded" line is still in the list because nothing was taken after the first update. The
    // unit was ready, so the lack of a presenter is what fails the show.
    EXPECT_EQ(who.take(), (Heard{"loaded rewardedVideo", "show failed rewardedVideo"})) << "no presenter";

    net.setPresenter(&card);
    for (bool watched : {true, false}) {
        net.load("rewardedVideo", who);
        net.update();
        net.show("rewardedVideo", who);
        net.update();
        EXPECT_TRUE(net.isPresenting());
        // A further update while the card is up must add no line: the advert waits for its
        // presenter, not for time to pass.
        net.update();
        card.end(watched);
        // Presenting is over as soon as the card ends, before the next update runs.
        EXPECT_FALSE(net.isPresenting());
        net.update();
        EXPECT_EQ(who.take(), (Heard{"loaded rewardedVideo", "started rewardedVideo",
                                     std::string(watched ? "completed" : "skipped") + " rewardedVideo"}));
    }
}

TEST_F(AdNetworkTest, SwitchedOffOrRefusedByTheSettings) {
    AdSettings settings;
    // The refusal goes by unit name, so "inter" loads in the same update in which the rewarded
    // unit fails.
    settings.failLoads.insert("rewardedVideo");
    net.configure(settings);
    ready();
    net.load("rewardedVideo", who);
    net.load("inter", who);
    net.update();
    EXPECT_EQ(who.take(), (Heard{"load failed rewardedVideo", "loaded inter"}));

    LocalAdNetwork off("off");
    settings.enabled = false;
    off.configure(settings);
    EXPECT_FALSE(off.isSupported());
    off.initialize("game", false, who);
    off.update();
    EXPECT_FALSE(off.isInitialized());
    off.showBanner("banner");
    EXPECT_FALSE(off.isBannerShowing());
    // The switch is reported through the ordinary failure answer, on an update as usual, and the
    // banner request adds nothing to the list.
    EXPECT_EQ(who.take(), Heard{"init failed: adverts are switched off"});
}

TEST_F(AdNetworkTest, WhoeverGoesAwayIsLetGo) {
    net.setRewardedUnit("rewardedVideo");
    {
        // The listener dies between the request and the update that answers it, so the pending
        // answer must not reach the destroyed object.
        Recorder gone;
        net.initialize("game", false, gone);
    }
    net.update();
    EXPECT_TRUE(net.isInitialized()) << "the network's own work goes on without the listener";

    // A listener gone while the card is up: the card's end reaches nobody.
    auto card = std::make_unique<Presenter>();
    net.setPresenter(card.get());
    auto later = std::make_unique<Recorder>();
    net.load("rewardedVideo", *later);
    net.update();
    net.show("rewardedVideo", *later);
    later.reset();
    // No update has run since the show, so the presenter must have received its callback during
    // the show call itself; otherwise this call would throw.
    card->end(true);
    net.update();
    EXPECT_FALSE(net.isPresenting());

    // The card gone while it is up: the show failed, never watched.
    net.load("rewardedVideo", who);
    net.update();
    net.show("rewardedVideo", who);
    // Destroying the presenter is enough to clear it from the network and to end the presentation,
    // with no call to setPresenter.
    card.reset();
    EXPECT_EQ(net.presenter(), nullptr);
    EXPECT_FALSE(net.isPresenting());
    net.update();
    EXPECT_EQ(who.take(),
              (Heard{"loaded rewardedVideo", "started rewardedVideo", "show failed rewardedVideo"}));

    // The network gone first: its listeners and its presenter outlive it safely.
    auto shortLived = std::make_unique<LocalAdNetwork>("short");
    // The initialization is still unanswered when the network is destroyed, so this listener hears
    // nothing. Both objects are destroyed later, at the end of the test, when there is no network
    // left to tell.
    Recorder stays;
    Presenter staysToo;
    shortLived->setPresenter(&staysToo);
    shortLived->initialize("game", false, stays);
    shortLived.reset();
    EXPECT_TRUE(stays.heard.empty());
}

// Only a real boolean moves the switch. A string or a number, even 0, leaves adverts on and adds a
// warning, and the rest of the settings stay usable.
TEST(AdSettingsTest, TheAdsSwitchAndTheIdentifiersFromSettingsJson) {
    struct Case {
        const char* text;
        bool ads;
        bool warned;
    };
    const Case cases[] = {
        {R"({})", true, false},
        {R"({"ads": false})", false, false},
        {R"({"ads": true})", true, false},
        {R"({"ads": "no"})", true, true},
        {R"({"ads": 0})", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> warnings;
        bool usable = false;
        const Settings s = Settings::parse(c.text, "settings.json", warnings, {}, usable);
        ASSERT_TRUE(usable);
        EXPECT_EQ(s.adSettings().enabled, c.ads);
        EXPECT_EQ(!warnings.empty(), c.warned);
        if (c.warned) {
            // The warning has to name the key, so that a player can find the wrong entry.
            EXPECT_NE(warnings.front().find("ads"), std::string::npos) << warnings.front();
        }
    }

    std::vector<std::string> warnings;
    bool usable = false;
    const Settings s = Settings::parse(R"({"adIds": {"androidAdUnitId": "123", "bad": 5},
                                          "adFailLoads": ["rewardedVideo", 3]})",
                                       "settings.json", warnings, {}, usable);
    const AdSettings a = s.adSettings();
    EXPECT_EQ(a.id("androidAdUnitId", "own"), "123");
    // The second argument is the fallback, returned when the settings hold no identifier under
    // that name.
    EXPECT_EQ(a.id("iOSAdUnitId", "own"), "own");
    EXPECT_EQ(a.failLoads.count("rewardedVideo"), 1u);
    // One warning comes from the 5 under "bad" and one from the 3 in the list. The valid entries
    // beside them are kept.
    EXPECT_EQ(warnings.size(), 2u) << "the number id and the number unit";
    // Written back as given, and the switch always.
    const std::string text = s.text();
    // The input had no "ads" entry, so this line comes from the default value.
    EXPECT_NE(text.find("\"ads\": true"), std::string::npos);
    EXPECT_NE(text.find("\"androidAdUnitId\": \"123\""), std::string::npos);
}

} // namespace
} // namespace eng
