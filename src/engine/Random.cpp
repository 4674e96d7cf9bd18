#include "engine/Random.h"

namespace eng {

// PCG32 (O'Neill): tiny state, good statistics, identical output everywhere.
void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw unbiased for spans that do not divide 2^32.
    const std::uint64_t limit = (0x100000000ULL / span) * span;
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::range(float min, float max) {
    const float v = min + (max - min) * value();
    // Rounding can step a hair past the bounds; the range is closed, never wider.
    if (min <= max) return v < min ? min : (v > max ? max : v);
    return v > min ? min : (v < max ? max : v);
}

} // namespace eng
