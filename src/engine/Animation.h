// Advances every animation player of the scene once per frame, after the tweens: frame
// triggers and key-frame events fire here. Also keeps the timeline library the frame
// animations take their timelines from.
#pragma once

#include "engine/Component.h"
#include "engine/Timeline.h"

#include <cstdint>
#include <vector>

namespace eng {

class Scene;
class AnimationSystem;

// Base of the two players (FrameAnimation, StateAnimator): registers with the runtime's
// animation system while active and enabled.
class AnimationPlayer : public Component {
public:
    ~AnimationPlayer() override;
    void onEnable() override;
    void onDisable() override;

    // Play on real time, so a pause menu's animation runs while the game is stopped.
    bool unscaledTime = false;

protected:
    friend class AnimationSystem;
    // dt already chosen: scaled game time, or real time for an unscaled player.
    virtual void advance(float dt) = 0;
    virtual void playerEnabled() {}
    virtual void playerDisabled() {}

private:
    AnimationSystem* system_ = nullptr;
    std::size_t slot_ = 0;
};

class AnimationSystem final {
public:
    AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // Called by the frame with the frame's scaled delta; unscaled players use the runtime's
    // real delta. Players enabled during the pass start on the next frame.
    void advance(Scene& scene, float scaledDelta);

    std::size_t playerCount() const;

    TimelineLibrary timelines;

private:
    friend class AnimationPlayer;
    void add(AnimationPlayer& p);
    void remove(AnimationPlayer& p);
    void compact();

    // Registration order, so triggers across objects fire in a reproducible order. A player
    // leaving leaves a hole that the next pass closes (no shifting while a pass runs).
    std::vector<AnimationPlayer*> players_;
    bool holes_ = false;
};

} // namespace eng
