// Placement of a scene object: local position, z rotation in degrees and scale, relative to
// its parent; world getters and setters walk the parent chain.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Math.h"

namespace eng {

class SceneObject;

class Transform final {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        touch();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }

    // When the placement last changed, on a clock shared by every transform (it only grows):
    // stamp() for this transform's own placement or parent, placementStamp() for the latest of
    // its own and its ancestors', i.e. its world placement. The physics re-places a body only
    // when its placement stamp moved.
    std::uint64_t stamp() const { return stamp_; }
    std::uint64_t placementStamp() const;
    void touch() { stamp_ = ++clock_; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;

    void translate(Vec3 delta) { setPosition(position() + delta); }

    // Maps a point given in this transform's space to world space, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    SceneObject& gameObject() const { return owner_; }
    Transform* parent() const;

    // How far a shaker has moved this object from where it stands, in world units; only the
    // drawing reads it (a steady screen draws the object, and what it carries, unshaken).
    Vec2 shake() const { return shake_; }
    void setShake(Vec2 offset) { shake_ = offset; }
    // The scale a blinker shows the object at when lit; a screen with reduced flashing draws
    // it at that scale always (a steady marker). Drawing only.
    const std::optional<Vec3>& steadyScale() const { return steadyScale_; }
    void setSteadyScale(std::optional<Vec3> scale) { steadyScale_ = scale; }

private:
    SceneObject& owner_;
    Vec3 localPosition_{};
    Vec2 shake_{};
    std::optional<Vec3> steadyScale_;
    float localRotation_ = 0.f;
    Vec3 localScale_{1.f, 1.f, 1.f};
    static inline std::uint64_t clock_ = 0;
    std::uint64_t stamp_ = ++clock_;
};

} // namespace eng
