// The scene's 2D physics: a Box2D world for dynamic bodies and solid contacts, the engine's own
// overlap pass for triggers (Box2D makes no contact between two bodies that are not dynamic, and
// most triggers sit on objects moved by their transform), collision layers and box queries.
#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;

namespace eng {

class Scene;
class Transform;
class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0.f;
};

class PhysicsWorld final {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // Layers are SceneObject::layer() (0..31); every pair collides until told otherwise. Applies to
    // solid contacts and to triggers alike.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // One fixed step: transform-driven bodies follow their objects, Box2D steps, dynamic bodies
    // write their pose back, then collision callbacks, then the trigger pass and its callbacks.
    void step(Scene& scene, float dt);

    // Tests the colliders enabled since the last trigger pass against all others, before anything
    // moves: a bullet that appears inside a box enters it even if its first step carries it
    // through. Only new overlaps are reported (enter); step() runs this itself, and the frame
    // runs it before the physics steps' fixed updates.
    void overlapNewColliders(Scene& scene);

    // Appends every enabled collider (triggers included) whose box overlaps the given box.
    void overlapBox(Vec2 center, Vec2 size, std::vector<Collider2D*>& out, float angleDegrees = 0.f,
                    std::uint32_t layerMask = kAllLayers) const;
    // The nearest collider (triggers included) hit by the ray within maxDistance. A ray that
    // starts inside a box does not hit that box.
    bool raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit,
                 std::uint32_t layerMask = kAllLayers) const;

    // Bookkeeping counts, for tests and diagnostics.
    int bodyCount() const;
    std::size_t colliderCount() const;
    std::size_t overlapCount() const;
    // Box pairs the last trigger pass tested: grows with the triggers near each box, not with
    // the square of boxes bunched together.
    std::size_t pairTestsLastStep() const;
    // Wall-clock seconds spent inside step() and the frame's own overlapNewColliders() since the
    // world was made (what the frame pays for physics, read by the benchmarks).
    double stepSeconds() const { return stepSeconds_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct State;
    struct Pair;
    double stepSeconds_ = 0.0;
    void testFreshColliders(Scene& scene);
    enum class TriggerKind : std::uint8_t { Enter, Stay, Exit };

    void addCollider(Collider2D& c);
    // With notify, overlapping partners get their exit callbacks; without (teardown), nothing runs.
    void removeCollider(Collider2D& c, bool notify);
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);

    void prepare();
    void attach(Collider2D& c);
    // placed: the collider's transform has not moved since it was last placed.
    void syncFixture(Collider2D& c, bool placed);
    void dropFixture(Collider2D& c);
    void teleport(b2Body& body, const Transform& t) const;
    void applyMass(Rigidbody2D& rb) const;
    void syncBody(Rigidbody2D& rb) const;
    void writeBack();
    void dispatchCollisions(Scene& scene);
    void findOverlaps();
    void dispatchTriggers();
    void deliverTrigger(TriggerKind kind, const ComponentHandle& self, const ComponentHandle& other,
                        ObjectHandle bodyObject);

    std::unique_ptr<State> s_;
};

} // namespace eng
