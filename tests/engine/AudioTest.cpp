/*
 * Checks clip lengths and the life of playing sounds without listening to anything. One test reads
 * lengths from wav files it writes itself; the other moves time on by hand and sees which sounds
 * have ended.
 */
#include "engine/Audio.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

// Writes a silent mono file of 16-bit samples, so each sample takes two bytes. Numbers are written
// in the machine's own byte order, which matches the format only on a little-endian machine.
void writeWav(const std::filesystem::path& file, std::uint32_t sampleRate, std::uint32_t samples) {
    std::ofstream f(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The size of all that follows this field: 36 bytes of header and the samples.
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(sampleRate);
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(0);
}

TEST(AudioTest, ClipFolderRegistersWavLengthsAndSkipsJunk) {
    const auto dir = std::filesystem::temp_directory_path() / "relvano-audio-test";
    // Files left by an interrupted run would change the count below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // 11025 samples at 22050 a second last 0.5 s.
    writeWav(dir / "soundSwing1.wav", 22050, 11025);
    std::ofstream(dir / "broken.wav") << "not a sound";
    std::ofstream(dir / "readme.txt") << "ignored";

    eng::Log::setEcho(false);
    eng::Audio audio;
    EXPECT_EQ(eng::registerClipFolder(audio, dir), 1);
    EXPECT_NEAR(audio.clipLength("soundSwing1"), 0.5f, 1e-4f);
    EXPECT_FALSE(audio.hasClip("broken"));
    eng::Log::setEcho(true);
    std::filesystem::remove_all(dir);
}

TEST(AudioTest, OneShotEndsAfterItsClipAndLoopsDoNot) {
    eng::Audio audio;
    audio.registerClip("shot", 0.25f);
    const int shot = audio.play("shot", 1.f, false);
    const int loop = audio.play("shot", 0.5f, true);
    EXPECT_TRUE(audio.isPlaying(shot));
    // 0.3 s is past the 0.25 s clip: the single shot is over, while the loop has started again.
    audio.update(0.3f);
    EXPECT_FALSE(audio.isPlaying(shot));
    EXPECT_TRUE(audio.isPlaying(loop));
    EXPECT_TRUE(audio.wasPlayed("shot"));
    eng::Log::setEcho(false);
    EXPECT_EQ(audio.play("missing"), -1);
    eng::Log::setEcho(true);
}

} // namespace
