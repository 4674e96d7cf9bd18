// A UI picture on its UiRect: an art id (empty = a plain rectangle of the colour), a colour
// that fades reach, and a fill amount that shows part of it — from one side, or as a sweep
// around the centre (health bars, cooldown rings). A raycast target also stops pointer
// presses from reaching buttons underneath.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Tween.h"

#include <cstdint>
#include <string>

namespace eng {

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

// fillOrigin: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
// Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
namespace fill_origin {
constexpr int kLeft = 0, kRight = 1;
constexpr int kBottom = 0, kTop = 1;
constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;
} // namespace fill_origin

class UiImage final : public Component, public AlphaTarget {
    ENG_COMPONENT(UiImage)

public:
    void describe(Describer& d) override;

    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }

    std::string art;
    Color color = Color::white();
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true; // radial only
    float fillAmount = 1.f;    // 0..1; only with a fill method
    bool raycastTarget = true;
    // A full-screen fade or flash: with reduced flashing it is drawn as a slow, shallow dim.
    bool screenFlash = false;

private:
    void setColor(float r, float g, float b, float a) { color = {r, g, b, a}; }
};

} // namespace eng
