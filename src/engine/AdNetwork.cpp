/*
 * Links adverts' listeners and presenter to a network, and supplies a local network that imitates
 * one without drawing adverts itself. Listener, presenter and network point at each other, and
 * each destructor clears the links held by the others. The local network queues its answers, and
 * update() delivers them later, so results never arrive inside the call that asked for them. The
 * order is initialize, update, load, update, show, because the initialized and loaded states
 * change only in update(). A rewarded show also needs a presenter, whose callback ends it.
 */
#include "engine/AdNetwork.h"

#include "engine/Log.h"

#include <algorithm>

namespace eng {

AdListener::~AdListener() {
    if (network_) network_->forget(*this);
}

// An id stored as an empty string counts as missing, so the fallback is used for it too.
std::string AdSettings::id(std::string_view key, std::string_view fallback) const {
    auto it = ids.find(key);
    return it != ids.end() && !it->second.empty() ? it->second : std::string(fallback);
}

AdPresenter::~AdPresenter() {
    if (network_) network_->setPresenter(nullptr);
}

AdNetwork::~AdNetwork() {
    for (AdListener* l : listeners_)
        l->network_ = nullptr;
    if (presenter_) {
        // The link is cut first, so the presenter's destructor will not later call into a network
        // that is gone.
        presenter_->network_ = nullptr;
        presenter_->withdraw();
    }
}

void AdNetwork::setPresenter(AdPresenter* presenter) {
    if (presenter_) presenter_->network_ = nullptr;
    presenter_ = presenter;
    if (presenter) {
        // The other network must let go before the new link is set: its setPresenter(nullptr)
        // clears presenter->network_, which would otherwise wipe out the link made on the next
        // line. It also lets that network end a show in progress.
        if (presenter->network_ && presenter->network_ != this) presenter->network_->setPresenter(nullptr);
        presenter->network_ = this;
    }
    presenterChanged();
}

void AdNetwork::attach(AdListener& listener) {
    if (listener.network_ == this) return;
    if (listener.network_) {
        Log::warning("ads: a listener moved to another network; the first forgets it");
        listener.network_->forget(listener);
    }
    listener.network_ = this;
    listeners_.insert(&listener);
}

void AdNetwork::forget(AdListener& listener) {
    if (listener.network_ != this) return;
    // Queued answers hold raw pointers to the listener, so they are cleared along with the link.
    dropAnswersTo(listener);
    listeners_.erase(&listener);
    listener.network_ = nullptr;
}

// ---- the local stand-in

void LocalAdNetwork::log(const std::string& line) const {
    Log::info("ads (" + name_ + "): " + line);
}

void LocalAdNetwork::answer(AdListener& listener, std::function<void(AdListener&)> deliver,
                            std::function<void()> effect) {
    // Attaching lets the listener's destructor find this network and cancel the answer queued
    // here.
    attach(listener);
    answers_.push_back({&listener, std::move(deliver), std::move(effect)});
}

// Entries lose their listener but stay in the list. Their effects still run, and the index loop in
// update() stays valid when a listener goes away during delivery.
void LocalAdNetwork::dropAnswersTo(const AdListener& listener) {
    auto drop = [&](std::vector<Answer>& list) {
        for (Answer& a : list)
            if (a.listener == &listener) a.listener = nullptr;
    };
    drop(answers_);
    drop(delivering_);
    if (presentingTo_ == &listener) presentingTo_ = nullptr;
}

void LocalAdNetwork::presenterChanged() {
    // The card that was showing went away: the advert ends as a failed show, never as watched.
    if (!presenting_) return;
    AdListener* who = presentingTo_;
    const std::string u = presentingUnit_;
    presenting_ = false;
    presentingTo_ = nullptr;
    // Moving the number on makes the lost card's callback stale, should it still arrive.
    ++presentation_;
    if (who) answer(*who, [u](AdListener& l) { l.onShowFailure(u, "the rewarded card went away"); });
}

void LocalAdNetwork::update() {
    // Answers asked for while these are delivered wait for the next frame.
    delivering_.swap(answers_);
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        // Copied only when its turn comes, so a listener forgotten during an earlier answer of
        // this pass is already null here.
        Answer a = delivering_[i];
        // What the network itself does happens whether or not anyone still listens.
        if (a.effect) a.effect();
        // The effect has run by now, so a listener can call load() from onInitializationComplete()
        // and find the network initialized.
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
    // A repeated call queues no answer; the listener of the call that started the initialization
    // is the one told.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    gameId_ = std::string(gameId);
    log("initializing with game " + gameId_ + (testMode ? " (test mode)" : ""));
    answer(
        listener, [](AdListener& l) { l.onInitializationComplete(); },
        [this] {
            initializing_ = false;
            initialized_ = true;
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
    // The unit joins loaded_ in update(), not here, so a show() before then fails as not loaded.
    answer(
        listener, [u](AdListener& l) { l.onAdLoaded(u); }, [this, u] { loaded_.insert(u); });
}

void LocalAdNetwork::show(std::string_view unit, AdListener& listener) {
    const std::string u(unit);
    auto fail = [&](const char* why) {
        answer(listener, [u, why](AdListener& l) { l.onShowFailure(u, why); });
    };
    if (!initialized_) return fail("the network is not initialized");
    if (presenting_) return fail("an advert is already showing");
    // erase() both tests for the load and uses it up, so the unit needs a new load() after this
    // point even if the presenter is missing or refuses. The checks above come first and leave the
    // load in place.
    if (loaded_.erase(u) == 0) return fail("the unit is not loaded");
    if (rewarded_.count(u) == 0) {
        // Nothing is drawn and nothing is asked of the player: it has been shown.
        answer(listener, [u](AdListener& l) {
            l.onShowStart(u);
            l.onShowComplete(u, AdShowCompletion::Completed);
        });
        return;
    }
    if (!presenter()) return fail("nothing here can show a rewarded advert");
    // No answer has been queued yet to attach the listener, and without the link its destructor
    // could not clear presentingTo_.
    attach(listener);
    presenting_ = true;
    presentingTo_ = &listener;
    presentingUnit_ = u;
    // Each card keeps its own number: if card 7 reports after presentation_ has reached 8, its
    // callback is ignored and cannot end a later advert.
    const std::uint64_t showing = ++presentation_;
    const bool shown = presenter()->present(u, [this, u, showing](bool watched) {
        if (showing != presentation_ || !presenting_) return; // withdrawn meanwhile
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
    // While one banner counts as showing, a call for another unit is ignored until hideBanner().
    if (!isSupported() || !initialized_ || bannerShowing_) return;
    bannerShowing_ = true;
    log("banner " + std::string(unit) + " (nothing is drawn)");
}

void LocalAdNetwork::hideBanner() {
    bannerShowing_ = false;
}

} // namespace eng
