/*
 * Plays named sequences of a Timeline on a FrameAnimation and checks the frame shown, the playing
 * state and the triggers that fire on the way. The fixture puts the sprite, the player and a
 * Recorder on one object; each runtime frame advances the player, which writes its frame to the
 * sprite and sends a trigger's message to the Recorder. A play call takes effect in two stages:
 * the first step fires the starting frame's triggers without advancing, and later steps move on by
 * their time.
 */
#include "engine/FrameAnimation.h"
#include "engine/Sprite.h"

#include "engine/MediaTestSupport.h"

#include <gtest/gtest.h>

using namespace eng;
using media_test::joined;
using media_test::Recorder;

namespace {

// 10 frames a second: one frame per 0.1 s step.
Timeline walkTimeline() {
    Timeline t;
    t.name = "walker";
    t.frameRate = 10.f;
    t.frameCount = 12;
    // Both ends of a range are included: walk has the five frames 0 to 4, and pose has frame 10
    // alone.
    t.sequences = {{"walk", 0, 4}, {"attack", 5, 9}, {"pose", 10, 10}};
    return t;
}

class FrameAnimationTest : public media_test::RuntimeTest {
protected:
    FrameAnimationTest() : timeline(walkTimeline()) {
        SceneObject& o = scene().createObject("walker");
        sprite = &o.addComponent<Sprite>();
        anim = &o.addComponent<FrameAnimation>();
        recorder = &o.addComponent<Recorder>();
        // The player is given an address, so the timeline is a member of the fixture rather than a
        // local of this constructor.
        anim->setTimeline(&timeline);
        // No target is named, so the message goes to the player's own object, where the Recorder
        // sits. In the expected logs a hit appears as the number of its frame.
        for (int frame : {0, 2, 4})
            anim->addFrameTrigger(frame, "hit");
    }

    void steps(const std::vector<float>& dts) {
        for (float dt : dts)
            rt.frame(dt);
    }

    Timeline timeline;
    Sprite* sprite = nullptr;
    FrameAnimation* anim = nullptr;
    Recorder* recorder = nullptr;
};

struct PassCase {
    const char* name;
    bool loop;
    std::vector<float> steps;
    const char* fired; // the frames at which the triggers fired, in order
    int frame;
    bool playing;
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameTriggerPasses : public FrameAnimationTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(FrameTriggerPasses, FireOncePerPassAtTheirFrames) {
    const PassCase& c = GetParam();
    anim->play("walk", c.loop);
    steps(c.steps);
    EXPECT_EQ(joined(recorder->log), c.fired);
    EXPECT_EQ(anim->currentFrame(), c.frame);
    EXPECT_EQ(sprite->frame, c.frame);
    EXPECT_EQ(anim->isPlaying(), c.playing);
    // Holds because each case starts a sequence: from then on it is either playing or finished.
    EXPECT_EQ(anim->finished(), !c.playing);
}

// At 10 frames a second a 0.3 s step moves three frames. Across the loop, the first step stays on
// 0, the second ends on 3, the third passes 4, 0 and 1, and the fourth passes 2, 3 and 4, which
// gives "0 2 4 0 2 4". Without looping, the third step stops at 4 and drops the time left over.
INSTANTIATE_TEST_SUITE_P(
    Walk, FrameTriggerPasses,
    ::testing::Values(
        // The first frame of a fresh play counts as reached, and the frame it starts in does
        // not move it on, however long that frame is.
        PassCase{"firstFrameOnFirstAdvance", true, {0.05f}, "0", 0, true},
        PassCase{"startFrameDoesNotAdvance", true, {0.3f}, "0", 0, true},
        PassCase{"oneFrameAStep", true, std::vector<float>(10, 0.1f), "0 2 4 0 2 4", 4, true},
        // A 0.3 s step passes frames 1, 2, 3: the trigger at 2 still fires, once.
        PassCase{"longStepsFireSkippedFrames", true, {0.3f, 0.3f}, "0 2", 3, true},
        PassCase{"longStepAcrossTheLoop", true, {0.3f, 0.3f, 0.3f, 0.3f}, "0 2 4 0 2 4", 4, true},
        // Once: holds the last frame, its trigger fired once, then nothing more.
        PassCase{"onceStopsOnLastFrame", false, {0.3f, 0.3f, 0.3f, 0.3f}, "0 2 4", 4, false},
        PassCase{"onceInSmallSteps", false, std::vector<float>(30, 0.05f), "0 2 4", 4, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FrameAnimationTest, PlayRestartsAndUnknownSequenceChangesNothing) {
    anim->play("walk", true);
    // The first step stays on frame 0, so three steps end on frame 2.
    steps({0.1f, 0.1f, 0.1f});
    anim->play("nope", false);
    EXPECT_TRUE(Log::contains("no animation sequence named nope"));
    EXPECT_EQ(anim->currentSequence(), "walk");
    EXPECT_EQ(anim->currentFrame(), 2);
    EXPECT_TRUE(anim->isPlaying());

    recorder->log.clear();
    anim->play("walk", true); // a new pass: frame 0 fires again
    steps({0.1f});
    EXPECT_EQ(joined(recorder->log), "0");

    // By name, as the console and other behaviours call it.
    const Value args[] = {Value::of("attack"), Value::of(false)};
    // Of the components on the object only the player answers to play, hence a count of 1.
    EXPECT_EQ(anim->gameObject().sendMessage("play", args), 1);
    EXPECT_EQ(anim->currentSequence(), "attack");
    EXPECT_FALSE(anim->isLooping());
}

TEST_F(FrameAnimationTest, SingleFrameOnceSequenceFinishesAtOnce) {
    anim->addFrameTrigger(10, "a");
    anim->play("pose", false);
    // The first step both fires the trigger and ends the sequence; the two further steps must not
    // fire it again.
    steps({0.1f, 0.1f, 0.1f});
    EXPECT_EQ(joined(recorder->log), "a");
    EXPECT_TRUE(anim->finished());
    EXPECT_EQ(anim->currentFrame(), 10);
}

TEST_F(FrameAnimationTest, TimeScaleZeroFreezes) {
    anim->play("walk", true);
    steps({0.1f});
    steps({0.1f});
    // Stopped on frame 1, one short of the trigger at 2, so a step that slipped through would also
    // show in the log.
    rt.time.timeScale = 0.f;
    steps({0.1f, 0.1f, 0.1f});
    EXPECT_EQ(anim->currentFrame(), 1);
    EXPECT_EQ(joined(recorder->log), "0");
}

TEST_F(FrameAnimationTest, TriggerOnAnotherObjectAndClearing) {
    SceneObject& other = scene().createObject("other");
    auto& otherLog = other.addComponent<Recorder>();
    // Removes the fixture's three hits as well, which is why the recorder on the player's own
    // object stays empty.
    anim->clearFrameTriggers();
    anim->addFrameTrigger(1, "b", &other);
    anim->play("walk", true);
    steps({0.1f, 0.1f});
    EXPECT_EQ(joined(otherLog.log), "b");
    EXPECT_TRUE(recorder->log.empty());

    anim->clearFrameTriggers();
    // Six more steps go round the loop and pass frame 1 again, so a trigger that survived the
    // clearing would log a second "b".
    steps(std::vector<float>(6, 0.1f));
    EXPECT_EQ(joined(otherLog.log), "b");
}

// A trigger that changes the sequence ends the old one's step there: the frames after it
// in the same step are not reached.
class SwitchOnTrigger final : public Component {
    ENG_COMPONENT(SwitchOnTrigger)
public:
    void describe(Describer& d) override { d.op("toAttack", &SwitchOnTrigger::toAttack); }
    // Runs inside the player's own step, so play() changes the sequence while that step is still
    // working through its frames.
    void toAttack() { gameObject().getComponent<FrameAnimation>()->play("attack", false); }
};

TEST_F(FrameAnimationTest, TriggerThatSwitchesSequenceStopsTheOldPass) {
    anim->gameObject().addComponent<SwitchOnTrigger>();
    anim->addFrameTrigger(2, "toAttack");
    anim->addFrameTrigger(5, "a");
    anim->play("walk", true);
    // The second step has time for frames 1, 2 and 3. Frame 2 logs its hit and then switches to
    // attack, and the remaining time is dropped rather than spent there, so the player stands on
    // frame 5.
    steps({0.1f, 0.3f});
    EXPECT_EQ(anim->currentSequence(), "attack");
    EXPECT_EQ(anim->currentFrame(), 5);
    EXPECT_EQ(joined(recorder->log), "0 2"); // frame 4 of walk never reached
    // The new sequence gets its own starting step: frame 5 fires "a" but does not move on until
    // the step after.
    steps({0.1f});
    EXPECT_EQ(joined(recorder->log), "0 2 a");
    EXPECT_EQ(anim->currentFrame(), 5);
    steps({0.1f});
    EXPECT_EQ(anim->currentFrame(), 6);
}

TEST_F(FrameAnimationTest, TintMultipliesTheSpriteColour) {
    sprite->color = {1.f, 0.5f, 1.f, 0.8f};
    anim->tint({0.f, 1.f, 0.5f, 1.f});
    // Channels are multiplied one by one: green is 0.5 * 1, blue 1 * 0.5 and alpha 0.8 * 1.
    const Color c = sprite->drawColor();
    EXPECT_FLOAT_EQ(c.r, 0.f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.8f);
}

TEST_F(FrameAnimationTest, DisabledPlayerDoesNotAdvance) {
    anim->play("walk", true);
    steps({0.1f});
    anim->gameObject().setActive(false);
    steps({0.1f, 0.1f});
    anim->gameObject().setActive(true);
    steps({0.1f});
    // The two steps spent inactive are not caught up, and coming back is not a fresh play: the
    // pass goes on from frame 0 to 1.
    EXPECT_EQ(anim->currentFrame(), 1);
    // Switching off and on must not enter the same player twice, or it would be advanced twice a
    // frame.
    EXPECT_EQ(rt.animations.playerCount(), 1u);
}

} // namespace
