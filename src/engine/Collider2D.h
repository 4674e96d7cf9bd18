// A box collider: solid boxes collide through Box2D, trigger boxes report overlaps through the
// engine's trigger pass. Size and offset are in the object's space and scale with it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;
class SceneObject;

// What each side of a new solid contact is told. relativeVelocity is the other side's velocity
// minus this side's, at the contact point, just before the contact was resolved.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    SceneObject* other = nullptr;
    Vec2 point;
    Vec2 relativeVelocity;
};

class Collider2D final : public Component {
    ENG_COMPONENT(Collider2D)

public:
    Collider2D() = default;
    explicit Collider2D(Vec2 boxSize, Vec2 boxOffset = {}, bool trigger = false)
        : size(boxSize), offset(boxOffset), isTrigger(trigger) {}
    ~Collider2D() override;

    void onEnable() override;
    void onDisable() override;
    void describe(Describer& d) override;

    Vec2 size{1.f, 1.f};
    Vec2 offset{};
    bool isTrigger = false;

    // The body this collider moves with (its own object's or the nearest ancestor's), once the
    // world has placed it; nullptr for a collider with no body above it.
    Rigidbody2D* attachedRigidbody() const { return attached_; }

    // The box in world space: centre, full extents (after the object's scale) and rotation.
    Vec2 worldCenter() const;
    Vec2 worldSize() const;
    float worldRotation() const;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    int index_ = -1; // place in the world's list while enabled
    std::uint32_t id_ = 0;
    bool needsAttach_ = false;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr; // the static body of a solid collider with no body above it
    b2Fixture* fixture_ = nullptr;
    // The shape the fixture was built from; a change rebuilds it.
    Vec2 builtSize_{};
    Vec2 builtOffset_{};
    Vec3 builtScale_{};
    int builtLayer_ = 0;
    // The transform's placement stamp the fixture and own body were last placed from (0: never).
    std::uint64_t poseStamp_ = 0;
};

} // namespace eng
