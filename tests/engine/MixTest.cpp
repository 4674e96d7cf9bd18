// The mix has headroom: a busy second of a fight, rendered from the clips the build makes at the
// levels the mixer gives them, stays under full scale; a quiet moment is still clearly heard.
#include "engine/Mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050; // the synthesized clips' rate

fs::path audioDir() {
    return fs::path(RELVANO_BINARY).parent_path() / "assets" / "audio";
}

// The 16-bit mono samples of one of the build's clips (empty when it is not there).
std::vector<std::int16_t> readClip(const std::string& name) {
    std::ifstream in(audioDir() / (name + ".wav"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (std::string(bytes.data() + at, 4) == "data") {
            const std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            samples.resize(n);
            std::memcpy(samples.data(), bytes.data() + at + 8, n * 2);
            break;
        }
        at += 8 + size + (size & 1u);
    }
    return samples;
}

struct Sound {
    const char* clip;
    double at;    // seconds into the second
    float volume; // as the game plays it
};

// Renders the sounds, with the music looping under them, at the player's default settings
// (music 0.8, effects 1) through the mixer's level rule; returns the peak as a share of full scale.
float peakOf(const std::vector<Sound>& sounds, const char* music, std::string& missing) {
    std::map<std::string, std::vector<std::int16_t>> clips;
    auto clip = [&](const char* name) -> const std::vector<std::int16_t>& {
        auto it = clips.find(name);
        if (it == clips.end()) it = clips.emplace(name, readClip(name)).first;
        if (it->second.empty()) missing = name;
        return it->second;
    };
    std::vector<float> mix(kRate, 0.f);
    if (music) eng::mix::addInto(mix, clip(music), 0, eng::mix::level(1.f, 1.f, 0.8f, true, false), true);
    for (const Sound& s : sounds)
        eng::mix::addInto(mix, clip(s.clip), static_cast<std::size_t>(s.at * kRate),
                          eng::mix::level(s.volume, 1.f, 1.f, false, false));
    float peak = 0.f;
    for (float v : mix)
        peak = std::max(peak, std::fabs(v));
    return peak / 32767.f;
}

// A second with the minigun held (a shot every 0.1 s), each shot a hit on a zombie, a headshot,
// the bat's impact (played at 2), the zombies' noticing and voices, the player's voice, a grenade
// going off and police armour ringing.
std::vector<Sound> busySecond() {
    std::vector<Sound> s;
    for (int i = 0; i < 10; ++i) {
        s.push_back({"gun_minigun", 0.1 * i, 1.f});
        s.push_back({i % 3 == 0   ? "soundHitFlesh0"
                     : i % 3 == 1 ? "soundHitFlesh1"
                                  : "soundHitFlesh2",
                     0.1 * i + 0.02, 1.f});
    }
    for (const Sound& extra :
         {Sound{"sound_enemyNotice", 0.05, 1.f}, Sound{"soundHeadShot", 0.3, 1.f}, Sound{"aruy", 0.31, 1.f},
          Sound{"soundPunch1", 0.42, 2.f}, Sound{"soundSwing1", 0.4, 1.f}, Sound{"metalHit", 0.5, 1.f},
          Sound{"KorvanVoice0", 0.55, 1.f}, Sound{"soundExplode1", 0.62, 1.f},
          Sound{"soundHeadShot", 0.7, 1.f}})
        s.push_back(extra);
    return s;
}

TEST(MixTest, ABusyFightOverTheMusicStaysUnderFullScale) {
    if (!fs::is_directory(audioDir())) GTEST_SKIP() << "no synthesized sounds in this build";
    std::string missing;
    const std::vector<Sound> busy = busySecond();
    // Moved through the second, so the loudest stretch of the music lies under it somewhere.
    float peak = 0.f;
    for (double shift = 0.0; shift < 7.0; shift += 0.5) {
        std::vector<Sound> moved = busy;
        for (Sound& s : moved)
            s.at = std::fmod(s.at + shift, 1.0);
        peak = std::max(peak, peakOf(moved, "music_gameplay", missing));
    }
    ASSERT_TRUE(missing.empty()) << "no clip " << missing;
    EXPECT_LT(peak, 0.95f) << "the mix clips";
}

TEST(MixTest, ASingleShotIsStillClearlyHeard) {
    if (!fs::is_directory(audioDir())) GTEST_SKIP() << "no synthesized sounds in this build";
    std::string missing;
    const float shot = peakOf({{"gun_handgun", 0.0, 1.f}}, nullptr, missing);
    ASSERT_TRUE(missing.empty()) << "no clip " << missing;
    EXPECT_GT(shot, 0.15f);
}

TEST(MixTest, LevelsFollowTheSettingsAndMute) {
    using eng::mix::level;
    EXPECT_EQ(level(1.f, 1.f, 1.f, false, true), 0);
    EXPECT_EQ(level(0.f, 1.f, 1.f, false, false), 0);
    EXPECT_LT(level(0.5f, 1.f, 1.f, false, false), level(1.f, 1.f, 1.f, false, false));
    EXPECT_LT(level(1.f, 1.f, 0.5f, true, false), level(1.f, 1.f, 1.f, true, false));
    EXPECT_LE(level(50.f, 1.f, 1.f, false, false), eng::mix::kMaxLevel);
    EXPECT_EQ(level(-1.f, 1.f, 1.f, false, false), 0);
}

} // namespace
