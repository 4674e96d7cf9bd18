/*
 * Offers a sprite's settings and colour setter by name, with size and colour split into single
 * numbers; pivot, animationTint and screenFlash are left out.
 */
#include "engine/Sprite.h"

namespace eng {

void Sprite::describe(Describer& d) {
    d.field("art", art);
    d.field("sortingLayer", sortingLayer);
    d.field("order", order);
    d.field("flipX", flipX);
    d.field("flipY", flipY);
    d.field("visible", visible);
    d.field("frame", frame);
    d.field("width", size.x);
    d.field("height", size.y);
    d.field("red", color.r);
    d.field("green", color.g);
    d.field("blue", color.b);
    d.field("alpha", color.a);
    d.op("setColor", &Sprite::setColor);
}

} // namespace eng
