// The bot's visits to the shop and the character window between runs, as a careful player makes
// them: on the game-over screen it opens the shop and spends its ducks one purchase at a time on
// what helps most for the price (the antidote and health first, then the gun it used most), and
// on the main menu it switches to a better character once it owns one (buying one when the
// ducks allow). It reads what the cards and panels show and presses their buttons' controls;
// its choices come from the bot's seeded generator. It also notes, for the soak runs' reports,
// the run in which each station was first reached.
#pragma once

#include "engine/Random.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace eng {
class Runtime;
}

namespace relvano::app {

class AutoplayShop final {
public:
    // Off: the bot never opens the shop or the character window (to compare runs without them).
    void setEnabled(bool on) { enabled_ = on; }

    // Called before the bot's menu taps each frame; true while it is busy in a screen of its own
    // (the menus then wait).
    bool update(eng::Runtime& rt, eng::Random& random, std::int64_t frame);
    // Called on every frame of play: which weapon the character holds.
    void watchRun(eng::Runtime& rt);

private:
    struct Purchase {
        double value = 0.; // how much it helps, before its price
        int price = 0;
        std::deque<std::string> taps;
    };

    void noteStations(eng::Runtime& rt);
    bool shop(eng::Runtime& rt, eng::Random& random);
    bool characters(eng::Runtime& rt);
    bool planPurchase(eng::Random& random);
    bool tap(eng::Runtime& rt, const std::string& control);

    bool enabled_ = true;
    bool visitedThisGameOver_ = false;
    bool charactersChecked_ = false;
    bool wasInRun_ = false;
    int purchases_ = 0;
    int bestNoted_ = 0;
    std::int64_t nextAction_ = 0;
    std::deque<std::string> pending_;
    std::map<std::string, int> weaponFrames_;
};

} // namespace relvano::app
