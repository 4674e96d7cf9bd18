/*
 * Gives a UI rectangle's fields their names and works out where it lies, taking its position from
 * the transform and its screen placement from uiFrameOf().
 */
#include "engine/UiRect.h"

#include "engine/Runtime.h"
#include "engine/UiLayout.h"

namespace eng {

void UiRect::describe(Describer& d) {
    d.field("anchorMinX", anchorMin.x);
    d.field("anchorMinY", anchorMin.y);
    d.field("anchorMaxX", anchorMax.x);
    d.field("anchorMaxY", anchorMax.y);
    d.field("pivotX", pivot.x);
    d.field("pivotY", pivot.y);
    d.field("sizeDeltaX", sizeDelta.x);
    d.field("sizeDeltaY", sizeDelta.y);
}

Vec2 UiRect::anchoredPosition() const {
    return transform().localPosition().xy();
}

void UiRect::setAnchoredPosition(Vec2 p) {
    const Vec3 l = transform().localPosition();
    // The z is carried over, so moving the rectangle leaves its depth alone.
    transform().setLocalPosition({p.x, p.y, l.z});
}

bool UiRect::screenRect(Vec2 screenSize, Rect& out) const {
    UiFrame f;
    float scale = 1.f;
    if (!uiFrameOf(gameObject(), screenSize, f, scale)) return false;
    out = canvasToScreen(canvasRectOf(f), scale, screenSize.y);
    return true;
}

Rect UiRect::screenRect() const {
    Rect r;
    // The result can be ignored: on false, r keeps its initial value.
    screenRect(runtime().render.screenSize, r);
    return r;
}

Vec2 UiRect::size(Vec2 screenSize) const {
    UiFrame f;
    float scale = 1.f;
    // Outside a canvas there is no parent for the anchors to span, so sizeDelta stands in.
    if (!uiFrameOf(gameObject(), screenSize, f, scale)) return sizeDelta;
    return f.localSize;
}

} // namespace eng
