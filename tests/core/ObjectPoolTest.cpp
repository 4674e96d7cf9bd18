/*
 * Exercises ObjectPool through its whole cycle: filling its stores from scene templates, handing
 * copies out and taking them back. SetUp registers three templates whose objects carry a Probe and
 * an inactive child, and sets up the pool before its object is activated. Tests usually call fill
 * to get past the start delay, then take copies, return them with PoolObject and look at
 * storedCount, the copy's transform or what the Probe recorded. A copy that is out does not count
 * as stored until it is handed back.
 */
#include "core/ObjectPool.h"

#include "GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace relvano {
namespace {

// Stands in for the zombie and passenger components: records what the pool called on it.
class Probe final : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    // Probe is local to these tests, so the pool cannot know its type and has to reach it through
    // these described names. They must match the names the pool uses, letter for letter.
    void describe(eng::Describer& d) override {
        d.op("SetToPoliceStrongArmor", &Probe::SetToPoliceStrongArmor);
        d.op("palitZomby", &Probe::palitZomby);
        d.op("setKind", &Probe::setKind);
        d.field("isGalingSaLabasNgTrain", isGalingSaLabasNgTrain);
    }
    // Records whether the object was already active at the moment of the call, not merely that the
    // call came: 0 means inactive, 1 active, and the initial -1 means it was never called.
    void SetToPoliceStrongArmor() { armourWhileActive = gameObject().activeInHierarchy() ? 1 : 0; }
    void palitZomby() { ++transformed; }
    void setKind(const std::string& k) { kind = k; }

    int armourWhileActive = -1;
    int transformed = 0;
    std::string kind;
    bool isGalingSaLabasNgTrain = false;
};

class ObjectPoolTest : public ::testing::Test, public test::Headless {
protected:
    // Kinds a, b, c with buffer counts {2, 1}: c is past the array and gets the default 3.
    void SetUp() override {
        eng::Scene& s = rt.scene();
        for (const char* kind : {"a", "b", "c"}) {
            s.registerTemplate(kind, [](eng::SceneObject& o) {
                o.setTag("pooled");
                o.addComponent<Probe>();
                o.scene().createObject("hiddenChild", &o, false);
            });
        }
        // Created inactive so that the templates and counts are in place before the pool component
        // first wakes; activating it is the last step.
        eng::SceneObject& o = s.createObject("PoolManager", nullptr, false);
        pool = &o.addComponent<ObjectPool>();
        pool->objectTemplates = {"a", "b", "c"};
        pool->amountToBuffer = {2, 1};
        o.setActive(true);
    }
    // Goes just past the 0.7 s at which the pool starts to fill, with enough frames left to
    // complete the six copies of the standard setup.
    void fill() { advance(0.75); }
    eng::SceneObject* take(const char* kind, eng::Vec2 at = {}, bool own = false, bool tween = false,
                           bool survivor = false, bool armour = false, bool miniGame = false) {
        // The second argument is true throughout, which limits the request to stored copies: an
        // empty kind yields null instead of a new object.
        return pool->GetObjectForType(kind, true, at, 0, own, tween, survivor, armour, miniGame);
    }

    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, NothingIsHandedOutBeforeTheFillAtPointSevenSeconds) {
    advance(0.6);
    EXPECT_EQ(take("a"), nullptr);
    fill();
    EXPECT_NE(take("a"), nullptr);
}

// The fill builds a dozen copies a frame; a request before it is done finishes it first.
TEST_F(ObjectPoolTest, TheFillGoesABatchAFrameAndARequestFinishesIt) {
    pool->objectTemplates = {"a", "b", "c"};
    // Replaces the counts from SetUp while the fill has not begun. The kind "c" still has no entry
    // and gets 3, so the total is 20 + 5 + 3.
    pool->amountToBuffer = {20, 5}; // 28 copies: three frames' worth
    advance(0.7);
    // Starting the fill by hand lets the test look at the stores after exactly one batch. With
    // twelve copies a batch, the first leaves 12 of "a"; the second brings the total to 24, which
    // is all 20 of "a" and 4 of "b".
    pool->beginFill();
    EXPECT_FALSE(pool->isFilled());
    EXPECT_EQ(pool->storedCount("a"), ObjectPool::kCopiesPerFrame);
    EXPECT_EQ(pool->storedCount("b"), 0);
    advance(1.f / 60.f);
    EXPECT_EQ(pool->storedCount("a"), 20);
    EXPECT_EQ(pool->storedCount("b"), 2 * ObjectPool::kCopiesPerFrame - 20);

    // Asked for a "c" before any is built: the fill is finished, then the request served.
    EXPECT_NE(take("c"), nullptr);
    EXPECT_TRUE(pool->isFilled());
    EXPECT_EQ(pool->storedCount("b"), 5);
    // Three were built and one of them was just handed out.
    EXPECT_EQ(pool->storedCount("c"), 2);
    const std::size_t built = rt.scene().findWithTag("ObjectPool")->children().size();
    // Runs on well past the regular fill, so a second one would show up as extra children of the
    // container.
    advance(1.0);
    EXPECT_EQ(rt.scene().findWithTag("ObjectPool")->children().size(), built) << "filled once";
}

TEST_F(ObjectPoolTest, BufferCountsAndTheDefaultForKindsPastTheArray) {
    fill();
    EXPECT_EQ(pool->storedCount("a"), 2);
    EXPECT_EQ(pool->storedCount("b"), 1);
    EXPECT_EQ(pool->storedCount("c"), 3);
    EXPECT_EQ(rt.scene().countWithTag("pooled"), 0) << "stored copies are invisible to lookups";
    const eng::SceneObject* container = rt.scene().findWithTag("ObjectPool");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name(), "ObjectPool");
    // One container holds the copies of all kinds: 2 + 1 + 3.
    EXPECT_EQ(container->children().size(), 6u);
}

TEST_F(ObjectPoolTest, HandsOutInTheOrderCopiesWereReturned) {
    fill();
    // Taking all three empties the kind, so the order of the returns alone decides what comes out
    // next. They go back as c2, c3, c1 and must come out the same way, first in, first out.
    eng::SceneObject* c1 = take("c");
    eng::SceneObject* c2 = take("c");
    eng::SceneObject* c3 = take("c");
    ASSERT_TRUE(c1 && c2 && c3);
    EXPECT_EQ(c1->name(), "c");
    pool->PoolObject(*c2);
    pool->PoolObject(*c3);
    pool->PoolObject(*c1);
    EXPECT_EQ(take("c"), c2);
    EXPECT_EQ(take("c"), c3);
    EXPECT_EQ(take("c"), c1);
}

TEST_F(ObjectPoolTest, AnExhaustedKindGivesNothingAndChangesNothing) {
    fill();
    eng::SceneObject* b = take("b", {4.f, 5.f});
    ASSERT_NE(b, nullptr);
    // The object count shows that the refused request built nothing, and the position of b shows
    // that the copy already out was not moved to the new place.
    const std::size_t objects = rt.scene().objectCount();
    EXPECT_EQ(take("b", {9.f, 9.f}), nullptr);
    EXPECT_EQ(rt.scene().objectCount(), objects);
    EXPECT_EQ(b->transform().position(), (eng::Vec3{4.f, 5.f, 0.f}));
    EXPECT_EQ(pool->storedCount("b"), 0);
    EXPECT_EQ(take("nosuchkind"), nullptr);
}

TEST_F(ObjectPoolTest, AFreshCopyOfAnEmptyKindCanBeHandedBack) {
    fill();
    take("b");
    // Passing false allows a new object once the store is empty. The buffered copy is still out,
    // so the stored count of 1 below can only be this fresh one.
    eng::SceneObject* fresh = pool->GetObjectForType("b", false, {}, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "b");
    pool->PoolObject(*fresh);
    EXPECT_EQ(pool->storedCount("b"), 1);
}

TEST_F(ObjectPoolTest, InactiveChildrenComeAliveWithTheCopy) {
    fill();
    eng::SceneObject* a = take("a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->parent(), nullptr);
    eng::SceneObject* child = a->findChild("hiddenChild");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
    pool->PoolObject(*a);
    // Looks at the child's own flag, which the parent's state cannot influence: returning a copy
    // switches the child itself off again, as the template built it.
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(a->activeInHierarchy());
}

// One row per mix of placement options. The rows with `own` set expect the origin, as that option
// wins over both the door entry and the mini game.
struct PlacementCase {
    const char* what;
    bool own, tween, miniGame;
    eng::Vec3 expected; // world position, or local for the mini game
    bool tweened;
};

class ObjectPoolPlacement : public ObjectPoolTest, public ::testing::WithParamInterface<PlacementCase> {};

// Stored copies wait at the origin, where their template builds them.
TEST_P(ObjectPoolPlacement, OptionsDecideWhereTheCopyGoes) {
    const PlacementCase c = GetParam();
    fill();
    eng::SceneObject* placed = take("a", {6.f, 2.f}, c.own, c.tween, false, false, c.miniGame);
    ASSERT_NE(placed, nullptr);
    const eng::Transform& t = placed->transform();
    // The mini game places in local space, but only when `own` does not override it, so the
    // comparison picks the same space.
    EXPECT_EQ(c.miniGame && !c.own ? t.localPosition() : t.position(), c.expected) << c.what;
    // Half a second lets the door entry tween finish. It carries the copy from y = 2 to y = 1,
    // whereas the other rows must still be where they were placed.
    advance(0.5);
    EXPECT_EQ(rt.tweens.activeCount(), 0u);
    EXPECT_NEAR(t.position().y, c.tweened ? 1.f : c.expected.y, 1e-4) << c.what;
    EXPECT_EQ(placed->getComponent<Probe>()->isGalingSaLabasNgTrain, c.tweened) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ObjectPoolPlacement,
    ::testing::Values(PlacementCase{"plain", false, false, false, {6.f, 2.f, 0.f}, false},
                      PlacementCase{"door entry", false, true, false, {6.f, 2.f, 0.f}, true},
                      PlacementCase{"mini game", false, false, true, {6.f, 2.f, 5.5f}, false},
                      PlacementCase{"own over door entry", true, true, false, {}, false},
                      PlacementCase{"own over mini game", true, false, true, {}, false},
                      PlacementCase{"own over both", true, true, true, {}, false}));

TEST_F(ObjectPoolTest, OwnPositionLeavesTheCopyWhereItWasStored) {
    fill();
    eng::SceneObject* a = take("a");
    // Fresh copies wait at the origin, so a copy reset to zero would look the same as one left
    // alone. Moving it first tells the two apart.
    a->transform().setPosition({-3.f, -4.f, 0.f});
    pool->PoolObject(*a);
    // The returned copy queues behind the second one, which has to be taken out before the request
    // below can receive the moved copy.
    take("a"); // the untouched copy
    eng::SceneObject* again = take("a", {6.f, 2.f}, true, true, false, false, true);
    ASSERT_EQ(again, a);
    EXPECT_EQ(a->transform().position(), (eng::Vec3{-3.f, -4.f, 0.f}));
    EXPECT_EQ(rt.tweens.activeCount(), 0u);
}

TEST_F(ObjectPoolTest, ZombieOptionsReachTheComponent) {
    fill();
    eng::SceneObject* armoured = take("a", {}, false, false, false, true);
    EXPECT_EQ(armoured->getComponent<Probe>()->armourWhileActive, 0) << "armour goes on before activation";
    eng::SceneObject* turned = take("a", {}, false, false, true);
    EXPECT_EQ(turned->getComponent<Probe>()->transformed, 1);
    // This entry point takes the kind name as its last argument; the Probe receives it through
    // setKind, and the position is applied as usual.
    eng::SceneObject* passenger =
        pool->GetObjectForTypeSurvivor("c", true, {1.f, 1.f}, 0, false, "normalModeZomby1");
    ASSERT_NE(passenger, nullptr);
    EXPECT_EQ(passenger->getComponent<Probe>()->kind, "normalModeZomby1");
    EXPECT_EQ(passenger->transform().position(), (eng::Vec3{1.f, 1.f, 0.f}));
}

TEST_F(ObjectPoolTest, HandingBackTwiceOrAStrangerFilesNothing) {
    fill();
    eng::SceneObject* a = take("a");
    pool->PoolObject(*a);
    pool->PoolObject(*a);
    // Filing the copy twice would give 3 and later hand the same object to two callers.
    EXPECT_EQ(pool->storedCount("a"), 2);
    eng::SceneObject& stranger = rt.scene().createObject("zzz");
    pool->PoolObject(stranger);
    // An object the pool has no store for is left untouched: neither switched off nor moved under
    // the container.
    EXPECT_TRUE(stranger.activeInHierarchy());
    EXPECT_EQ(stranger.parent(), nullptr);
}

} // namespace
} // namespace relvano
