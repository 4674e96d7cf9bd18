/*
 * Keeps one process-wide list that cameras join when built and leave when destroyed, and picks a
 * scene's viewing camera from it. Screen conversions go through viewport fractions, which are
 * spread over the half extents around the object's position. The object's rotation plays no part,
 * and viewportToWorld puts its points at z 0.
 */
#include "engine/Camera.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

// Every camera alive, whatever its scene: a handful at most.
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> all;
    return all;
}

} // namespace

Camera::Camera() {
    cameras().push_back(this);
}

Camera::~Camera() {
    auto& all = cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Camera::describe(Describer& d) {
    d.field("orthographicSize", orthographicSize);
    d.field("aspect", aspect);
}

Camera* Camera::main(const Scene& scene) {
    Camera* found = nullptr;
    for (Camera* c : cameras()) {
        if (&c->scene() != &scene || !c->enabled()) continue;
        const SceneObject& o = c->gameObject();
        // An object's first camera speaks for it, as a walk over the objects would find it.
        if (o.destroyed() || !o.activeInHierarchy() || o.getComponent<Camera>() != c) continue;
        // The list is in order of construction, so the lowest object index decides between several
        // candidates.
        if (!found || o.handle().index < found->gameObject().handle().index) found = c;
    }
    return found;
}

Vec2 Camera::screenSize() const {
    return runtime().render.screenSize;
}

float Camera::effectiveAspect(Vec2 screen) const {
    if (aspect > 0.f) return aspect;
    // With no usable screen size, 16:9 stands in and avoids a division by zero.
    return screen.x > 0.f && screen.y > 0.f ? screen.x / screen.y : 16.f / 9.f;
}

Vec2 Camera::worldToViewport(Vec3 world, Vec2 screen) const {
    const Vec2 c = transform().position().xy();
    const Vec2 h = halfExtents(screen);
    // A view with no extent cannot be divided by, so every point maps to its middle.
    if (h.x <= 0.f || h.y <= 0.f) return {0.5f, 0.5f};
    return {(world.x - c.x) / (2.f * h.x) + 0.5f, (world.y - c.y) / (2.f * h.y) + 0.5f};
}

Vec3 Camera::viewportToWorld(Vec2 viewport, Vec2 screen) const {
    const Vec2 c = transform().position().xy();
    const Vec2 h = halfExtents(screen);
    return {c.x + (viewport.x - 0.5f) * 2.f * h.x, c.y + (viewport.y - 0.5f) * 2.f * h.y, 0.f};
}

Vec2 Camera::worldToScreen(Vec3 world, Vec2 screenSize) const {
    const Vec2 v = worldToViewport(world, screenSize);
    // Viewport y runs up and pixels run down: on a screen 600 high, viewport y 0.75 becomes pixel
    // 150.
    return {v.x * screenSize.x, (1.f - v.y) * screenSize.y};
}

Vec3 Camera::screenToWorld(Vec2 screen, Vec2 screenSize) const {
    if (screenSize.x <= 0.f || screenSize.y <= 0.f) return transform().position();
    return viewportToWorld({screen.x / screenSize.x, 1.f - screen.y / screenSize.y}, screenSize);
}

} // namespace eng
