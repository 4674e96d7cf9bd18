/*
 * Exposes a light's fields to a Describer by name, with the colour split into four separate
 * channels.
 */
#include "engine/Light2D.h"

namespace eng {

void Light2D::describe(Describer& d) {
    d.field("intensity", intensity);
    d.field("radius", radius);
    d.field("visible", visible);
    d.field("red", color.r);
    d.field("green", color.g);
    d.field("blue", color.b);
    d.field("alpha", color.a);
    d.field("sortingLayer", sortingLayer);
    d.field("order", order);
}

} // namespace eng
