// Runs a parsed scenario script against a live runtime: drives frames, controls, named
// operations and fields, preferences, and checks expectations, printing what "get" and "call"
// report and naming the line of the first failure or error.
#pragma once

#include "app/ScenarioScript.h"
#include "engine/Describe.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {
class Runtime;
}

namespace relvano::app {

// A run's exit status: everything held, an expectation failed (or the run was cut short), or
// the input was bad (options, script, names the scene does not have).
enum ExitStatus : int { kExitOk = 0, kExitFailed = 1, kExitBadInput = 2 };

// The real length of every headless frame.
inline constexpr float kHeadlessFrameSeconds = 1.f / 60.f;

// Runs one frame; returns false, saying why, when the run must end before it (a time limit, an
// interrupt).
using FrameStep = std::function<bool(std::string& why)>;

class ScenarioRunner final {
public:
    // Preferences are the runtime's store (memory, or the profile file with --data-dir).
    ScenarioRunner(eng::Runtime& runtime, std::ostream& out, std::ostream& err);

    // The default step runs one frame of kHeadlessFrameSeconds and never refuses.
    void setFrameStep(FrameStep step) { step_ = std::move(step); }

    // Runs the commands in order. Control events are queued and reach the game at the start of
    // the next frame, as a player's do. Returns an ExitStatus.
    int run(const std::vector<Command>& commands);

private:
    enum class Outcome { Next, Quit, Failed, BadScript };
    struct Target {
        const eng::ClassInfo* info = nullptr;
        eng::Component* self = nullptr;
    };

    Outcome execute(const Command& c);
    // One per command.
    Outcome seed(const Command& c);
    Outcome advance(const Command& c);
    Outcome frames(const Command& c);
    Outcome steps(const Command& c);
    Outcome control(const Command& c); // tap, press, release
    Outcome pointer(const Command& c); // pointer down / move / up
    Outcome call(const Command& c);
    Outcome set(const Command& c);
    Outcome getOrExpect(const Command& c);
    Outcome countTag(const Command& c); // get count tag, expect count tag
    Outcome prefsSet(const Command& c);
    Outcome prefsGet(const Command& c);
    Outcome expectPrefs(const Command& c);
    Outcome logClear(const Command& c);
    Outcome expectLog(const Command& c);
    Outcome expectSound(const Command& c);
    Outcome runFrames(const Command& c, const std::function<bool()>& more, bool needsTime);
    bool resolve(const Command& c, Target& target, std::string& error) const;
    const eng::FieldInfo* resolveField(const Command& c, Target& target, std::string& error) const;
    Outcome report(const Command& c, const std::string& message, Outcome outcome);
    void print(const std::string& line);

    eng::Runtime& runtime_;
    std::ostream& out_;
    std::ostream& err_;
    FrameStep step_;
    // The runtime's clocks, reachable by name as "Time".
    eng::ClassInfo timeClass_{"Time"};
};

} // namespace relvano::app
