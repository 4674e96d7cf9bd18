// What a rewarded advert shows on the desktop, where there is no advert: a short card of the
// studio's own (a tip, the credits) that says plainly this build shows no adverts, counts down
// about five seconds of real time (the game's time scale is left alone) and may be skipped from
// three seconds on, by its button or Escape. Watched to the end it reports the advert completed;
// skipped, it reports a skip, which gives nothing.
//
// It presents for the second network (its awake installs it there).
#pragma once

#include "engine/AdNetwork.h"
#include "engine/Component.h"
#include "engine/Instance.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class SceneObject;
}

namespace relvano {

class RewardedAdCard final : public eng::Component,
                             public eng::Instance<RewardedAdCard>,
                             public eng::AdPresenter {
    ENG_COMPONENT(RewardedAdCard)
public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void update() override;

    bool present(std::string_view unit, std::function<void(bool watched)> finished) override;
    void withdraw() override;
    // The card's Skip button (and Escape): ends it without the reward, from kSkipAfter on.
    void Skip();
    bool canSkip() const { return isShowing && secondsShown >= kSkipAfter; }

    static constexpr float kSeconds = 5.f;
    static constexpr float kSkipAfter = 3.f;
    static constexpr const char* kControlSkip = "adCardSkip";

    eng::SceneObject* card = nullptr;
    eng::SceneObject* countdownText = nullptr;
    eng::SceneObject* tipText = nullptr;
    eng::SceneObject* skipButton = nullptr;
    eng::SceneObject* skipLabel = nullptr;
    // One a card, in turn.
    std::vector<std::string> tips;

    bool isShowing = false;
    float secondsShown = 0.f; // real seconds since it came up
    int cardsShown = 0;

private:
    void finish(bool watched);
    void refresh();

    std::function<void(bool)> finished_;
    int shownSecond_ = -1;
};

} // namespace relvano
