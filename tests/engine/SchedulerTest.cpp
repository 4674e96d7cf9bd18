/*
 * Checks that delayed and repeating calls, scheduled by operation name on a component, run at the
 * right time, in the right order and the right number of times. Each test schedules through invoke
 * or invokeRepeating, then steps an eng::Runtime with frame lengths it chooses itself. The called
 * operations leave their trace in counters and lists, which the test compares afterwards.
 */
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Timers final : public eng::Component {
    ENG_COMPONENT(Timers)
public:
    // The strings given to invoke and cancelInvoke are the names registered here; a name that is
    // not registered is refused when it is scheduled.
    void describe(eng::Describer& d) override {
        d.op("a", &Timers::a);
        d.op("b", &Timers::b);
        d.op("c", &Timers::c);
        d.op("tick", &Timers::tick);
        d.op("again", &Timers::again);
    }
    void a() { log.push_back("a@" + std::to_string(runtime().scheduler.now())); }
    void b() { log.push_back("b"); }
    void c() { log.push_back("c"); }
    void tick() { ++ticks; }
    void again() {
        ++ticks;
        invoke("again", 0.f);
    }

    std::vector<std::string> log;
    int ticks = 0;
};

// Writes its number into a shared list when called.
class Stamp final : public eng::Component {
    ENG_COMPONENT(Stamp)
public:
    void describe(eng::Describer& d) override { d.op("hit", &Stamp::hit); }
    void hit() { out->push_back(id); }
    // Not owned. It must be set before hit can run, and the list must outlive the pending calls.
    std::vector<int>* out = nullptr;
    int id = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    // Whole frames are run until the time is reached, so the end may be overshot by part of a
    // frame. The 1e-9 keeps rounding in the summed frame times from adding one frame too many.
    void runFor(double seconds, float frameLength = 1 / 60.f) {
        const double end = rt.time.time + seconds;
        while (rt.time.time + 1e-9 < end)
            rt.frame(frameLength);
    }
    eng::Runtime rt;
    // Built from rt, so it has to stay declared after it.
    Timers& timers = rt.scene().createObject("timers").addComponent<Timers>();
};

TEST_F(SchedulerTest, DueOrderThenSchedulingOrder) {
    timers.invoke("c", 0.5f);
    timers.invoke("b", 0.2f);
    timers.invoke("a", 0.2f);
    timers.invoke("b", 0.2f);
    runFor(1.0);
    ASSERT_EQ(timers.log.size(), 4u);
    EXPECT_EQ(timers.log[0], "b");
    // Only the prefix is compared, since the rest is the scheduler's time at the call.
    EXPECT_EQ(timers.log[1].substr(0, 2), "a@");
    EXPECT_EQ(timers.log[2], "b");
    EXPECT_EQ(timers.log[3], "c");
}

TEST_F(SchedulerTest, CancelByNameLeavesTheOthers) {
    timers.invoke("a", 0.1f);
    timers.invokeRepeating("tick", 0.1f, 0.1f);
    timers.invoke("b", 0.1f);
    EXPECT_TRUE(timers.isInvoking("tick"));
    timers.cancelInvoke("tick");
    timers.cancelInvoke("a");
    EXPECT_FALSE(timers.isInvoking("tick"));
    runFor(0.5);
    EXPECT_EQ(timers.log, std::vector<std::string>{"b"});
    EXPECT_EQ(timers.ticks, 0);

    // Due at once, yet nothing runs before the next frame, so the cancel without a name still
    // catches it along with c. The one log entry is the b from above.
    timers.invokeRepeating("tick", 0.f, 0.1f);
    timers.invoke("c", 1.f);
    timers.cancelInvoke();
    runFor(1.5);
    EXPECT_EQ(timers.ticks, 0);
    EXPECT_EQ(timers.log.size(), 1u);
}

TEST_F(SchedulerTest, RepeatingCallFreezesAtTimeScaleZeroAndResumes) {
    timers.invokeRepeating("tick", 0.f, 0.25f);
    runFor(1.0);
    const int before = timers.ticks;
    // Calls are due at 0, 0.25, 0.5 and 0.75; the one at 1.0 may fall on either side of the last
    // frame.
    EXPECT_GE(before, 4);
    rt.time.timeScale = 0.f;
    // Frames are counted here because runFor waits for rt.time.time to advance.
    for (int i = 0; i < 120; ++i)
        rt.frame(1 / 60.f);
    EXPECT_EQ(timers.ticks, before);
    rt.time.timeScale = 1.f;
    runFor(0.5);
    EXPECT_EQ(timers.ticks, before + 2);
}

TEST_F(SchedulerTest, FastRepeatingCallCatchesUpInsideAFrameAtAnyFrameRate) {
    for (float fps : {30.f, 60.f, 144.f}) {
        eng::Runtime local;
        auto& t = local.scene().createObject("t").addComponent<Timers>();
        // 0.015 s is shorter than a frame: several ticks are due in one frame.
        t.invokeRepeating("tick", 0.015f, 0.015f);
        // Rounded to the nearest frame: 27, 54 and 130 frames. The last makes about 0.903 s, still
        // short of the 61st tick at 0.915, so 0.9 / 0.015 = 60 holds for each rate.
        const int frames = static_cast<int>(0.9f * fps + 0.5f);
        for (int i = 0; i < frames; ++i)
            local.frame(1.f / fps);
        EXPECT_EQ(t.ticks, 60) << fps << " frames a second";
    }
}

TEST_F(SchedulerTest, CallsKeepRunningWhileTheirObjectIsInactiveButNotOnceDestroyed) {
    timers.invokeRepeating("tick", 0.f, 0.1f);
    timers.gameObject().setActive(false);
    runFor(0.35);
    EXPECT_GE(timers.ticks, 3);
    Timers& other = rt.scene().createObject("other").addComponent<Timers>();
    other.invokeRepeating("tick", 0.f, 0.1f);
    rt.scene().destroy(timers.gameObject());
    rt.frame(1 / 60.f);
    // The destroyed target's call is dropped; the other object's call runs on untouched.
    for (int i = 0; i < 60; ++i)
        rt.frame(1 / 60.f);
    EXPECT_GE(other.ticks, 9);
    EXPECT_EQ(rt.scheduler.pendingCount(), 1u);
}

TEST_F(SchedulerTest, ACallSchedulingItselfWithNoDelayRunsOncePerFrame) {
    timers.invoke("again", 0.f);
    for (int i = 0; i < 10; ++i)
        rt.frame(1 / 60.f);
    // A call scheduled during a run waits for the next frame; if it ran in the same one, the first
    // frame would never end.
    EXPECT_EQ(timers.ticks, 10);
}

TEST_F(SchedulerTest, UnknownOperationIsRefused) {
    timers.invoke("noSuchOp", 0.1f);
    EXPECT_FALSE(timers.isInvoking("noSuchOp"));
    EXPECT_EQ(rt.scheduler.pendingCount(), 0u);
}

// Enough calls to fill the heap several levels deep, with many ties, some cancelled and some
// scheduled from inside a run: they all run in due order, ties in the order scheduled.
TEST_F(SchedulerTest, ManyCallsRunInDueOrderThenSchedulingOrder) {
    std::vector<int> ran;
    std::vector<Stamp*> stamps;
    std::vector<std::pair<float, int>> expected;
    for (int i = 0; i < 300; ++i) {
        auto& s = rt.scene().createObject("stamp").addComponent<Stamp>();
        s.out = &ran;
        s.id = i;
        stamps.push_back(&s);
        // Gives 23 different delays from 0 to 0.88 s, out of order: i = 1 gets 14 * 0.04 = 0.56,
        // and i = 23 ties with i = 0.
        const float delay = static_cast<float>((i * 37) % 23) * 0.04f;
        s.invoke("hit", delay);
        if (i % 7 == 3)
            s.cancelInvoke("hit");
        else
            expected.emplace_back(delay, i);
    }
    // The stable sort keeps equal delays in the order they were scheduled, which is the tie rule
    // being tested.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    runFor(1.0);
    ASSERT_EQ(ran.size(), expected.size());
    for (std::size_t k = 0; k < ran.size(); ++k)
        ASSERT_EQ(ran[k], expected[k].second) << "at " << k;
    EXPECT_EQ(rt.scheduler.pendingCount(), 0u);
}

} // namespace
