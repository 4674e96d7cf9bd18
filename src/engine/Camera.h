// The orthographic view of the world: centred on its object's position, showing
// orthographicSize world units above and below the centre. Viewport points run 0..1 from the
// bottom-left; screen points are pixels from the top-left, y down.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class Scene;

class Camera final : public Component {
    ENG_COMPONENT(Camera)

public:
    Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    void describe(Describer& d) override;

    // The first active, enabled camera of the scene, in the scene's object order (nullptr: none).
    // Looked up among the cameras that exist, not by walking the scene: the input asks every frame.
    static Camera* main(const Scene& scene);

    // Width over height: aspect, or the screen's when aspect is 0.
    float effectiveAspect(Vec2 screenSize) const;
    // Half the view's width and height in world units, on that screen.
    Vec2 halfExtents(Vec2 screenSize) const {
        return {orthographicSize * effectiveAspect(screenSize), orthographicSize};
    }
    // The runtime's screen size (RenderSettings::screenSize).
    Vec2 screenSize() const;

    // On the runtime's screen.
    Vec2 worldToViewport(Vec3 world) const { return worldToViewport(world, screenSize()); }
    Vec3 viewportToWorld(Vec2 viewport) const { return viewportToWorld(viewport, screenSize()); }
    Vec2 worldToViewport(Vec3 world, Vec2 screenSize) const;
    Vec3 viewportToWorld(Vec2 viewport, Vec2 screenSize) const;
    Vec2 worldToScreen(Vec3 world, Vec2 screenSize) const;
    Vec3 screenToWorld(Vec2 screen, Vec2 screenSize) const;

    float orthographicSize = 5.f; // half the view's height, world units
    float aspect = 0.f;
    Color background = Color::black();
};

} // namespace eng
