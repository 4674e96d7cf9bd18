// A physics body for its object: dynamic bodies are simulated (forces, gravity, velocity) and
// write their pose back to the transform; kinematic and static bodies follow the transform.
// Colliders on the object and on its descendants (down to the next body) belong to it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>

class b2Body;

namespace eng {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

class Rigidbody2D final : public Component {
    ENG_COMPONENT(Rigidbody2D)

public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(BodyType type) : bodyType_(type) {}
    ~Rigidbody2D() override;

    void onEnable() override;
    void onDisable() override;
    void describe(Describer& d) override;

    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
    // The kinematic switch: on makes the body kinematic, off makes it dynamic.
    void setKinematic(bool kinematic);

    // Forces act on dynamic bodies only, at the centre of mass.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise, like the transform's rotation.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    float mass() const { return mass_; }
    void setMass(float mass);

    // The body's world position; the transform's while the body is not simulated.
    Vec2 position() const;
    bool simulated() const { return body_ != nullptr; }

private:
    friend class PhysicsWorld;

    BodyType bodyType_ = BodyType::Dynamic;
    float gravityScale_ = 1.f;
    float mass_ = 1.f;
    bool freezeRotation_ = false;
    // Kept while the body does not exist (inactive object), handed to it when it is made.
    Vec2 velocity_{};
    float angularVelocity_ = 0.f;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    int index_ = -1; // place in the world's list while the body exists
    // What the body was last given, so values changed by name (the console) reach it next step.
    BodyType appliedType_ = BodyType::Dynamic;
    float appliedMass_ = 1.f;
    bool appliedFreeze_ = false;
    bool massDirty_ = false;
    // The transform's placement stamp the body was last placed from or wrote back (0: never).
    std::uint64_t poseStamp_ = 0;
};

} // namespace eng
