/*
 * Runs two clocks that count down or up by a repeating tick, sixty ticks to a displayed second.
 * StartTimer checks its input, sets the time and starts the tick for the chosen direction; each
 * tick updates the fields and redraws the label. A countdown ends in two ticks: one sets
 * noMoreTime, the next stops the repeat and sends the message. The values found in awake are what
 * reset puts back.
 */
#include "core/CountdownTimer.h"
#include "core/SceneLinks.h"
#include "core/StopWatch.h"

#include "engine/SceneObject.h"

#include <cstdio>

namespace relvano {
namespace {
// About eleven days of displayed time: far beyond any timer the game sets.
constexpr int kMaxTimerSeconds = 1'000'000;
} // namespace
namespace {

void deliver(eng::SceneObject* target, const std::string& op) {
    // A timer without a receiver or a function name simply ends in silence.
    if (target && !op.empty()) target->sendMessage(op);
}

} // namespace

// ---- CountdownTimer ----

void CountdownTimer::describe(eng::Describer& d) {
    d.op("StartTimer", &CountdownTimer::StartTimer);
    d.op("minusClock", &CountdownTimer::minusClock);
    d.op("addClock", &CountdownTimer::addClock);
    d.op("reset", &CountdownTimer::reset);
    d.op("stop", &CountdownTimer::stop);
    d.field("mili", mili);
    d.field("sec", sec);
    d.field("isCountdown", isCountdown);
    d.field("functionName", functionName);
    d.field("origSec", origSec);
    d.field("origMili", origMili);
    d.field("noMoreTime", noMoreTime);
}

void CountdownTimer::awake() {
    origSec = sec;
    origMili = mili;
}

void CountdownTimer::start() {
    registerInstance();
}

void CountdownTimer::StartTimer(int _sec) {
    // Counted down and up a tick at a time: outside this range the count would wrap.
    if (_sec < 0 || _sec > kMaxTimerSeconds) {
        eng::refuseCall("CountdownTimer.StartTimer: expected 0 to " + std::to_string(kMaxTimerSeconds) +
                        " seconds, got " + std::to_string(_sec));
        return;
    }
    noMoreTime = false;
    // mili is left alone, so the count begins with whatever ticks it already holds.
    sec = _sec;
    const char* tick = isCountdown ? "minusClock" : "addClock";
    // Starting a running timer replaces its repeat; otherwise two would tick side by side at
    // double speed.
    cancelInvoke(tick);
    invokeRepeating(tick, kTick, kTick);
}

void CountdownTimer::minusClock() {
    if (noMoreTime) {
        // Cancelled before the message goes out, so a receiver that starts the timer again keeps
        // its new repeat.
        cancelInvoke("minusClock");
        deliver(sendMessageGameObjContainer, functionName);
        setText(label, "0:00:00");
        return;
    }
    // Tested before the decrement. StartTimer(5) with mili at 0 sets the flag on tick 241 and
    // delivers on tick 242, that is 4 * 60 + 2.
    if (sec <= 1 && mili <= 1) noMoreTime = true;
    --mili;
    if (mili <= 0) {
        mili = 60;
        --sec;
    }
    showLabel();
}

// Counting up has no end of its own: it never sets noMoreTime or sends the message.
void CountdownTimer::addClock() {
    ++mili;
    if (mili >= 60) {
        mili = 0;
        ++sec;
    }
    showLabel();
}

// Stops the clock as well; the label keeps its old text until the next tick.
void CountdownTimer::reset() {
    noMoreTime = false;
    sec = origSec;
    mili = origMili;
    cancelInvoke("minusClock");
    cancelInvoke("addClock");
}

void CountdownTimer::stop() {
    cancelInvoke("minusClock");
    cancelInvoke("addClock");
}

void CountdownTimer::showLabel() {
    // Room for two ints of any value: 11 characters each, the colon and the end mark make 24.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", sec, mili);
    setText(label, buf);
}

// ---- StopWatch ----

void StopWatch::describe(eng::Describer& d) {
    d.op("StartTimer", &StopWatch::StartTimer);
    d.op("minusClock", &StopWatch::minusClock);
    d.op("addClock", &StopWatch::addClock);
    d.op("reset", &StopWatch::reset);
    d.field("mili", mili);
    d.field("sec", sec);
    d.field("min", min);
    d.field("isCountdown", isCountdown);
    d.field("functionName", functionName);
    d.field("origMin", origMin);
    d.field("origSec", origSec);
    d.field("origMili", origMili);
    d.field("noMoreTime", noMoreTime);
}

void StopWatch::awake() {
    origMin = min;
    origSec = sec;
    origMili = mili;
}

void StopWatch::start() {
    registerInstance();
}

void StopWatch::StartTimer(int _sec, int _min) {
    // 60 seconds is allowed because the countdown itself holds 60 at the top of a minute.
    if (_sec < 0 || _sec > 60 || _min < 0 || _min > kMaxTimerSeconds / 60) {
        eng::refuseCall("StopWatch.StartTimer: expected 0 to 60 seconds and 0 to " +
                        std::to_string(kMaxTimerSeconds / 60) + " minutes, got " + std::to_string(_sec) +
                        " and " + std::to_string(_min));
        return;
    }
    noMoreTime = false;
    sec = _sec;
    min = _min;
    cancelInvoke("minusClock");
    cancelInvoke("addClock");
    invokeRepeating(isCountdown ? "minusClock" : "addClock", kTick, kTick);
}

void StopWatch::minusClock() {
    if (noMoreTime) {
        cancelInvoke("minusClock");
        deliver(sendMessageGameObjContainer, functionName);
        setText(label, "0:00:00");
        return;
    }
    // From 1 min 7 s with mili at 0 this is reached on tick 3961; the message follows on tick
    // 3962, after 3962 * 0.015 = 59.43 s.
    if (min <= 0 && sec <= 1 && mili <= 1) noMoreTime = true;
    --mili;
    if (mili <= 0) {
        mili = 60;
        --sec;
        // Seconds run from 60 down to 1 here, not 59 to 0: the first tick of 1:00 turns it into
        // 0:60.
        if (sec <= 0) {
            --min;
            sec = 60;
        }
    }
    // The last tick borrows a minute that is not there; this keeps the field from going below
    // zero.
    if (min < 0) min = 0;
    showLabel();
}

void StopWatch::addClock() {
    ++mili;
    if (mili >= 60) {
        mili = 0;
        ++sec;
    }
    if (sec >= 60) {
        sec = 0;
        ++min;
    }
    showLabel();
}

void StopWatch::reset() {
    cancelInvoke("minusClock");
    cancelInvoke("addClock");
    noMoreTime = false;
    min = origMin;
    sec = origSec;
    mili = origMili;
}

void StopWatch::showLabel() {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", min, sec, mili);
    setText(label, buf);
}

} // namespace relvano
