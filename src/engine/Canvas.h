// The root of a screen UI: lays its UiRects out for a reference resolution and scales them to
// the real screen as a "scale with screen size" canvas does — between matching the width
// (0) and the height (1), in log2 space, so a screen twice as wide and half as tall is
// scale 1 at match 0.5.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class SceneObject;

class Canvas final : public Component {
    ENG_COMPONENT(Canvas)

public:
    void describe(Describer& d) override;

    // Screen pixels per canvas unit.
    float scaleFactor(Vec2 screenSize) const;
    // The screen's size in canvas units.
    Vec2 canvasSize(Vec2 screenSize) const;
    // A canvas with no canvas above it lays out and draws its UI; nested ones are plain nodes.
    bool isRoot() const;

    Vec2 referenceResolution{800.f, 600.f};
    float matchWidthOrHeight = 0.f;
    int sortOrder = 0; // canvases draw by this, then in scene order; higher is in front
};

// The root canvas an object's UI belongs to (nullptr: not under one).
Canvas* rootCanvasOf(const SceneObject& o);

} // namespace eng
