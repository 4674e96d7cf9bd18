/*
 * Carries out parsed script commands one after another against a live runtime and turns the way
 * they end into an exit status. run() hands each command to execute(), whose handler returns an
 * Outcome: Next goes on, the other three end the run. Handlers that name a class share resolve(),
 * which finds a live component, a static class or the runner's own "Time" class. Frames run
 * through step_, so a replaced step can end the run between frames. Results go to out_; messages
 * with the command's line number go to err_.
 */
#include "app/ScenarioRunner.h"

#include "app/AppPrefs.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

#include <climits>
#include <cmath>
#include <ostream>

namespace relvano::app {
namespace {

// Game time is summed from float frame deltas; a target reached to within this is reached.
constexpr double kTimeEpsilon = 1e-6;

// The runtime's counters are 64-bit while a script value holds an int, so a count past the range
// stays at the limit: 3000000000 reads as 2147483647 instead of wrapping negative.
int clampToInt(std::int64_t v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

std::string shown(const eng::Value& v) {
    return v.type == eng::Value::Type::String ? "\"" + v.s + "\"" : v.toString();
}

} // namespace

// Installs the default frame step and builds the "Time" class by hand. step_ keeps a pointer to
// this runner and the fields keep one to the runtime, so the runtime must outlive the runner, and
// the runner must stay where it is while the default step is in use.
ScenarioRunner::ScenarioRunner(eng::Runtime& runtime, std::ostream& out, std::ostream& err)
    : runtime_(runtime), out_(out), err_(err) {
    step_ = [this](std::string&) {
        runtime_.frame(kHeadlessFrameSeconds);
        return true;
    };
    eng::Runtime* rt = &runtime_;
    // Adds a field with no setter, which is what makes set() answer that it is read-only. The
    // component argument is ignored because resolve() gives "Time" a null self.
    auto readOnly = [&](std::string name, eng::Value::Type type, std::function<eng::Value()> get) {
        eng::FieldInfo f;
        f.name = std::move(name);
        f.type = type;
        f.get = [get = std::move(get)](eng::Component*) { return get(); };
        timeClass_.addField(std::move(f));
    };
    eng::FieldInfo scale;
    scale.name = "timeScale";
    scale.type = eng::Value::Type::Float;
    scale.get = [rt](eng::Component*) { return eng::Value::of(rt->time.timeScale); };
    scale.set = [rt](eng::Component*, const eng::Value& v) { rt->time.timeScale = v.f; };
    timeClass_.addField(std::move(scale));
    readOnly("time", eng::Value::Type::Float,
             [rt] { return eng::Value::of(static_cast<float>(rt->time.time)); });
    readOnly("unscaledTime", eng::Value::Type::Float,
             [rt] { return eng::Value::of(static_cast<float>(rt->time.unscaledTime)); });
    readOnly("frameCount", eng::Value::Type::Int,
             [rt] { return eng::Value::of(clampToInt(rt->time.frameCount)); });
    readOnly("targetFrameRate", eng::Value::Type::Int,
             [rt] { return eng::Value::of(rt->time.targetFrameRate); });
    readOnly("fixedStepCount", eng::Value::Type::Int,
             [rt] { return eng::Value::of(clampToInt(rt->time.fixedStepCount)); });
}

// Stops at the first outcome other than Next. Quit and running out of commands both give kExitOk,
// so an empty list passes.
int ScenarioRunner::run(const std::vector<Command>& commands) {
    for (const Command& c : commands) {
        switch (execute(c)) {
        case Outcome::Next:
            continue;
        case Outcome::Quit:
            return kExitOk;
        case Outcome::Failed:
            return kExitFailed;
        case Outcome::BadScript:
            return kExitBadInput;
        }
    }
    return kExitOk;
}

// Flushes out_ first so that, when both streams reach the same terminal, earlier results appear
// before the message. The outcome is handed back unchanged, which lets a handler report and return
// in one statement.
ScenarioRunner::Outcome ScenarioRunner::report(const Command& c, const std::string& message,
                                               Outcome outcome) {
    out_.flush();
    err_ << "line " << c.line << ": " << printable(message, 400) << '\n';
    err_.flush();
    return outcome;
}

void ScenarioRunner::print(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
}

// Looks in a fixed order: "Time", a live component, then a static class. target.self is null for
// the first and last, so callers must allow for a null object. On failure target is left untouched
// and error holds the reason.
bool ScenarioRunner::resolve(const Command& c, Target& target, std::string& error) const {
    // "Time" is the runtime's own; the game has no class of that name to shadow it.
    if (c.className == timeClass_.name()) {
        target = {&timeClass_, nullptr};
        return true;
    }
    if (eng::Component* comp = runtime_.scene().findComponentByClass(c.className)) {
        target = {&comp->classInfo(), comp};
        return true;
    }
    if (const eng::ClassInfo* info = eng::findStaticClass(c.className)) {
        target = {info, nullptr};
        return true;
    }
    // A class is known once something of it has been made; before the game scene is built its
    // managers are not, so say where the lookup looked rather than only that it failed.
    error = eng::findKnownClass(c.className)
                ? "no " + c.className + " in the scene"
                : "unknown class '" + c.className + "' (nothing in the scene '" + runtime_.sceneName() +
                      "' has it; it may be a typo, or belong to a scene that is not loaded)";
    return false;
}

// The field a set, get or expect names, on the object the command's class resolves to.
const eng::FieldInfo* ScenarioRunner::resolveField(const Command& c, Target& target,
                                                   std::string& error) const {
    if (!resolve(c, target, error)) return nullptr;
    const eng::FieldInfo* field = target.info->findField(c.member);
    if (!field) error = c.className + " has no field '" + c.member + "'";
    return field;
}

// Calls more() exactly once before each frame, which frames() relies on for its countdown. more()
// is also asked before the time check, so "advance 0" succeeds even while time is stopped.
ScenarioRunner::Outcome ScenarioRunner::runFrames(const Command& c, const std::function<bool()>& more,
                                                  bool needsTime) {
    while (more()) {
        // Checked every frame: the game may stop time part-way (a pause), and waiting on game
        // time that no longer passes would never end.
        if (needsTime && !(runtime_.time.timeScale > 0.f))
            return report(c,
                          std::string(c.kind == CommandKind::Advance ? "advance" : "steps") +
                              " while time is stopped",
                          Outcome::BadScript);
        std::string why;
        // A refusal from the step means the run was cut short, not that the script is bad, hence
        // Failed.
        if (!step_(why)) return report(c, why + "; the rest of the script did not run", Outcome::Failed);
    }
    return Outcome::Next;
}

// One command a function; execute only dispatches.
ScenarioRunner::Outcome ScenarioRunner::execute(const Command& c) {
    switch (c.kind) {
    case CommandKind::Seed:
        return seed(c);
    case CommandKind::Advance:
        return advance(c);
    case CommandKind::Frames:
        return frames(c);
    case CommandKind::Steps:
        return steps(c);
    case CommandKind::Tap:
    case CommandKind::Press:
    case CommandKind::Release:
        return control(c);
    case CommandKind::PointerDown:
    case CommandKind::PointerMove:
    case CommandKind::PointerUp:
        return pointer(c);
    case CommandKind::Key:
        runtime_.input.queueKey(c.name);
        return Outcome::Next;
    case CommandKind::Call:
        return call(c);
    case CommandKind::Set:
        return set(c);
    case CommandKind::Get:
    case CommandKind::Expect:
        return getOrExpect(c);
    case CommandKind::GetCount:
    case CommandKind::ExpectCount:
        return countTag(c);
    case CommandKind::PrefsSet:
        return prefsSet(c);
    case CommandKind::PrefsGet:
        return prefsGet(c);
    case CommandKind::ExpectPrefs:
        return expectPrefs(c);
    case CommandKind::LogClear:
        return logClear(c);
    case CommandKind::ExpectLog:
        return expectLog(c);
    case CommandKind::ExpectSound:
        return expectSound(c);
    case CommandKind::Quit:
        return Outcome::Quit;
    }
    return Outcome::Next;
}

ScenarioRunner::Outcome ScenarioRunner::seed(const Command& c) {
    runtime_.seed(c.count);
    return Outcome::Next;
}

// The target is fixed from the game clock at the start, so the number of frames depends on how
// fast game time runs. With the clock at 2.0, "advance 0.5" aims at 2.5; a clock at 2.4999995 ends
// the wait, since adding 0.000001 takes it past the target.
ScenarioRunner::Outcome ScenarioRunner::advance(const Command& c) {
    // A reference, not a copy: the condition below must see the clock move as frames run.
    const eng::Time& time = runtime_.time;
    const double target = time.time + c.seconds;
    return runFrames(
        c, [&] { return time.time + kTimeEpsilon < target; }, true);
}

ScenarioRunner::Outcome ScenarioRunner::frames(const Command& c) {
    // Counted down inside the condition, so 3 gives true three times and then false. Time need not
    // be running, so a script can let frames pass during a pause.
    std::uint64_t left = c.count;
    return runFrames(
        c, [&] { return left-- > 0; }, false);
}

ScenarioRunner::Outcome ScenarioRunner::steps(const Command& c) {
    const eng::Time& time = runtime_.time;
    // The wait is for at least this step number: a frame that performs no fixed step leads to
    // another frame, and one that performs several may end past the target.
    const std::int64_t target = time.fixedStepCount + static_cast<std::int64_t>(c.count);
    return runFrames(
        c, [&] { return time.fixedStepCount < target; }, true);
}

// Names are checked when the command runs, because the parser has no runtime to ask. An undeclared
// one ends the run before anything is queued.
ScenarioRunner::Outcome ScenarioRunner::control(const Command& c) {
    if (!runtime_.input.isDeclared(c.name))
        return report(c, "unknown control '" + c.name + "'", Outcome::BadScript);
    if (c.kind == CommandKind::Tap)
        runtime_.input.queueTap(c.name);
    else if (c.kind == CommandKind::Press)
        runtime_.input.queuePress(c.name);
    else
        runtime_.input.queueRelease(c.name);
    return Outcome::Next;
}

ScenarioRunner::Outcome ScenarioRunner::pointer(const Command& c) {
    if (c.kind == CommandKind::PointerDown)
        runtime_.input.queuePointerDown({c.x, c.y});
    else if (c.kind == CommandKind::PointerMove)
        runtime_.input.queuePointerMove({c.x, c.y});
    else
        runtime_.input.queuePointerUp();
    return Outcome::Next;
}

ScenarioRunner::Outcome ScenarioRunner::call(const Command& c) {
    std::string error;
    Target t;
    if (!resolve(c, t, error)) return report(c, error, Outcome::BadScript);
    const eng::OpInfo* op = t.info->findOp(c.member);
    if (!op) return report(c, c.className + " has no operation '" + c.member + "'", Outcome::BadScript);
    // The lookup prefers an active object; a pooled copy that was never out has not set itself
    // up, and its operations would reach parts it does not have yet.
    if (t.self && !t.self->awoken())
        return report(c,
                      c.className + " on '" + t.self->gameObject().name() +
                          "' has never been active, so it cannot " + c.member + " yet",
                      Outcome::BadScript);
    eng::Value result;
    if (!eng::callOp(*op, t.self, c.values, result, error)) {
        // A refusal names its operation already ("Manager.minusDuck: ..."); argument errors do not.
        const bool named = error.starts_with(c.className + "." + c.member);
        return report(c, named ? error : c.className + "." + error, Outcome::BadScript);
    }
    if (op->result != eng::Value::Type::None) print(c.className + "." + c.member + " = " + result.toString());
    // A call that sent a web request waits for its answer (each request ends within its time-out),
    // then runs the frame that hands it to the game, so the next line sees it.
    if (runtime_.web.outstanding() > 0) {
        runtime_.web.waitUntilAnswered();
        // Runs at most two frames, the second if a request is still outstanding after the first;
        // then the script goes on regardless. step_ is called directly rather than through
        // runFrames(), so these frames run even while time is stopped.
        for (int guard = 0; guard < 2 && runtime_.web.outstanding() > 0; ++guard) {
            std::string why;
            if (!step_(why)) return report(c, why + "; the rest of the script did not run", Outcome::Failed);
        }
    }
    return Outcome::Next;
}

// Storing comes last, after the read-only, conversion and range checks, so a refused command
// changes nothing.
ScenarioRunner::Outcome ScenarioRunner::set(const Command& c) {
    const std::string ref = c.className + "." + c.member;
    std::string error;
    Target t;
    const eng::FieldInfo* field = resolveField(c, t, error);
    if (!field) return report(c, error, Outcome::BadScript);
    if (!field->set) return report(c, ref + " is read-only", Outcome::BadScript);
    eng::Value converted;
    if (!eng::convertValue(c.values[0], field->type, converted))
        return report(c,
                      "cannot set " + ref + " (" + eng::typeName(field->type) + ") to " + shown(c.values[0]),
                      Outcome::BadScript);
    // timeScale is the one "Time" field with a setter, so converted is a Float here. The range is
    // tested by negation so that NaN, which fails both comparisons, is refused too.
    if (t.info == &timeClass_ && !(converted.f >= 0.f && converted.f <= eng::Time::kMaxTimeScale))
        return report(c, "Time.timeScale must be from 0 to " + std::to_string(int(eng::Time::kMaxTimeScale)),
                      Outcome::BadScript);
    field->set(t.self, converted);
    return Outcome::Next;
}

ScenarioRunner::Outcome ScenarioRunner::getOrExpect(const Command& c) {
    const std::string ref = c.className + "." + c.member;
    std::string error;
    Target t;
    const eng::FieldInfo* field = resolveField(c, t, error);
    if (!field) return report(c, error, Outcome::BadScript);
    const eng::Value actual = field->get(t.self);
    if (c.kind == CommandKind::Get) {
        print(ref + " = " + actual.toString());
        return Outcome::Next;
    }
    const eng::Value& expected = c.values[0];
    // Checked before comparing, so that a literal of the wrong kind is bad input (exit status 2)
    // while a wrong value is a failed expectation (1). A Float field can be compared with 3, but
    // not with "3".
    if (!literalComparable(field->type, expected))
        return report(
            c, "cannot compare " + ref + " (" + eng::typeName(field->type) + ") with " + shown(expected),
            Outcome::BadScript);
    if (!valuesMatch(actual, expected))
        return report(c, "expected " + ref + " = " + expected.toString() + ", got " + actual.toString(),
                      Outcome::Failed);
    return Outcome::Next;
}

ScenarioRunner::Outcome ScenarioRunner::countTag(const Command& c) {
    const int n = runtime_.scene().countWithTag(c.name);
    const std::string what = "count tag " + c.name;
    if (c.kind == CommandKind::GetCount) {
        print(what + " = " + std::to_string(n));
        return Outcome::Next;
    }
    if (static_cast<std::uint64_t>(n) != c.count)
        return report(c, "expected " + what + " = " + std::to_string(c.count) + ", got " + std::to_string(n),
                      Outcome::Failed);
    return Outcome::Next;
}

ScenarioRunner::Outcome ScenarioRunner::prefsSet(const Command& c) {
    eng::PrefsStore& prefs = runtime_.prefs();
    const eng::Value& v = c.values[0];
    // The parser refuses true/false for this command, so what is left after the two number types
    // is a string.
    if (v.type == eng::Value::Type::Int)
        prefs.setInt(c.name, v.i);
    else if (v.type == eng::Value::Type::Float)
        prefs.setFloat(c.name, v.f);
    else
        prefs.setString(c.name, v.s);
    return Outcome::Next;
}

ScenarioRunner::Outcome ScenarioRunner::prefsGet(const Command& c) {
    const auto v = readPref(runtime_.prefs(), c.name);
    print("prefs " + c.name + (v ? " = " + v->toString() : std::string(" is not set")));
    return Outcome::Next;
}

ScenarioRunner::Outcome ScenarioRunner::expectPrefs(const Command& c) {
    const auto v = readPref(runtime_.prefs(), c.name);
    const eng::Value& expected = c.values[0];
    // A preference has no declared type to check the literal against, so a missing key, a wrong
    // type and a wrong value are all failed expectations. Strings are quoted in the message, which
    // tells a stored "3" from 3.
    if (!v || !valuesMatch(*v, expected))
        return report(c,
                      "expected prefs " + c.name + " = " + shown(expected) + ", got " +
                          (v ? shown(*v) : std::string("nothing (not set)")),
                      Outcome::Failed);
    return Outcome::Next;
}

ScenarioRunner::Outcome ScenarioRunner::logClear(const Command& /*c*/) {
    eng::Log::clear();
    // "expect sound" also looks back to the last "log clear", so the sound history must be cleared
    // together with the log.
    runtime_.audio.clearPlayed();
    return Outcome::Next;
}

ScenarioRunner::Outcome ScenarioRunner::expectLog(const Command& c) {
    // A missing line fails at once; no frames are run to wait for it, so the script must first
    // advance far enough.
    if (!eng::Log::contains(c.name))
        return report(c, "expected a log line containing '" + c.name + "' since the last log clear",
                      Outcome::Failed);
    return Outcome::Next;
}

ScenarioRunner::Outcome ScenarioRunner::expectSound(const Command& c) {
    // The clip lookup only adds a hint to the message: an unregistered name still ends as Failed,
    // not as bad input.
    if (!runtime_.audio.wasPlayed(c.name))
        return report(c,
                      "expected sound " + c.name + " to have played since the last log clear" +
                          (runtime_.audio.hasClip(c.name) ? "" : " (no clip of that name is registered)"),
                      Outcome::Failed);
    return Outcome::Next;
}

} // namespace relvano::app
