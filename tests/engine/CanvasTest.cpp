/*
 * Checks how a canvas turns its reference resolution into a scale and how rectangles under it land
 * on the screen. Layout is worked out in canvas units with y upwards, from anchors, pivot, size
 * and offset; the result is in pixels with y downwards from the top.
 */
#include "engine/Canvas.h"
#include "engine/UiRect.h"

#include "engine/MediaTestSupport.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct ScaleCase {
    Vec2 reference;
    float match;
    Vec2 screen;
    float scale;
};

// GoogleTest finds this by argument type and uses it to describe a case in its messages.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.reference.x << "x" << c.reference.y << " match " << c.match << " on " << c.screen.x << "x"
        << c.screen.y;
}

class CanvasScale : public media_test::RuntimeTest, public ::testing::WithParamInterface<ScaleCase> {};

// The scale is 2 to the power of a blend: log2 of the width ratio weighted by 1 - match, plus log2
// of the height ratio weighted by match.
TEST_P(CanvasScale, LerpsWidthAndHeightInLog2Space) {
    const ScaleCase& c = GetParam();
    auto& canvas = scene().createObject("canvas").addComponent<Canvas>();
    canvas.referenceResolution = c.reference;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(c.screen), c.scale, 1e-4f);
}

// For the tablet the ratios are 1.6 and 2.1333, with logs 0.678 and 1.093. Moving 0.115 of the way
// gives 0.726, and 2 to that power is about 1.6538.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScaleCase{{1280, 720}, 0.f, {1280, 720}, 1.f},
                                           ScaleCase{{1280, 720}, 0.5f, {1920, 1080}, 1.5f},
                                           ScaleCase{{1280, 720}, 0.f, {2560, 1080}, 2.f},
                                           ScaleCase{{1280, 720}, 1.f, {2560, 1080}, 1.5f},
                                           // twice as wide, half as tall: the two cancel
                                           ScaleCase{{800, 600}, 0.5f, {1600, 300}, 1.f},
                                           // a tablet at the HUD's 0.115 match
                                           ScaleCase{{1280, 720}, 0.115f, {2048, 1536}, 1.653819f}));

// An 800x600 canvas on a 1600x1200 screen (scale 2).
class UiRectLayout : public media_test::RuntimeTest {
protected:
    // Width and height both double, so the scale is 2 whatever the match is.
    UiRectLayout() {
        canvasObject = &scene().createObject("canvas");
        canvasObject->addComponent<Canvas>().referenceResolution = {800.f, 600.f};
    }
    UiRect& rectUnder(SceneObject* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 sizeDelta, Vec2 pos) {
        SceneObject& o = scene().createObject("rect", parent ? parent : canvasObject);
        auto& r = o.addComponent<UiRect>();
        r.anchorMin = aMin;
        r.anchorMax = aMax;
        r.pivot = pivot;
        r.sizeDelta = sizeDelta;
        r.setAnchoredPosition(pos);
        return r;
    }
    Rect onScreen(const UiRect& r) {
        Rect out;
        EXPECT_TRUE(r.screenRect({1600.f, 1200.f}, out));
        return out;
    }

    SceneObject* canvasObject = nullptr;
};

TEST_F(UiRectLayout, AnchorsPivotsAndNesting) {
    // The top right corner sits at (790, 590) in canvas units, so the left edge is 690 and the top
    // is 10 below the canvas top. Doubled, that is 1380 and 20.
    UiRect& corner = rectUnder(nullptr, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10});
    EXPECT_EQ(onScreen(corner), (Rect{1380, 20, 200, 100}));

    // With the anchors apart, sizeDelta is added to the parent's size: 800 - 20 by 600 - 20 gives
    // 780 by 580, a margin of 10 on each side.
    UiRect& stretched = rectUnder(nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
    EXPECT_EQ(onScreen(stretched), (Rect{20, 20, 1560, 1160}));

    // Sits at the parent's bottom left, (690, 540). Its top is at 550, 50 below the canvas top,
    // hence y 100 on the screen.
    UiRect& inCorner = rectUnder(&corner.gameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0});
    EXPECT_EQ(onScreen(inCorner), (Rect{1380, 100, 20, 20}));

    // Scaling the parent scales the child's rectangle and offset about the parent's pivot.
    corner.transform().setLocalScale({2.f, 2.f, 1.f});
    // The pivot (790, 590) stays put while the parent grows to 200 by 100, so its bottom left
    // moves to (590, 490). The child is now 20 by 20 with its top at 510, which gives 1180 and
    // 180.
    EXPECT_EQ(onScreen(inCorner), (Rect{1180, 180, 40, 40}));

    Rect none;
    auto& loose = scene().createObject("loose").addComponent<UiRect>();
    // With no canvas above it, a rectangle has no place on the screen.
    EXPECT_FALSE(loose.screenRect({1600.f, 1200.f}, none));
}

} // namespace
