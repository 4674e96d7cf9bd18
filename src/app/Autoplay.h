// The bot that plays the game in attract mode and in headless soak runs. It plays as a careful
// player does, through the named controls only (press, release, tap on the runtime's input),
// never by calling into the game, so whatever it does a player could do too. It looks at the
// screen as a player would: which buttons are showing, where the zombies, ducks and pickups are,
// which gun is in hand and where its character stands. It reacts after a human delay, taps fire
// for guns that shoot once per press and holds it for automatic ones, shoots only at zombies in
// view and in the bullets' reach, swings the bat at a zombie within its reach, answers a bite
// with the injection and the fog with the mask, and walks on when nothing threatens. Its choices
// come from its own seeded random source, so a seeded run plays the same way every time.
#pragma once

#include "app/AutoplayShop.h"

#include "engine/Random.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {
class Runtime;
class SceneObject;
} // namespace eng

namespace relvano::app {

class Autoplay final {
public:
    // Called once before every frame; the controls it queues reach the game at the start of
    // that frame.
    void update(eng::Runtime& runtime);

    // Runs started since launch (each tap of the main menu's start).
    int runsStarted() const { return runsStarted_; }
    // Whether the bot shops and changes character between runs (on by default).
    void setShopVisits(bool on) { shop_.setEnabled(on); }

private:
    // What the bot is doing with its hands; a change waits for its reaction time.
    enum class Action { Idle, Shoot, Bat };

    void hold(eng::Runtime& rt, std::string_view control, bool down);
    bool tapIfShowing(eng::Runtime& rt, std::string_view control);
    void play(eng::Runtime& rt, const eng::SceneObject& player);
    void shoot(eng::Runtime& rt, float nearestShootable);
    void walk(eng::Runtime& rt, float figureX, float nearestAhead);
    void releaseEverything(eng::Runtime& rt);
    // The stop cycle (AutoplayStops.cpp): at a stop it chooses where to stand and which way to
    // walk, leaving a close fight to the fight; returns true when it has set the walking for
    // this frame.
    bool walkAtStop(eng::Runtime& rt, float figureX, float nearestAhead);
    // Holds the one direction (-1 left, 1 right, 0 none), letting the other go first.
    void walkTo(eng::Runtime& rt, int direction);
    // Writes one log line per finished run: the station it reached and its length in game time.
    void noteRun(eng::Runtime& rt);

    eng::Random random_;
    bool seeded_ = false;
    std::int64_t frame_ = 0;
    std::int64_t nextMenuTap_ = 0;
    std::int64_t nextBat_ = 0;
    std::int64_t nextShot_ = 0;
    std::int64_t nextItem_ = 0;
    std::int64_t walkUntil_ = 0;
    // The action the bot has seen the need for, and the frame it will start acting on it.
    Action wanted_ = Action::Idle;
    Action acting_ = Action::Idle;
    std::int64_t reactAt_ = 0;
    int walkDirection_ = 0; // -1 left, 0 standing, 1 right
    bool firing_ = false;
    bool nightVisionOn_ = false;
    int runsStarted_ = 0;
    double runStartedAt_ = -1.0;
    bool runLive_ = false;
    int runsNoted_ = 0;
    std::vector<eng::SceneObject*> scratch_;
    AutoplayShop shop_;
};

} // namespace relvano::app
