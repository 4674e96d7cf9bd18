/*
 * Works out a canvas's scale from the screen and its reference resolution, and walks up the
 * parents to tell which canvas is the root.
 */
#include "engine/Canvas.h"

#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Canvas::describe(Describer& d) {
    d.field("referenceWidth", referenceResolution.x);
    d.field("referenceHeight", referenceResolution.y);
    d.field("matchWidthOrHeight", matchWidthOrHeight);
    d.field("sortOrder", sortOrder);
}

float Canvas::scaleFactor(Vec2 screen) const {
    const Vec2 ref = referenceResolution;
    // A size of zero or less has no logarithm to use, so the canvas stays unscaled.
    if (ref.x <= 0.f || ref.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    const float logWidth = std::log2(screen.x / ref.x);
    const float logHeight = std::log2(screen.y / ref.y);
    // For a reference of 800x600 and a screen of 1600x600 the logs are 1 and 0; match 0.5 blends
    // them to 0.5, a scale of about 1.41.
    return std::exp2(lerp(logWidth, logHeight, std::clamp(matchWidthOrHeight, 0.f, 1.f)));
}

Vec2 Canvas::canvasSize(Vec2 screen) const {
    const float s = scaleFactor(screen);
    return {screen.x / s, screen.y / s};
}

bool Canvas::isRoot() const {
    for (const SceneObject* p = gameObject().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

Canvas* rootCanvasOf(const SceneObject& o) {
    Canvas* root = nullptr;
    // Starts at the object itself and keeps overwriting, so the outermost canvas wins.
    for (const SceneObject* p = &o; p; p = p->parent())
        if (Canvas* c = p->getComponent<Canvas>()) root = c;
    return root;
}

} // namespace eng
