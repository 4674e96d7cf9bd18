/*
 * Runs a Runtime and its Scene frame by frame to check component callbacks, activation, tag
 * lookups, destruction, templates, parenting and scene changes. Recorder components write their
 * callbacks to one shared list, and Numbered components write their updates to a log owned by the
 * test, so order is checked by comparing whole lists. Destroying an object and changing scene are
 * completed inside rt.frame, so where that call stands between two checks is part of what is
 * tested.
 */
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Kept at namespace scope so that it outlives the fixture's Runtime: a Recorder still alive at the
// end of a test can log while the scene is torn down.
std::vector<std::string> gEvents;

// Logs life-cycle callbacks as "id.event" but merely counts updates, so running extra frames does
// not lengthen the lists being compared.
class Recorder final : public eng::Component {
    ENG_COMPONENT(Recorder)
public:
    explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
    void awake() override { gEvents.push_back(id_ + ".awake"); }
    void onEnable() override { gEvents.push_back(id_ + ".enable"); }
    void onDisable() override { gEvents.push_back(id_ + ".disable"); }
    void start() override { gEvents.push_back(id_ + ".start"); }
    void update() override { ++updates; }
    void onDestroy() override { gEvents.push_back(id_ + ".destroy"); }
    int updates = 0;

private:
    std::string id_;
};

class Quiet final : public eng::Component {};

class SceneTest : public ::testing::Test {
protected:
    // gtest builds a new fixture, and with it a new Runtime, for every test, but gEvents is global
    // and would still hold the previous test's entries.
    void SetUp() override { gEvents.clear(); }
    // Must stay declared before scene, because members are initialised in this order and the
    // reference is taken from rt.
    eng::Runtime rt;
    eng::Scene& scene = rt.scene();
};

// On an active object addComponent calls awake and onEnable before it returns. start waits for the
// next frame and comes ahead of the first update in that same frame.
TEST_F(SceneTest, AwakeAndEnableAtOnceStartBeforeTheFirstUpdate) {
    auto& o = scene.createObject("a");
    auto& r = o.addComponent<Recorder>();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.awake", "r.enable"}));
    rt.frame(1 / 60.f);
    EXPECT_EQ(gEvents.back(), "r.start");
    EXPECT_EQ(r.updates, 1);
}

// The child's own flag is true from the start, but it counts as active only once root is. Until
// then its component gets no callback at all, not even awake.
TEST_F(SceneTest, InactiveObjectWakesOnlyWhenActivatedThroughItsAncestor) {
    auto& root = scene.createObject("root", nullptr, false);
    auto& child = scene.createObject("child", &root);
    child.addComponent<Recorder>();
    rt.frame(1 / 60.f);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    root.setActive(true);
    rt.frame(1 / 60.f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.awake", "r.enable", "r.start"}));

    gEvents.clear();
    // No frame runs between these calls, so the callbacks come from within setActive. awake and
    // start are not repeated on the second activation.
    root.setActive(false);
    root.setActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.disable", "r.enable"}));
}

TEST_F(SceneTest, ComponentsWithoutUpdateAreNotInTheFrameList) {
    auto& o = scene.createObject("a");
    auto& q = o.addComponent<Quiet>();
    auto& r = o.addComponent<Recorder>();
    rt.frame(1 / 60.f);
    EXPECT_EQ(r.updates, 1);
    EXPECT_TRUE(q.enabled());
}

// Logs its number on every update; may switch another one off on the way.
class Numbered final : public eng::Component {
    ENG_COMPONENT(Numbered)
public:
    // The log is held by reference and must outlive the last frame in which this component
    // updates.
    Numbered(int n, std::vector<int>& log) : n_(n), log_(log) {}
    void update() override {
        log_.push_back(n_);
        if (switchOff) switchOff->setEnabled(false);
    }
    Numbered* switchOff = nullptr;

private:
    int n_;
    std::vector<int>& log_;
};

TEST_F(SceneTest, OnlyRunningComponentsUpdateInTheirOrderThroughPoolingDestroyAndSwitches) {
    std::vector<int> log;
    std::vector<eng::SceneObject*> objects;
    std::vector<Numbered*> numbered;
    for (int i = 0; i < 20; ++i) {
        objects.push_back(&scene.createObject("o" + std::to_string(i)));
        numbered.push_back(&objects.back()->addComponent<Numbered>(i, log));
    }
    rt.frame(1 / 60.f);
    ASSERT_EQ(log.size(), 20u);

    // Pooled away, all but three; one of those switched off.
    for (int i = 0; i < 20; ++i)
        if (i != 2 && i != 9 && i != 17) objects[i]->setActive(false);
    // Object 9 stays active and just its component is off, so the expected list shows that an
    // update needs both.
    numbered[9]->setEnabled(false);
    log.clear();
    rt.frame(1 / 60.f);
    EXPECT_EQ(log, (std::vector<int>{2, 17}));

    // Destroying the first two moves everyone's place in the lists.
    scene.destroy(*objects[0]);
    scene.destroy(*objects[1]);
    // Destruction is carried out in this frame, so objects[0] and objects[1] must not be used
    // after it.
    rt.frame(1 / 60.f);
    // Numbers 12 and 9 come back after the lists have shifted, and must return to their old places
    // between 2 and 17 instead of joining at the end.
    objects[12]->setActive(true);
    numbered[9]->setEnabled(true);
    log.clear();
    rt.frame(1 / 60.f);
    EXPECT_EQ(log, (std::vector<int>{2, 9, 12, 17}));

    // Switched off by an earlier update of the same frame: skipped in that frame already.
    numbered[2]->switchOff = numbered[17];
    log.clear();
    rt.frame(1 / 60.f);
    EXPECT_EQ(log, (std::vector<int>{2, 9, 12}));
}

// Sets up three objects with the same name and tag: one active itself but under an inactive pool,
// one live, and one inactive itself. Just the live one may be found.
TEST_F(SceneTest, LookupsSeeOnlyObjectsActiveInTheHierarchy) {
    auto& pool = scene.createObject("pool", nullptr, false);
    auto& stored = scene.createObject("zombie", &pool);
    stored.setTag("enemy");
    auto& live = scene.createObject("zombie");
    live.setTag("enemy");
    auto& off = scene.createObject("zombie", nullptr, false);
    off.setTag("enemy");

    EXPECT_EQ(scene.countWithTag("enemy"), 1);
    EXPECT_EQ(scene.findWithTag("enemy"), &live);
    EXPECT_EQ(scene.find("zombie"), &live);
    std::vector<eng::SceneObject*> all;
    scene.findAllWithTag("enemy", all);
    EXPECT_EQ(all, std::vector<eng::SceneObject*>{&live});

    pool.setActive(true);
    EXPECT_EQ(scene.countWithTag("enemy"), 2);
    stored.setTag("Untagged");
    EXPECT_EQ(scene.countWithTag("enemy"), 1);
    off.setActive(true);
    EXPECT_EQ(scene.countWithTag("enemy"), 2);
    // A destroyed object stops counting at once, and again when its slot is released.
    scene.destroy(off);
    EXPECT_EQ(scene.countWithTag("enemy"), 1);
    rt.frame(1 / 60.f);
    EXPECT_EQ(scene.countWithTag("enemy"), 1);
    pool.setActive(false);
    // A tag set while the object is inactive is kept but not counted until its pool is switched on
    // again.
    stored.setTag("enemy");
    EXPECT_EQ(scene.countWithTag("enemy"), 1);
    pool.setActive(true);
    EXPECT_EQ(scene.countWithTag("enemy"), 2);
}

// Tag lookups answer in creation order, and a retag moves only the object retagged, wherever it
// sits in its old tag's list (the first object, the last, one in the middle).
TEST_F(SceneTest, RetagsKeepTheOtherObjectsInTheirOrder) {
    auto& a = scene.createObject("a");
    auto& b = scene.createObject("b");
    auto& c = scene.createObject("c");
    auto& d = scene.createObject("d");
    auto tagged = [this](std::string_view tag) {
        std::vector<eng::SceneObject*> out;
        scene.findAllWithTag(tag, out);
        return out;
    };
    using List = std::vector<eng::SceneObject*>;
    // A retagged object joins the end of its new tag's list: d is tagged first, so it comes before
    // b although b was created earlier. Likewise b ends up behind c when it goes back to
    // "Untagged".
    d.setTag("enemy");
    b.setTag("enemy");
    EXPECT_EQ(tagged("Untagged"), (List{&a, &c}));
    EXPECT_EQ(tagged("enemy"), (List{&d, &b}));
    b.setTag("Untagged");
    a.setTag("enemy");
    EXPECT_EQ(tagged("Untagged"), (List{&c, &b}));
    EXPECT_EQ(tagged("enemy"), (List{&d, &a}));
    EXPECT_EQ(scene.countWithTag("Untagged"), 2);
    EXPECT_EQ(scene.countWithTag("enemy"), 2);
}

TEST_F(SceneTest, DestroyIsDeferredAndHandlesGoStale) {
    auto& o = scene.createObject("doomed");
    scene.createObject("child", &o).addComponent<Recorder>("c");
    o.addComponent<Recorder>("p");
    // Taken while the object is alive, because o must not be used once the frame below has
    // destroyed it.
    const eng::ObjectHandle h = o.handle();
    gEvents.clear();
    // The object drops out of lookups at once, but its callbacks wait for the frame. There the
    // child goes before its parent, and each is disabled before it is destroyed.
    scene.destroy(o);
    EXPECT_EQ(scene.find("doomed"), nullptr);
    EXPECT_TRUE(gEvents.empty());
    rt.frame(1 / 60.f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.disable", "c.destroy", "p.disable", "p.destroy"}));
    EXPECT_EQ(scene.resolve(h), nullptr);
    // The freed slot is reused under a new generation.
    auto& again = scene.createObject("again");
    EXPECT_EQ(again.handle().index, h.index);
    EXPECT_EQ(scene.resolve(h), nullptr);
}

TEST_F(SceneTest, TemplatesMakeNamedCopiesBuiltBeforeTheyWake) {
    scene.registerTemplate("enemyThief", [](eng::SceneObject& o) {
        o.setTag("enemy");
        o.addComponent<Recorder>("t");
    });
    // With false as the last argument the copy is built inactive, so the Recorder is attached
    // without waking. setActive(true) then starts its life cycle.
    eng::SceneObject* copy = scene.instantiate("enemyThief", nullptr, {}, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "enemyThief");
    EXPECT_TRUE(gEvents.empty());
    copy->setActive(true);
    EXPECT_EQ(gEvents.front(), "t.awake");
    EXPECT_EQ(scene.instantiate("noSuchThing"), nullptr);
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacement) {
    auto& car = scene.createObject("car");
    car.transform().setLocalPosition({10.f, 2.f});
    car.transform().setLocalScale({2.f, 2.f, 1.f});
    car.transform().setLocalRotation(90.f);
    auto& duck = scene.createObject("duck");
    duck.transform().setPosition({12.f, 2.f});
    // The world offset from the car is (2, 0). Undoing the car's 90 degree turn and its scale of 2
    // gives a local position of (0, -1), with a local rotation of -90 and a local scale of 0.5, so
    // the duck does not move.
    duck.setParent(&car);
    const eng::Vec3 p = duck.transform().position();
    EXPECT_NEAR(p.x, 12.f, 1e-4f);
    EXPECT_NEAR(p.y, 2.f, 1e-4f);
    EXPECT_NEAR(duck.transform().lossyScale().x, 1.f, 1e-5f);
    EXPECT_NEAR(duck.transform().rotation(), 0.f, 1e-4f);
    // Moving the parent carries the child.
    car.transform().setLocalPosition({11.f, 2.f});
    EXPECT_NEAR(duck.transform().position().x, 13.f, 1e-4f);
    // A cycle is refused.
    car.setParent(&duck);
    EXPECT_EQ(car.parent(), nullptr);
}

TEST_F(SceneTest, SceneChangeKeepsObjectsMarkedToSurvive) {
    rt.registerScene("splash", [](eng::Scene& s) {
        s.createObject("logo");
        s.createObject("music").setDontDestroyOnLoad(true);
    });
    rt.registerScene("game", [](eng::Scene& s) { s.createObject("GameVars"); });
    ASSERT_TRUE(rt.startScene("splash"));
    // loadScene only asks for the change, which is why the logo is still found before the next
    // frame. That frame drops it, keeps the marked music object and builds the new scene.
    rt.loadScene("game");
    EXPECT_NE(scene.find("logo"), nullptr);
    rt.frame(1 / 60.f);
    EXPECT_EQ(scene.find("logo"), nullptr);
    EXPECT_NE(scene.find("music"), nullptr);
    EXPECT_NE(scene.find("GameVars"), nullptr);
    EXPECT_EQ(rt.sceneName(), "game");
}

} // namespace

// A time scale from outside (the console, a save) cannot make one frame run for ever: the scale
// is bounded and so are the physics steps of a frame.
TEST(RuntimeFrame, AHugeTimeScaleStillGivesAShortFrame) {
    // Infinity and NaN need their own cases, as NaN compares false with every limit and can slip
    // past a plain comparison.
    for (const float scale : {3e38f, std::numeric_limits<float>::infinity(), std::nanf(""), -5.f}) {
        eng::Runtime rt;
        rt.time.timeScale = scale;
        rt.frame(1.f / 60.f);
        EXPECT_LE(rt.time.fixedStepCount, eng::Time::kMaxFixedStepsPerFrame) << scale;
        EXPECT_TRUE(std::isfinite(rt.time.time)) << scale;
        // A frame of 1/60 s at the largest scale allowed moves time by kMaxTimeScale / 60; the
        // small extra is for rounding.
        EXPECT_LE(rt.time.time, eng::Time::kMaxTimeScale / 60.0 + 1e-6) << scale;
    }
}
