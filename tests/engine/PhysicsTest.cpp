/*
 * Runs the physics world through small scenes and checks which callbacks each object hears, in
 * what order, and where bodies end up. Scenes are built with box(), which gives an object a
 * collider, an optional body and a Recorder; the test then steps physics directly or runs whole
 * frames and compares the Recorder's text events. Many checks call take(), which empties the list,
 * so each comparison covers only what happened since the last one. Parameterized suites repeat one
 * scenario over several setups. The last test drives Box2D on its own to check its timer.
 */
#include "engine/Physics.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using eng::BodyType;
using eng::Collider2D;
using eng::Rigidbody2D;
using eng::SceneObject;
using eng::Vec2;

// Writes every physics callback its object receives as "enter B", "stay B", "exit B", "hit B".
class Recorder final : public eng::Component {
public:
    std::vector<std::string> events;
    // Copies of each contact, kept so that a test can inspect them after the step is over.
    std::vector<eng::Collision2D> collisions;
    // Deactivates its own object on the first trigger enter, as a pooled bullet does.
    bool poolOnEnter = false;

    void onTriggerEnter(Collider2D& other) override {
        events.push_back("enter " + other.gameObject().name());
        // Runs after the event is stored, so the enter is on record even though the object goes
        // inactive inside its own callback.
        if (poolOnEnter) gameObject().setActive(false);
    }
    void onTriggerStay(Collider2D& other) override { events.push_back("stay " + other.gameObject().name()); }
    void onTriggerExit(Collider2D& other) override { events.push_back("exit " + other.gameObject().name()); }
    void onCollisionEnter(const eng::Collision2D& c) override {
        events.push_back("hit " + c.other->name());
        collisions.push_back(c);
    }
    // Returns the events so far and leaves the list empty; collisions are kept.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

// Supplies the suffix of each generated test's name. GoogleTest wants these unique within a suite
// and made of letters and digits, so each case's name field must keep to that.
template <class P> std::string caseName(const ::testing::TestParamInfo<P>& param) {
    return param.param.name;
}

class PhysicsTest : public ::testing::Test {
protected:
    eng::Runtime rt;

    // With no body type given, the object gets a collider and no Rigidbody2D at all, which is a
    // different setup from a Static body. Size is the full width and height, so a unit box reaches
    // 0.5 to each side of its position.
    SceneObject& box(const char* name, Vec2 pos, Vec2 size, bool trigger,
                     std::optional<BodyType> body = std::nullopt) {
        SceneObject& o = rt.scene().createObject(name);
        o.transform().setPosition(pos);
        if (body) o.addComponent<Rigidbody2D>(*body);
        o.addComponent<Collider2D>(size, Vec2{}, trigger);
        o.addComponent<Recorder>();
        return o;
    }
    // The object must have a Recorder, because the pointer is dereferenced unchecked.
    static Recorder& rec(SceneObject& o) { return *o.getComponent<Recorder>(); }
    // Steps physics alone, 0.02 seconds at a time, without the rest of the runtime's frame.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            rt.physics.step(rt.scene(), 0.02f);
    }
    // A unit box falling from y = 5 onto a wide floor whose top is at y = 0.5.
    std::pair<SceneObject*, SceneObject*> fallScene() {
        SceneObject& floor = box("Floor", {0.f, 0.f}, {20.f, 1.f}, false);
        // With half heights of 0.5 each, the ball comes to rest with its centre at y = 1, the
        // height the landing checks use.
        SceneObject& ball = box("Ball", {0.f, 5.f}, {1.f, 1.f}, false, BodyType::Dynamic);
        return {&floor, &ball};
    }
    // Runs whole frames at 60 a second and cuts off a fraction of a frame, so 1.5 seconds is 90
    // frames.
    void runSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i)
            rt.frame(1.f / 60.f);
    }
};

// ---- triggers between objects moved by their transforms ----

struct TriggerCase {
    const char* name;
    std::optional<BodyType> zoneBody;
    std::optional<BodyType> moverBody;
    bool moverTrigger;
};

// Covers pairs with and without bodies, and one where only the zone is a trigger, which is enough
// for both sides to hear of the overlap.
class TriggerSequence : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerSequence, EnterOnceThenStayThenExitOnBothSides) {
    const TriggerCase& tc = GetParam();
    SceneObject& zone = box("Zone", {0.f, 0.f}, {1.f, 1.f}, true, tc.zoneBody);
    SceneObject& mover = box("Mover", {-3.f, 0.f}, {1.f, 1.f}, tc.moverTrigger, tc.moverBody);
    // Both boxes are 1 wide, so they overlap while their centres are less than 1 apart. The mover
    // is clear at -3, overlaps at -0.5, 0 and 0.5, and is clear again at 3. The second step at 3
    // shows that the exit is not repeated.
    const struct {
        float x;
        const char* seen; // what each side hears about the other this step
    } script[] = {{-3.f, ""}, {-0.5f, "enter"}, {0.f, "stay"}, {0.5f, "stay"}, {3.f, "exit"}, {3.f, ""}};
    for (const auto& s : script) {
        mover.transform().setPosition({s.x, 0.f});
        step();
        const std::string seen = s.seen;
        // take() empties both lists on every step, so a late or doubled event fails at the
        // position where it happened.
        EXPECT_EQ(rec(zone).take(), seen.empty() ? Events{} : Events{seen + " Mover"}) << "x " << s.x;
        EXPECT_EQ(rec(mover).take(), seen.empty() ? Events{} : Events{seen + " Zone"}) << "x " << s.x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerSequence,
    ::testing::Values(TriggerCase{"NoBodies", {}, {}, true},
                      TriggerCase{"KinematicBodies", BodyType::Kinematic, BodyType::Kinematic, true},
                      TriggerCase{"StaticZoneKinematicMover", BodyType::Static, BodyType::Kinematic, true},
                      TriggerCase{"SolidMoverWithoutBody", {}, {}, false}),
    caseName<TriggerCase>);

// One trigger zone at the origin with its scale, offset, rotation and size, and the spot where a
// small probe is put to see whether the zone reaches it.
struct ShapeCase {
    const char* name;
    eng::Vec3 scale;
    Vec2 offset;
    float rotation;
    Vec2 size;
    Vec2 probe;
    bool overlaps;
};

class TriggerShape : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TriggerShape, BoxFollowsScaleOffsetAndRotation) {
    const ShapeCase& sc = GetParam();
    SceneObject& zone = rt.scene().createObject("Zone");
    zone.transform().setLocalScale(sc.scale);
    zone.transform().setRotation(sc.rotation);
    zone.addComponent<Collider2D>(sc.size, sc.offset, true);
    SceneObject& probe = box("Probe", sc.probe, {0.2f, 0.2f}, true);
    step();
    EXPECT_EQ(rec(probe).take(), sc.overlaps ? Events{"enter Zone"} : Events{});
}

// The probe is 0.2 wide, so at x = 0.9 it covers 0.8 to 1.0. The plain zone ends at 0.5 and misses
// it, while scaling x by 2 moves the edge to 1. With an offset of 1 the zone covers 0.5 to 1.5,
// and a scale of -1 mirrors that to -1.5 to -0.5. Turned by 90 degrees, the 3 by 0.2 box reaches y
// = 1.5 and takes in the probe at 1.2; unturned it stops at 0.1.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerShape,
    ::testing::Values(
        ShapeCase{"Unscaled", {1, 1, 1}, {}, 0.f, {1, 1}, {0.9f, 0.f}, false},
        ShapeCase{"ScaledUp", {2, 1, 1}, {}, 0.f, {1, 1}, {0.9f, 0.f}, true},
        ShapeCase{"Offset", {1, 1, 1}, {1, 0}, 0.f, {1, 1}, {0.9f, 0.f}, true},
        ShapeCase{"MirroredOffsetLeavesRight", {-1, 1, 1}, {1, 0}, 0.f, {1, 1}, {0.9f, 0.f}, false},
        ShapeCase{"MirroredOffsetReachesLeft", {-1, 1, 1}, {1, 0}, 0.f, {1, 1}, {-0.9f, 0.f}, true},
        ShapeCase{"Rotated", {1, 1, 1}, {}, 90.f, {3, 0.2f}, {0.f, 1.2f}, true},
        ShapeCase{"NotRotated", {1, 1, 1}, {}, 0.f, {3, 0.2f}, {0.f, 1.2f}, false}),
    caseName<ShapeCase>);

// ---- solid contacts through Box2D ----

TEST_F(PhysicsTest, DynamicBodyLandsOnStaticFloorAndBothSidesHearOfIt) {
    auto [floor, ball] = fallScene();
    runSeconds(3.f);

    // The whole list is compared, so a second hit during the three seconds, from a bounce or from
    // settling, would fail.
    EXPECT_EQ(rec(*ball).events, Events{"hit Floor"});
    EXPECT_EQ(rec(*floor).events, Events{"hit Ball"});
    ASSERT_EQ(rec(*ball).collisions.size(), 1u);
    const eng::Collision2D& c = rec(*ball).collisions[0];
    // Each side gets the contact from its own point of view: collider is its own and otherCollider
    // is the one it met.
    EXPECT_EQ(c.collider, ball->getComponent<Collider2D>());
    EXPECT_EQ(c.otherCollider, floor->getComponent<Collider2D>());
    EXPECT_NEAR(c.point.y, 0.5f, 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 5.f); // the floor comes up at the ball
    // Relative velocity is the other side's minus the receiver's own. The ball falls at -v onto a
    // floor at rest, so the ball is told +v and the floor -v.
    EXPECT_LT(rec(*floor).collisions[0].relativeVelocity.y, -5.f);
    // The pose is written back to the transform.
    EXPECT_NEAR(ball->transform().position().y, 1.f, 0.03f);
    EXPECT_NEAR(ball->transform().position().x, 0.f, 1e-3f);
}

// Bodies are placed again only when their transform, or an ancestor's, changed since the last
// step; every kind of change must still reach them.
TEST_F(PhysicsTest, BodiesFollowEveryMoveOfTheirObjectOrItsParents) {
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        void (*move)(SceneObject& platform, SceneObject& floor);
    };
    // The two parent cases leave the floor's own local transform alone, so the change has to be
    // noticed through the ancestor. The last case ends with the same parent it started with, so
    // comparing parents before and after would not reveal it.
    const Case cases[] = {
        {"parent moved",
         [](SceneObject& p, SceneObject&) {
             p.transform().setPosition({40.f, 0.f});
         }},
        {"parent turned", [](SceneObject& p, SceneObject&) { p.transform().setLocalRotation(90.f); }},
        {"own local move",
         [](SceneObject&, SceneObject& f) {
             f.transform().setLocalPosition({0.f, -30.f, 0.f});
         }},
        {"re-parented",
         [](SceneObject& p, SceneObject& f) {
             p.transform().setPosition({40.f, 0.f});
             f.setParent(nullptr, false);
             f.setParent(&p, false);
         }},
    };
    for (const Case& c : cases) {
        // Each case gets a runtime of its own, so a moved floor or fallen ball from one cannot
        // affect the next.
        eng::Runtime local;
        SceneObject& platform = local.scene().createObject("Platform");
        SceneObject& floor = local.scene().createObject("Floor", &platform);
        floor.addComponent<Collider2D>(Vec2{6.f, 1.f});
        SceneObject& ball = local.scene().createObject("Ball");
        ball.transform().setPosition({0.f, 3.f});
        ball.addComponent<Rigidbody2D>(BodyType::Dynamic);
        ball.addComponent<Collider2D>(Vec2{1.f, 1.f});
        for (int i = 0; i < 120; ++i)
            local.physics.step(local.scene(), 1.f / 60.f);
        // Floor top at 0.5 plus half the ball gives 1. Without this check, a ball that had missed
        // the floor from the start would pass the later one.
        ASSERT_NEAR(ball.transform().position().y, 1.f, 0.05f) << c.name << ": lands on the floor";
        c.move(platform, floor);
        ball.getComponent<Rigidbody2D>()->setVelocity({0.f, -0.1f}); // wakes it: it slept there
        for (int i = 0; i < 60; ++i)
            local.physics.step(local.scene(), 1.f / 60.f);
        EXPECT_LT(ball.transform().position().y, -1.f) << c.name << ": the floor went from under it";
    }

    // A resting body the game moves is carried there, and one it leaves alone stays put.
    auto [floor, ball] = fallScene();
    // 150 steps of 0.02 are 3 seconds, enough for the ball to have landed and settled.
    step(150);
    const eng::Vec3 rest = ball->transform().position();
    step(30);
    EXPECT_NEAR(ball->transform().position().x, rest.x, 1e-4f);
    EXPECT_NEAR(ball->transform().position().y, rest.y, 1e-4f);
    // The floor reaches 10 units to each side and y = 1 is the resting height, so the ball should
    // stay exactly where it is put.
    ball->transform().setPosition({4.f, 1.f, 0.f});
    step(30);
    EXPECT_NEAR(ball->transform().position().x, 4.f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().y, 1.f, 0.03f);
}

// Eighty solid boxes piled on one spot and two triggers: the pass tests each box against the
// triggers near it, never box against box, and still finds every overlap.
TEST_F(PhysicsTest, BunchedSolidsAreTestedOnlyAgainstTriggers) {
    // Centres run from x = 0 to 0.79 and each box reaches 1 to either side and 2.5 up and down, so
    // all 80 cover the bullet at (0.5, 1).
    for (int i = 0; i < 80; ++i)
        box("Zombie", {0.01f * static_cast<float>(i), 0.f}, {2.f, 5.f}, false, BodyType::Kinematic);
    SceneObject& bullet = box("Bullet", {0.5f, 1.f}, {0.3f, 0.1f}, true);
    box("Far", {40.f, 0.f}, {1.f, 1.f}, true);
    step(2);
    EXPECT_EQ(rt.physics.overlapCount(), 80u);
    EXPECT_EQ(rec(bullet).events.size(), 80u * 2) << "an enter and a stay from each";
    // The 80 needed tests against the bullet leave room for one more. Testing box against box
    // would add 80 * 79 / 2 = 3160 pairs.
    EXPECT_LE(rt.physics.pairTestsLastStep(), 81u);
}

TEST_F(PhysicsTest, MassIsTheBodysWhateverTheColliderArea) {
    rt.physics.setGravity({0.f, 0.f});
    SceneObject& o = box("Crate", {0.f, 0.f}, {3.f, 3.f}, false, BodyType::Dynamic);
    auto& rb = *o.getComponent<Rigidbody2D>();
    // An impulse of 4 on mass 2 gives a speed of 2. If mass followed the 3 by 3 area at density 1,
    // it would be 9 and the speed about 0.44.
    rb.setMass(2.f);
    step();
    rb.addForce({4.f, 0.f}, eng::ForceMode::Impulse);
    step();
    EXPECT_NEAR(rb.velocity().x, 2.f, 1e-4f);

    rb.setKinematic(true);
    // Clears the speed left by the impulse, which would otherwise carry the body on from x = 10.
    rb.setVelocity({});
    o.transform().setPosition({10.f, 0.f});
    rb.addForce({100.f, 0.f}, eng::ForceMode::Impulse);
    step();
    EXPECT_NEAR(rb.position().x, 10.f, 1e-4f); // follows its transform, ignores forces
}

TEST_F(PhysicsTest, FieldsSetByNameReachTheBodyOnTheNextStep) {
    SceneObject& o = box("Crate", {0.f, 10.f}, {1.f, 1.f}, false, BodyType::Dynamic);
    auto& rb = *o.getComponent<Rigidbody2D>();
    // The fields are looked up by name in the class description and written through it, without
    // going through the body's own setters.
    const eng::FieldInfo* gravity = rb.classInfo().findField("gravityScale");
    const eng::FieldInfo* type = rb.classInfo().findField("bodyType");
    ASSERT_TRUE(gravity && type);
    gravity->set(&rb, eng::Value::of(0.f));
    step(10);
    EXPECT_FLOAT_EQ(o.transform().position().y, 10.f);

    // Gravity is turned back on first, so only the Static type can explain why the crate still
    // does not fall.
    gravity->set(&rb, eng::Value::of(1.f));
    type->set(&rb, eng::Value::of(static_cast<int>(BodyType::Static)));
    step(10);
    EXPECT_FLOAT_EQ(o.transform().position().y, 10.f);
    type->set(&rb, eng::Value::of(7)); // no such type: refused, the body stays as it was
    step();
    EXPECT_EQ(rb.bodyType(), BodyType::Static);
}

// ---- what suppresses contacts ----

enum class Suppress { DisabledCollider, LayersApart };
struct SuppressCase {
    const char* name;
    Suppress how;
    bool solid; // a falling body onto a floor, or two overlapping triggers
};

// Two ways to suppress contact, each tried on overlapping triggers and on a falling body. The
// second half undoes the suppression, which shows that the silence came from it and not from a
// scene that could not touch.
class NoContact : public PhysicsTest, public ::testing::WithParamInterface<SuppressCase> {};

TEST_P(NoContact, NothingIsReportedAndSolidsPassThrough) {
    const SuppressCase& sc = GetParam();
    SceneObject* a;
    SceneObject* b;
    if (sc.solid) {
        // Here a is the floor and b the ball; in the trigger branch a is the zone and b the mover.
        std::tie(a, b) = fallScene();
    } else {
        a = &box("Zone", {0.f, 0.f}, {1.f, 1.f}, true);
        b = &box("Mover", {0.2f, 0.f}, {1.f, 1.f}, true, BodyType::Kinematic);
    }
    if (sc.how == Suppress::DisabledCollider) {
        a->getComponent<Collider2D>()->setEnabled(false);
    } else {
        // Only the pair of layers 8 and 9 is switched off, so the two objects have to be on
        // different sides of it.
        rt.physics.setLayersCollide(8, 9, false);
        a->setLayer(8);
        b->setLayer(9);
    }
    runSeconds(2.f);
    EXPECT_EQ(rec(*a).events, Events{});
    EXPECT_EQ(rec(*b).events, Events{});
    if (sc.solid) {
        EXPECT_LT(b->transform().position().y, -2.f);
    }

    // Undoing it brings the contact back.
    if (sc.how == Suppress::DisabledCollider)
        a->getComponent<Collider2D>()->setEnabled(true);
    else
        rt.physics.setLayersCollide(8, 9, true);
    // The ball has dropped below the floor by now and has to be lifted above it to land again.
    if (sc.solid) b->transform().setPosition({0.f, 3.f});
    runSeconds(2.f);
    // Both lists were empty before the undo, so the first entry is the new contact. Triggers go on
    // to record stays after it, hence no whole-list comparison; at() throws if nothing was heard.
    EXPECT_EQ(rec(*b).events.at(0), sc.solid ? "hit Floor" : "enter Zone");
}

INSTANTIATE_TEST_SUITE_P(Physics, NoContact,
                         ::testing::Values(SuppressCase{"DisabledTrigger", Suppress::DisabledCollider, false},
                                           SuppressCase{"DisabledFloor", Suppress::DisabledCollider, true},
                                           SuppressCase{"TriggerLayersApart", Suppress::LayersApart, false},
                                           SuppressCase{"SolidLayersApart", Suppress::LayersApart, true}),
                         caseName<SuppressCase>);

// ---- overlaps that end because a side goes away ----

enum class GoAway { Deactivate, Destroy, DisableCollider };
struct GoAwayCase {
    const char* name;
    GoAway how;
    bool leaverHearsExit; // its object is still active with only the collider off
};

// Ends an overlap in three ways without moving either object. The side that stays is told in each
// case, while the leaver hears its own exit only if its object is still active.
class ExitOnLeave : public PhysicsTest, public ::testing::WithParamInterface<GoAwayCase> {};

TEST_P(ExitOnLeave, TheOtherSideGetsItsExit) {
    const GoAwayCase& gc = GetParam();
    SceneObject& zone = box("Zone", {0.f, 0.f}, {1.f, 1.f}, true);
    SceneObject& leaver = box("Leaver", {0.3f, 0.f}, {1.f, 1.f}, true, BodyType::Kinematic);
    // Taken while the leaver exists; after the Destroy case this reference must not be used, which
    // the check on gc.how below ensures.
    Recorder& leaverRec = rec(leaver);
    step();
    ASSERT_EQ(rec(zone).take(), Events{"enter Leaver"});
    leaverRec.take();

    switch (gc.how) {
    case GoAway::Deactivate:
        leaver.setActive(false);
        break;
    case GoAway::Destroy:
        rt.scene().destroy(leaver);
        // Carries out the pending destruction now, so the object is gone before the zone's events
        // are read.
        rt.scene().flushDestroyed();
        break;
    case GoAway::DisableCollider:
        leaver.getComponent<Collider2D>()->setEnabled(false);
        break;
    }
    // No step has run since the change: the exit is delivered by the deactivation, destruction or
    // disabling itself.
    EXPECT_EQ(rec(zone).take(), Events{"exit Leaver"});
    if (gc.how != GoAway::Destroy) {
        EXPECT_EQ(leaverRec.take(), gc.leaverHearsExit ? Events{"exit Zone"} : Events{});
    }
    // Further steps must not send the exit a second time or keep the pair on record.
    step(3);
    EXPECT_EQ(rec(zone).take(), Events{});
    EXPECT_EQ(rt.physics.overlapCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, ExitOnLeave,
                         ::testing::Values(GoAwayCase{"Deactivated", GoAway::Deactivate, false},
                                           GoAwayCase{"Destroyed", GoAway::Destroy, false},
                                           GoAwayCase{"ColliderDisabled", GoAway::DisableCollider, true}),
                         caseName<GoAwayCase>);

TEST_F(PhysicsTest, PooledObjectsWorkAgainWithoutLeakingBodies) {
    // Placed at (8, 5), clear of the ball's fall at x = 0, so the two pooled pairs do not meet.
    SceneObject& zone = box("Zone", {8.f, 5.f}, {1.f, 1.f}, true);
    SceneObject& bullet = box("Bullet", {8.f, 5.f}, {0.2f, 0.2f}, true, BodyType::Kinematic);
    auto [floor, ball] = fallScene();
    (void)floor;
    bullet.setActive(false);
    step();
    // Counted while the bullet is inactive, so this baseline leaves it out.
    const int bodies = rt.physics.bodyCount();
    const std::size_t colliders = rt.physics.colliderCount();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        bullet.setActive(true);
        step();
        EXPECT_EQ(rec(zone).take(), Events{"enter Bullet"});
        bullet.setActive(false);
        EXPECT_EQ(rec(zone).take(), Events{"exit Bullet"});

        ball->setActive(false);
        // Moved while inactive, so the ball has to come back at its new place and not where its
        // body last was.
        ball->transform().setPosition({0.f, 4.f});
        ball->setActive(true);
        // Discards whatever switching the ball off and on produced, so the check below sees only
        // the new landing.
        rec(*ball).take();
        runSeconds(1.5f);
        EXPECT_EQ(rec(*ball).take(), Events{"hit Floor"});
        EXPECT_NEAR(ball->transform().position().y, 1.f, 0.03f);
    }
    bullet.setActive(true);
    step();
    // One more than the baseline is the bullet itself, now active. A body or collider left behind
    // in each of the three rounds would push the counts higher.
    EXPECT_EQ(rt.physics.bodyCount(), bodies + 1);
    EXPECT_EQ(rt.physics.colliderCount(), colliders + 1);
}

TEST_F(PhysicsTest, ABulletThatPoolsItselfOnEnterStillReachesTheZone) {
    // Made first, the bullet hears of the overlap first and is gone before the zone hears of it.
    SceneObject& bullet = box("Bullet", {0.f, 0.f}, {0.2f, 0.2f}, true, BodyType::Kinematic);
    // Both boxes sit on the same spot, so the overlap exists from the first step.
    SceneObject& zone = box("Zone", {0.f, 0.f}, {1.f, 1.f}, true);
    rec(bullet).poolOnEnter = true;
    step();
    EXPECT_EQ(rec(bullet).take(), Events{"enter Zone"});
    // The bullet's deactivation in its own enter callback ends the overlap, yet the zone gets its
    // enter before the exit, both within this one step. The bullet, already inactive, hears no
    // exit.
    EXPECT_EQ(rec(zone).take(), (Events{"enter Bullet", "exit Bullet"}));
    EXPECT_FALSE(bullet.activeSelf());
}

// A fast bullet that comes up inside a box is carried through it by its first step; the box
// still hears of it, once, whether the bullet is new or a pooled one enabled again.
struct FreshCase {
    const char* name;
    bool pooled;
    bool frames; // through the runtime's frame (else physics steps alone)
};

class FreshTrigger : public PhysicsTest, public ::testing::WithParamInterface<FreshCase> {};

TEST_P(FreshTrigger, ABulletBornInsideABoxEntersItBeforeItMoves) {
    const FreshCase& c = GetParam();
    SceneObject& zone = box("Zone", {0.f, 0.f}, {1.f, 1.f}, true);
    SceneObject& bullet = box("Bullet", {-20.f, 0.f}, {0.2f, 0.2f}, true, BodyType::Dynamic);
    // Lets physics see the bullet once, far away at x = -20, and then see it gone, so the later
    // activation is a return from the pool and not a first appearance.
    if (c.pooled) {
        step();
        bullet.setActive(false);
        step();
    }
    // The position is set before setActive, so a pooled bullet comes back already inside the zone.
    bullet.transform().setPosition({0.f, 0.f});
    bullet.setActive(true);
    auto& rb = *bullet.getComponent<Rigidbody2D>();
    // Keeps the flight level, so the bullet leaves the box sideways.
    rb.setGravityScale(0.f);
    rb.setVelocity({200.f, 0.f}); // 4 units a step, as far as Box2D lets it go in one
    if (c.frames)
        rt.frame(0.025f); // one physics step
    else
        step();
    EXPECT_GE(bullet.transform().position().x, 1.f); // out of the box after its first step
    // The bullet covers the 0.6 needed to clear the zone (0.5 plus its own 0.1) within the same
    // step. An overlap test made only after the movement would find nothing, so both events depend
    // on a test at the starting place.
    EXPECT_EQ(rec(bullet).take(), (Events{"enter Zone", "exit Zone"}));
    EXPECT_EQ(rec(zone).take(), (Events{"enter Bullet", "exit Bullet"}));
    step(3);
    EXPECT_TRUE(rec(zone).take().empty());
}

INSTANTIATE_TEST_SUITE_P(Physics, FreshTrigger,
                         ::testing::Values(FreshCase{"NewBullet", false, false},
                                           FreshCase{"PooledBullet", true, false},
                                           FreshCase{"ThroughTheFrame", true, true}),
                         caseName<FreshCase>);

TEST_F(PhysicsTest, ANewBodysOwnCollidersDoNotOverlapEachOther) {
    // A passenger with its warning-zone child, both new, neither hears of the other.
    SceneObject& root = rt.scene().createObject("Passenger", nullptr, false);
    // The root is created inactive and switched on only when the child is in place, so both
    // colliders turn up together as new.
    root.addComponent<Rigidbody2D>(BodyType::Kinematic);
    root.addComponent<Collider2D>(Vec2{1.f, 2.f}, Vec2{}, true);
    root.addComponent<Recorder>();
    SceneObject& radar = rt.scene().createObject("Radar", &root);
    radar.addComponent<Collider2D>(Vec2{1.f, 3.f}, Vec2{}, true);
    radar.addComponent<Recorder>();
    SceneObject& zone = box("Zone", {0.f, 0.f}, {1.f, 1.f}, true);
    root.setActive(true);
    rt.frame(0.025f);
    step();
    for (SceneObject* o : {&root, &radar})
        for (const std::string& e : rec(*o).take())
            EXPECT_EQ(e.find("Zone"), e.size() - 4) << o->name() << " heard: " << e;
    // A Zone ending on each event heard by root and radar, checked above, rules out events about
    // each other. The zone's list also holds stays, so only the enters are counted.
    const Events zoneHeard = rec(zone).take();
    EXPECT_EQ(std::count(zoneHeard.begin(), zoneHeard.end(), "enter Passenger"), 1);
    EXPECT_EQ(std::count(zoneHeard.begin(), zoneHeard.end(), "enter Radar"), 1);
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheAncestorBody) {
    SceneObject& parent = rt.scene().createObject("Player");
    parent.addComponent<Rigidbody2D>(BodyType::Kinematic);
    auto& parentRec = parent.addComponent<Recorder>();
    SceneObject& hitbox = rt.scene().createObject("Hitbox", &parent);
    // The hitbox has no body of its own and attaches to the one on its parent. Events go to the
    // collider's object and to the body's object.
    hitbox.addComponent<Collider2D>(Vec2{1.f, 1.f}, Vec2{}, true);
    hitbox.addComponent<Recorder>();
    SceneObject& feet = rt.scene().createObject("Feet", &parent);
    feet.addComponent<Collider2D>(Vec2{1.f, 1.f}, Vec2{}, true); // overlaps Hitbox: same body, no pair
    SceneObject& zone = box("Zone", {0.3f, 0.f}, {1.f, 1.f}, true);
    step();

    EXPECT_EQ(hitbox.getComponent<Collider2D>()->attachedRigidbody(), parent.getComponent<Rigidbody2D>());
    EXPECT_EQ(rec(hitbox).take(), Events{"enter Zone"});
    EXPECT_EQ(parentRec.take(), (Events{"enter Zone", "enter Zone"})); // from Hitbox and from Feet
    // The zone is told the child whose collider touched it, not the parent that owns the body.
    EXPECT_EQ(rec(zone).take(), (Events{"enter Hitbox", "enter Feet"}));
}

TEST_F(PhysicsTest, QueriesSeeEnabledCollidersOnly) {
    SceneObject& a = box("A", {0.f, 0.f}, {1.f, 1.f}, true);
    box("B", {5.f, 0.f}, {1.f, 1.f}, false);
    std::vector<Collider2D*> out;
    // No step runs in this test: the queries have to find colliders that were only just added, and
    // notice a disabled one at once.
    rt.physics.overlapBox({0.4f, 0.f}, {0.5f, 0.5f}, out);
    EXPECT_EQ(out, std::vector<Collider2D*>{a.getComponent<Collider2D>()});

    eng::RaycastHit2D hit;
    ASSERT_TRUE(rt.physics.raycast({-5.f, 0.f}, {1.f, 0.f}, 20.f, hit));
    EXPECT_EQ(hit.collider, a.getComponent<Collider2D>());
    // The ray starts at x = -5 and meets A's left edge at -0.5. A is a trigger, so rays stop at
    // triggers too, and at the nearer box first.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    a.getComponent<Collider2D>()->setEnabled(false);
    ASSERT_TRUE(rt.physics.raycast({-5.f, 0.f}, {1.f, 0.f}, 20.f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "B");
    // The list still holds A from the first query, so it is emptied to make the next check about
    // the second query alone.
    out.clear();
    rt.physics.overlapBox({0.4f, 0.f}, {0.5f, 0.5f}, out);
    EXPECT_TRUE(out.empty());
}

} // namespace

// ---- trigger callbacks reach the classes that handle them ----

// Handles only the stay, in a base class; what derives from it handles it too.
class StayBase : public eng::Component {
public:
    int stays = 0;
    void onTriggerStay(Collider2D&) override { ++stays; }
};
class DerivedStay final : public StayBase {};
// Handles no trigger callback at all.
class Bystander final : public eng::Component {};

// An object's handler mask combines those of its components, and a component's mask includes
// callbacks overridden in a base class. The second half checks that the mask limits who is told,
// not which overlaps are tracked.
TEST(PhysicsTriggerHandlers, AClassGetsTheCallbacksItOrABaseOverrides) {
    eng::Runtime rt;
    SceneObject& zone = rt.scene().createObject("Zone");
    zone.addComponent<Collider2D>(Vec2{1.f, 1.f}, Vec2{}, true);
    auto& bystander = zone.addComponent<Bystander>();
    auto& derived = zone.addComponent<DerivedStay>();
    SceneObject& mover = rt.scene().createObject("Mover");
    mover.addComponent<Collider2D>(Vec2{1.f, 1.f}, Vec2{}, true);
    auto& recorder = mover.addComponent<Recorder>();

    EXPECT_EQ(bystander.triggerHandlers(), 0);
    EXPECT_EQ(derived.triggerHandlers(), eng::Component::kTriggerStay);
    EXPECT_EQ(zone.triggerHandlers(), eng::Component::kTriggerStay);
    for (int i = 0; i < 3; ++i)
        rt.physics.step(rt.scene(), 0.02f);
    // Of the three steps the first is the enter, which this class does not handle, so two stays
    // are counted.
    EXPECT_EQ(derived.stays, 2);
    EXPECT_EQ(recorder.take(), (Events{"enter Zone", "stay Zone", "stay Zone"}));
    // An object with no handler keeps its overlaps: a handler added later hears them go.
    SceneObject& quiet = rt.scene().createObject("Quiet");
    quiet.addComponent<Collider2D>(Vec2{1.f, 1.f}, Vec2{}, true);
    quiet.addComponent<Bystander>();
    // Quiet now overlaps both Zone and Mover, with nothing on it to hear the enters.
    rt.physics.step(rt.scene(), 0.02f);
    auto& late = quiet.addComponent<Recorder>();
    quiet.transform().setPosition({5.f, 0.f});
    rt.physics.step(rt.scene(), 0.02f);
    // The Recorder came after the enters and still gets both exits, so the overlaps were on record
    // all along.
    EXPECT_EQ(late.take(), (Events{"exit Zone", "exit Mover"}));
}

// The engine stands in for Box2D's step timer (a clock call for each part of every step, only
// for a profile nobody reads). The library's own calls must reach the stand-in: a Box2D built so
// that they do not would bring the clock calls back silently.
TEST(Box2DTimer, TheLibrarysStepUsesTheEnginesTimer) {
    // A pile of boxes on a floor: long enough a step that the library's timer would read more
    // than zero (about 0.3 ms a step).
    b2World world(b2Vec2(0.f, -10.f));
    b2BodyDef floorDef;
    b2PolygonShape floorShape;
    // SetAsBox takes half sizes: the floor is 100 wide and its top is at y = 1.
    floorShape.SetAsBox(50.f, 1.f);
    world.CreateBody(&floorDef)->CreateFixture(&floorShape, 0.f);
    b2Body* top = nullptr;
    for (int i = 0; i < 200; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // Ten rows of twenty unit boxes, 1.1 apart so that they start with gaps. The lowest row
        // begins half a unit above the floor, so everything falls and collides during the run.
        def.position.Set(static_cast<float>(i % 20) * 1.1f - 10.f, 2.f + static_cast<float>(i / 20) * 1.1f);
        top = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        top->CreateFixture(&box, 1.f);
    }
    const float startY = top->GetPosition().y;
    for (int i = 0; i < 30; ++i)
        world.Step(1.f / 60.f, 8, 3);
    // The last box made is in the top row. Its fall shows that the zeros below do not come from a
    // world that did nothing.
    EXPECT_LT(top->GetPosition().y, startY - 0.1f) << "the world still steps";
    EXPECT_EQ(world.GetProfile().step, 0.f);
    EXPECT_EQ(world.GetProfile().solve, 0.f);
    EXPECT_EQ(world.GetProfile().broadphase, 0.f);
}
