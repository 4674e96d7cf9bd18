// The world pointer: canvas points queued like the controls, seen through the main camera, with
// the motion of each frame and a hit test against a collider's turned box.
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"

#include "engine/MediaTestSupport.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// A camera 5 units either side of (2, 1) vertically on the 1280 x 720 canvas: a canvas unit
// is 10 / 720 world units.
class InputPointerTest : public media_test::RuntimeTest {
protected:
    InputPointerTest() {
        SceneObject& cam = scene().createObject("camera");
        cam.transform().setLocalPosition({2.f, 1.f, 0.f});
        cam.addComponent<Camera>().orthographicSize = 5.f;
    }
    Input& input() { return rt.input; }
};

TEST_F(InputPointerTest, EventsReachTheGameOnTheNextFrameWithTheirMotion) {
    input().queuePointerDown({640.f, 360.f});
    EXPECT_FALSE(input().pointerHeld()) << "queued, not yet delivered";
    frames(1);
    EXPECT_TRUE(input().pointerHeld());
    EXPECT_TRUE(input().pointerWentDown());
    EXPECT_FALSE(input().pointerMoved()) << "a press is not a swipe";
    const Vec2 centre = input().pointerWorld(scene());
    EXPECT_NEAR(centre.x, 2.f, 1e-4f);
    EXPECT_NEAR(centre.y, 1.f, 1e-4f);

    // Two moves in one frame: the motion is the frame's whole way; y grows downwards on the canvas.
    input().queuePointerMove({700.f, 300.f});
    input().queuePointerMove({712.f, 288.f});
    frames(1);
    EXPECT_FALSE(input().pointerWentDown());
    EXPECT_FLOAT_EQ(input().pointerMotion().x, 72.f);
    EXPECT_FLOAT_EQ(input().pointerMotion().y, -72.f);
    const Vec2 w = input().pointerWorld(scene());
    EXPECT_NEAR(w.x, 2.f + 1.f, 1e-3f);
    EXPECT_NEAR(w.y, 1.f + 1.f, 1e-3f);

    frames(1);
    EXPECT_FALSE(input().pointerMoved()) << "still pointer, no motion";
    input().queuePointerUp();
    frames(1);
    EXPECT_TRUE(input().pointerWentUp());
    EXPECT_FALSE(input().pointerHeld());
    frames(1);
    EXPECT_FALSE(input().pointerWentUp());
}

TEST_F(InputPointerTest, HitTestFollowsTheColliderBoxTurnedAndScaled) {
    SceneObject& box = scene().createObject("box");
    box.transform().setLocalPosition({2.f, 1.f, 0.f});
    box.transform().setLocalRotation(90.f);
    box.transform().setLocalScale({2.f, 1.f, 1.f});
    Collider2D& c = box.addComponent<Collider2D>(Vec2{1.f, 0.2f}, Vec2{}, true);
    // Turned a quarter, the 2 x 0.2 box stands upright: 0.9 above the centre is inside,
    // 0.3 to the side is not.
    struct Case {
        Vec2 canvas;
        bool over;
    };
    const Case cases[] = {
        {{640.f, 360.f}, true},
        {{640.f, 360.f - 0.9f * 72.f}, true},
        {{640.f, 360.f - 1.1f * 72.f}, false},
        {{640.f + 0.3f * 72.f, 360.f}, false},
    };
    for (const Case& k : cases) {
        input().queuePointerMove(k.canvas);
        frames(1);
        EXPECT_EQ(input().pointerOver(c), k.over) << k.canvas.x << "," << k.canvas.y;
    }
    box.setActive(false);
    input().queuePointerMove({640.f, 360.f});
    frames(1);
    EXPECT_FALSE(input().pointerOver(c)) << "an inactive object is never hit";
}

} // namespace
