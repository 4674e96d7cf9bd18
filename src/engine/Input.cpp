/*
 * Collects control, key and pointer events in queue_ and hands them out when dispatch runs.
 * dispatch clears the went-down and went-up flags, delivers the queue in order, then works out the
 * pointer's motion and its world point. Presses and releases pass through held_, so a second
 * press, or a release of something not held, reaches no listener; a tap skips that test. What a
 * listener queues while it is being called waits for the next dispatch.
 */
#include "engine/Input.h"

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace eng {

Input::Input() {
    // Past these sizes the vectors still grow. queue_ and delivering_ get the same room because
    // deliverQueued swaps their buffers.
    held_.reserve(16);
    queue_.reserve(32);
    delivering_.reserve(32);
    snapshot_.reserve(16);
}

bool Input::hold(const std::string& control) {
    // Refusing duplicates keeps a control in held_ at most once, so letGo has a single entry to
    // erase.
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
    // Screens declare their controls each time they open: a name already known costs nothing.
    if (declared_.find(name) == declared_.end()) declared_.emplace(name);
}

bool Input::isDeclared(std::string_view name) const {
    return declared_.find(name) != declared_.end();
}

void Input::queue(EventKind kind, std::string_view control, Vec2 point) {
    // Whether the event is recorded is settled here, not at delivery: by then insideFrame_ and
    // recordingPaused_ may have changed.
    queue_.push_back({kind, std::string(control), point, recorder_ && !insideFrame_ && !recordingPaused_});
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
    // held_ stays as it is until the releases are delivered, so the loop does not change the list
    // it walks. Called twice before that, it queues the releases twice and the second ones find
    // nothing to let go.
    for (const std::string& c : held_)
        queue(EventKind::Release, c);
}

void Input::addListener(std::string_view control, ControlListener& listener) {
    // A control's list stays when its last listener leaves, so a screen opened again reuses it.
    auto it = listeners_.find(control);
    if (it == listeners_.end()) {
        it = listeners_.emplace(std::string(control), std::vector<ControlListener*>{}).first;
        it->second.reserve(4);
    }
    auto& v = it->second;
    // Adding a listener twice leaves one entry, so one removeListener undoes it. The list keeps a
    // bare pointer: a listener must be removed before it is destroyed.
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
    // removeListener leaves an emptied list in the map, so finding the entry does not yet mean
    // that somebody listens.
    return it != listeners_.end() && !it->second.empty();
}

void Input::deliverDown(const std::string& control) {
    auto it = listeners_.find(control);
    if (it == listeners_.end()) return;
    // A listener may remove itself (a button hiding its panel); deliver to those present now.
    snapshot_.assign(it->second.begin(), it->second.end());
    for (ControlListener* l : snapshot_) {
        // Read again for each listener: one removed by an earlier call in this loop is skipped,
        // and one added meanwhile is not in snapshot_, so it misses this event.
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

void Input::queueKey(std::string_view keyName) {
    queue(EventKind::Key, keyName);
}

void Input::queuePointerDown(Vec2 canvasPoint) {
    queue(EventKind::PointerDown, {}, canvasPoint);
}
void Input::queuePointerMove(Vec2 canvasPoint) {
    queue(EventKind::PointerMove, {}, canvasPoint);
}
void Input::queuePointerUp() {
    queue(EventKind::PointerUp, {});
}

void Input::deliverPointer(const Event& e) {
    switch (e.kind) {
    case EventKind::PointerDown:
        pointer_ = e.point;
        // A press that starts a touch does not move the pointer: a finger put down elsewhere
        // is not a swipe from where the last one was lifted.
        if (!pointerHeld_) lastFramePointer_ = e.point;
        pointerHeld_ = true;
        // A down and an up in the same frame leave both flags set and pointerHeld_ false.
        wentDown_ = true;
        break;
    case EventKind::PointerMove:
        pointer_ = e.point;
        break;
    case EventKind::PointerUp:
        pointerHeld_ = false;
        wentUp_ = true;
        break;
    default:
        break;
    }
}

Vec2 Input::pointerWorld(const Scene& scene) const {
    if (const Camera* cam = Camera::main(scene)) {
        const Vec3 w = cam->screenToWorld(pointer_, kCanvasSize);
        return {w.x, w.y};
    }
    return pointer_;
}

bool Input::pointerOver(const Collider2D& collider) const {
    if (!collider.enabled() || !collider.gameObject().activeInHierarchy()) return false;
    // Into the box's own axes, then inside its half extents.
    const Vec2 c = collider.worldCenter();
    const Vec2 half = collider.worldSize() * 0.5f;
    // The offset is turned by minus the box's rotation. With a box turned 90 degrees and the
    // pointer 2 units above its centre, dx = 0 and dy = 2 become lx = 2 and ly = 0, so the box's
    // half width decides. The edge itself counts as inside, and fabs on the half extents accepts a
    // negative size.
    const float rad = -collider.worldRotation() * 3.14159265f / 180.f;
    const float dx = pointerWorld_.x - c.x;
    const float dy = pointerWorld_.y - c.y;
    const float lx = dx * std::cos(rad) - dy * std::sin(rad);
    const float ly = dx * std::sin(rad) + dy * std::cos(rad);
    return std::fabs(lx) <= std::fabs(half.x) && std::fabs(ly) <= std::fabs(half.y);
}

void Input::dispatch(Scene& scene) {
    wentDown_ = false;
    wentUp_ = false;
    if (!queue_.empty()) deliverQueued();
    motion_ = {pointer_.x - lastFramePointer_.x, pointer_.y - lastFramePointer_.y};
    lastFramePointer_ = pointer_;
    // Done after delivery, so a listener that calls pointerOver while it is being called still
    // tests the previous dispatch's point.
    pointerWorld_ = pointerWorld(scene);
}

void Input::deliverQueued() {
    // The swap leaves queue_ empty for events queued by listeners, so the loop never walks a
    // vector that is growing. It relies on delivering_ having been cleared at the end of the last
    // delivery.
    delivering_.swap(queue_);
    for (const Event& e : delivering_) {
        if (e.recorded && recorder_) recorder_(e.kind, e.control, e.point);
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
            // The control is held during controlDown and no longer during controlUp. If it was
            // held before the tap, listeners get another down, and it still ends up released.
            hold(e.control);
            deliverDown(e.control);
            letGo(e.control);
            deliverUp(e.control, true);
            break;
        case EventKind::Key:
            // A key nobody waits for any more (the panel closed first) goes nowhere.
            if (KeyCaptureListener* l = capture_) {
                // Cleared before the call, so the listener can start a new capture from inside
                // keyCaptured without losing it.
                capture_ = nullptr;
                l->keyCaptured(e.control);
            }
            break;
        default:
            deliverPointer(e);
            break;
        }
    }
    delivering_.clear();
}

// Drops pending events and held controls without telling listeners, so no controlUp follows.
// Listeners, declared controls, the recorder and the pointer's last position stay.
void Input::clear() {
    queue_.clear();
    capture_ = nullptr;
    held_.clear();
    pointerHeld_ = wentDown_ = wentUp_ = false;
    motion_ = {};
}

} // namespace eng
