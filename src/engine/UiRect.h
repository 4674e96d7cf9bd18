// A UI rectangle under a Canvas, laid out as a RectTransform is: anchors (fractions of the
// parent rectangle), a pivot, a size added to the anchors' span, and an anchored position —
// the pivot's offset from the anchor point, which is the transform's local x and y (so move
// and scale tweens work on UI too). A child without a UiRect fills its parent's rectangle,
// moved by its local position.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace eng {

class UiRect final : public Component {
    ENG_COMPONENT(UiRect)

public:
    void describe(Describer& d) override;

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // Where it lies on the screen, in pixels from the top-left, y down; false (and out
    // untouched) when it is not under a canvas.
    bool screenRect(Vec2 screenSize, Rect& out) const;
    // On the runtime's screen; an empty rectangle when not under a canvas.
    Rect screenRect() const;
    // Its width and height in canvas units (before scale), on that screen.
    Vec2 size(Vec2 screenSize) const;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // With both anchors at one point, simply the size.
    Vec2 sizeDelta{100.f, 100.f};
};

} // namespace eng
