// Named controls (left, right, fire, bat, injection, mask, night vision, pause, menu buttons)
// with down, up and click. Every source — the on-screen buttons, the keyboard, a controller, a
// scenario script, the bot — feeds the same queue, and the frame delivers it at its start.
#pragma once

#include "engine/Math.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Collider2D;
class Scene;

// Receives a control's events (an on-screen button, a development key mapping).
class ControlListener {
public:
    virtual ~ControlListener() = default;
    virtual void controlDown(std::string_view /*control*/) {}
    virtual void controlUp(std::string_view /*control*/) {}
    virtual void controlClick(std::string_view /*control*/) {}
};

// Waits for one key press by its name (the controls panel binding a key).
class KeyCaptureListener {
public:
    virtual ~KeyCaptureListener() = default;
    virtual void keyCaptured(std::string_view keyName) = 0;
};

class Input final {
public:
    // The scene names every control it has, so a script naming another one is an error.
    void declareControl(std::string_view name);
    bool isDeclared(std::string_view name) const;
    const std::set<std::string, std::less<>>& declaredControls() const { return declared_; }

    void queuePress(std::string_view control);
    void queueRelease(std::string_view control);
    // Press and release delivered in the same frame: down, up, then click.
    void queueTap(std::string_view control);

    bool isHeld(std::string_view control) const;
    void releaseAll();

    void addListener(std::string_view control, ControlListener& listener);
    void removeListener(std::string_view control, ControlListener& listener);
    // Something is listening to the control now (its on-screen button is showing).
    bool hasListener(std::string_view control) const;

    // Key capture: while a listener waits, the window sends the next key press here by its key
    // name (queueKey) instead of to the control it is bound to. The key is delivered at the start
    // of the next frame, like the controls, and ends the wait.
    void beginKeyCapture(KeyCaptureListener& listener) { capture_ = &listener; }
    void endKeyCapture(const KeyCaptureListener& listener) {
        if (capture_ == &listener) capture_ = nullptr;
    }
    bool capturingKey() const { return capture_ != nullptr; }
    void queueKey(std::string_view keyName);

    // The pointer (the mouse, a finger, a scenario's pointer lines) for objects in the world.
    // Points are in the 1280 x 720 canvas's units, from its top-left, y down; the events are
    // queued like the controls' and reach the game at the start of the next frame.
    static constexpr Vec2 kCanvasSize{1280.f, 720.f};
    void queuePointerDown(Vec2 canvasPoint);
    void queuePointerMove(Vec2 canvasPoint);
    void queuePointerUp();
    // Where the pointer is, in canvas units, and how far it moved since the last frame.
    Vec2 pointerPosition() const { return pointer_; }
    Vec2 pointerMotion() const { return motion_; }
    bool pointerMoved() const { return motion_.x != 0.f || motion_.y != 0.f; }
    bool pointerHeld() const { return pointerHeld_; }
    // Went down / came up in this frame's events.
    bool pointerWentDown() const { return wentDown_; }
    bool pointerWentUp() const { return wentUp_; }
    // The pointer's point in the world, seen through the scene's main camera (the canvas
    // point itself when the scene has no camera).
    Vec2 pointerWorld(const Scene& scene) const;
    // The pointer is over the collider's box (its world box, rotation included).
    bool pointerOver(const Collider2D& collider) const;

    // A run's inputs are the events queued between frames (players, the bot, a script, a
    // replay); the ones the game queues itself during a frame (a button hidden while held lets go)
    // follow from them. The recorder sees each outside event as the frame delivers it.
    enum class EventKind { Press, Release, Tap, PointerDown, PointerMove, PointerUp, Key };
    // The pointer's events carry their canvas point; the controls' their control; a key its name.
    using Recorder = std::function<void(EventKind, const std::string& control, Vec2 point)>;
    void setRecorder(Recorder recorder) { recorder_ = std::move(recorder); }
    // Set by the runtime while a frame runs: events queued then are the game's own.
    void setInsideFrame(bool inside) { insideFrame_ = inside; }
    // Outside events queued now are not recorded (a console line that is recorded as itself).
    void setRecordingPaused(bool paused) { recordingPaused_ = paused; }

    Input();
    void dispatch(Scene& scene);
    void clear();

private:
    struct Event {
        EventKind kind;
        std::string control;
        Vec2 point{};
        bool recorded = false; // an outside event the recorder is to see
    };
    void queue(EventKind kind, std::string_view control, Vec2 point = {});
    void deliverPointer(const Event& e);
    void deliverQueued();

    void deliverDown(const std::string& control);
    void deliverUp(const std::string& control, bool click);

    std::set<std::string, std::less<>> declared_;
    // Held controls; a small vector with room reserved, so pressing during play never allocates.
    std::vector<std::string> held_;
    bool hold(const std::string& control);
    bool letGo(std::string_view control);
    std::vector<Event> queue_;
    std::vector<Event> delivering_;
    std::map<std::string, std::vector<ControlListener*>, std::less<>> listeners_;
    std::vector<ControlListener*> snapshot_;
    Recorder recorder_;
    bool insideFrame_ = false;
    bool recordingPaused_ = false;
    KeyCaptureListener* capture_ = nullptr;
    Vec2 pointer_{};
    Vec2 lastFramePointer_{};
    Vec2 motion_{};
    Vec2 pointerWorld_{};
    bool pointerHeld_ = false;
    bool wentDown_ = false;
    bool wentUp_ = false;
};

} // namespace eng
