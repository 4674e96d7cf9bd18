// A picture in the world: an art id drawn at the object's transform, with a colour (alpha
// fades reach it), a sorting layer and order, flips, a size in world units, and the frame a
// FrameAnimation or StateAnimator on the same object poses it with.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

#include <string>

namespace eng {

class Sprite final : public Component, public AlphaTarget {
    ENG_COMPONENT(Sprite)

public:
    void describe(Describer& d) override;

    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }

    // The colour drawn: the sprite's colour times its animation's tint.
    Color drawColor() const { return color * animationTint; }

    std::string art; // empty: a plain rectangle of the colour
    Color color = Color::white();
    std::string sortingLayer = "Default";
    int order = 0; // within the layer; higher draws in front
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1.f, 1.f};    // world units, before the transform's scale
    Vec2 pivot{0.5f, 0.5f}; // the point of the picture at the transform's position (0..1, y up)
    bool visible = true;
    int frame = -1;                       // -1: the art's only picture
    Color animationTint = Color::white(); // written by the FrameAnimation on this object
    // A flash over the whole view: with reduced flashing it is drawn as a slow, shallow dim.
    bool screenFlash = false;

private:
    void setColor(float r, float g, float b, float a) { color = {r, g, b, a}; }
};

} // namespace eng
