/*
 * Holds raw pointers to the enabled players and steps them in one pass per call. A player enters
 * the list on enable and leaves it on disable or destruction. Leaving only nulls its slot, so the
 * indices of a running pass stay valid, and the next pass closes the holes before it reads the
 * list.
 */
#include "engine/Animation.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace eng {

AnimationPlayer::~AnimationPlayer() {
    // A scene torn down without hooks (the runtime's end) still leaves no dangling entry.
    if (system_) system_->remove(*this);
}

void AnimationPlayer::onEnable() {
    runtime().animations.add(*this);
    playerEnabled();
}

void AnimationPlayer::onDisable() {
    if (system_) system_->remove(*this);
    playerDisabled();
}

AnimationSystem::AnimationSystem() {
    players_.reserve(512);
}

void AnimationSystem::add(AnimationPlayer& p) {
    if (p.system_ == this) return;
    if (p.system_) p.system_->remove(p);
    p.system_ = this;
    p.slot_ = players_.size();
    players_.push_back(&p);
}

void AnimationSystem::remove(AnimationPlayer& p) {
    if (p.system_ != this) return;
    if (p.slot_ < players_.size() && players_[p.slot_] == &p) players_[p.slot_] = nullptr;
    p.system_ = nullptr;
    holes_ = true;
}

void AnimationSystem::compact() {
    if (!holes_) return;
    holes_ = false;
    players_.erase(std::remove(players_.begin(), players_.end(), nullptr), players_.end());
    // Closing holes shifts the later players: in [A, null, C], C moves from slot 2 to 1. With a
    // stale slot remove would miss it and leave its pointer in the list.
    for (std::size_t i = 0; i < players_.size(); ++i)
        players_[i]->slot_ = i;
}

std::size_t AnimationSystem::playerCount() const {
    return static_cast<std::size_t>(
        std::count_if(players_.begin(), players_.end(), [](auto* p) { return p; }));
}

void AnimationSystem::advance(Scene& scene, float scaledDelta) {
    compact();
    const float real = scene.runtime().time.unscaledDeltaTime;
    // Players enabled by a trigger during the pass wait for the next frame.
    const std::size_t count = players_.size();
    for (std::size_t i = 0; i < count; ++i) {
        AnimationPlayer* p = players_[i];
        if (!p) continue;
        const float dt = p->unscaledTime ? real : scaledDelta;
        // A zero delta leaves the player untouched.
        if (dt > 0.f) p->advance(dt);
    }
}

} // namespace eng
