// An axis-aligned rectangle: a corner and a size. Screen rectangles count pixels from the
// top-left corner, y down, as the window draws them.
#pragma once

#include "engine/Math.h"

namespace eng {

struct Rect {
    float x = 0.f;
    float y = 0.f;
    float w = 0.f;
    float h = 0.f;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + w, y + h}; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace eng
