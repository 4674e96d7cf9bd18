// A UI text on its UiRect: the string, a font and size (canvas units, scaled to the screen
// with the canvas), a colour that fades reach, and where it sits in the rectangle.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Tween.h"

#include <cstdint>
#include <string>

namespace eng {

enum class TextAlign : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class UiText final : public Component, public AlphaTarget {
    ENG_COMPONENT(UiText)

public:
    void describe(Describer& d) override;

    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }

    std::string text;
    std::string font; // empty: the default font
    int fontSize = 14;
    Color color = Color::white();
    TextAlign alignment = TextAlign::UpperLeft;

private:
    void setColor(float r, float g, float b, float a) { color = {r, g, b, a}; }
};

} // namespace eng
