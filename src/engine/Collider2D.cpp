/*
 * Adds a box to the physics world while it is enabled and takes it out again when disabled or
 * destroyed, and derives the box's world placement from the object's transform on each request.
 */
#include "engine/Collider2D.h"

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

#include <cmath>

namespace eng {

Collider2D::~Collider2D() {
    // Only reached with the collider still listed when the whole scene is torn down: no callbacks.
    if (world_ && index_ >= 0) world_->removeCollider(*this, false);
}

void Collider2D::onEnable() {
    runtime().physics.addCollider(*this);
}

void Collider2D::onDisable() {
    if (world_) world_->removeCollider(*this, true);
}

void Collider2D::describe(Describer& d) {
    d.field("sizeX", size.x);
    d.field("sizeY", size.y);
    d.field("offsetX", offset.x);
    d.field("offsetY", offset.y);
    d.field("isTrigger", isTrigger);
}

Vec2 Collider2D::worldCenter() const {
    return transform().transformPoint({offset.x, offset.y, 0.f}).xy();
}

Vec2 Collider2D::worldSize() const {
    const Vec3 s = transform().lossyScale();
    // A mirrored object has a negative scale, but extents stay positive: size 2 at scale -1.5
    // gives 3.
    return {std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
}

float Collider2D::worldRotation() const {
    return transform().rotation();
}

} // namespace eng
