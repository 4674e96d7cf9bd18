// The window's mixer on SDL's dummy audio driver: every loop keeps a channel of its own however
// many effects play, a full one-shot pool gives its oldest channel to the new sound, volumes
// above 1 are louder rather than clipped, and mute holds through a stop of everything. The clips
// decode on a loader thread: their lengths are known at once, and a sound asked for before its
// clip is ready still plays (unless it was stopped meanwhile).
#include "engine/sdl/SdlAudio.h"

#include "engine/Audio.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

void writeTone(const fs::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    const auto n = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream f(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    for (std::uint32_t i = 0; i < n; ++i)
        u16(static_cast<std::uint16_t>((i % 50) < 25 ? 8000 : -8000));
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("relvano_mixer_" + std::to_string(rd()));
        fs::create_directories(dir_);
        writeTone(dir_ / "music.wav", 2.0);
        writeTone(dir_ / "shot.wav", 30.0); // long enough to still sound when the test looks
        if (!mixer_.open()) GTEST_SKIP() << "no dummy audio driver";
        mixer_.loadClips(dir_, audio_);
        mixer_.finishLoading();
        mixer_.setVolumes(1.f, 1.f, false);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    eng::Audio audio_;
    eng::sdl::SdlAudio mixer_;
};

TEST_F(MixerTest, LoopsKeepTheirChannelsAndAFullPoolTakesTheOldestOneShot) {
    using eng::sdl::SdlAudio;
    std::set<int> loopChannels;
    for (int i = 0; i < 12; ++i) {
        mixer_.play(100 + i, "music", 1.f, true);
        loopChannels.insert(mixer_.channelOf(100 + i));
    }
    EXPECT_EQ(loopChannels.size(), 12u);
    for (int c : loopChannels)
        EXPECT_LT(c, SdlAudio::kLoopChannels);

    std::set<int> shotChannels;
    for (int i = 0; i < SdlAudio::kOneShotChannels; ++i) {
        mixer_.play(200 + i, "shot", 1.f, false);
        shotChannels.insert(mixer_.channelOf(200 + i));
    }
    EXPECT_EQ(shotChannels.size(), static_cast<std::size_t>(SdlAudio::kOneShotChannels));
    for (int c : shotChannels)
        EXPECT_GE(c, SdlAudio::kLoopChannels);

    // One more: the oldest one-shot gives up its channel; no loop is touched.
    const int oldest = mixer_.channelOf(200);
    mixer_.play(300, "shot", 1.f, false);
    EXPECT_EQ(mixer_.channelOf(300), oldest);
    EXPECT_EQ(mixer_.channelOf(200), -1);
    for (int i = 0; i < 12; ++i)
        EXPECT_GE(mixer_.channelOf(100 + i), 0);
    // Stopping the voice that lost its channel leaves the new sound alone.
    mixer_.stop(200);
    EXPECT_EQ(mixer_.channelOf(300), oldest);
}

TEST_F(MixerTest, LouderVolumesAreLouderAndANegativeOneIsSilent) {
    mixer_.play(1, "shot", 1.f, false);
    mixer_.play(2, "shot", 2.33f, false);
    mixer_.play(3, "shot", 4.f, false);
    mixer_.play(4, "shot", -1.f, false);
    const int one = mixer_.channelLevel(mixer_.channelOf(1));
    const int loud = mixer_.channelLevel(mixer_.channelOf(2));
    const int loudest = mixer_.channelLevel(mixer_.channelOf(3));
    EXPECT_GT(one, 0);
    EXPECT_GT(loud, one);
    EXPECT_GT(loudest, loud);
    EXPECT_EQ(mixer_.channelLevel(mixer_.channelOf(4)), 0);
}

TEST_F(MixerTest, MuteSetsEveryLevelToZeroAndStoppingKeepsIt) {
    mixer_.play(1, "music", 1.f, true);
    mixer_.play(2, "shot", 1.f, false);
    mixer_.setVolumes(1.f, 1.f, true);
    EXPECT_EQ(mixer_.channelLevel(mixer_.channelOf(1)), 0);
    EXPECT_EQ(mixer_.channelLevel(mixer_.channelOf(2)), 0);
    mixer_.stop(1);
    mixer_.stop(2);
    mixer_.play(3, "music", 1.f, true);
    EXPECT_EQ(mixer_.channelLevel(mixer_.channelOf(3)), 0);
    mixer_.setVolumes(1.f, 1.f, false);
    EXPECT_GT(mixer_.channelLevel(mixer_.channelOf(3)), 0);
}

TEST(MixerLoader, LengthsAreKnownAtOnceAndSoundsAskedEarlyPlayOnceReady) {
    eng::Log::setEcho(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("relvano_loader_" + std::to_string(rd()));
    fs::create_directories(dir);
    // Enough long clips that the loader is still busy when the first sounds are asked for.
    for (int i = 0; i < 12; ++i)
        writeTone(dir / ("long" + std::to_string(i) + ".wav"), 20.0);
    writeTone(dir / "music.wav", 2.0);
    {
        eng::Audio audio;
        eng::sdl::SdlAudio mixer;
        if (!mixer.open()) GTEST_SKIP() << "no dummy audio driver";
        mixer.loadClips(dir, audio);
        EXPECT_NEAR(audio.clipLength("music"), 2.f, 0.01f);
        EXPECT_NEAR(audio.clipLength("long11"), 20.f, 0.01f);
        mixer.play(1, "long11", 1.f, true); // the longest comes last in the loader's order
        mixer.play(2, "long10", 1.f, true);
        mixer.stop(2); // stopped before it could start: it never does
        mixer.play(3, "nothing", 1.f, true);
        mixer.finishLoading();
        mixer.update();
        EXPECT_GE(mixer.channelOf(1), 0);
        EXPECT_EQ(mixer.channelOf(2), -1);
        EXPECT_EQ(mixer.channelOf(3), -1);
        EXPECT_TRUE(mixer.ready("music"));
    }
    fs::remove_all(dir);
}

} // namespace
