/*
 * Computes where UI objects lie, first in canvas units with y up, then in screen pixels with y
 * down. A frame holds a pivot in canvas space, an accumulated scale and a rectangle relative to
 * that pivot; each child frame is derived from its parent's, starting at the root canvas. Rotation
 * plays no part in these frames.
 */
#include "engine/UiLayout.h"

#include "engine/Scene.h"
#include "engine/UiRect.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The origin is the bottom-left corner: an 800 by 600 canvas gets pivot (400, 300) and localMin
// (-400, -300).
UiFrame rootUiFrame(Vec2 size) {
    UiFrame f;
    f.pivot = {size.x * 0.5f, size.y * 0.5f};
    f.localMin = {-size.x * 0.5f, -size.y * 0.5f};
    f.localSize = size;
    return f;
}

UiFrame childUiFrame(const UiFrame& parent, const SceneObject& child) {
    const Vec3 local = child.transform().localPosition();
    const Vec3 localScale = child.transform().localScale();
    UiFrame f;
    f.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    const UiRect* r = child.getComponent<UiRect>();
    // Without a UiRect the object only shifts and scales, handing its parent's rectangle on to its
    // children.
    if (!r) {
        f.pivot = {parent.pivot.x + parent.scale.x * local.x, parent.pivot.y + parent.scale.y * local.y};
        f.localMin = parent.localMin;
        f.localSize = parent.localSize;
        return f;
    }
    const Vec2 pMin = parent.localMin;
    const Vec2 pSize = parent.localSize;
    const Vec2 aMin{pMin.x + r->anchorMin.x * pSize.x, pMin.y + r->anchorMin.y * pSize.y};
    const Vec2 aMax{pMin.x + r->anchorMax.x * pSize.x, pMin.y + r->anchorMax.y * pSize.y};
    // With anchors at 0 and 1 in a parent 200 wide, a sizeDelta of -20 gives 180; with equal
    // anchors sizeDelta is the size itself.
    const Vec2 size{r->sizeDelta.x + (aMax.x - aMin.x), r->sizeDelta.y + (aMax.y - aMin.y)};
    // The anchor reference point sits between the anchors as the pivot sits in the rectangle.
    const Vec2 ref{lerp(aMin.x, aMax.x, r->pivot.x) + local.x, lerp(aMin.y, aMax.y, r->pivot.y) + local.y};
    f.pivot = {parent.pivot.x + parent.scale.x * ref.x, parent.pivot.y + parent.scale.y * ref.y};
    f.localMin = {-r->pivot.x * size.x, -r->pivot.y * size.y};
    f.localSize = size;
    return f;
}

Rect canvasRectOf(const UiFrame& f) {
    const float x0 = f.pivot.x + f.scale.x * f.localMin.x;
    const float x1 = f.pivot.x + f.scale.x * (f.localMin.x + f.localSize.x);
    const float y0 = f.pivot.y + f.scale.y * f.localMin.y;
    const float y1 = f.pivot.y + f.scale.y * (f.localMin.y + f.localSize.y);
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

Rect canvasToScreen(const Rect& c, float s, float screenHeight) {
    // The top edge becomes the new y: y 10, height 20, scale 2 on a 600-pixel screen gives 540.
    return {c.x * s, screenHeight - (c.y + c.h) * s, c.w * s, c.h * s};
}

// Climbs to the root canvas, then builds the frames on the way back down. Without a root canvas
// above, it returns false and leaves both outputs untouched.
bool uiFrameOf(const SceneObject& o, Vec2 screenSize, UiFrame& out, float& scaleFactor) {
    if (const Canvas* c = o.getComponent<Canvas>(); c && c->isRoot()) {
        scaleFactor = c->scaleFactor(screenSize);
        out = rootUiFrame(c->canvasSize(screenSize));
        return true;
    }
    if (!o.parent()) return false;
    UiFrame parent;
    if (!uiFrameOf(*o.parent(), screenSize, parent, scaleFactor)) return false;
    out = childUiFrame(parent, o);
    return true;
}

void collectRootCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    // Entries already in out keep their places; only those appended here are sorted.
    const std::size_t begin = out.size();
    scene.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        Canvas* c = o.getComponent<Canvas>();
        if (c && c->enabled() && c->isRoot()) out.push_back(c);
    });
    // Insertion sort: a handful of canvases, equal orders keep scene order, and no buffer is
    // allocated (std::stable_sort may).
    for (std::size_t i = begin + 1; i < out.size(); ++i)
        for (std::size_t j = i; j > begin && out[j - 1]->sortOrder > out[j]->sortOrder; --j)
            std::swap(out[j - 1], out[j]);
}

} // namespace eng
