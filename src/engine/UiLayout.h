// How the UI is laid out and walked in drawing order; shared by the draw list, pointer hit
// tests and UiRect. Canvas units are y up from the canvas's bottom-left corner.
#pragma once

#include "engine/Canvas.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/SceneObject.h"

#include <vector>

namespace eng {

class Scene;

struct UiFrame {
    Vec2 pivot;           // the node's pivot, canvas units
    Vec2 scale{1.f, 1.f}; // accumulated local scale
    Vec2 localMin;        // its rectangle relative to the pivot, before scale
    Vec2 localSize;
};

UiFrame rootUiFrame(Vec2 canvasSize);
UiFrame childUiFrame(const UiFrame& parent, const SceneObject& child);
// The frame's rectangle in canvas units (min corner first even when mirrored).
Rect canvasRectOf(const UiFrame& f);
Rect canvasToScreen(const Rect& canvasRect, float scaleFactor, float screenHeight);
// The frame of any object under a root canvas; false when it is not under one.
bool uiFrameOf(const SceneObject& o, Vec2 screenSize, UiFrame& out, float& scaleFactor);

// Active, enabled root canvases in drawing order (sortOrder, then scene order); appends to
// out, which the caller clears and reuses.
void collectRootCanvases(const Scene& scene, std::vector<Canvas*>& out);

// Visits the canvas's object and every descendant active in the hierarchy, depth first in
// child order (the drawing order), with each node's frame.
template <class Visit> void walkUi(SceneObject& node, const UiFrame& frame, Visit& visit) {
    visit(node, frame);
    for (SceneObject* child : node.children()) {
        if (!child->activeInHierarchy() || child->destroyed()) continue;
        const UiFrame f = childUiFrame(frame, *child);
        walkUi(*child, f, visit);
    }
}

} // namespace eng
