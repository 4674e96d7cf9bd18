// Named animation states for bodies such as zombies: each state has a length in seconds, a
// loop flag and key-frame events (operation names at normalized times 0..1) called on this
// object as the state's time passes them. When a state names frames, it poses the Sprite on
// the same object.
#pragma once

#include "engine/Animation.h"
#include "engine/MessageRoute.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Sprite;

class StateAnimator final : public AnimationPlayer {
    ENG_COMPONENT(StateAnimator)

public:
    StateAnimator();

    void describe(Describer& d) override;
    void awake() override;

    // Adds (or redefines) a state. With frameCount > 0 the sprite shows frames
    // firstFrame..firstFrame+frameCount-1 spread evenly over the state.
    void addState(std::string_view name, float lengthSeconds, bool loop, int firstFrame = 0,
                  int frameCount = 0);
    // An event at a normalized time of the state (clamped to 0..1); false when no such state.
    bool addEvent(std::string_view state, float normalizedTime, std::string_view op);
    bool hasState(std::string_view name) const { return find(name) >= 0; }

    // Starts the state from its beginning (events at time 0 fire at the next advance), even
    // when it is the current one. An unknown state is a warning and changes nothing.
    void play(std::string_view state);
    void stop();

    // "" before the first play.
    const std::string& currentState() const;
    // 0 at the start, 1 at the end of one pass; a looping state keeps
    // counting (2.25 = a quarter into its third pass). A once-state rests at 1.
    float normalizedTime() const { return static_cast<float>(time_); }
    bool isPlaying() const { return playing_; }
    // A once-state that has reached its end.
    bool finished() const { return finished_; }

    float speed = 1.f; // multiplier; 0 holds, negative counts as 0

protected:
    void advance(float dt) override;
    void playerEnabled() override;

private:
    struct Event {
        float time = 0.f;
        std::string op;
        MessageRoute route;
    };
    struct State {
        std::string name;
        float length = 1.f;
        bool loop = false;
        int firstFrame = 0;
        int frameCount = 0;
        std::vector<Event> events; // by time, ties in the order added
    };

    int find(std::string_view name) const;
    // Calls the events of the current state in (from, to] (or [from, to] when inclusive);
    // false when an event changed what plays.
    bool fireBetween(double from, double to, bool inclusive);
    void writeSprite();

    std::vector<State> states_;
    Sprite* sprite_ = nullptr;
    int state_ = -1;
    double time_ = 0.0;
    bool playing_ = false;
    bool finished_ = false;
    bool fresh_ = false; // the next advance includes time 0
    std::uint32_t serial_ = 0;
    std::string firing_;
};

} // namespace eng
