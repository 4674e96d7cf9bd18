/*
 * Turns a pointer position into button presses. A raycast over the sorted root canvases finds the
 * front object, and a climb through its parents finds the button that reacts. pointerDown records
 * the pointer in the button, and pointerUp looks the button up by that number, so each pointerDown
 * needs a pointerUp with the same number.
 */
#include "engine/Ui.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiLayout.h"
#include "engine/UiRect.h"

namespace eng {
namespace {

// A disabled button is passed over and the climb goes on. The root canvas's own object is still
// checked before the climb stops.
UiButton* buttonOf(SceneObject* o) {
    for (SceneObject* p = o; p; p = p->parent()) {
        if (UiButton* b = p->getComponent<UiButton>(); b && b->enabled()) return b;
        if (Canvas* c = p->getComponent<Canvas>(); c && c->isRoot()) break;
    }
    return nullptr;
}

// A button without a UiRect has no rectangle of its own to hit, so it relies on an image.
bool isRaycastTarget(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<const UiImage*>(c.get()); img && img->raycastTarget) return true;
        if (dynamic_cast<const UiButton*>(c.get()) && o.getComponent<UiRect>()) return true;
    }
    return false;
}

} // namespace

SceneObject* Ui::raycast(Scene& scene, Vec2 point, Vec2 screenSize) {
    std::vector<Canvas*> canvases;
    collectRootCanvases(scene, canvases);
    SceneObject* top = nullptr;
    // Canvases come in ascending sortOrder, so a hit in a later one overwrites top.
    for (Canvas* canvas : canvases) {
        const float scale = canvas->scaleFactor(screenSize);
        auto visit = [&](SceneObject& o, const UiFrame& f) {
            if (&o == &canvas->gameObject() || !isRaycastTarget(o)) return;
            // Later in drawing order is in front.
            if (canvasToScreen(canvasRectOf(f), scale, screenSize.y).contains(point)) top = &o;
        };
        walkUi(canvas->gameObject(), rootUiFrame(canvas->canvasSize(screenSize)), visit);
    }
    return top;
}

UiButton* Ui::buttonAt(Scene& scene, Vec2 point, Vec2 screenSize) {
    return buttonOf(raycast(scene, point, screenSize));
}

UiButton* Ui::pointerDown(Scene& scene, Vec2 point, Vec2 screenSize, int pointer) {
    UiButton* b = buttonAt(scene, point, screenSize);
    // One holder at a time: a second finger, or a finger on a button already pressed by its
    // control, is refused.
    if (!b || !b->interactable || b->pointer_ >= 0 || b->pressed_) return nullptr;
    b->pointer_ = pointer;
    if (!b->control_.empty())
        scene.runtime().input.queuePress(b->control_);
    else
        b->press();
    return b;
}

UiButton* Ui::pointerUp(Scene& scene, Vec2 point, Vec2 screenSize, int pointer) {
    UiButton* held = nullptr;
    scene.forEachObject([&](SceneObject& o) {
        if (held || !o.activeInHierarchy()) return;
        if (UiButton* b = o.getComponent<UiButton>(); b && b->pointer_ == pointer) held = b;
    });
    if (!held) return nullptr;
    held->pointer_ = -1;
    if (!held->control_.empty()) {
        // The queue turns press-then-release into down, up and click.
        scene.runtime().input.queueRelease(held->control_);
        return held;
    }
    // Tested before release, because the onRelease operation may move or hide the button.
    const bool over = buttonAt(scene, point, screenSize) == held;
    held->release();
    if (over) held->click();
    return held;
}

} // namespace eng
