// Small vector types for positions, scales and velocities in world units.
#pragma once

#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Exact comparison per component: values that differ only by rounding are unequal, and a NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 converts silently wherever a Vec3 is expected, with z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

inline float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

// t is not clamped: lerp(2, 4, 1.5) gives 5. A caller that must stay between a and b clamps t
// first, as ParticleEmitter::sizeOf does.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Multiply degrees by this before std::cos or std::sin, which take radians.
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

} // namespace eng
