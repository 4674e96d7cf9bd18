/*
 * Runs a flat list of tweens that address their objects by handle. The public starters all go
 * through add, which only queues an entry; update then advances each entry, reads its start value
 * once the delay has passed, eases it and writes the result to the object. Stopping or finishing
 * only marks an entry done, and update removes the marked entries after its loop. That split lets
 * a completion operation start or stop tweens while the loop is still running.
 */
#include "engine/Tween.h"

#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas, each moved to its own centre and lifted so that neighbouring pieces meet. For t
// = 0.5 the second piece applies: t becomes about -0.045, and 7.5625 * t * t + 0.75 gives about
// 0.766.
float outBounce(float t) {
    const float n1 = 7.5625f;
    const float d1 = 2.75f;
    if (t < 1.f / d1) return n1 * t * t;
    if (t < 2.f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

} // namespace

float applyEase(Ease ease, float t) {
    // The ends are returned exactly because some formulas miss them: InExpo would give about 0.001
    // at 0. It also keeps out-of-range input away from the square roots and powers below.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    const float c1 = 1.70158f;
    const float c2 = c1 * 1.525f;
    const float c3 = c1 + 1.f;
    const float c4 = (2.f * kPi) / 3.f;
    const float c5 = (2.f * kPi) / 4.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InSine:
        return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InExpo:
        return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
        return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                        : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc:
        return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                        : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
    case Ease::InBack:
        // Dips below zero before rising: t = 0.5 gives about -0.088, so callers must accept values
        // outside 0 to 1.
        return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
        return 1.f + c3 * std::pow(t - 1.f, 3.f) + c1 * std::pow(t - 1.f, 2.f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2.f * t, 2.f) * ((c2 + 1.f) * 2.f * t - c2)) / 2.f
                        : (std::pow(2.f * t - 2.f, 2.f) * ((c2 + 1.f) * (t * 2.f - 2.f) + c2) + 2.f) / 2.f;
    case Ease::InElastic:
        return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c4);
    case Ease::OutElastic:
        return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * c4) + 1.f;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f
                        : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f + 1.f;
    case Ease::InBounce:
        // The ease-in is the ease-out run backwards and upside down; InOutBounce squeezes one of
        // each into half the time and half the range.
        return 1.f - outBounce(1.f - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
    case Ease::Spring: {
        const float s = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) *
                        (1.f + (1.2f * (1.f - t)));
        return s;
    }
    }
    return t;
}

// The match is exact and case-sensitive. An unknown name returns false and leaves out as it was,
// so a default set by the caller survives.
bool parseEase(std::string_view name, Ease& out) {
    static constexpr struct {
        std::string_view name;
        Ease ease;
    } kNames[] = {
        {"linear", Ease::Linear},
        {"easeInQuad", Ease::InQuad},
        {"easeOutQuad", Ease::OutQuad},
        {"easeInOutQuad", Ease::InOutQuad},
        {"easeInCubic", Ease::InCubic},
        {"easeOutCubic", Ease::OutCubic},
        {"easeInOutCubic", Ease::InOutCubic},
        {"easeInSine", Ease::InSine},
        {"easeOutSine", Ease::OutSine},
        {"easeInOutSine", Ease::InOutSine},
        {"easeInExpo", Ease::InExpo},
        {"easeOutExpo", Ease::OutExpo},
        {"easeInOutExpo", Ease::InOutExpo},
        {"easeInCirc", Ease::InCirc},
        {"easeOutCirc", Ease::OutCirc},
        {"easeInOutCirc", Ease::InOutCirc},
        {"easeInBack", Ease::InBack},
        {"easeOutBack", Ease::OutBack},
        {"easeInOutBack", Ease::InOutBack},
        {"easeInElastic", Ease::InElastic},
        {"easeOutElastic", Ease::OutElastic},
        {"easeInOutElastic", Ease::InOutElastic},
        {"easeInBounce", Ease::InBounce},
        {"easeOutBounce", Ease::OutBounce},
        {"easeInOutBounce", Ease::InOutBounce},
        {"spring", Ease::Spring},
    };
    for (const auto& n : kNames)
        if (n.name == name) {
            out = n.ease;
            return true;
        }
    return false;
}

Tweens::Tweens() {
    // Spares reallocations up to 512 entries; the list may still grow past that, which is why
    // update indexes it rather than holding iterators.
    tweens_.reserve(512);
}

// Negative durations and delays count as zero. An existing tween on the same object is not
// replaced: both run, and the later entry writes last in each update.
void Tweens::add(SceneObject& o, Kind kind, Vec3 to, float duration, const TweenOptions& opts) {
    Tween t;
    t.target = o.handle();
    t.kind = kind;
    t.to = to;
    t.duration = std::max(0.f, duration);
    // Time starts below zero by the delay: with delay 0.5 and duration 1, elapsed runs from -0.5
    // to 1, which is 1.5 in total.
    t.elapsed = -std::max(0.f, opts.delay);
    t.opts = opts;
    tweens_.push_back(std::move(t));
}

void Tweens::moveLocal(SceneObject& o, Vec3 to, float duration, const TweenOptions& opts) {
    add(o, Kind::MoveLocal, to, duration, opts);
}
void Tweens::moveWorld(SceneObject& o, Vec3 to, float duration, const TweenOptions& opts) {
    add(o, Kind::MoveWorld, to, duration, opts);
}
void Tweens::scaleTo(SceneObject& o, Vec3 to, float duration, const TweenOptions& opts) {
    add(o, Kind::Scale, to, duration, opts);
}
void Tweens::alphaTo(SceneObject& o, float to, float duration, const TweenOptions& opts) {
    // An alpha travels in the x component, where applyValue and update's start value also keep it.
    add(o, Kind::Alpha, {to, 0.f, 0.f}, duration, opts);
}

// The first alpha target found stands for the whole object: its own components first, then those
// of its direct children, not deeper. With none found it counts as opaque.
float Tweens::currentAlpha(SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) return a->alpha();
    for (SceneObject* child : o.children()) {
        for (const auto& c : child->components())
            if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) return a->alpha();
    }
    return 1.f;
}

// Writes the same alpha to every target rather than scaling each one, so differing alphas below
// the object are evened out.
void Tweens::setAlpha(SceneObject& o, float a, bool includeChildren) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<AlphaTarget*>(c.get())) t->setAlpha(a);
    if (includeChildren)
        for (SceneObject* child : o.children())
            setAlpha(*child, a, true);
}

void Tweens::applyValue(SceneObject& o, Kind kind, Vec3 v, bool includeChildren) {
    Transform& tr = o.transform();
    switch (kind) {
    case Kind::MoveLocal:
        tr.setLocalPosition(v);
        break;
    case Kind::MoveWorld:
        // The world position is converted through the parent at every step, so the path holds in
        // world space even if the parent moves meanwhile.
        tr.setPosition(v);
        break;
    case Kind::Scale:
        tr.setLocalScale(v);
        break;
    case Kind::Alpha:
        setAlpha(o, v.x, includeChildren);
        break;
    }
}

// Only marks the entries, as this may be called from a completion operation inside update's loop.
// An empty name matches the object's unnamed tweens.
void Tweens::stopByName(const SceneObject& o, std::string_view name) {
    for (Tween& t : tweens_)
        if (t.target == o.handle() && t.opts.name == name) t.done = true;
}

void Tweens::stopAll(const SceneObject& o) {
    for (Tween& t : tweens_)
        if (t.target == o.handle()) t.done = true;
}

void Tweens::stopEverything() {
    for (Tween& t : tweens_)
        t.done = true;
}

bool Tweens::isTweening(const SceneObject& o) const {
    for (const Tween& t : tweens_)
        if (!t.done && t.target == o.handle()) return true;
    return false;
}

std::size_t Tweens::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.done; }));
}

void Tweens::update(float scaledDelta, float unscaledDelta) {
    if (!scene_) return;
    // Index loop over the tweens present at the start: completion calls may start new ones.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens_[i].done) continue;
        // Resolved afresh for each entry, since an earlier completion may have removed the object.
        // This comes before the pause check, so tweens of vanished objects are dropped even while
        // paused.
        SceneObject* o = scene_->resolve(tweens_[i].target);
        if (!o) {
            tweens_[i].done = true;
            continue;
        }
        if (paused_) continue;
        const float dt = tweens_[i].opts.ignoreTimeScale ? unscaledDelta : scaledDelta;
        // With scaled time at a standstill, only tweens that ignore the time scale go on; even a
        // zero-duration tween waits for a positive step.
        if (dt <= 0.f) continue;
        tweens_[i].elapsed += dt;
        // Time left over from the delay counts towards the tween: at -0.1, a step of 0.25 enters
        // it at 0.15.
        if (tweens_[i].elapsed < 0.f) continue;
        // This reference holds only until the completion message below, which may reallocate the
        // list; nothing may use it after that.
        Tween& t = tweens_[i];
        // The start value is read when the delay ends, not when the tween was added, so it picks
        // up from wherever earlier tweens left the object.
        if (!t.begun) {
            t.begun = true;
            const Transform& tr = o->transform();
            switch (t.kind) {
            case Kind::MoveLocal:
                t.from = tr.localPosition();
                break;
            case Kind::MoveWorld:
                t.from = tr.position();
                break;
            case Kind::Scale:
                t.from = tr.localScale();
                break;
            case Kind::Alpha:
                t.from = {currentAlpha(*o), 0.f, 0.f};
                break;
            }
        }
        // Testing the duration first also keeps a zero duration out of the division below.
        const bool finished = t.duration <= 0.f || t.elapsed >= t.duration;
        const float k = finished ? 1.f : applyEase(t.opts.ease, t.elapsed / t.duration);
        // At the end, land exactly on the end value, whatever the easing overshoots on the way.
        applyValue(*o, t.kind, finished ? t.to : t.from + (t.to - t.from) * k, t.opts.includeChildren);
        if (finished) {
            // Marked before the message goes out, so the operation no longer finds this tween
            // through isTweening and can chain a new one.
            t.done = true;
            if (!t.opts.onComplete.empty()) {
                // Moved out: the call may start tweens and grow the list under us.
                std::string op = std::move(t.opts.onComplete);
                ObjectHandle targetHandle =
                    t.opts.onCompleteTarget.valid() ? t.opts.onCompleteTarget : t.target;
                Value arg = std::move(t.opts.onCompleteArg);
                const bool hasArg = t.opts.hasCompleteArg;
                if (SceneObject* target = scene_->resolve(targetHandle)) {
                    if (hasArg)
                        target->sendMessage(op, std::span<const Value>(&arg, 1));
                    else
                        target->sendMessage(op);
                }
            }
        }
    }
    // Keeps the order of the remaining entries. Tweens added by completions during the loop stay
    // here and get their first step in the next update.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.done; }),
                  tweens_.end());
}

} // namespace eng
