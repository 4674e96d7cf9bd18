#include "engine/Input.h"

#include <algorithm>

namespace eng {

Input::Input() {
    held_.reserve(16);
    queue_.reserve(32);
    delivering_.reserve(32);
    snapshot_.reserve(16);
}

bool Input::hold(const std::string& control) {
    if (isHeld(control)) return false;
    held_.push_back(control);
    return true;
}

bool Input::letGo(std::string_view control) {
    auto it = std::find(held_.begin(), held_.end(), control);
    if (it == held_.end()) return false;
    held_.erase(it);
    return true;
}

void Input::declareControl(std::string_view name) {
    declared_.emplace(name);
}

bool Input::isDeclared(std::string_view name) const {
    return declared_.find(name) != declared_.end();
}

void Input::queue(EventKind kind, std::string_view control) {
    queue_.push_back({kind, std::string(control), recorder_ && !insideFrame_ && !recordingPaused_});
}

void Input::queuePress(std::string_view control) {
    queue(EventKind::Press, control);
}
void Input::queueRelease(std::string_view control) {
    queue(EventKind::Release, control);
}
void Input::queueTap(std::string_view control) {
    queue(EventKind::Tap, control);
}

bool Input::isHeld(std::string_view control) const {
    return std::find(held_.begin(), held_.end(), control) != held_.end();
}

void Input::releaseAll() {
    for (const std::string& c : held_)
        queue(EventKind::Release, c);
}

void Input::addListener(std::string_view control, ControlListener& listener) {
    auto& v = listeners_[std::string(control)];
    if (std::find(v.begin(), v.end(), &listener) == v.end()) v.push_back(&listener);
}

void Input::removeListener(std::string_view control, ControlListener& listener) {
    auto it = listeners_.find(control);
    if (it == listeners_.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), &listener), v.end());
}

bool Input::hasListener(std::string_view control) const {
    auto it = listeners_.find(control);
    return it != listeners_.end() && !it->second.empty();
}

void Input::deliverDown(const std::string& control) {
    auto it = listeners_.find(control);
    if (it == listeners_.end()) return;
    // A listener may remove itself (a button hiding its panel); deliver to those present now.
    snapshot_.assign(it->second.begin(), it->second.end());
    for (ControlListener* l : snapshot_) {
        auto& live = listeners_[control];
        if (std::find(live.begin(), live.end(), l) != live.end()) l->controlDown(control);
    }
}

void Input::deliverUp(const std::string& control, bool click) {
    auto it = listeners_.find(control);
    if (it == listeners_.end()) return;
    snapshot_.assign(it->second.begin(), it->second.end());
    for (ControlListener* l : snapshot_) {
        auto& live = listeners_[control];
        if (std::find(live.begin(), live.end(), l) == live.end()) continue;
        l->controlUp(control);
        if (click) l->controlClick(control);
    }
}

void Input::dispatch(Scene& /*scene*/) {
    if (queue_.empty()) return;
    delivering_.swap(queue_);
    for (const Event& e : delivering_) {
        if (e.recorded && recorder_) recorder_(e.kind, e.control);
        switch (e.kind) {
        case EventKind::Press:
            if (hold(e.control)) deliverDown(e.control);
            break;
        case EventKind::Release:
            // A release without a press (a finger sliding onto a button) still lifts it, but
            // only a press followed by a release is a click.
            if (letGo(e.control)) deliverUp(e.control, true);
            break;
        case EventKind::Tap:
            hold(e.control);
            deliverDown(e.control);
            letGo(e.control);
            deliverUp(e.control, true);
            break;
        }
    }
    delivering_.clear();
}

void Input::clear() {
    queue_.clear();
    held_.clear();
}

} // namespace eng
