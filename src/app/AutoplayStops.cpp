// The bot at station stops. A player who sees the platform slide in with a crowd of zombies on
// it backs off to the far end of the car before the doors open, so the crowd has the whole car
// to cross under fire; once the doors close and the train rolls again the platform's pickups
// (ducks, a ticket) are fetched like any other. Everything here is read off the screen: the
// platform, its waiting crowd, the door panels and the pickups.
#include "app/Autoplay.h"

#include "journey/Station.h"
#include "run/GameVars.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <cmath>
#include <limits>
#include <string>

namespace relvano::app {
namespace {

// The platform waits off screen at local x 110 and leaves to -150; in between it is in view.
constexpr float kPlatformArriving = 100.f;
constexpr float kPlatformGone = -140.f;
// Where the bot waits for a boarding crowd: the car's far left end.
constexpr float kWaitForCrowdX = 0.3f;
// Closer than this a zombie in front is the fight's business.
constexpr float kCloseFight = 4.f;

bool shown(const eng::SceneObject* o) {
    return o && o->activeInHierarchy();
}

} // namespace

bool Autoplay::walkAtStop(eng::Runtime& rt, float figureX, float nearestAhead) {
    const eng::SceneObject* platform = rt.scene().find("bgStation");
    const eng::SceneObject* player = rt.scene().find("Player");
    if (!platform || !player) return false;
    const float px = player->transform().position().x;
    const float platformX = platform->transform().localPosition().x;
    if (platformX > kPlatformArriving || platformX < kPlatformGone) return false;
    // A zombie close in front: the fight decides where to stand.
    if (firing_ || nearestAhead < kCloseFight) return false;

    // A crowd waiting on the platform: stand back at the far end until it has boarded.
    if (shown(rt.scene().find("STATION_ZOMBIES"))) {
        walkTo(rt, px > kWaitForCrowdX + 0.2f ? -1 : 0);
        return true;
    }

    // Ducks and a ticket from the platform: fetch the nearest while nothing threatens.
    float best = std::numeric_limits<float>::max();
    scratch_.clear();
    for (const char* tag : {"duck", "getTicket"})
        rt.scene().findAllWithTag(tag, scratch_);
    for (const eng::SceneObject* item : scratch_) {
        const float dx = item->transform().position().x - figureX;
        if (std::fabs(dx) < std::fabs(best)) best = dx;
    }
    if (std::fabs(best) > 12.f || std::fabs(best) < 0.4f) return false;
    walkTo(rt, best > 0.f ? 1 : -1);
    return true;
}

void Autoplay::walkTo(eng::Runtime& rt, int direction) {
    // The other way is let go first: letting a direction go stops the character, so a release
    // after the new press would undo it.
    if (direction <= 0) hold(rt, "right", false);
    if (direction >= 0) hold(rt, "left", false);
    hold(rt, "left", direction < 0);
    hold(rt, "right", direction > 0);
    walkDirection_ = direction;
}

void Autoplay::noteRun(eng::Runtime& rt) {
    // For the soak figures only: how far each run got and how long it lasted.
    const GameVars* g = GameVars::instance;
    if (!g) return;
    const bool live = g->notOnMainMenu && !g->isGameOver;
    if (live && !runLive_) runStartedAt_ = rt.time.time;
    if (!live && runLive_ && runStartedAt_ >= 0.0) {
        const int station = Station::instance ? Station::instance->CURRENT_STATION_NUM : 0;
        eng::Log::info("autoplay: run " + std::to_string(++runsNoted_) + " reached station " +
                       std::to_string(station) + " in " +
                       std::to_string(static_cast<int>(rt.time.time - runStartedAt_)) + " s");
    }
    runLive_ = live;
}

} // namespace relvano::app
