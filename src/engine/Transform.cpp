/*
 * Converts points, angles and scales between a transform's local space and world space by
 * recursing through the owners' parents. No world value is cached, so each query costs a walk up
 * to the root. The world setters turn their argument into a local value first and then touch the
 * stamp, which placementStamp compares along the same chain.
 */
#include "engine/Transform.h"

#include "engine/SceneObject.h"

#include <cmath>

namespace eng {
namespace {

// Scales before rotating about z: (1, 0) with scale 2 at 90 degrees lands on about (0, 2).
Vec3 rotateScale(Vec3 p, float degrees, Vec3 scale) {
    const float sx = p.x * scale.x;
    const float sy = p.y * scale.y;
    if (degrees == 0.f) return {sx, sy, p.z * scale.z};
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {sx * c - sy * s, sx * s + sy * c, p.z * scale.z};
}

// An axis scaled to zero has no inverse; returning 0 collapses that coordinate instead of
// spreading infinities.
float safeInverse(float v) {
    return v == 0.f ? 0.f : 1.f / v;
}

} // namespace

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 inParent = rotateScale(local, localRotation_, localScale_) + localPosition_;
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    Vec3 q = (p ? p->inverseTransformPoint(world) : world) - localPosition_;
    // Undoes the steps in reverse order: offset, rotation, then scale, hence the unit scale here.
    Vec3 unrotated = rotateScale(q, -localRotation_, {1.f, 1.f, 1.f});
    return {unrotated.x * safeInverse(localScale_.x), unrotated.y * safeInverse(localScale_.y),
            unrotated.z * safeInverse(localScale_.z)};
}

// Moving an ancestor does not touch its descendants' stamps, so the newest one on the chain is
// searched for.
std::uint64_t Transform::placementStamp() const {
    std::uint64_t latest = stamp_;
    for (const Transform* p = parent(); p; p = p->parent())
        if (p->stamp_ > latest) latest = p->stamp_;
    return latest;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    touch();
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
    touch();
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

} // namespace eng
