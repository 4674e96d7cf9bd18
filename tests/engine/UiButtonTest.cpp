#include "engine/UiButton.h"
#include "engine/Canvas.h"
#include "engine/Ui.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"

#include "engine/MediaTestSupport.h"

#include <gtest/gtest.h>

using namespace eng;
using media_test::joined;
using media_test::Recorder;

namespace {

// An 800x600 canvas on an 800x600 screen: canvas units are pixels, the centre is (400, 300).
class UiButtonTest : public media_test::RuntimeTest {
protected:
    static constexpr Vec2 kScreen{800.f, 600.f};

    UiButtonTest() {
        canvas = &scene().createObject("canvas");
        canvas->addComponent<Canvas>().referenceResolution = kScreen;
        target = &scene().createObject("manager").addComponent<Recorder>();
    }

    // A 100x50 button centred at the given offset from the screen's centre; press, release
    // and click call a, b and c on the manager, prefixed per button through its own name.
    UiButton& button(const char* name, Vec2 offset = {}, SceneObject* parent = nullptr) {
        SceneObject& o = scene().createObject(name, parent ? parent : canvas);
        auto& r = o.addComponent<UiRect>();
        r.sizeDelta = {100.f, 50.f};
        r.setAnchoredPosition(offset);
        auto& b = o.addComponent<UiButton>();
        b.setTarget(&target->gameObject());
        b.onPress = "a";
        b.onRelease = "b";
        b.onClick = "c";
        return b;
    }

    SceneObject* canvas = nullptr;
    Recorder* target = nullptr;
};

TEST_F(UiButtonTest, ControlEventsFromTheInputQueue) {
    UiButton& fire = button("fire");
    fire.setControl("fire");

    rt.input.queuePress("fire");
    frames(1);
    EXPECT_EQ(joined(target->log), "a");
    EXPECT_TRUE(fire.isPressed());
    rt.input.queueRelease("fire");
    frames(1);
    EXPECT_EQ(joined(target->log), "a b c");

    target->log.clear();
    rt.input.queueTap("fire");
    frames(1);
    EXPECT_EQ(joined(target->log), "a b c");

    target->log.clear();
    fire.interactable = false;
    rt.input.queueTap("fire");
    frames(1);
    EXPECT_EQ(joined(target->log), "");

    fire.interactable = true;
    fire.gameObject().setActive(false); // a hidden button hears nothing
    rt.input.queueTap("fire");
    frames(1);
    EXPECT_EQ(joined(target->log), "");
}

TEST_F(UiButtonTest, PointerPressReleaseAndClick) {
    button("only");
    const Vec2 centre{400.f, 300.f};
    ASSERT_NE(Ui::pointerDown(scene(), centre, kScreen), nullptr);
    EXPECT_EQ(joined(target->log), "a");
    Ui::pointerUp(scene(), centre, kScreen);
    EXPECT_EQ(joined(target->log), "a b c");

    // Lifted off the button: released, not clicked.
    target->log.clear();
    Ui::pointerDown(scene(), centre, kScreen);
    Ui::pointerUp(scene(), {10.f, 10.f}, kScreen);
    EXPECT_EQ(joined(target->log), "a b");

    // Outside every button: nothing.
    target->log.clear();
    EXPECT_EQ(Ui::pointerDown(scene(), {10.f, 10.f}, kScreen), nullptr);
    EXPECT_EQ(joined(target->log), "");
}

TEST_F(UiButtonTest, TopmostTargetTakesThePress) {
    UiButton& below = button("below");
    UiButton& above = button("above", {30.f, 0.f}); // later in the hierarchy: drawn in front
    below.onClick = "d";

    EXPECT_EQ(Ui::pointerDown(scene(), {400.f, 300.f}, kScreen), &above); // where they overlap
    Ui::pointerUp(scene(), {400.f, 300.f}, kScreen);
    EXPECT_EQ(joined(target->log), "a b c");

    target->log.clear();
    EXPECT_EQ(Ui::pointerDown(scene(), {360.f, 300.f}, kScreen), &below); // only "below" is here
    Ui::pointerUp(scene(), {360.f, 300.f}, kScreen);
    EXPECT_EQ(joined(target->log), "a b d");

    // A greyed-out button in front neither reacts nor lets the press through to the one behind.
    target->log.clear();
    above.interactable = false;
    EXPECT_EQ(Ui::pointerDown(scene(), {400.f, 300.f}, kScreen), nullptr);
    Ui::pointerUp(scene(), {400.f, 300.f}, kScreen);
    EXPECT_EQ(joined(target->log), "");

    // Neither does a panel image laid over both.
    above.interactable = true;
    SceneObject& panel = scene().createObject("panel", canvas);
    panel.addComponent<UiRect>().sizeDelta = {400.f, 400.f};
    panel.addComponent<UiImage>();
    EXPECT_EQ(Ui::pointerDown(scene(), {400.f, 300.f}, kScreen), nullptr);
    panel.getComponent<UiImage>()->raycastTarget = false;
    EXPECT_EQ(Ui::pointerDown(scene(), {400.f, 300.f}, kScreen), &above);
}

TEST_F(UiButtonTest, ImageChildPressesItsButton) {
    UiButton& b = button("withIcon");
    SceneObject& icon = scene().createObject("icon", &b.gameObject());
    icon.addComponent<UiRect>().sizeDelta = {20.f, 20.f};
    icon.addComponent<UiImage>();
    EXPECT_EQ(Ui::pointerDown(scene(), {400.f, 300.f}, kScreen), &b);
}

TEST_F(UiButtonTest, FingersOnControlButtonsGoThroughTheQueueSeparately) {
    UiButton& left = button("left", {-200.f, 0.f});
    left.setControl("left");
    UiButton& fire = button("fire", {200.f, 0.f});
    fire.setControl("fire");
    fire.onPress = "d";

    Ui::pointerDown(scene(), {200.f, 300.f}, kScreen, 1);
    Ui::pointerDown(scene(), {600.f, 300.f}, kScreen, 2);
    EXPECT_EQ(joined(target->log), ""); // delivered at the start of the next frame
    frames(1);
    EXPECT_EQ(joined(target->log), "a d");
    EXPECT_TRUE(rt.input.isHeld("left"));
    EXPECT_TRUE(rt.input.isHeld("fire"));

    Ui::pointerUp(scene(), {200.f, 300.f}, kScreen, 1);
    frames(1);
    EXPECT_EQ(joined(target->log), "a d b c");
    EXPECT_FALSE(rt.input.isHeld("left"));
    EXPECT_TRUE(rt.input.isHeld("fire"));

    // The fire button vanishing under the finger lets the control go.
    fire.gameObject().setActive(false);
    frames(1);
    EXPECT_FALSE(rt.input.isHeld("fire"));
}

} // namespace
