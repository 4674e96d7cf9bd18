/*
 * Passes a body's settings and motion on to its Box2D body while one exists, and keeps them in the
 * component's fields so that changes made without a body are not lost. Enabling hands the
 * component to the physics world; disabling takes it out again. Angular speed is in degrees
 * outside and radians inside Box2D.
 */
#include "engine/Rigidbody2D.h"

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

#include <box2d/box2d.h>

namespace eng {
namespace {
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;
}

Rigidbody2D::~Rigidbody2D() {
    // Only reached with a live body when the whole scene is torn down.
    if (world_ && body_) world_->removeBody(*this);
}

void Rigidbody2D::onEnable() {
    runtime().physics.addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::describe(Describer& d) {
    d.field("bodyType", bodyType_);
    d.field("gravityScale", gravityScale_);
    d.field("mass", mass_);
    d.field("freezeRotation", freezeRotation_);
    d.op("setKinematic", &Rigidbody2D::setKinematic);
    d.op("isKinematic", &Rigidbody2D::isKinematic);
}

// The mass is applied after the sync because Box2D recomputes a body's mass data from its fixtures
// when its type changes.
void Rigidbody2D::setBodyType(BodyType type) {
    bodyType_ = type;
    if (!body_) return;
    world_->syncBody(*this);
    world_->applyMass(*this);
}

void Rigidbody2D::setKinematic(bool kinematic) {
    setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

// Without a body the push is dropped, not stored for later. An impulse changes the velocity at
// once, while a force acts over the next step; true wakes a sleeping body.
void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

// Stored in degrees and handed over in radians: 90 becomes about 1.571.
void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

// Box2D also resets mass data when fixed rotation changes, so the mass follows the sync here too.
void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    world_->syncBody(*this);
    world_->applyMass(*this);
}

void Rigidbody2D::setMass(float mass) {
    mass_ = mass;
    if (body_) world_->applyMass(*this);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

} // namespace eng
