// Plays a character's frame timeline: go to a named sequence (looping or once), stop, tint,
// and frame triggers that call an operation by name when the playhead reaches a frame. It
// poses the Sprite on the same object (Sprite::frame) and tints its colour.
#pragma once

#include "engine/Animation.h"
#include "engine/Color.h"
#include "engine/Handle.h"
#include "engine/MessageRoute.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Sprite;
class SceneObject;

class FrameAnimation final : public AnimationPlayer {
    ENG_COMPONENT(FrameAnimation)

public:
    FrameAnimation();

    void describe(Describer& d) override;
    void awake() override;

    // The timeline to play (stops what was playing). The library keeps it alive.
    void setTimeline(const Timeline* timeline);
    // The runtime's library's timeline of that name; false with a warning when it has none.
    bool useTimeline(std::string_view name);
    const Timeline* timeline() const { return timeline_; }

    // Starts the sequence from its first frame, even when it is the one playing. The first
    // frame's triggers fire at the next advance. An unknown sequence is a warning and changes
    // nothing.
    void play(std::string_view sequence, bool loop);
    // Holds the current frame.
    void stop();
    // Multiplies the sprite's colour (white = none).
    void tint(Color c);
    Color tintColor() const { return tint_; }

    int currentFrame() const { return frame_; }
    // "" before the first play.
    const std::string& currentSequence() const;
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    // A once-sequence that has reached its last frame.
    bool finished() const { return finished_; }

    // Calls op (sendMessage) on target, or on this object, each time the playhead reaches
    // frame: once per pass, frames skipped by a long step included, in frame order.
    void addFrameTrigger(int frame, std::string_view op, SceneObject* target = nullptr);
    void clearFrameTriggers();
    std::size_t frameTriggerCount() const { return triggers_.size(); }

protected:
    void advance(float dt) override;
    void playerEnabled() override;

private:
    struct Trigger {
        int frame = 0;
        std::string op;
        ObjectHandle target; // invalid: own object
        MessageRoute route;
    };

    void tintRgba(float r, float g, float b, float a);
    void playLooping(std::string_view sequence) { play(sequence, true); }
    void playOnce(std::string_view sequence) { play(sequence, false); }
    void writeSprite();
    // False when a trigger changed what plays (a new play, a stop, the object switched off).
    bool fire(int frame);
    bool reachedEnd();

    const Timeline* timeline_ = nullptr;
    Sprite* sprite_ = nullptr;
    int sequence_ = -1;
    int frame_ = 0;
    double phase_ = 0.0; // frames elapsed towards the next step
    bool loop_ = false;
    bool playing_ = false;
    bool finished_ = false;
    bool firstPending_ = false;
    std::uint32_t serial_ = 0;          // bumped by play, stop and timeline changes
    std::uint32_t triggersVersion_ = 0; // bumped by clearFrameTriggers
    Color tint_ = Color::white();
    std::vector<Trigger> triggers_;
    std::string firing_; // the op being called, safe from triggers added during the call
};

} // namespace eng
