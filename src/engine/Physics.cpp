#include "engine/Physics.h"

#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

// Box2D times each part of every step for a profile (b2World::GetProfile) that the game never
// reads, with a clock call each time: about sixty calls a step, a tenth of a busy frame. These
// definitions stand in for the library's timer: a program's own definitions come before a shared
// library's, so the library's calls reach these, and its profile reads zero. Nothing else in the
// step depends on the timer. PhysicsTest checks that the library's own calls come here.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.f;
}

namespace eng {
namespace {

constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;
// Box2D cannot build a fixture with no area; a zero-sized box still takes part, as a speck.
constexpr float kMinHalfExtent = 0.0025f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A moderate grip: a crate shoved along the street slides a little, then stops.
constexpr float kFriction = 0.4f;

bool validLayer(int layer) {
    return layer >= 0 && layer < PhysicsWorld::kLayerCount;
}

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

b2BodyType toB2(BodyType t) {
    switch (t) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

// An object's world pose for Box2D. A position or rotation that is not a number (a fault in game
// code) would wreck Box2D's tree, so it never gets there.
bool worldPose(const Transform& t, b2Vec2& position, float& angle) {
    const Vec3 p = t.position();
    position.Set(p.x, p.y);
    angle = t.rotation() * kDegToRad;
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle)) return true;
    Log::warnOnce("physics-pose:" + t.gameObject().name(),
                  "physics: " + t.gameObject().name() + " has a position or rotation that is not a number");
    position.SetZero();
    angle = 0.f;
    return false;
}

bool receives(const SceneObject& o) {
    return o.activeInHierarchy() && !o.destroyed();
}

struct WorldBox {
    Vec2 center;
    Vec2 size;
    float radians;
};

// The collider's box in world space. Most colliders sit on root objects, whose local placement is
// their world placement: one read instead of three walks up the parent chain.
WorldBox worldBox(const Collider2D& c) {
    const Transform& t = c.transform();
    if (t.parent()) return {c.worldCenter(), c.worldSize(), c.worldRotation() * kDegToRad};
    const Vec3 pos = t.localPosition();
    const Vec3 scale = t.localScale();
    const float deg = t.localRotation();
    Vec2 off{c.offset.x * scale.x, c.offset.y * scale.y};
    if (deg != 0.f) {
        const float r = deg * kDegToRad;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        off = {off.x * cs - off.y * sn, off.x * sn + off.y * cs};
    }
    return {{pos.x + off.x, pos.y + off.y},
            {std::fabs(c.size.x * scale.x), std::fabs(c.size.y * scale.y)},
            deg * kDegToRad};
}

// The collider's box in world space, as a Box2D polygon without skin (so touching is exact) and
// the transform that places it.
void worldShape(const Collider2D& c, b2PolygonShape& shape, b2Transform& xf) {
    const WorldBox box = worldBox(c);
    shape.SetAsBox(std::max(box.size.x * 0.5f, kMinHalfExtent), std::max(box.size.y * 0.5f, kMinHalfExtent));
    shape.m_radius = 0.f;
    xf.Set(b2Vec2(box.center.x, box.center.y), box.radians);
}

bool layerInMask(int layer, std::uint32_t mask) {
    return !validLayer(layer) ? (mask & 1u) != 0 : (mask & (1u << layer)) != 0;
}

template <class F> void forEachComponent(SceneObject& o, F&& f) {
    // Index loop: a callback may add components to the object.
    for (std::size_t i = 0; i < o.components().size(); ++i)
        f(*o.components()[i]);
}

} // namespace

struct PhysicsWorld::Pair {
    std::uint64_t key = 0; // lower collider id in the high half
    ComponentHandle a;
    ComponentHandle b;
    // Objects of the bodies the colliders belong to, when those differ from the colliders' own.
    ObjectHandle bodyA;
    ObjectHandle bodyB;
    bool enteredA = false;
    bool enteredB = false;
    // Ended (no longer overlapping, or a side went away); removed once its exits are delivered.
    bool dead = false;
    // Entered by the new-collider test before this step: the step's own pass adds no stay.
    bool enteredBeforeStep = false;
};

struct PhysicsWorld::State final : b2ContactListener, b2ContactFilter {
    struct Proxy {
        Collider2D* collider;
        std::uint32_t id;
        const void* bodyKey;
        ObjectHandle bodyObject;
        int layer;
        bool live; // false for a collider whose object is being destroyed: sorted last, skipped
        bool trigger;
        bool axisAligned;
        float minX, maxX, minY, maxY;
        b2Transform xf;
        b2Vec2 half;
    };
    struct Found {
        std::uint64_t key;
        std::uint32_t lo; // places in the sorted proxy list of the lower and the higher id
        std::uint32_t hi;
    };
    struct Contact {
        ComponentHandle a;
        ComponentHandle b;
        Vec2 point;
        Vec2 velocityA;
        Vec2 velocityB;
    };
    struct Event {
        TriggerKind kind;
        std::uint32_t pair; // place in pairs, which holds still while events are delivered
    };

    State() : world(b2Vec2(0.f, -9.81f)) {
        masks.fill(0xffffffffu);
        world.SetContactListener(this);
        world.SetContactFilter(this);
        colliders.reserve(256);
        bodies.reserve(256);
        proxies.reserve(256);
        found.reserve(512);
        openTriggers.reserve(128);
        openSolids.reserve(256);
        pairs.reserve(512);
        nextPairs.reserve(512);
        events.reserve(512);
        contacts.reserve(256);
        fresh.reserve(64);
        freshColliders.reserve(64);
    }

    // Where a collider's box is this step, for the sweep.
    static void fillProxy(Proxy& p, Collider2D* c) {
        SceneObject& o = c->gameObject();
        p.collider = c;
        p.id = c->id_;
        p.live = !o.destroyed();
        if (!p.live) {
            p.minX = p.maxX = p.minY = p.maxY = std::numeric_limits<float>::infinity();
            return;
        }
        p.bodyKey = c->attached_ ? static_cast<const void*>(c->attached_) : static_cast<const void*>(&o);
        p.bodyObject = c->attached_ && &c->attached_->gameObject() != &o ? c->attached_->gameObject().handle()
                                                                         : ObjectHandle{};
        p.layer = o.layer();
        p.trigger = c->isTrigger;
        const WorldBox box = worldBox(*c);
        const Vec2 size = box.size;
        const Vec2 center = box.center;
        p.half.Set(std::max(size.x * 0.5f, kMinHalfExtent), std::max(size.y * 0.5f, kMinHalfExtent));
        p.xf.p.Set(center.x, center.y);
        p.axisAligned = box.radians == 0.f;
        if (p.axisAligned)
            p.xf.q.SetIdentity();
        else
            p.xf.q.Set(box.radians);
        const float ex = std::fabs(p.xf.q.c) * p.half.x + std::fabs(p.xf.q.s) * p.half.y;
        const float ey = std::fabs(p.xf.q.s) * p.half.x + std::fabs(p.xf.q.c) * p.half.y;
        p.minX = center.x - ex;
        p.maxX = center.x + ex;
        p.minY = center.y - ey;
        p.maxY = center.y + ey;
    }

    // Whether two live proxies make a trigger overlap.
    bool triggerOverlap(const Proxy& a, const Proxy& b, b2PolygonShape& shapeA,
                        b2PolygonShape& shapeB) const {
        if (!a.trigger && !b.trigger) return false;
        if (a.bodyKey == b.bodyKey) return false;
        if (b.minX > a.maxX || a.minX > b.maxX) return false;
        if (b.minY > a.maxY || a.minY > b.maxY) return false;
        if (!collide(a.layer, b.layer)) return false;
        // Two unrotated boxes overlap exactly when their bounds do.
        if (a.axisAligned && b.axisAligned) return true;
        shapeA.SetAsBox(a.half.x, a.half.y);
        shapeA.m_radius = 0.f;
        shapeB.SetAsBox(b.half.x, b.half.y);
        shapeB.m_radius = 0.f;
        return b2TestOverlap(&shapeA, 0, &shapeB, 0, a.xf, b.xf);
    }

    bool collide(int a, int b) const {
        if (!validLayer(a) || !validLayer(b)) return true;
        return (masks[static_cast<std::size_t>(a)] & (1u << b)) != 0;
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        return collide(colliderOf(fa)->gameObject().layer(), colliderOf(fb)->gameObject().layer());
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        b2Vec2 p;
        if (n >= 2)
            p = 0.5f * (wm.points[0] + wm.points[1]);
        else if (n == 1)
            p = wm.points[0];
        else
            p = 0.5f * (fa->GetBody()->GetPosition() + fb->GetBody()->GetPosition());
        const b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
        const b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(p);
        contacts.push_back(
            {colliderOf(fa)->handle(), colliderOf(fb)->handle(), {p.x, p.y}, {va.x, va.y}, {vb.x, vb.y}});
    }

    b2World world;
    std::array<std::uint32_t, kLayerCount> masks{};
    Scene* scene = nullptr;
    std::uint32_t nextId = 0;
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Proxy> proxies;
    std::vector<Found> found;
    // Places in proxies of the boxes the sweep has passed the left edge of and not the right.
    std::vector<std::uint32_t> openTriggers;
    std::vector<std::uint32_t> openSolids;
    std::size_t pairTests = 0;
    std::vector<Pair> pairs; // sorted by key
    std::vector<Pair> nextPairs;
    std::vector<Event> events;
    std::vector<Contact> contacts;
    // Ids of the colliders enabled since the last trigger pass.
    std::vector<std::uint32_t> fresh;
    std::vector<Collider2D*> freshColliders;
    bool dispatching = false;
    bool stepping = false;
};

PhysicsWorld::PhysicsWorld() : s_(std::make_unique<State>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (a scene torn down after it) must not reach back into it.
    for (Collider2D* c : s_->colliders) {
        c->world_ = nullptr;
        c->index_ = -1;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
    }
    for (Rigidbody2D* rb : s_->bodies) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->index_ = -1;
    }
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = s_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    s_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        Log::warning("setLayersCollide: layers are 0.." + std::to_string(kLayerCount - 1) + ", got " +
                     std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    auto set = [collide](std::uint32_t& mask, int bit) {
        if (collide)
            mask |= 1u << bit;
        else
            mask &= ~(1u << bit);
    };
    set(s_->masks[static_cast<std::size_t>(a)], b);
    set(s_->masks[static_cast<std::size_t>(b)], a);
    // Existing contacts are filtered again on the next step.
    for (b2Body* body = s_->world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return s_->collide(a, b);
}

int PhysicsWorld::bodyCount() const {
    return s_->world.GetBodyCount();
}
std::size_t PhysicsWorld::colliderCount() const {
    return s_->colliders.size();
}
std::size_t PhysicsWorld::overlapCount() const {
    return s_->pairs.size();
}
std::size_t PhysicsWorld::pairTestsLastStep() const {
    return s_->pairTests;
}

// ---- registration, driven by the components' enable / disable / destroy ----

void PhysicsWorld::addCollider(Collider2D& c) {
    State& s = *s_;
    if (c.index_ >= 0) return;
    c.world_ = this;
    if (c.id_ == 0) c.id_ = ++s.nextId;
    c.index_ = static_cast<int>(s.colliders.size());
    c.needsAttach_ = true;
    c.attached_ = nullptr;
    c.poseStamp_ = 0;
    s.colliders.push_back(&c);
    s.fresh.push_back(c.id_);
    s.scene = &c.scene();
}

void PhysicsWorld::removeCollider(Collider2D& c, bool notify) {
    State& s = *s_;
    if (c.index_ < 0) return;
    dropFixture(c);
    c.attached_ = nullptr;
    Collider2D* last = s.colliders.back();
    s.colliders[static_cast<std::size_t>(c.index_)] = last;
    last->index_ = c.index_;
    s.colliders.pop_back();
    c.index_ = -1;

    const std::uint64_t id = c.id_;
    auto involves = [id](const Pair& p) { return (p.key >> 32) == id || (p.key & 0xffffffffu) == id; };
    if (!notify) {
        s.pairs.erase(std::remove_if(s.pairs.begin(), s.pairs.end(), involves), s.pairs.end());
        return;
    }
    bool any = false;
    for (std::size_t i = 0; i < s.pairs.size(); ++i) {
        Pair& p = s.pairs[i];
        if (p.dead || !involves(p)) continue;
        p.dead = true;
        s.events.push_back({TriggerKind::Exit, static_cast<std::uint32_t>(i)});
        any = true;
    }
    // Outside a dispatch the exits go out now, while the collider is still in memory; inside one
    // they join the queue being delivered.
    if (any && !s.dispatching) dispatchTriggers();
}

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    State& s = *s_;
    if (rb.body_) return;
    b2BodyDef def;
    def.type = toB2(rb.bodyType_);
    worldPose(rb.transform(), def.position, def.angle);
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.world_ = this;
    rb.body_ = s.world.CreateBody(&def);
    rb.appliedType_ = rb.bodyType_;
    rb.appliedFreeze_ = rb.freezeRotation_;
    rb.massDirty_ = true;
    rb.poseStamp_ = rb.transform().placementStamp();
    rb.index_ = static_cast<int>(s.bodies.size());
    s.bodies.push_back(&rb);
    // Colliders at or below the body now belong to it (or to a nearer one).
    SceneObject& owner = rb.gameObject();
    for (Collider2D* c : s.colliders) {
        SceneObject& o = c->gameObject();
        if (&o == &owner || o.isDescendantOf(owner)) c->needsAttach_ = true;
    }
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    State& s = *s_;
    if (!rb.body_) return;
    const b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
    for (Collider2D* c : s.colliders) {
        if (c->attached_ != &rb) continue;
        c->fixture_ = nullptr; // goes with the body
        c->attached_ = nullptr;
        c->needsAttach_ = true;
    }
    s.world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    Rigidbody2D* last = s.bodies.back();
    s.bodies[static_cast<std::size_t>(rb.index_)] = last;
    last->index_ = rb.index_;
    s.bodies.pop_back();
    rb.index_ = -1;
}

// ---- before the step ----

void PhysicsWorld::attach(Collider2D& c) {
    c.needsAttach_ = false;
    Rigidbody2D* found = nullptr;
    for (SceneObject* o = &c.gameObject(); o && !found; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_) {
                found = rb;
                break;
            }
    if (found == c.attached_) return;
    dropFixture(c);
    c.attached_ = found;
}

void PhysicsWorld::dropFixture(Collider2D& c) {
    if (c.fixture_) {
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        if (c.attached_) c.attached_->massDirty_ = true;
    }
    if (c.ownBody_) {
        s_->world.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
}

void PhysicsWorld::syncFixture(Collider2D& c, bool placed) {
    if (c.isTrigger) {
        // Triggers live in the engine's own overlap pass, not in Box2D.
        if (c.fixture_ || c.ownBody_) dropFixture(c);
        return;
    }
    const Transform& t = c.transform();
    // Unmoved since the fixture was built: its scale has not changed either.
    const Vec3 scale = placed && c.fixture_ ? c.builtScale_ : t.lossyScale();
    if (c.fixture_ && c.builtSize_ == c.size && c.builtOffset_ == c.offset && c.builtScale_ == scale) {
        // An object moved to another layer is filtered again against what it already touches.
        if (c.builtLayer_ != c.gameObject().layer()) {
            c.builtLayer_ = c.gameObject().layer();
            c.fixture_->Refilter();
        }
        return;
    }

    if (c.fixture_) {
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
    }
    b2Body* body = nullptr;
    const Transform* bodyTransform = &t;
    if (c.attached_) {
        body = c.attached_->body_;
        bodyTransform = &c.attached_->transform();
        c.attached_->massDirty_ = true;
    } else {
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            worldPose(t, def.position, def.angle);
            c.ownBody_ = s_->world.CreateBody(&def);
        }
        body = c.ownBody_;
    }

    // The box in the body's frame (the body sits at its object's position and rotation, unscaled).
    const Vec3 bodyPos = bodyTransform->position();
    const float bodyAngle = bodyTransform->rotation() * kDegToRad;
    const WorldBox box = worldBox(c);
    const Vec2 center = box.center;
    const Vec2 size = box.size;
    const float cs = std::cos(-bodyAngle);
    const float sn = std::sin(-bodyAngle);
    const float dx = center.x - bodyPos.x;
    const float dy = center.y - bodyPos.y;
    if (!std::isfinite(center.x + center.y + size.x + size.y + bodyPos.x + bodyPos.y + bodyAngle)) return;
    b2PolygonShape shape;
    shape.SetAsBox(std::max(size.x * 0.5f, kMinHalfExtent), std::max(size.y * 0.5f, kMinHalfExtent),
                   b2Vec2(dx * cs - dy * sn, dx * sn + dy * cs), box.radians - bodyAngle);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.f; // the body's mass is set as a whole afterwards
    def.friction = kFriction;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&def);
    c.builtSize_ = c.size;
    c.builtOffset_ = c.offset;
    c.builtScale_ = scale;
    c.builtLayer_ = c.gameObject().layer();
}

void PhysicsWorld::syncBody(Rigidbody2D& rb) const {
    b2Body& body = *rb.body_;
    if (rb.bodyType_ != rb.appliedType_) {
        const int t = static_cast<int>(rb.bodyType_);
        if (t < 0 || t > static_cast<int>(BodyType::Static)) {
            Log::warning("Rigidbody2D of " + rb.gameObject().name() + ": no body type " + std::to_string(t));
            rb.bodyType_ = rb.appliedType_;
        } else {
            body.SetType(toB2(rb.bodyType_));
            rb.appliedType_ = rb.bodyType_;
            rb.massDirty_ = true;
        }
    }
    body.SetGravityScale(rb.gravityScale_);
    if (rb.freezeRotation_ != rb.appliedFreeze_) {
        body.SetFixedRotation(rb.freezeRotation_);
        rb.appliedFreeze_ = rb.freezeRotation_;
        rb.massDirty_ = true;
    }
    if (rb.mass_ != rb.appliedMass_) rb.massDirty_ = true;
}

void PhysicsWorld::applyMass(Rigidbody2D& rb) const {
    rb.massDirty_ = false;
    rb.appliedMass_ = rb.mass_;
    b2Body& body = *rb.body_;
    if (body.GetType() != b2_dynamicBody) return;
    // The mass is the body's, whatever its colliders' areas; inertia keeps their shape.
    body.ResetMassData();
    b2MassData md;
    body.GetMassData(&md);
    const float mass = std::max(rb.mass_, 1e-4f);
    if (md.mass > 0.f) md.I *= mass / md.mass;
    md.mass = mass;
    body.SetMassData(&md);
}

void PhysicsWorld::teleport(b2Body& body, const Transform& t) const {
    b2Vec2 p;
    float angle;
    if (!worldPose(t, p, angle)) return;
    const b2Vec2 bp = body.GetPosition();
    // Written-back poses read back with rounding through the parent chain; only a real move counts.
    const float eps = 1e-5f * (1.f + std::fabs(p.x) + std::fabs(p.y));
    if (std::fabs(p.x - bp.x) <= eps && std::fabs(p.y - bp.y) <= eps &&
        std::fabs(angle - body.GetAngle()) <= 1e-5f * (1.f + std::fabs(angle)))
        return;
    body.SetTransform(b2Vec2(p.x, p.y), angle);
}

void PhysicsWorld::prepare() {
    State& s = *s_;
    for (Rigidbody2D* rb : s.bodies)
        syncBody(*rb);
    // Only what moved is placed again: a transform's placement stamp changes with every change
    // to it or to an ancestor, and each body and collider keeps the stamp it was placed from.
    for (Collider2D* c : s.colliders) {
        if (c->needsAttach_) attach(*c);
        const std::uint64_t stamp = c->transform().placementStamp();
        const bool placed = stamp == c->poseStamp_;
        syncFixture(*c, placed);
        if (placed) continue;
        if (c->ownBody_) teleport(*c->ownBody_, c->transform());
        c->poseStamp_ = stamp;
    }
    for (Rigidbody2D* rb : s.bodies) {
        if (rb->massDirty_ || rb->mass_ != rb->appliedMass_) applyMass(*rb);
        // Kinematic and static bodies follow their objects; a dynamic body follows only when the
        // game moved its object since the last write-back (a respawn, a pooled reuse).
        const std::uint64_t stamp = rb->transform().placementStamp();
        if (stamp == rb->poseStamp_) continue;
        teleport(*rb->body_, rb->transform());
        rb->poseStamp_ = stamp;
    }
}

// ---- after the step ----

void PhysicsWorld::writeBack() {
    for (Rigidbody2D* rb : s_->bodies) {
        b2Body& body = *rb->body_;
        bool moved = false;
        if (body.GetType() == b2_dynamicBody)
            moved = body.IsAwake();
        else if (body.GetType() == b2_kinematicBody)
            moved = body.GetLinearVelocity().LengthSquared() > 0.f || body.GetAngularVelocity() != 0.f;
        if (!moved) continue;
        Transform& t = rb->transform();
        const b2Vec2 p = body.GetPosition();
        t.setPosition({p.x, p.y, t.position().z});
        t.setRotation(body.GetAngle() * kRadToDeg);
        // Where the body already is: not a move to hand back to it.
        rb->poseStamp_ = t.placementStamp();
    }
}

void PhysicsWorld::dispatchCollisions(Scene& scene) {
    State& s = *s_;
    auto deliver = [&scene](const ComponentHandle& self, Collider2D& me, Collider2D& them, Vec2 point,
                            Vec2 relative) {
        if (!scene.resolve(self) || me.index_ < 0) return;
        const Collision2D collision{&me, &them, &them.gameObject(), point, relative};
        SceneObject& o = me.gameObject();
        if (receives(o)) forEachComponent(o, [&](Component& comp) { comp.onCollisionEnter(collision); });
        if (Rigidbody2D* rb = me.attached_; rb && &rb->gameObject() != &o && receives(rb->gameObject()))
            forEachComponent(rb->gameObject(), [&](Component& comp) { comp.onCollisionEnter(collision); });
    };
    // Index loop: callbacks may disable colliders (which only unregisters them; no new contacts).
    for (std::size_t i = 0; i < s.contacts.size(); ++i) {
        const State::Contact k = s.contacts[i];
        auto& a = *static_cast<Collider2D*>(k.a.component);
        auto& b = *static_cast<Collider2D*>(k.b.component);
        deliver(k.a, a, b, k.point, k.velocityB - k.velocityA);
        deliver(k.b, b, a, k.point, k.velocityA - k.velocityB);
    }
    s.contacts.clear();
}

void PhysicsWorld::findOverlaps() {
    State& s = *s_;
    s.proxies.clear();
    for (Collider2D* c : s.colliders)
        // Filled in place: building a copy and pushing it costs more than the rest of the loop.
        State::fillProxy(s.proxies.emplace_back(), c);
    // Sort and sweep on x. The collider list is kept in last step's order, so an insertion sort
    // has little to do; the id breaks ties so runs are reproducible.
    auto before = [](const State::Proxy& a, const State::Proxy& b) {
        return a.minX < b.minX || (a.minX == b.minX && a.id < b.id);
    };
    const std::size_t n = s.proxies.size();
    for (std::size_t i = 1; i < n; ++i) {
        const State::Proxy p = s.proxies[i];
        std::size_t j = i;
        for (; j > 0 && before(p, s.proxies[j - 1]); --j)
            s.proxies[j] = s.proxies[j - 1];
        s.proxies[j] = p;
    }
    for (std::size_t i = 0; i < n; ++i) {
        s.colliders[i] = s.proxies[i].collider;
        s.colliders[i]->index_ = static_cast<int>(i);
    }

    // Sweep on x with two lists of the boxes still open at the sweep's place: triggers and
    // solids. Two solids never make a trigger overlap, so a box is tested against the open
    // triggers, and a trigger also against the open solids: zombies bunched on x cost one test
    // for each trigger near them, not one for each other zombie.
    s.found.clear();
    s.openTriggers.clear();
    s.openSolids.clear();
    b2PolygonShape shapeA;
    b2PolygonShape shapeB;
    s.pairTests = 0;
    auto test = [&](std::uint32_t ia, std::uint32_t ib) {
        ++s.pairTests;
        const State::Proxy& a = s.proxies[ia];
        const State::Proxy& b = s.proxies[ib];
        if (!s.triggerOverlap(a, b, shapeA, shapeB)) return;
        const bool aLow = a.id < b.id;
        const std::uint64_t key =
            aLow ? (std::uint64_t{a.id} << 32) | b.id : (std::uint64_t{b.id} << 32) | a.id;
        s.found.push_back({key, aLow ? ia : ib, aLow ? ib : ia});
    };
    auto closeBefore = [&s](std::vector<std::uint32_t>& open, float x) {
        for (std::size_t k = 0; k < open.size();)
            if (s.proxies[open[k]].maxX < x) {
                open[k] = open.back();
                open.pop_back();
            } else {
                ++k;
            }
    };
    for (std::size_t i = 0; i < n && s.proxies[i].live; ++i) {
        const State::Proxy& p = s.proxies[i];
        const auto ip = static_cast<std::uint32_t>(i);
        closeBefore(s.openTriggers, p.minX);
        for (const std::uint32_t t : s.openTriggers)
            test(t, ip);
        if (p.trigger) {
            closeBefore(s.openSolids, p.minX);
            for (const std::uint32_t o : s.openSolids)
                test(o, ip);
            s.openTriggers.push_back(ip);
        } else {
            s.openSolids.push_back(ip);
        }
    }
    std::sort(s.found.begin(), s.found.end(),
              [](const State::Found& a, const State::Found& b) { return a.key < b.key; });

    auto proxyOf = [&s](std::uint32_t place) -> const State::Proxy& { return s.proxies[place]; };
    auto makePair = [&](const State::Found& f) {
        const State::Proxy& pa = proxyOf(f.lo);
        const State::Proxy& pb = proxyOf(f.hi);
        Pair p;
        p.key = f.key;
        p.a = pa.collider->handle();
        p.b = pb.collider->handle();
        p.bodyA = pa.bodyObject;
        p.bodyB = pb.bodyObject;
        return p;
    };

    // Merge the old overlaps with this step's: both -> stay, new -> enter, gone -> exit.
    s.nextPairs.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < s.pairs.size() || j < s.found.size()) {
        if (j == s.found.size() || (i < s.pairs.size() && s.pairs[i].key < s.found[j].key)) {
            Pair p = s.pairs[i++];
            p.dead = true;
            s.events.push_back({TriggerKind::Exit, static_cast<std::uint32_t>(s.nextPairs.size())});
            s.nextPairs.push_back(p);
        } else if (i == s.pairs.size() || s.found[j].key < s.pairs[i].key) {
            s.events.push_back({TriggerKind::Enter, static_cast<std::uint32_t>(s.nextPairs.size())});
            s.nextPairs.push_back(makePair(s.found[j]));
            ++j;
        } else {
            Pair p = s.pairs[i++];
            const State::Found& f = s.found[j++];
            // The body a collider belongs to can change while the overlap lasts.
            p.bodyA = proxyOf(f.lo).bodyObject;
            p.bodyB = proxyOf(f.hi).bodyObject;
            if (!p.enteredBeforeStep)
                s.events.push_back({TriggerKind::Stay, static_cast<std::uint32_t>(s.nextPairs.size())});
            p.enteredBeforeStep = false;
            s.nextPairs.push_back(p);
        }
    }
    s.pairs.swap(s.nextPairs);
    s.fresh.clear();
}

void PhysicsWorld::overlapNewColliders(Scene& scene) {
    State& s = *s_;
    if (s.fresh.empty() || s.dispatching) return;
    if (s.stepping) {
        testFreshColliders(scene); // step() times itself
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    testFreshColliders(scene);
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void PhysicsWorld::testFreshColliders(Scene& scene) {
    State& s = *s_;
    s.scene = &scene;
    s.freshColliders.clear();
    for (Collider2D* c : s.colliders)
        if (std::find(s.fresh.begin(), s.fresh.end(), c->id_) != s.fresh.end()) s.freshColliders.push_back(c);
    s.fresh.clear();
    if (s.freshColliders.empty()) return;
    // A new collider belongs to the body of its nearest ancestor; its own body's other colliders
    // are not something it overlaps.
    for (Collider2D* c : s.colliders)
        if (c->needsAttach_) attach(*c);

    const auto byKey = [](const Pair& p, std::uint64_t key) { return p.key < key; };
    s.found.clear();
    b2PolygonShape shapeA;
    b2PolygonShape shapeB;
    State::Proxy a{};
    State::Proxy b{};
    for (Collider2D* fc : s.freshColliders) {
        State::fillProxy(a, fc);
        if (!a.live) continue;
        for (Collider2D* other : s.colliders) {
            if (other == fc) continue;
            // Two new colliders meet once, from the one with the lower id.
            const bool otherFresh =
                std::find(s.freshColliders.begin(), s.freshColliders.end(), other) != s.freshColliders.end();
            if (otherFresh && other->id_ < fc->id_) continue;
            State::fillProxy(b, other);
            if (!b.live || !s.triggerOverlap(a, b, shapeA, shapeB)) continue;
            const std::uint32_t lo = std::min(a.id, b.id);
            const std::uint32_t hi = std::max(a.id, b.id);
            const std::uint64_t key = (std::uint64_t{lo} << 32) | hi;
            const auto at = std::lower_bound(s.pairs.begin(), s.pairs.end(), key, byKey);
            if (at != s.pairs.end() && at->key == key) continue;
            const State::Proxy& pl = a.id == lo ? a : b;
            const State::Proxy& ph = a.id == lo ? b : a;
            Pair p;
            p.key = key;
            p.a = pl.collider->handle();
            p.b = ph.collider->handle();
            p.bodyA = pl.bodyObject;
            p.bodyB = ph.bodyObject;
            p.enteredBeforeStep = true;
            s.pairs.insert(at, p);
            s.found.push_back({key, 0, 0});
        }
    }
    if (s.found.empty()) return;
    // Enters in key order, like the regular pass.
    std::sort(s.found.begin(), s.found.end(),
              [](const State::Found& x, const State::Found& y) { return x.key < y.key; });
    for (const State::Found& f : s.found) {
        const auto at = std::lower_bound(s.pairs.begin(), s.pairs.end(), f.key, byKey);
        s.events.push_back({TriggerKind::Enter, static_cast<std::uint32_t>(at - s.pairs.begin())});
    }
    dispatchTriggers();
}

void PhysicsWorld::deliverTrigger(TriggerKind kind, const ComponentHandle& self, const ComponentHandle& other,
                                  ObjectHandle bodyObject) {
    auto& me = *static_cast<Collider2D*>(self.component);
    auto& them = *static_cast<Collider2D*>(other.component);
    const std::uint8_t bit = kind == TriggerKind::Enter  ? Component::kTriggerEnter
                             : kind == TriggerKind::Stay ? Component::kTriggerStay
                                                         : Component::kTriggerExit;
    // Only the components whose class handles this callback are called.
    auto call = [kind, bit, &them](Component& comp) {
        if (!(comp.triggerHandlers() & bit)) return;
        switch (kind) {
        case TriggerKind::Enter:
            comp.onTriggerEnter(them);
            break;
        case TriggerKind::Stay:
            comp.onTriggerStay(them);
            break;
        case TriggerKind::Exit:
            comp.onTriggerExit(them);
            break;
        }
    };
    SceneObject& o = me.gameObject();
    if ((o.triggerHandlers() & bit) && receives(o)) forEachComponent(o, call);
    if (SceneObject* bo = s_->scene->resolve(bodyObject);
        bo && bo != &o && (bo->triggerHandlers() & bit) && receives(*bo))
        forEachComponent(*bo, call);
}

void PhysicsWorld::dispatchTriggers() {
    State& s = *s_;
    s.dispatching = true;
    // Callbacks may enable or disable colliders. Nothing is added to or removed from the pairs
    // until the queue is done (a disabled collider's pairs are marked dead and its exits join this
    // same queue), so events can point into them.
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        const State::Event e = s.events[i];
        for (int side = 0; side < 2; ++side) {
            Pair* p = &s.pairs[e.pair];
            const bool first = side == 0;
            const ComponentHandle self = first ? p->a : p->b;
            const ComponentHandle other = first ? p->b : p->a;
            const ObjectHandle body = first ? p->bodyA : p->bodyB;
            bool& entered = first ? p->enteredA : p->enteredB;
            if (!s.scene->resolve(self)) continue;
            const bool registered = static_cast<Collider2D*>(self.component)->index_ >= 0;
            switch (e.kind) {
            case TriggerKind::Enter:
                // Still delivered when the other side went away earlier in this dispatch (a bullet
                // that pooled itself on contact): its exit follows from the queue.
                if (!registered || entered) continue;
                entered = true;
                break;
            case TriggerKind::Stay:
                if (p->dead || !registered || !entered) continue;
                break;
            case TriggerKind::Exit:
                if (!entered) continue;
                entered = false;
                break;
            }
            deliverTrigger(e.kind, self, other, body);
        }
    }
    s.events.clear();
    s.pairs.erase(std::remove_if(s.pairs.begin(), s.pairs.end(), [](const Pair& p) { return p.dead; }),
                  s.pairs.end());
    s.dispatching = false;
}

void PhysicsWorld::step(Scene& scene, float dt) {
    State& s = *s_;
    if (s.stepping) {
        Log::error("PhysicsWorld::step called from inside a physics callback; ignored");
        return;
    }
    s.stepping = true;
    const auto started = std::chrono::steady_clock::now();
    s.scene = &scene;
    prepare();
    overlapNewColliders(scene);
    s.contacts.clear();
    if (dt > 0.f) s.world.Step(dt, kVelocityIterations, kPositionIterations);
    writeBack();
    dispatchCollisions(scene);
    findOverlaps();
    dispatchTriggers();
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    s.stepping = false;
}

// ---- queries ----

void PhysicsWorld::overlapBox(Vec2 center, Vec2 size, std::vector<Collider2D*>& out, float angleDegrees,
                              std::uint32_t layerMask) const {
    b2PolygonShape query;
    query.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kMinHalfExtent),
                   std::max(std::fabs(size.y) * 0.5f, kMinHalfExtent));
    query.m_radius = 0.f;
    b2Transform qxf(b2Vec2(center.x, center.y), b2Rot(angleDegrees * kDegToRad));
    b2PolygonShape shape;
    b2Transform xf;
    for (Collider2D* c : s_->colliders) {
        if (c->gameObject().destroyed() || !layerInMask(c->gameObject().layer(), layerMask)) continue;
        worldShape(*c, shape, xf);
        if (b2TestOverlap(&query, 0, &shape, 0, qxf, xf)) out.push_back(c);
    }
}

bool PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit,
                           std::uint32_t layerMask) const {
    const float len = direction.length();
    if (len <= 0.f || !(maxDistance > 0.f)) return false;
    const Vec2 dir = direction * (1.f / len);
    b2RayCastInput input;
    input.p1.Set(origin.x, origin.y);
    input.p2.Set(origin.x + dir.x * maxDistance, origin.y + dir.y * maxDistance);
    input.maxFraction = 1.f;
    bool any = false;
    b2PolygonShape shape;
    b2Transform xf;
    for (Collider2D* c : s_->colliders) {
        if (c->gameObject().destroyed() || !layerInMask(c->gameObject().layer(), layerMask)) continue;
        worldShape(*c, shape, xf);
        b2RayCastOutput output;
        if (!shape.RayCast(&output, input, xf, 0)) continue;
        input.maxFraction = output.fraction; // only nearer hits from here on
        any = true;
        hit.collider = c;
        hit.distance = output.fraction * maxDistance;
        hit.point = origin + dir * hit.distance;
        hit.normal = {output.normal.x, output.normal.y};
    }
    return any;
}

} // namespace eng
