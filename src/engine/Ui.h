// Pointer presses on the UI: the window's mouse and touch hand their points here. The
// topmost raycast target under the point (an image with raycastTarget, or a button's own
// rectangle) takes the press, and the button on it or above it reacts, if interactable. A
// control's button presses its control through the input queue instead.
// Points are pixels from the screen's top-left, y down.
#pragma once

#include "engine/Math.h"

namespace eng {

class Scene;
class SceneObject;
class UiButton;

class Ui final {
public:
    // The object of the topmost raycast target under the point (nullptr: none).
    static SceneObject* raycast(Scene& scene, Vec2 screenPoint, Vec2 screenSize);
    // The button that target belongs to, interactable or not (nullptr: none).
    static UiButton* buttonAt(Scene& scene, Vec2 screenPoint, Vec2 screenSize);

    // Returns the button pressed (nullptr: none). pointer tells fingers apart, so a thumb on
    // "left" and a finger on "fire" are held and lifted separately.
    static UiButton* pointerDown(Scene& scene, Vec2 screenPoint, Vec2 screenSize, int pointer = 0);
    // Releases what that pointer holds; it clicks when lifted over the same button.
    static UiButton* pointerUp(Scene& scene, Vec2 screenPoint, Vec2 screenSize, int pointer = 0);
};

} // namespace eng
