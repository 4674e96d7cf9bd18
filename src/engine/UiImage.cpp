/*
 * Exposes the picture's art, fill settings, raycast flag and separate colour channels by name,
 * plus setColor to replace all four channels in one call.
 */
#include "engine/UiImage.h"

namespace eng {

void UiImage::describe(Describer& d) {
    d.field("art", art);
    d.field("fillAmount", fillAmount);
    d.field("fillMethod", fillMethod);
    d.field("fillOrigin", fillOrigin);
    d.field("fillClockwise", fillClockwise);
    d.field("raycastTarget", raycastTarget);
    d.field("red", color.r);
    d.field("green", color.g);
    d.field("blue", color.b);
    d.field("alpha", color.a);
    d.op("setColor", &UiImage::setColor);
}

} // namespace eng
