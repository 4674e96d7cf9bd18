/*
 * Turns a voice's volumes into an integer level, and sums clips at such a level into a float
 * buffer without limiting the total.
 */
#include "engine/Mix.h"

#include <algorithm>
#include <cmath>

namespace eng::mix {

int level(float volume, float listener, float group, bool loop, bool mute) {
    if (mute) return 0;
    const float v = volume * listener * group * (loop ? kMusicBus : kEffectsBus);
    // Written negated so that a NaN product also gives 0 instead of reaching the int cast.
    if (!(v > 0.f)) return 0;
    return std::clamp(static_cast<int>(v * kMaxLevel + 0.5f), 0, kMaxLevel);
}

void addInto(std::vector<float>& mix, std::span<const std::int16_t> clip, std::size_t at, int level,
             bool loop) {
    if (clip.empty() || level <= 0) return;
    const float gain = static_cast<float>(level) / kMaxLevel;
    for (std::size_t i = at, j = 0; i < mix.size(); ++i, ++j) {
        if (j == clip.size()) {
            if (!loop) break;
            j = 0;
        }
        mix[i] += static_cast<float>(clip[j]) * gain;
    }
}

} // namespace eng::mix
