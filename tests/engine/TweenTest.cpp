/*
 * Checks tweens that move, scale or fade a scene object over time, and the ways to delay, pause,
 * stop or lose them. Each test starts tweens on the runtime, steps frames and then reads the
 * object's transform or the Fader. The Fader receives the alpha values and counts the completion
 * calls, which reach it by the operation name "done".
 */
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace {

class Fader final : public eng::Component, public eng::AlphaTarget {
    ENG_COMPONENT(Fader)
public:
    void describe(eng::Describer& d) override { d.op("done", &Fader::done); }
    void done() { ++completions; }
    float alpha() const override { return a; }
    void setAlpha(float v) override { a = v; }
    float a = 1.f;
    int completions = 0;
};

class TweenTest : public ::testing::Test {
protected:
    // Runs whole frames until the time is reached; the 1e-9 absorbs rounding in the summed frame
    // times.
    void runFor(double seconds) {
        const double end = rt.time.time + seconds;
        while (rt.time.time + 1e-9 < end)
            rt.frame(1 / 60.f);
    }
    // The order of these members matters: the object is created in rt, and the fader on the
    // object.
    eng::Runtime rt;
    eng::SceneObject& obj = rt.scene().createObject("banner");
    Fader& fader = obj.addComponent<Fader>();
};

class EveryEase : public TweenTest, public ::testing::WithParamInterface<eng::Ease> {};

TEST_P(EveryEase, ReachesItsEndValueAndCompletesOnce) {
    eng::TweenOptions o;
    o.ease = GetParam();
    o.onComplete = "done";
    rt.tweens.moveLocal(obj, {3.f, -2.f, 0.f}, 0.5f, o);
    runFor(0.25);
    EXPECT_EQ(fader.completions, 0);
    runFor(0.5);
    // Compared without a tolerance: the curves differ on the way, and some overshoot, but the
    // tween must finish on the given value itself.
    EXPECT_EQ(obj.transform().localPosition(), (eng::Vec3{3.f, -2.f, 0.f}));
    EXPECT_EQ(fader.completions, 1);
    runFor(0.5);
    EXPECT_EQ(fader.completions, 1);
}

// Listed by hand, so an ease added to the enum is tested here only once it is added to this list.
INSTANTIATE_TEST_SUITE_P(Eases, EveryEase,
                         ::testing::Values(eng::Ease::Linear, eng::Ease::InElastic, eng::Ease::OutElastic,
                                           eng::Ease::InOutElastic, eng::Ease::InBounce, eng::Ease::OutBounce,
                                           eng::Ease::InOutBounce, eng::Ease::InCirc, eng::Ease::OutCirc,
                                           eng::Ease::InOutCirc, eng::Ease::InExpo, eng::Ease::OutExpo,
                                           eng::Ease::InOutExpo, eng::Ease::OutBack, eng::Ease::Spring));

TEST_F(TweenTest, DelayHoldsTheStartValue) {
    eng::TweenOptions o;
    o.delay = 0.5f;
    o.ease = eng::Ease::Linear;
    rt.tweens.scaleTo(obj, {2.f, 2.f, 1.f}, 0.5f, o);
    // The delay comes before the duration: at 0.4 s nothing has moved, at 0.75 s the tween is
    // halfway, and at 1.05 s it is past its end at 1.0 s.
    runFor(0.4);
    EXPECT_EQ(obj.transform().localScale().x, 1.f);
    runFor(0.35);
    EXPECT_GT(obj.transform().localScale().x, 1.f);
    runFor(0.3);
    EXPECT_EQ(obj.transform().localScale().x, 2.f);
}

TEST_F(TweenTest, StopByNameLeavesOtherTweens) {
    eng::TweenOptions fade;
    fade.name = "fade";
    fade.onComplete = "done";
    rt.tweens.alphaTo(obj, 0.f, 0.5f, fade);
    rt.tweens.moveLocal(obj, {1.f, 0.f, 0.f}, 0.5f);
    runFor(0.1);
    rt.tweens.stopByName(obj, "fade");
    const float heldAlpha = fader.a;
    // Longer than the 0.4 s left, so the unnamed move finishes while the stopped fade neither
    // continues nor reports completion.
    runFor(1.0);
    EXPECT_EQ(fader.a, heldAlpha);
    EXPECT_EQ(fader.completions, 0);
    EXPECT_EQ(obj.transform().localPosition().x, 1.f);
}

TEST_F(TweenTest, PauseAndResumeAll) {
    eng::TweenOptions o;
    o.ease = eng::Ease::Linear;
    rt.tweens.alphaTo(obj, 0.f, 1.f, o);
    runFor(0.5);
    rt.tweens.pauseAll();
    const float paused = fader.a;
    runFor(1.0);
    EXPECT_EQ(fader.a, paused);
    rt.tweens.resumeAll();
    // Half of the one-second fade is left, since the second spent paused does not count; 0.6 s is
    // enough to finish it.
    runFor(0.6);
    EXPECT_EQ(fader.a, 0.f);
}

TEST_F(TweenTest, ScaledTweenStopsAtTimeScaleZeroUnlessItIgnoresIt) {
    auto& menu = rt.scene().createObject("menu");
    eng::TweenOptions unscaled;
    unscaled.ignoreTimeScale = true;
    rt.tweens.moveLocal(obj, {1.f, 0.f, 0.f}, 0.2f);
    rt.tweens.moveLocal(menu, {1.f, 0.f, 0.f}, 0.2f, unscaled);
    rt.time.timeScale = 0.f;
    // Counts frames, as runFor would wait for rt.time.time to advance. The 30 frames make 0.5 s,
    // well over the tween's 0.2 s.
    for (int i = 0; i < 30; ++i)
        rt.frame(1 / 60.f);
    EXPECT_EQ(obj.transform().localPosition().x, 0.f);
    EXPECT_EQ(menu.transform().localPosition().x, 1.f);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTween) {
    eng::TweenOptions o;
    o.onComplete = "done";
    rt.tweens.moveLocal(obj, {1.f, 0.f, 0.f}, 0.2f, o);
    // From here on obj and fader refer to a destroyed object, so the test looks only at the number
    // of active tweens.
    rt.scene().destroy(obj);
    runFor(0.5);
    EXPECT_EQ(rt.tweens.activeCount(), 0u);
}

TEST(EaseTest, NamesParseAndEndsAreExact) {
    eng::Ease e;
    ASSERT_TRUE(eng::parseEase("easeOutBounce", e));
    EXPECT_EQ(e, eng::Ease::OutBounce);
    EXPECT_FALSE(eng::parseEase("easeSideways", e));
    // Relies on Spring being the last ease and on the values running from 0 without gaps.
    for (int i = 0; i <= static_cast<int>(eng::Ease::Spring); ++i) {
        const auto ease = static_cast<eng::Ease>(i);
        EXPECT_EQ(eng::applyEase(ease, 0.f), 0.f);
        EXPECT_EQ(eng::applyEase(ease, 1.f), 1.f);
    }
}

} // namespace
