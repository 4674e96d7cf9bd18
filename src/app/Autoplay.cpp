#include "app/Autoplay.h"

#include "engine/Runtime.h"

#include <cmath>
#include <limits>

namespace relvano::app {
namespace {

constexpr std::int64_t kFramesPerSecond = 60;
// The bat reaches about this far in front of the character; the gun, most of the car.
constexpr float kBatReach = 2.6f;
constexpr float kFireReach = 15.f;
// Zombies measure to a point 7 units left of the player object's origin.
constexpr float kPlayerPointOffset = -7.f;

// The main button of every screen that stands between the bot and a run, in the order a
// player would press them when several show.
constexpr std::string_view kMenuControls[] = {"resume",     "restart",     "ticketStart",
                                              "ticketSkip", "ticketClose", "start"};

} // namespace

void Autoplay::hold(eng::Runtime& rt, std::string_view control, bool down) {
    if (!rt.input.isDeclared(control)) return;
    if (down == rt.input.isHeld(control)) return;
    if (down)
        rt.input.queuePress(control);
    else
        rt.input.queueRelease(control);
}

bool Autoplay::tapIfShowing(eng::Runtime& rt, std::string_view control) {
    if (!rt.input.isDeclared(control) || !rt.input.hasListener(control)) return false;
    rt.input.queueTap(control);
    return true;
}

void Autoplay::releaseEverything(eng::Runtime& rt) {
    for (std::string_view c : {"left", "right", "fire"})
        hold(rt, c, false);
    firing_ = false;
    walkDirection_ = 0;
}

void Autoplay::update(eng::Runtime& rt) {
    if (!seeded_) {
        random_.setSeed(rt.random.seed() * 2654435761ULL + 17);
        seeded_ = true;
    }
    ++frame_;

    // Between runs the shop and the character window come before the menus' own buttons.
    if (shop_.update(rt, random_, frame_)) {
        releaseEverything(rt);
        nextMenuTap_ = 0;
        return;
    }

    // Menus first: a player reads the screen, then taps, a moment later.
    for (std::string_view control : kMenuControls) {
        if (!rt.input.isDeclared(control) || !rt.input.hasListener(control)) continue;
        releaseEverything(rt);
        if (nextMenuTap_ == 0) nextMenuTap_ = frame_ + random_.range(40, 100);
        if (frame_ >= nextMenuTap_) {
            rt.input.queueTap(control);
            if (control == "start") ++runsStarted_;
            nextMenuTap_ = 0;
        }
        return;
    }
    nextMenuTap_ = 0;

    const eng::SceneObject* player = rt.scene().find("Player");
    if (!player || rt.time.timeScale <= 0.f) {
        releaseEverything(rt);
        return;
    }
    shop_.watchRun(rt);
    play(rt, *player);
}

void Autoplay::play(eng::Runtime& rt, const eng::SceneObject& player) {
    const float px = player.transform().position().x;
    const float reachPoint = px + kPlayerPointOffset;

    // The zombie nearest in front, and whether any is behind close by.
    float nearestAhead = std::numeric_limits<float>::max();
    scratch_.clear();
    rt.scene().findAllWithTag("enemy", scratch_);
    for (const eng::SceneObject* z : scratch_) {
        const float dx = z->transform().position().x - reachPoint;
        if (dx > -1.f && dx < nearestAhead) nearestAhead = dx;
    }

    // Items: tap them when their buttons show, not every frame.
    if (frame_ >= nextItem_) {
        nextItem_ = frame_ + kFramesPerSecond / 2;
        for (std::string_view item : {"injection", "mask", "nightVision", "healthBag"})
            if (tapIfShowing(rt, item)) break;
    }

    // Close zombies get the bat; anything in the car gets the gun.
    if (nearestAhead < kBatReach && frame_ >= nextBat_) {
        hold(rt, "fire", false);
        firing_ = false;
        rt.input.queueTap("bat");
        nextBat_ = frame_ + random_.range(18, 30);
    } else {
        const bool shouldFire = nearestAhead < kFireReach;
        if (shouldFire != firing_) {
            hold(rt, "fire", shouldFire);
            firing_ = shouldFire;
        }
    }

    // Walking: toward a duck or pickup when the way is clear, otherwise hold the ground; now
    // and then step about like a restless player.
    if (firing_ || nearestAhead < kBatReach + 1.f) {
        hold(rt, "left", false);
        hold(rt, "right", false);
        walkDirection_ = 0;
        return;
    }
    if (frame_ >= walkUntil_) {
        int direction = 0;
        scratch_.clear();
        for (std::string_view tag : {"duck", "bonusWeapon", "healthBag", "smartPhone"})
            rt.scene().findAllWithTag(tag, scratch_);
        float best = std::numeric_limits<float>::max();
        for (const eng::SceneObject* item : scratch_) {
            const float dx = item->transform().position().x - px;
            if (std::fabs(dx) < std::fabs(best)) best = dx;
        }
        if (std::fabs(best) < 20.f && std::fabs(best) > 0.4f)
            direction = best > 0.f ? 1 : -1;
        else
            direction = random_.range(0, 4) == 0 ? random_.range(-1, 2) : 0;
        walkDirection_ = direction;
        walkUntil_ = frame_ + random_.range(15, 45);
    }
    hold(rt, "left", walkDirection_ < 0);
    hold(rt, "right", walkDirection_ > 0);
}

} // namespace relvano::app
