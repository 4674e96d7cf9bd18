// Named controls (left, right, fire, bat, injection, mask, night vision, pause, menu buttons)
// with down, up and click. Every source — the on-screen buttons, the keyboard, a controller, a
// scenario script, the bot — feeds the same queue, and the frame delivers it at its start.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;

// Receives a control's events (an on-screen button, a development key mapping).
class ControlListener {
public:
    virtual ~ControlListener() = default;
    virtual void controlDown(std::string_view /*control*/) {}
    virtual void controlUp(std::string_view /*control*/) {}
    virtual void controlClick(std::string_view /*control*/) {}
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

    void dispatch(Scene& scene);
    void clear();

private:
    enum class EventKind { Press, Release, Tap };
    struct Event {
        EventKind kind;
        std::string control;
    };

    void deliverDown(const std::string& control);
    void deliverUp(const std::string& control, bool click);

    std::set<std::string, std::less<>> declared_;
    std::set<std::string, std::less<>> held_;
    std::vector<Event> queue_;
    std::vector<Event> delivering_;
    std::map<std::string, std::vector<ControlListener*>, std::less<>> listeners_;
    std::vector<ControlListener*> snapshot_;
};

} // namespace eng
