// A fingerprint of the game's state for the run summary, the determinism test and the soak: two
// runs with the same seed and inputs on the same build give the same hash, and any difference in
// what the game remembers gives another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class Scene;
class PrefsStore;
} // namespace eng

namespace relvano::app {

// 64-bit FNV-1a, fed piece by piece.
class Fnv1a final {
public:
    void bytes(const void* data, std::size_t size);
    // A string and a terminator, so "ab"+"c" and "a"+"bc" differ.
    void text(std::string_view s);
    void integer(std::int64_t v); // as 8 little-endian bytes, the same on every machine
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Positions are hashed in steps of this size, so the last bits of float arithmetic don't matter.
inline constexpr double kPositionQuantum = 1e-4;

// In scene order, every object active in the hierarchy: its name, tag and world position, then
// each of its components' class name, enabled flag and described fields (name and value as the
// console prints it). Then, when given, every preference key with its value.
std::uint64_t stateHash(const eng::Scene& scene, const eng::PrefsStore* prefs = nullptr);

// 16 lower-case hex digits.
std::string hashHex(std::uint64_t hash);

} // namespace relvano::app
