/*
 * Plays one named state at a time on a clock counted in passes of that state, posing the sprite
 * and sending operation names as the clock crosses them. Each advance() turns its delta into
 * passes, moves the clock, calls writeSprite() and then fireBetween(). An operation may call
 * play() or stop() in turn; both raise serial_, so the advance still running notices and gives up.
 */
#include "engine/StateAnimator.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

StateAnimator::StateAnimator() {
    firing_.reserve(64);
}

void StateAnimator::describe(Describer& d) {
    d.op("play", &StateAnimator::play);
    d.op("stop", &StateAnimator::stop);
    d.op("currentState", &StateAnimator::currentState);
    d.op("normalizedTime", &StateAnimator::normalizedTime);
    d.op("isPlaying", &StateAnimator::isPlaying);
    d.op("finished", &StateAnimator::finished);
    d.field("speed", speed);
    d.field("unscaledTime", unscaledTime);
}

void StateAnimator::awake() {
    sprite_ = gameObject().getComponent<Sprite>();
}

void StateAnimator::playerEnabled() {
    // Looks again while no sprite is known, so one added after awake() is picked up here; until
    // then writeSprite() does nothing.
    if (!sprite_) sprite_ = gameObject().getComponent<Sprite>();
}

int StateAnimator::find(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void StateAnimator::addState(std::string_view name, float lengthSeconds, bool loop, int firstFrame,
                             int frameCount) {
    // A redefined state keeps its index and its events, so state_ stays valid and earlier
    // addEvent() calls still count.
    int i = find(name);
    if (i < 0) {
        states_.emplace_back();
        i = static_cast<int>(states_.size()) - 1;
    }
    State& s = states_[static_cast<std::size_t>(i)];
    s.name = name;
    s.length = std::max(0.f, lengthSeconds);
    s.loop = loop;
    s.firstFrame = std::max(0, firstFrame);
    s.frameCount = std::max(0, frameCount);
}

bool StateAnimator::addEvent(std::string_view state, float normalizedTime, std::string_view op) {
    const int i = find(state);
    if (i < 0) {
        Log::warning(gameObject().name() + ": no animation state named " + std::string(state));
        return false;
    }
    auto& events = states_[static_cast<std::size_t>(i)].events;
    const float t = std::clamp(normalizedTime, 0.f, 1.f);
    // fireBetween() stops at the first event past its range, which needs this list sorted by time.
    auto at =
        std::upper_bound(events.begin(), events.end(), t, [](float v, const Event& e) { return v < e.time; });
    events.insert(at, Event{t, std::string(op), {}});
    return true;
}

void StateAnimator::play(std::string_view state) {
    const int i = find(state);
    if (i < 0) {
        Log::warning(gameObject().name() + ": no animation state named " + std::string(state));
        return;
    }
    state_ = i;
    time_ = 0.0;
    playing_ = true;
    finished_ = false;
    fresh_ = true;
    ++serial_;
    writeSprite();
}

void StateAnimator::stop() {
    playing_ = false;
    fresh_ = false;
    ++serial_;
}

const std::string& StateAnimator::currentState() const {
    static const std::string none;
    return state_ < 0 ? none : states_[static_cast<std::size_t>(state_)].name;
}

void StateAnimator::writeSprite() {
    if (!sprite_ || state_ < 0) return;
    const State& s = states_[static_cast<std::size_t>(state_)];
    if (s.frameCount <= 0) return;
    const double frac = s.loop ? time_ - std::floor(time_) : std::min(time_, 1.0);
    // With four frames, 0.25 gives index 1; a once-state at time 1.0 gives 4, which is held to 3,
    // the last frame.
    const int k = std::min(s.frameCount - 1, static_cast<int>(frac * s.frameCount));
    sprite_->frame = s.firstFrame + k;
}

bool StateAnimator::fireBetween(double from, double to, bool inclusive) {
    const std::uint32_t serial = serial_;
    const int state = state_;
    // By index: an event may add states or events (the vectors may move).
    for (std::size_t i = 0; i < states_[static_cast<std::size_t>(state)].events.size(); ++i) {
        Event& e = states_[static_cast<std::size_t>(state)].events[i];
        const double t = e.time;
        if (t > to) break;
        // An event exactly at the start of the range went out with the previous advance, so it is
        // skipped unless the pass is fresh.
        if (t < from || (!inclusive && t == from)) continue;
        firing_ = e.op;
        gameObject().sendMessage(firing_, e.route);
        if (serial != serial_ || !isActiveAndEnabled()) return false;
    }
    return true;
}

void StateAnimator::advance(float dt) {
    if (!playing_ || state_ < 0) return;
    const double rate = std::max(0.f, speed);
    // fresh_ stays set on this return, so events at time 0 wait until speed rises above 0.
    if (rate <= 0.0) return;
    const State& s = states_[static_cast<std::size_t>(state_)];
    // A zero-length state is over as soon as it starts: one whole pass per advance.
    double remaining = s.length > 0.f ? dt * rate / s.length : 1.0;
    // Copied because an event may add a state and move the vector that s points into.
    const bool loop = s.loop;
    // Each pass of the loop covers the rest of one pass of the state.
    while (true) {
        // From time 0.75 with 1.5 passes to go, the first round ends at 1 with 1.25 left, the
        // second at 2 with 0.25 left, and the third stops at 2.25.
        const double passStart = std::floor(time_);
        const double pos = time_ - passStart; // 0..1 within this pass
        const double end = pos + remaining;
        const bool inclusive = fresh_;
        fresh_ = false;
        if (end < 1.0) {
            time_ = passStart + end;
            writeSprite();
            fireBetween(pos, end, inclusive);
            return;
        }
        time_ = passStart + 1.0;
        if (!loop) {
            // Set before the events go out: one of them may call play(), and a later write would
            // undo that restart.
            playing_ = false;
            finished_ = true;
            writeSprite();
            fireBetween(pos, 1.0, inclusive);
            return;
        }
        writeSprite();
        if (!fireBetween(pos, 1.0, inclusive)) return;
        remaining = end - 1.0;
        // The next pass starts at its time 0, which counts as reached.
        fresh_ = true;
        if (remaining <= 0.0) return;
    }
}

} // namespace eng
