/*
 * Covers a handful of small scene components (show once, blink, pulse, shake) and the
 * SceneSingleton base. Time is driven by frames, physics steps or seconds, according to the clock
 * each behaviour is checked against. The two tests of display settings build the draw list with
 * the setting off and then on at the same instant, and compare the state hash around the second
 * drawing, so that a setting can alter the picture but not the game.
 */
#include "core/Blinking.h"
#include "core/SceneSingleton.h"
#include "core/VibrateGameObj.h"
#include "core/WiggleAnim.h"
#include "run/ShowOnce.h"

#include "GameFixture.h"
#include "app/StateHash.h"
#include "engine/DrawList.h"
#include "engine/Sprite.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace relvano {
namespace {

class SmallBehavioursTest : public ::testing::Test, public test::Headless {
protected:
    // Runs whole frames until at least n more physics steps have passed. A frame can hold more
    // than one step, so the count may overshoot slightly; callers need tolerances or margins for
    // that.
    void steps(int n) {
        const std::int64_t until = rt.time.fixedStepCount + n;
        while (rt.time.fixedStepCount < until)
            frames(1);
    }
};

// With no run-state record the slot name is empty, so the key is the save_key itself.
TEST_F(SmallBehavioursTest, ShowOnceShowsOnlyTheFirstTimeOnASlot) {
    // Created inactive so that save_key is set before the first enabling, which is when the
    // component reads and writes its record.
    eng::SceneObject& o = rt.scene().createObject("hint", nullptr, false);
    o.addComponent<showOnce>().save_key = "hintShown";
    o.setActive(true);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(rt.prefs().getInt("hintShown"), 1);
    o.setActive(false);
    // Only a change from inactive to active counts as an enabling, hence the switch off first.
    // Here the stored 1 is found and the object turns itself off again at once.
    o.setActive(true);
    EXPECT_FALSE(o.activeSelf());
    o.setActive(true);
    EXPECT_FALSE(o.activeSelf()) << "every later enabling hides it";
}

TEST_F(SmallBehavioursTest, BlinkingCountsPhysicsStepsNotSeconds) {
    eng::SceneObject& o = rt.scene().createObject("sign");
    o.transform().setLocalScale({2.f, 3.f, 1.f});
    blinking& b = o.addComponent<blinking>();
    b.sec = 0.1f; // ten steps of 0.01
    frames(1);
    const std::int64_t first = rt.time.fixedStepCount;
    // The cap of 100 steps keeps a marker that never hides from hanging the test; the expectation
    // below then fails instead.
    while (o.transform().localScale().x != 0.f && rt.time.fixedStepCount < first + 100)
        frames(1);
    // The first toggle restores the remembered size; the second hides it.
    EXPECT_NEAR(static_cast<double>(rt.time.fixedStepCount - first), 20.0, 3.0);
    // Hiding sets the width to zero but leaves z at 1.
    EXPECT_EQ(o.transform().localScale().z, 1.f);
    // Twelve steps pass the next toggle, due after ten, and stay short of the one after twenty, so
    // the sign is visible at its full width of 2.
    steps(12);
    EXPECT_EQ(o.transform().localScale().x, 2.f);
}

TEST_F(SmallBehavioursTest, WigglePulsesBetweenItsSizeAndOnePointTwoTimesIt) {
    eng::SceneObject& o = rt.scene().createObject("icon");
    o.addComponent<wiggleAnim>();
    frames(1);
    // The starting values lie outside the expected range on the wrong sides, so the first sample
    // replaces both.
    float lo = 10.f, hi = 0.f;
    for (int i = 0; i < 300; ++i) {
        steps(1);
        lo = std::min(lo, o.transform().localScale().x);
        hi = std::max(hi, o.transform().localScale().x);
    }
    EXPECT_NEAR(lo, 1.f, 0.01f);
    EXPECT_NEAR(hi, 1.2f, 0.01f);
}

TEST_F(SmallBehavioursTest, ShakeReturnsHomeWhenTurnedOff) {
    eng::SceneObject& o = rt.scene().createObject("bg");
    o.transform().setPosition({1.f, 2.f, 0.f});
    VibrateGameObj& v = o.addComponent<VibrateGameObj>();
    v.VibrateForASecond(0.5f);
    // The first check falls inside the shake of 0.5 s, the second at 0.6 s, after it has ended.
    // The return must be exact, without a small offset left behind.
    advance(0.3);
    EXPECT_NE(o.transform().position(), (eng::Vec3{1.f, 2.f, 0.f}));
    advance(0.3);
    EXPECT_FALSE(v.isTurnOn);
    EXPECT_EQ(o.transform().position(), (eng::Vec3{1.f, 2.f, 0.f}));
}

// A steady screen draws a shaken object (and what it carries) where it stands, every frame; the
// shaking itself, and so the state hash, is the same with the setting on and off.
TEST_F(SmallBehavioursTest, ASteadyScreenDrawsTheShakenObjectStillAndChangesNoState) {
    eng::SceneObject& car = rt.scene().createObject("car");
    car.transform().setPosition({1.f, 2.f, 0.f});
    car.addComponent<VibrateGameObj>().TurnOnShake();
    // The sprite sits on a child to show that the steady position carries down the hierarchy: 1 +
    // 3 gives x = 4, and y stays 2.
    eng::SceneObject& seat = rt.scene().createObject("seat", &car);
    seat.transform().setLocalPosition({3.f, 0.f, 0.f});
    seat.addComponent<eng::Sprite>().art = "seat";
    auto drawnAt = [&] {
        eng::DrawList list;
        eng::buildDrawList(rt.scene(), list);
        for (const eng::DrawItem& item : list.world())
            if (item.art == "seat") return item.position;
        // A sprite missing from the list gives a position far from the expected one, so the test
        // fails instead of passing unnoticed.
        return eng::Vec3{-99.f, -99.f, -99.f};
    };
    std::vector<float> shaken;
    for (int i = 0; i < 20; ++i) {
        advance(0.05);
        rt.render.steadyScreen = false;
        shaken.push_back(drawnAt().x);
        const std::uint64_t before = app::stateHash(rt.scene());
        rt.render.steadyScreen = true;
        const eng::Vec3 steady = drawnAt(); // where it stands, to the float's last bit
        EXPECT_NEAR(steady.x, 4.f, 1e-5f) << "frame " << i;
        EXPECT_NEAR(steady.y, 2.f, 1e-5f) << "frame " << i;
        EXPECT_EQ(app::stateHash(rt.scene()), before);
    }
    // Proves that the car really moved with the setting off; on an object at rest the steady
    // checks would pass without meaning anything.
    EXPECT_NE(*std::min_element(shaken.begin(), shaken.end()),
              *std::max_element(shaken.begin(), shaken.end()));
}

// With reduced flashing a blinking marker is drawn lit every frame; the blinking itself (and so
// the state hash) goes on as before.
TEST_F(SmallBehavioursTest, ReducedFlashingDrawsABlinkingMarkerSteadilyLit) {
    eng::SceneObject& marker = rt.scene().createObject("marker");
    marker.transform().setLocalScale({2.f, 2.f, 1.f});
    marker.addComponent<eng::Sprite>().art = "marker";
    marker.addComponent<blinking>().sec = 0.05f;
    auto drawnWidth = [&] {
        eng::DrawList list;
        eng::buildDrawList(rt.scene(), list);
        for (const eng::DrawItem& item : list.world())
            if (item.art == "marker") return item.scale.x;
        // A marker left out of the list reads as -1, which the test for `plain <= 0` treats like
        // one drawn at zero width.
        return -1.f;
    };
    bool sawHidden = false;
    float lit = -1.f;
    for (int i = 0; i < 30; ++i) {
        steps(2);
        rt.render.reducedFlashing = false;
        const float plain = drawnWidth();
        if (plain <= 0.f) sawHidden = true; // drawn at nothing, or left out
        if (plain > 0.f) lit = plain;
        const std::uint64_t before = app::stateHash(rt.scene());
        rt.render.reducedFlashing = true;
        const float calm = drawnWidth();
        EXPECT_GT(calm, 0.f) << "frame " << i;
        // Until a lit frame has been seen there is no width to compare with, so early rounds only
        // require that something is drawn.
        if (lit > 0.f) {
            EXPECT_EQ(calm, lit) << "frame " << i;
        }
        EXPECT_EQ(app::stateHash(rt.scene()), before);
    }
    // Without a hidden phase during the run, being lit every time would say nothing about the
    // setting.
    EXPECT_TRUE(sawHidden);
}

class Lonely final : public SceneSingleton<Lonely> {
    ENG_COMPONENT(Lonely)
public:
    void Init() override { ++inits; }
    int inits = 0;
};

TEST_F(SmallBehavioursTest, SceneSingletonFindsMakesAndRefusesCopies) {
    // The scene holds no Lonely yet, so this call has to create one, and it logs that it did.
    Lonely* made = Lonely::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Temp Instance of Lonely");
    EXPECT_TRUE(eng::Log::contains("No instance of Lonely, a temporary one is created."));
    EXPECT_EQ(Lonely::Instance(), made);
    // Init runs once per instance, not once per access: Instance has been called twice by now.
    EXPECT_EQ(made->inits, 1);
    eng::SceneObject& second = rt.scene().createObject("second");
    second.addComponent<Lonely>();
    EXPECT_TRUE(second.destroyed()) << "a second copy removes itself";
    EXPECT_EQ(Lonely::Instance(), made);
}

} // namespace
} // namespace relvano
