#include "app/Autoplay.h"

#include "enemies/Enemy.h"
#include "engine/Runtime.h"
#include "player/Korvan.h"
#include "run/GameVars.h"

#include <cmath>
#include <limits>

namespace relvano::app {
namespace {

constexpr std::int64_t kFramesPerSecond = 60;
// Zombies measure their distance to this point, 7 left of the player's position; the bat reaches
// a zombie at 6.12 or more from it, so the bot swings a little inside that.
constexpr float kPlayerPointOffset = -7.f;
constexpr float kBatReach = 6.f;
// Zombies whose position is right of this are off the screen's right edge, where bullets are gone.
constexpr float kInView = 8.6f;
// The flame licks this far in front of the character.
constexpr float kFlameReach = 5.f;
// A zombie closer than this to the character is a reason to stand and fight, not walk on.
constexpr float kStandAndFight = 7.f;
// A person takes a fifth to a third of a second to react to something new on the screen.
constexpr int kReactMin = 12;
constexpr int kReactMax = 21;
// Taps on fire for a gun that shoots once a press, as fast as a person taps with care.
constexpr int kTapMin = 15;
constexpr int kTapMax = 25;
constexpr int kBatMin = 20;
constexpr int kBatMax = 34;

// The main button of every screen that stands between the bot and a run, in the order a
// player would press them when several show.
constexpr std::string_view kMenuControls[] = {"introSkip",  "resume",      "restart",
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
    wanted_ = acting_ = Action::Idle;
}

// On the ticket screen a player tries the furthest ticket still shown in white (its price tag is
// up) first, and skips when that one cannot be had (the screen is still there a moment later).
std::string_view Autoplay::ticketChoice(eng::Runtime& rt, std::string_view control) {
    if (control != "ticketSkip") {
        ticketTries_ = 0;
        return control;
    }
    constexpr std::string_view kTickets[] = {"ticketCebu", "ticketNaga", "ticketAlabang", "ticketTaft"};
    constexpr std::string_view kTags[] = {"containerPriceCebu", "containerPriceNaga", "containerPriceAlabang",
                                          "containerPriceTaft"};
    if (ticketTries_++ > 0) {
        ticketTries_ = 0;
        return control;
    }
    // Now and then straight to the first station, like a player who wants the whole line.
    if (random_.range(0, 3) == 0) return control;
    for (std::size_t i = 0; i < std::size(kTickets); ++i) {
        const eng::SceneObject* tag = rt.scene().find(kTags[i]);
        if (tag && tag->activeInHierarchy() && rt.input.hasListener(kTickets[i])) return kTickets[i];
    }
    return control;
}

void Autoplay::update(eng::Runtime& rt) {
    if (!seeded_) {
        random_.setSeed(rt.random.seed() * 2654435761ULL + 17);
        seeded_ = true;
    }
    ++frame_;
    noteRun(rt);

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
            rt.input.queueTap(ticketChoice(rt, control));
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
    const eng::Vec3 pos = player.transform().position();
    const eng::Vec2 point{pos.x + kPlayerPointOffset, pos.y};
    // The character is drawn where its bite zone is, which is what the bot sees.
    const eng::SceneObject* zone = player.findChild("Yelma");
    const float figureX = zone ? zone->transform().position().x : pos.x;

    // The living zombies in front: the nearest, the nearest in view, and any within the bat.
    constexpr float kNone = std::numeric_limits<float>::max();
    float nearestAhead = kNone;
    float nearestShootable = kNone;
    bool inBatReach = false;
    scratch_.clear();
    rt.scene().findAllWithTag("enemy", scratch_);
    for (const eng::SceneObject* z : scratch_) {
        const auto* e = z->getComponent<Enemy>();
        if (!e || e->isDead) continue;
        const eng::Vec3 zp = z->transform().position();
        const float ahead = zp.x - figureX;
        if (ahead < -1.f) continue; // behind the character: it walks out of the car
        nearestAhead = std::min(nearestAhead, ahead);
        if (zp.x <= kInView) nearestShootable = std::min(nearestShootable, ahead);
        if (eng::distance(zp.xy(), point) <= kBatReach) inBatReach = true;
    }

    // Items: the injection for a bite's infection, the mask in the fog, the night vision in the
    // dark, the health bag when life runs low; looked at now and then, not every frame.
    if (frame_ >= nextItem_) {
        nextItem_ = frame_ + kFramesPerSecond / 2 + random_.range(0, 12);
        const auto* k = player.getComponent<Korvan>();
        const bool lowLife = k && k->life < 0.5f * k->originalLife;
        for (std::string_view item : {"injection", "mask"})
            if (tapIfShowing(rt, item)) break;
        if (lowLife) tapIfShowing(rt, "healthBag");
        // Night vision is switched on once when its button comes up, not toggled on and off.
        const bool goggles = rt.input.isDeclared("nightVision") && rt.input.hasListener("nightVision");
        if (goggles && !nightVisionOn_) tapIfShowing(rt, "nightVision");
        nightVisionOn_ = goggles;
    }

    // What the screen asks for; the hands follow after a reaction time.
    const Action need = inBatReach ? Action::Bat : nearestShootable < kNone ? Action::Shoot : Action::Idle;
    if (need != wanted_) {
        wanted_ = need;
        reactAt_ = frame_ + random_.range(kReactMin, kReactMax + 1);
    }
    if (frame_ >= reactAt_) acting_ = wanted_;

    switch (acting_) {
    case Action::Bat:
        if (firing_) {
            hold(rt, "fire", false);
            firing_ = false;
        }
        if (frame_ >= nextBat_) {
            rt.input.queueTap("bat");
            nextBat_ = frame_ + random_.range(kBatMin, kBatMax + 1);
        }
        break;
    case Action::Shoot:
        shoot(rt, nearestShootable);
        break;
    case Action::Idle:
        if (firing_) {
            hold(rt, "fire", false);
            firing_ = false;
        }
        break;
    }
    walk(rt, figureX, acting_ == Action::Idle && !firing_ ? nearestAhead : 0.f);
}

void Autoplay::shoot(eng::Runtime& rt, float nearestShootable) {
    const GameVars* g = GameVars::instance;
    if (!g) return;
    const bool flame = g->weaponName == "flamethrower";
    const bool automatic =
        flame || !(g->isHandgun || g->isOneShoot || g->isWeaponBomb || g->weaponName == "aliengun");
    if (automatic) {
        const bool want = !flame || nearestShootable <= kFlameReach;
        if (want != firing_) {
            hold(rt, "fire", want);
            firing_ = want;
        }
        return;
    }
    if (firing_) {
        hold(rt, "fire", false);
        firing_ = false;
    }
    if (frame_ >= nextShot_) {
        rt.input.queueTap("fire");
        nextShot_ = frame_ + random_.range(kTapMin, kTapMax + 1);
    }
}

// Walking: on when nothing threatens (toward a duck or pickup if one is about), standing to
// fight when a zombie is close; now and then a pause, like a person looking around.
void Autoplay::walk(eng::Runtime& rt, float figureX, float nearestAhead) {
    if (walkAtStop(rt, figureX, nearestAhead)) return;
    if (nearestAhead < kStandAndFight) {
        hold(rt, "left", false);
        hold(rt, "right", false);
        walkDirection_ = 0;
        return;
    }
    if (frame_ >= walkUntil_) {
        scratch_.clear();
        for (std::string_view tag : {"duck", "bonusWeapon", "healthBag", "smartPhone"})
            rt.scene().findAllWithTag(tag, scratch_);
        float best = std::numeric_limits<float>::max();
        for (const eng::SceneObject* item : scratch_) {
            const float dx = item->transform().position().x - figureX;
            if (std::fabs(dx) < std::fabs(best)) best = dx;
        }
        if (std::fabs(best) < 12.f && std::fabs(best) > 0.4f)
            walkDirection_ = best > 0.f ? 1 : -1;
        else
            walkDirection_ = random_.range(0, 6) == 0 ? 0 : 1;
        walkUntil_ = frame_ + random_.range(15, 45);
    }
    hold(rt, "left", walkDirection_ < 0);
    hold(rt, "right", walkDirection_ > 0);
}

} // namespace relvano::app
