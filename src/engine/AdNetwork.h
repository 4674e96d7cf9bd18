// An advertising network as the game sees it: initialize with a game identifier, load and show
// units (banners, interstitials, rewarded adverts) and hear back through a listener. The game
// has two of them (the first for the banner and interstitial, the second for its own
// interstitial and the rewarded advert); on the desktop both are the local stand-in below,
// which sends nothing anywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AdNetwork;

// How a shown advert ended.
enum class AdShowCompletion { Completed, Skipped, Unknown };

// What a network answers. Every answer comes on a later frame than the call that asked for it.
// A listener hears one network.
class AdListener {
public:
    AdListener() = default;
    AdListener(const AdListener&) = delete;
    AdListener& operator=(const AdListener&) = delete;
    // A listener that goes away is forgotten by the network it used: no answer reaches it after.
    virtual ~AdListener();

    virtual void onInitializationComplete() {}
    virtual void onInitializationFailed(std::string_view /*message*/) {}
    virtual void onAdLoaded(std::string_view /*unit*/) {}
    virtual void onAdFailedToLoad(std::string_view /*unit*/, std::string_view /*message*/) {}
    virtual void onShowFailure(std::string_view /*unit*/, std::string_view /*message*/) {}
    virtual void onShowStart(std::string_view /*unit*/) {}
    virtual void onShowClick(std::string_view /*unit*/) {}
    virtual void onShowComplete(std::string_view /*unit*/, AdShowCompletion /*state*/) {}

private:
    friend class AdNetwork;
    AdNetwork* network_ = nullptr;
};

// What shows a rewarded advert in the window: the local network hands it the unit and is told
// whether the viewer watched to the end (true) or skipped (false).
class AdPresenter {
public:
    AdPresenter() = default;
    AdPresenter(const AdPresenter&) = delete;
    AdPresenter& operator=(const AdPresenter&) = delete;
    // A presenter that goes away stops presenting for its network.
    virtual ~AdPresenter();
    // False when it cannot show one now; finished is called exactly once otherwise, unless the
    // network withdraws the advert first.
    virtual bool present(std::string_view unit, std::function<void(bool watched)> finished) = 0;
    // The network is going away: whatever is showing ends without a word back.
    virtual void withdraw() {}

private:
    friend class AdNetwork;
    AdNetwork* network_ = nullptr;
};

// The player's advert settings (settings.json): the switch, identifiers that replace the game's
// own, and the units a test wants refused.
struct AdSettings {
    // Off: the networks say they are not supported here, so nothing initializes, loads or shows.
    bool enabled = true;
    std::map<std::string, std::string, std::less<>> ids;
    std::set<std::string, std::less<>> failLoads;

    // The identifier the settings give for key, else the game's own.
    std::string id(std::string_view key, std::string_view fallback) const;
};

class AdNetwork {
public:
    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;
    // Whoever still listens or presents is let go (nothing points at a network that is gone).
    virtual ~AdNetwork();

    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    virtual void initialize(std::string_view gameId, bool testMode, AdListener& listener) = 0;
    virtual void load(std::string_view unit, AdListener& listener) = 0;
    virtual void show(std::string_view unit, AdListener& listener) = 0;
    virtual void showBanner(std::string_view unit) = 0;
    virtual void hideBanner() = 0;
    virtual bool isBannerShowing() const = 0;

    // The runtime calls this at the start of every frame: answers due now are delivered.
    virtual void update() {}
    virtual void configure(const AdSettings& /*settings*/) {}
    // Who shows rewarded adverts (nullptr: nobody); a network that draws its own does not ask it.
    void setPresenter(AdPresenter* presenter);
    AdPresenter* presenter() const { return presenter_; }
    // Units the network treats as rewarded (the local network shows its card for them).
    virtual void setRewardedUnit(std::string_view /*unit*/) {}

    // Nothing more reaches the listener (it is going away).
    void forget(AdListener& listener);

protected:
    // Marks the listener as this network's, so its destructor makes the network forget it.
    void attach(AdListener& listener);
    virtual void dropAnswersTo(const AdListener& /*listener*/) {}
    // The presenter changed (or went away) while the network may be presenting.
    virtual void presenterChanged() {}

private:
    std::set<AdListener*> listeners_;
    AdPresenter* presenter_ = nullptr;
};

// The desktop's stand-in: no traffic. It initializes and loads on the next frame; banners and
// interstitials show nothing and end at once; a rewarded unit is shown by the presenter.
class LocalAdNetwork final : public AdNetwork {
public:
    explicit LocalAdNetwork(std::string name) : name_(std::move(name)) {}

    bool isSupported() const override { return settings_.enabled; }
    bool isInitialized() const override { return initialized_; }
    void initialize(std::string_view gameId, bool testMode, AdListener& listener) override;
    void load(std::string_view unit, AdListener& listener) override;
    void show(std::string_view unit, AdListener& listener) override;
    void showBanner(std::string_view unit) override;
    void hideBanner() override;
    bool isBannerShowing() const override { return bannerShowing_; }

    void update() override;
    void configure(const AdSettings& settings) override { settings_ = settings; }
    void setRewardedUnit(std::string_view unit) override { rewarded_.emplace(unit); }

    bool isLoaded(std::string_view unit) const { return loaded_.count(unit) > 0; }
    // A rewarded advert is on screen.
    bool isPresenting() const { return presenting_; }
    const std::string& gameId() const { return gameId_; }

private:
    struct Answer {
        AdListener* listener;
        std::function<void(AdListener&)> deliver;
        std::function<void()> effect;
    };
    void answer(AdListener& listener, std::function<void(AdListener&)> deliver,
                std::function<void()> effect = {});
    void dropAnswersTo(const AdListener& listener) override;
    void presenterChanged() override;
    void log(const std::string& line) const;

    std::string name_;
    AdSettings settings_;
    AdListener* presentingTo_ = nullptr;
    std::uint64_t presentation_ = 0;
    std::string presentingUnit_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool bannerShowing_ = false;
    bool presenting_ = false;
    std::string gameId_;
    std::set<std::string, std::less<>> loaded_;
    std::set<std::string, std::less<>> rewarded_;
    std::vector<Answer> answers_;
    std::vector<Answer> delivering_;
};

} // namespace eng
