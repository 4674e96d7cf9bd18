#include "engine/AdNetwork.h"

#include "engine/Log.h"

#include <algorithm>

namespace eng {

AdListener::~AdListener() {
    if (network_) network_->forget(*this);
}

std::string AdSettings::id(std::string_view key, std::string_view fallback) const {
    auto it = ids.find(key);
    return it != ids.end() && !it->second.empty() ? it->second : std::string(fallback);
}

AdNetwork::~AdNetwork() = default;

void AdNetwork::attach(AdListener& listener) {
    listener.network_ = this;
}

void AdNetwork::forget(AdListener& listener) {
    if (listener.network_ != this) return;
    dropAnswersTo(listener);
    listener.network_ = nullptr;
}

// ---- the local stand-in

void LocalAdNetwork::log(const std::string& line) const {
    Log::info("ads (" + name_ + "): " + line);
}

void LocalAdNetwork::answer(AdListener& listener, std::function<void(AdListener&)> deliver) {
    attach(listener);
    answers_.push_back({&listener, std::move(deliver)});
}

void LocalAdNetwork::dropAnswersTo(const AdListener& listener) {
    auto drop = [&](std::vector<Answer>& list) {
        for (Answer& a : list)
            if (a.listener == &listener) a.listener = nullptr;
    };
    drop(answers_);
    drop(delivering_);
    if (presentingTo_ == &listener) presentingTo_ = nullptr;
}

void LocalAdNetwork::update() {
    // Answers asked for while these are delivered wait for the next frame.
    delivering_.swap(answers_);
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        Answer a = delivering_[i];
        if (a.listener) a.deliver(*a.listener);
    }
    delivering_.clear();
}

void LocalAdNetwork::initialize(std::string_view gameId, bool testMode, AdListener& listener) {
    if (!isSupported()) {
        log("not supported here (adverts are switched off)");
        answer(listener, [](AdListener& l) { l.onInitializationFailed("adverts are switched off"); });
        return;
    }
    if (initialized_ || initializing_) return;
    initializing_ = true;
    gameId_ = std::string(gameId);
    log("initializing with game " + gameId_ + (testMode ? " (test mode)" : ""));
    answer(listener, [this](AdListener& l) {
        initializing_ = false;
        initialized_ = true;
        l.onInitializationComplete();
    });
}

void LocalAdNetwork::load(std::string_view unit, AdListener& listener) {
    const std::string u(unit);
    if (!initialized_) {
        answer(listener, [u](AdListener& l) { l.onAdFailedToLoad(u, "the network is not initialized"); });
        return;
    }
    if (settings_.failLoads.count(u) > 0) {
        answer(listener, [u](AdListener& l) { l.onAdFailedToLoad(u, "refused by the test settings"); });
        return;
    }
    answer(listener, [this, u](AdListener& l) {
        loaded_.insert(u);
        l.onAdLoaded(u);
    });
}

void LocalAdNetwork::show(std::string_view unit, AdListener& listener) {
    const std::string u(unit);
    auto fail = [&](const char* why) {
        answer(listener, [u, why](AdListener& l) { l.onShowFailure(u, why); });
    };
    if (!initialized_) return fail("the network is not initialized");
    if (presenting_) return fail("an advert is already showing");
    if (loaded_.erase(u) == 0) return fail("the unit is not loaded");
    if (rewarded_.count(u) == 0) {
        // Nothing is drawn and nothing is asked of the player: it has been shown.
        answer(listener, [u](AdListener& l) {
            l.onShowStart(u);
            l.onShowComplete(u, AdShowCompletion::Completed);
        });
        return;
    }
    if (!presenter_) return fail("nothing here can show a rewarded advert");
    attach(listener);
    presenting_ = true;
    presentingTo_ = &listener;
    const bool shown = presenter_->present(u, [this, u](bool watched) {
        // The listener may have gone while the card was up (it is forgotten then).
        AdListener* who = presentingTo_;
        presenting_ = false;
        presentingTo_ = nullptr;
        log(std::string("rewarded ") + u + (watched ? " watched to the end" : " skipped"));
        if (!who) return;
        answer(*who, [u, watched](AdListener& l) {
            l.onShowComplete(u, watched ? AdShowCompletion::Completed : AdShowCompletion::Skipped);
        });
    });
    if (!shown) {
        presenting_ = false;
        presentingTo_ = nullptr;
        return fail("the rewarded card cannot be shown now");
    }
    answer(listener, [u](AdListener& l) { l.onShowStart(u); });
}

void LocalAdNetwork::showBanner(std::string_view unit) {
    if (!isSupported() || !initialized_ || bannerShowing_) return;
    bannerShowing_ = true;
    log("banner " + std::string(unit) + " (nothing is drawn)");
}

void LocalAdNetwork::hideBanner() {
    bannerShowing_ = false;
}

} // namespace eng
