#include "engine/Input.h"

#include <algorithm>

namespace eng {

void Input::declareControl(std::string_view name) {
    declared_.emplace(name);
}

bool Input::isDeclared(std::string_view name) const {
    return declared_.find(name) != declared_.end();
}

void Input::queuePress(std::string_view control) {
    queue_.push_back({EventKind::Press, std::string(control)});
}
void Input::queueRelease(std::string_view control) {
    queue_.push_back({EventKind::Release, std::string(control)});
}
void Input::queueTap(std::string_view control) {
    queue_.push_back({EventKind::Tap, std::string(control)});
}

bool Input::isHeld(std::string_view control) const {
    return held_.find(control) != held_.end();
}

void Input::releaseAll() {
    for (const std::string& c : held_)
        queue_.push_back({EventKind::Release, c});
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
        switch (e.kind) {
        case EventKind::Press:
            if (held_.insert(e.control).second) deliverDown(e.control);
            break;
        case EventKind::Release:
            // A release without a press (a finger sliding onto a button) still lifts it, but
            // only a press followed by a release is a click.
            if (held_.erase(e.control) != 0) deliverUp(e.control, true);
            break;
        case EventKind::Tap:
            held_.insert(e.control);
            deliverDown(e.control);
            held_.erase(e.control);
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
