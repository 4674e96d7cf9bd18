/*
 * Plays registered clips through an AudioSource on a scene object and watches two things: whether
 * the source is still playing, and which clips the runtime's audio has recorded as played. Sounds
 * end as frames run, on a stop, or when the object is switched off.
 */
#include "engine/AudioSource.h"

#include "engine/MediaTestSupport.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class AudioSourceTest : public media_test::RuntimeTest {
protected:
    AudioSourceTest() {
        rt.audio.registerClip("shot", 0.5f);
        rt.audio.registerClip("trainLoop", 2.f);
        source = &scene().createObject("speaker").addComponent<AudioSource>();
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotIsRecordedAndEnds) {
    source->playOneShot("shot", 0.8f);
    EXPECT_TRUE(rt.audio.wasPlayed("shot"));
    EXPECT_TRUE(source->isPlaying());
    frames(40); // two thirds of a second of real time
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedOrSwitchedOff) {
    source->clip = "trainLoop";
    source->loop = true;
    source->play();
    // At sixty frames a second this is five seconds, well past the two-second clip, so only
    // looping can keep it playing.
    frames(300);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());

    source->playOnEnable = true;
    source->gameObject().setActive(false);
    // The earlier play is wiped from the record, so the check below can be met only by the play on
    // enabling.
    rt.audio.clearPlayed();
    source->gameObject().setActive(true);
    EXPECT_TRUE(rt.audio.wasPlayed("trainLoop"));
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ReachableByNameAndUnknownClipIsAWarning) {
    const Value args[] = {Value::of("shot"), Value::of(1.f)};
    EXPECT_EQ(source->gameObject().sendMessage("playOneShot", args), 1);
    EXPECT_TRUE(rt.audio.wasPlayed("shot"));

    source->playOneShot("missing", 1.f);
    EXPECT_TRUE(Log::contains("no sound clip named missing"));
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
