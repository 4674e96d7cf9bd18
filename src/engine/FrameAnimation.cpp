/*
 * Steps a sprite through the frames of a named sequence and calls operations when frames are
 * reached. Starting a sequence shows its first frame at once but leaves that frame's triggers to
 * the next advance, which otherwise turns elapsed time into whole frame steps. Each step writes
 * the sprite, then fires triggers, then checks for the end. Triggers may restart, stop or switch
 * off the player in mid-step, so a serial number tells the stepping code when its state is out of
 * date.
 */
#include "engine/FrameAnimation.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace eng {

FrameAnimation::FrameAnimation() {
    triggers_.reserve(8);
    firing_.reserve(64);
}

void FrameAnimation::describe(Describer& d) {
    d.op("play", &FrameAnimation::play);
    d.op("playLooping", &FrameAnimation::playLooping);
    d.op("playOnce", &FrameAnimation::playOnce);
    d.op("stop", &FrameAnimation::stop);
    d.op("tint", &FrameAnimation::tintRgba);
    d.op("useTimeline", &FrameAnimation::useTimeline);
    d.op("currentFrame", &FrameAnimation::currentFrame);
    d.op("currentSequence", &FrameAnimation::currentSequence);
    d.op("isPlaying", &FrameAnimation::isPlaying);
    d.op("finished", &FrameAnimation::finished);
    d.op("clearFrameTriggers", &FrameAnimation::clearFrameTriggers);
    d.field("unscaledTime", unscaledTime);
}

void FrameAnimation::awake() {
    sprite_ = gameObject().getComponent<Sprite>();
}

void FrameAnimation::playerEnabled() {
    // The sprite may have been added after this component.
    if (!sprite_) sprite_ = gameObject().getComponent<Sprite>();
    // Puts the current pose and tint on the sprite again, since it may only just have been found.
    writeSprite();
}

void FrameAnimation::setTimeline(const Timeline* timeline) {
    timeline_ = timeline;
    sequence_ = -1;
    frame_ = 0;
    phase_ = 0.0;
    playing_ = false;
    finished_ = false;
    firstPending_ = false;
    // If a trigger changes the timeline, this makes the running fire return false, so advance
    // doesn't go on with a sequence index of -1.
    ++serial_;
}

bool FrameAnimation::useTimeline(std::string_view name) {
    const Timeline* t = runtime().animations.timelines.find(name);
    if (!t) {
        Log::warning(gameObject().name() + ": no animation timeline named " + std::string(name));
        return false;
    }
    setTimeline(t);
    return true;
}

void FrameAnimation::play(std::string_view sequence, bool loop) {
    const int index = timeline_ ? timeline_->indexOf(sequence) : -1;
    if (index < 0) {
        Log::warning(gameObject().name() + ": no animation sequence named " + std::string(sequence) +
                     (timeline_ ? " in timeline " + timeline_->name : " (no timeline set)"));
        return;
    }
    sequence_ = index;
    frame_ = timeline_->sequences[static_cast<std::size_t>(index)].first;
    phase_ = 0.0;
    loop_ = loop;
    playing_ = true;
    finished_ = false;
    firstPending_ = true;
    // Counts even when the same sequence restarts, so a trigger that replays it still ends the
    // step in progress.
    ++serial_;
    writeSprite();
}

void FrameAnimation::stop() {
    playing_ = false;
    firstPending_ = false;
    ++serial_;
}

void FrameAnimation::tint(Color c) {
    tint_ = c;
    writeSprite();
}

void FrameAnimation::tintRgba(float r, float g, float b, float a) {
    tint({r, g, b, a});
}

const std::string& FrameAnimation::currentSequence() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (!timeline_ || sequence_ < 0) return none;
    return timeline_->sequences[static_cast<std::size_t>(sequence_)].name;
}

void FrameAnimation::addFrameTrigger(int frame, std::string_view op, SceneObject* target) {
    Trigger t;
    t.frame = frame;
    t.op = op;
    if (target) t.target = target->handle();
    triggers_.push_back(std::move(t));
}

void FrameAnimation::clearFrameTriggers() {
    triggers_.clear();
    // Tells a running fire that its index no longer matches the list.
    ++triggersVersion_;
}

void FrameAnimation::writeSprite() {
    if (!sprite_) return;
    sprite_->frame = timeline_ && sequence_ >= 0 ? frame_ : -1;
    sprite_->animationTint = tint_;
}

// Loops by index and re-reads the size because a called operation may add triggers and move the
// vector; one added for this same frame is still reached in this pass.
bool FrameAnimation::fire(int frame) {
    const std::uint32_t serial = serial_;
    const std::uint32_t version = triggersVersion_;
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        if (triggers_[i].frame != frame) continue;
        SceneObject* target = &gameObject();
        if (triggers_[i].target.valid()) {
            target = scene().resolve(triggers_[i].target);
            if (!target) continue; // its object is gone
        }
        firing_ = triggers_[i].op;
        target->sendMessage(firing_, triggers_[i].route);
        if (serial != serial_ || !isActiveAndEnabled()) return false;
        // Cleared triggers end the pass, but playback itself goes on, so the result is still true.
        if (version != triggersVersion_) break;
    }
    return true;
}

// Called after the frame's triggers, which therefore still see the player as playing on the last
// frame. Looping sequences never end here.
bool FrameAnimation::reachedEnd() {
    const TimelineSequence& seq = timeline_->sequences[static_cast<std::size_t>(sequence_)];
    if (loop_ || frame_ != seq.last) return false;
    playing_ = false;
    finished_ = true;
    phase_ = 0.0;
    return true;
}

void FrameAnimation::advance(float dt) {
    if (!playing_ || !timeline_ || sequence_ < 0) return;
    // A sequence started this frame only reaches its first frame: the time of the frame it was
    // started in went by before it began, so its first frame stays up for a whole frame's time
    // and the triggers that follow keep their distance from whatever started it.
    if (firstPending_) {
        firstPending_ = false;
        // A play-once sequence of a single frame finishes right here.
        if (fire(frame_)) reachedEnd();
        return;
    }
    // At 30 frames per second, a step of 1/60 s adds 0.5.
    phase_ += static_cast<double>(dt) * timeline_->frameRate;
    // A hair of slack so 1/60 s steps land on a 30 fps frame every second step despite rounding.
    constexpr double kSlack = 1e-6;
    // A long step is taken frame by frame: 0.1 s at 30 frames per second passes three frames, and
    // each fires its triggers.
    while (phase_ + kSlack >= 1.0) {
        // The slack can let a phase just under 1 through; the clamp keeps the rest from going
        // negative.
        phase_ = std::max(0.0, phase_ - 1.0);
        const TimelineSequence& seq = timeline_->sequences[static_cast<std::size_t>(sequence_)];
        // A loop over frames 4 to 6 runs 4, 5, 6, 4.
        frame_ = frame_ < seq.last ? frame_ + 1 : seq.first;
        writeSprite();
        if (!fire(frame_) || reachedEnd()) return;
    }
}

} // namespace eng
