// A small seeded generator with the same sequence on every platform (the standard library's
// distributions differ between implementations). The runtime keeps two: one for the game's
// rules and one for purely cosmetic effects, so effects never change a run's outcome.
#pragma once

#include <cstdint>

namespace eng {

class Random final {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint32_t next();
    // Integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // Float in [min, max], both ends reachable.
    float range(float min, float max);
    // Float in [0, 1], both ends reachable.
    float value();

    std::uint64_t state() const { return state_; }

private:
    std::uint64_t seed_ = 1;
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 1;
};

} // namespace eng
