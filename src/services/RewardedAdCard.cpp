/*
 * Runs a timed card that stands in for an advert and reports through a stored callback whether it
 * was watched to the end. present stores the callback and zeroes the clock, update advances it and
 * refresh redraws the texts. Time running out and Skip both end in finish, while withdraw closes
 * the card and drops the callback uncalled.
 */
#include "services/RewardedAdCard.h"

#include "core/SceneLinks.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"

#include <algorithm>
#include <cmath>

namespace relvano {

void RewardedAdCard::describe(eng::Describer& d) {
    d.op("Skip", &RewardedAdCard::Skip);
    d.field("isShowing", isShowing);
    d.field("secondsShown", secondsShown);
    d.field("cardsShown", cardsShown);
}

void RewardedAdCard::awake() {
    registerInstance();
    runtime().adNetwork(eng::Runtime::AdSlot::Second).setPresenter(this);
    hide(card);
}

bool RewardedAdCard::present(std::string_view unit, std::function<void(bool watched)> finished) {
    if (isShowing || !card) return false;
    finished_ = std::move(finished);
    isShowing = true;
    secondsShown = 0.f;
    // Keys in refresh start at 2, so -1 makes the first refresh write its texts.
    shownSecond_ = -1;
    if (!tips.empty()) setText(tipText, tips[static_cast<std::size_t>(cardsShown) % tips.size()]);
    ++cardsShown;
    show(card);
    refresh();
    eng::Log::info("rewarded card up for " + std::string(unit) + " (this build shows no adverts)");
    return true;
}

void RewardedAdCard::update() {
    if (!isShowing) return;
    // Real time: a paused game or a changed time scale neither stops nor hurries it.
    secondsShown += runtime().time.unscaledDeltaTime;
    if (secondsShown >= kSeconds) {
        finish(true);
        return;
    }
    refresh();
}

void RewardedAdCard::refresh() {
    // The small slack keeps rounding noise from showing a second too many: with 3.00001 s left the
    // result is still 3, not 4.
    const int left = std::max(1, static_cast<int>(std::ceil(kSeconds - secondsShown - 1e-4f)));
    const bool skippable = canSkip();
    // Texts change once a second, not every frame.
    const int key = left * 2 + (skippable ? 1 : 0);
    if (key == shownSecond_) return;
    shownSecond_ = key;
    setText(countdownText, "YOUR REWARD IN " + std::to_string(left));
    if (skipButton) {
        if (auto* b = skipButton->getComponent<eng::UiButton>()) b->interactable = skippable;
        if (auto* img = skipButton->getComponent<eng::UiImage>())
            img->art = skippable ? "btn_generic" : "btn_grey";
    }
    // kSeconds and kSkipAfter differ by whole seconds, so this number turns over together with
    // left and needs no place in the key.
    const int skipIn = std::max(1, static_cast<int>(std::ceil(kSkipAfter - secondsShown - 1e-4f)));
    setText(skipLabel, skippable ? "SKIP" : "SKIP IN " + std::to_string(skipIn));
}

void RewardedAdCard::Skip() {
    if (!canSkip()) return;
    finish(false);
}

void RewardedAdCard::withdraw() {
    isShowing = false;
    finished_ = nullptr;
    hide(card);
}

void RewardedAdCard::finish(bool watched) {
    isShowing = false;
    hide(card);
    // The callback leaves the member before it runs, so it may call present again without the new
    // callback being wiped.
    auto done = std::move(finished_);
    finished_ = nullptr;
    if (done) done(watched);
}

} // namespace relvano
