/*
 * Checks two tick-driven timers by running the headless game clock and watching when their
 * finishing message arrives. A helper builds a timer, points it at a shared receiver, activates it
 * and runs one frame; the test then starts it and advances time. The receiver notes how often and
 * at what game time it was called, which is compared with 0.9 s per displayed second.
 */
#include "core/CountdownTimer.h"
#include "core/StopWatch.h"

#include "GameFixture.h"

#include <gtest/gtest.h>

namespace relvano {
namespace {

class Receiver final : public eng::Component {
    ENG_COMPONENT(Receiver)
public:
    // Registers ring under the name that the timers get in functionName; the two strings must
    // match for the message to arrive.
    void describe(eng::Describer& d) override { d.op("ring", &Receiver::ring); }
    void ring() {
        ++rings;
        at = runtime().time.time;
    }
    int rings = 0;
    double at = -1.0;
};

class TimersTest : public ::testing::Test, public test::Headless {
protected:
    Receiver& receiver() {
        if (!receiver_) receiver_ = &rt.scene().createObject("receiver").addComponent<Receiver>();
        return *receiver_;
    }
    template <class Timer> Timer& timer(int mili) {
        // Created inactive, so that the fields below are in place when the timer wakes.
        eng::SceneObject& o = rt.scene().createObject("timer", nullptr, false);
        Timer& t = o.addComponent<Timer>();
        t.mili = mili;
        t.sendMessageGameObjContainer = &receiver().gameObject();
        t.functionName = "ring";
        o.setActive(true);
        frames(1);
        return t;
    }

private:
    Receiver* receiver_ = nullptr;
};

// 60 ticks of 0.015 s make one displayed second: 0.9 s of game time. The timers start with a
// full displayed second of ticks (mili 60).
TEST_F(TimersTest, StopWatchOfOneMinuteSevenDeliversAfterAboutSixtySeconds) {
    StopWatch& w = timer<StopWatch>(60);
    const double started = rt.time.time;
    // Seconds come first, then minutes. 1:07 is 67 displayed seconds, or 67 * 0.9 = 60.3 s, which
    // lies between the checks at 59.5 and 61 s.
    w.StartTimer(7, 1);
    EXPECT_EQ(w.min, 1);
    EXPECT_EQ(w.sec, 7);
    advance(59.5);
    EXPECT_EQ(receiver().rings, 0);
    advance(1.5);
    ASSERT_EQ(receiver().rings, 1);
    EXPECT_NEAR(receiver().at - started, 0.9 * 67, 0.1);
    advance(5.0);
    EXPECT_EQ(receiver().rings, 1) << "a finished stopwatch rings once";
    EXPECT_FALSE(w.isInvoking("minusClock"));
}

TEST_F(TimersTest, CountdownDeliversAfterPointNineSecondsPerDisplayedSecond) {
    CountdownTimer& t = timer<CountdownTimer>(60);
    const double started = rt.time.time;
    t.StartTimer(10);
    advance(8.8);
    EXPECT_EQ(receiver().rings, 0);
    advance(0.4);
    ASSERT_EQ(receiver().rings, 1);
    EXPECT_NEAR(receiver().at - started, 9.0, 0.1);
}

TEST_F(TimersTest, ResetRestoresTheStartingValuesAndStopsTicking) {
    eng::SceneObject& o = rt.scene().createObject("w", nullptr, false);
    StopWatch& w = o.addComponent<StopWatch>();
    w.min = 2;
    w.sec = 30;
    w.mili = 15;
    o.setActive(true);
    frames(1);
    w.StartTimer(5, 0);
    advance(1.0);
    // StartTimer(5, 0) has replaced 2:30 by now, so these values can only come back from a stored
    // copy.
    w.reset();
    EXPECT_EQ(w.min, 2);
    EXPECT_EQ(w.sec, 30);
    EXPECT_EQ(w.mili, 15);
    EXPECT_FALSE(w.isInvoking("minusClock"));
    EXPECT_FALSE(w.noMoreTime);
}

TEST_F(TimersTest, CountingUpRollsSecondsAndMinutes) {
    StopWatch& w = timer<StopWatch>(0);
    w.isCountdown = false;
    w.StartTimer(59, 0);
    // With mili at 0, 60 ticks take 0.9 s; the extra 0.01 s stays short of the next tick at 0.915
    // s.
    advance(0.9 + 0.01);
    EXPECT_EQ(w.min, 1);
    EXPECT_EQ(w.sec, 0);
    CountdownTimer& c = timer<CountdownTimer>(0);
    c.isCountdown = false;
    c.StartTimer(0);
    advance(0.9 + 0.01);
    EXPECT_EQ(c.sec, 1) << "a count-up countdown counts instead of doing nothing";
}

} // namespace
} // namespace relvano
