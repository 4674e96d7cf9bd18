// How loud a voice plays in the mix: its own volume, the listener's, the player's music or
// effects setting and the bus's headroom, on the mixer's 0..128 scale. The window's mixer and
// the tests that render a busy moment use the same rule.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace eng::mix {

inline constexpr int kMaxLevel = 128;

// Every sound sums into one output. The clips are made loud (peaks near full scale), so each bus
// leaves room: a busy fight (minigun, hits, voices, an explosion) over the music stays under
// full scale instead of clipping on every shot.
inline constexpr float kEffectsBus = 0.22f;
inline constexpr float kMusicBus = 0.28f;

// The level of a voice: loops play on the music bus, everything else on the effects bus.
int level(float volume, float listener, float group, bool loop, bool mute);

// Adds a clip's samples into a mix at a level, starting at a sample, as the mixer sums voices.
void addInto(std::vector<float>& mix, std::span<const std::int16_t> clip, std::size_t at, int level,
             bool loop = false);

} // namespace eng::mix
