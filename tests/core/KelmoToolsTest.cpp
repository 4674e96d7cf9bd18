/*
 * Pins down the kelmoTools helpers: random draws, shuffles, colour and easing conversion,
 * transform setters, calls by operation name and the placement of UI rectangles. The first fixture
 * works on the headless runtime `rt`, which supplies seeding, scene objects and time. The second
 * builds a canvas with one panel in SetUp; its tests change that panel through the helpers, then
 * read back its size, its fields or the local position of its pivot.
 */
#include "core/KelmoTools.h"

#include "GameFixture.h"

#include "engine/Canvas.h"
#include "engine/Describe.h"
#include "engine/UiRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>
#include <vector>

namespace relvano {
namespace {

class KelmoToolsTest : public ::testing::Test, public test::Headless {};

// Arguments and expected bounds are held apart because they differ when min exceeds max: in the
// row {12, 4, 5, 12} the value 4 must not come up, although it was passed in.
struct IntCase {
    int min, max;
    int lo, hi; // every draw lies in [lo, hi] and, over many draws, both ends come up
};

class RandomIntBounds : public KelmoToolsTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(RandomIntBounds, StaysInsideAndReachesBothEnds) {
    const IntCase c = GetParam();
    std::set<int> seen;
    // The widest row has eight possible values, 5 to 12. With an even spread the chance of missing
    // one end in 2000 draws is (7/8)^2000, which is practically nil, so the test does not depend
    // on a seed.
    for (int i = 0; i < 2000; ++i) {
        const int v = kelmoTools::randomInt(c.min, c.max);
        ASSERT_GE(v, c.lo);
        ASSERT_LE(v, c.hi);
        seen.insert(v);
    }
    EXPECT_TRUE(seen.count(c.lo));
    EXPECT_TRUE(seen.count(c.hi));
}

INSTANTIATE_TEST_SUITE_P(Table, RandomIntBounds,
                         ::testing::Values(IntCase{1, 1, 1, 1}, IntCase{0, 3, 0, 3}, IntCase{1, 5, 1, 5},
                                           IntCase{-4, -2, -4, -2},
                                           // reversed: between max + 1 and min
                                           IntCase{5, 2, 3, 5}, IntCase{3, 2, 3, 3}, IntCase{12, 4, 5, 12}));

TEST_F(KelmoToolsTest, RandomIntAtTheIntLimits) {
    // A helper that formed max + 1 for the inclusive upper end would overflow at INT_MAX. Each
    // draw is checked on one side only, because no int lies beyond the limit on the other side.
    // The reversed pair leaves a single legal value: max + 1 and min are both INT_MAX.
    for (int i = 0; i < 200; ++i) {
        EXPECT_GE(kelmoTools::randomInt(INT_MAX - 1, INT_MAX), INT_MAX - 1);
        EXPECT_LE(kelmoTools::randomInt(INT_MIN, INT_MIN + 1), INT_MIN + 1);
        EXPECT_EQ(kelmoTools::randomInt(INT_MAX, INT_MAX - 1), INT_MAX);
    }
}

TEST_F(KelmoToolsTest, RandomDecimalStaysInTheClosedRange) {
    for (int i = 0; i < 2000; ++i) {
        const float v = kelmoTools::randomDecimal(0.77f, 1.2f);
        ASSERT_GE(v, 0.77f);
        ASSERT_LE(v, 1.2f);
    }
    // Equal ends leave no width to scale, so the result has to be that exact number and is
    // compared without a tolerance.
    EXPECT_EQ(kelmoTools::randomDecimal(2.f, 2.f), 2.f);
}

TEST_F(KelmoToolsTest, ShuffleMovesEveryElement) {
    // Sizes start at 2, since a single element has no other place to go.
    for (int n = 2; n <= 9; ++n) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // Seeding before each shuffle makes a failure repeatable from the n and seed in its
            // message.
            rt.seed(seed);
            std::vector<int> a(static_cast<std::size_t>(n));
            std::iota(a.begin(), a.end(), 0);
            kelmoTools::RandomizeIntArray(a);
            // The array starts as 0, 1, 2 and so on, so an element that still equals its index has
            // not moved.
            for (int i = 0; i < n; ++i)
                ASSERT_NE(a[static_cast<std::size_t>(i)], i) << "n=" << n << " seed=" << seed;
            // Moving everything is not enough, as values could be lost or doubled. For n = 3 the
            // result {1, 2, 1} passes the check above, but sorts to {1, 1, 2} and fails here at
            // index 0.
            std::vector<int> sorted = a;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
        }
    }
}

TEST_F(KelmoToolsTest, ShufflingTwoAlwaysSwapsAndShortListsStay) {
    // Two elements have only one arrangement in which both move, so the outcome is certain for any
    // seed. With one element or none no such arrangement exists, and the list must come back as it
    // was.
    std::vector<std::string> two{"a", "b"};
    kelmoTools::RandomizeStringArray(two);
    EXPECT_EQ(two, (std::vector<std::string>{"b", "a"}));
    std::vector<std::string> one{"a"};
    kelmoTools::RandomizeStringArrayList(one);
    EXPECT_EQ(one, (std::vector<std::string>{"a"}));
    std::vector<int> none;
    kelmoTools::RandomizeIntArrayList(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(KelmoToolsTest, ColourFactorIsPoint0039NotOneOver255) {
    // 255 * 0.0039 is 0.9945, where a factor of 1/255 would give 1. Full white therefore stays
    // slightly below 1, and the other rows follow the same factor: 250 gives 0.975 and 240 gives
    // 0.936.
    const auto sprite = kelmoTools::spriteColorFromBytes(255.f, 255.f, 255.f, 0.f);
    EXPECT_FLOAT_EQ(sprite.r, 0.9945f);
    EXPECT_FLOAT_EQ(sprite.g, 0.9945f);
    EXPECT_FLOAT_EQ(sprite.b, 0.9945f);
    EXPECT_FLOAT_EQ(sprite.a, 1.f); // the sprite form ignores the alpha argument
    const auto ui = kelmoTools::uiColorFromBytes(250.f, 0.f, 0.f, 255.f);
    EXPECT_FLOAT_EQ(ui.r, 0.975f);
    // Unlike the sprite form, the UI form scales its alpha argument with the same factor as the
    // colours.
    EXPECT_FLOAT_EQ(ui.a, 0.9945f);
    EXPECT_FLOAT_EQ(kelmoTools::spriteColorFromBytes(240.f, 240.f, 240.f, 1.f).r, 0.936f);
}

TEST_F(KelmoToolsTest, PositionSettersFlattenDepthScaleSettersKeepIt) {
    eng::SceneObject& o = rt.scene().createObject("o");
    o.transform().setPosition({1.f, 2.f, 5.f});
    o.transform().setLocalScale({2.f, 3.f, 4.f});
    // The last argument chooses the space: false writes the world position, true the local one. In
    // both cases the other planar coordinate is kept and z becomes 0.
    kelmoTools::setSceneObjectX(o, 7.f, false);
    EXPECT_EQ(o.transform().position(), (eng::Vec3{7.f, 2.f, 0.f}));
    // The depth is put back to 5 because the setter above has just cleared it; without this the
    // zero expected below would prove nothing about the local form.
    o.transform().setLocalPosition({1.f, 2.f, 5.f});
    kelmoTools::setSceneObjectY(o, 9.f, true);
    EXPECT_EQ(o.transform().localPosition(), (eng::Vec3{1.f, 9.f, 0.f}));
    kelmoTools::setScaleX(o, 0.3f);
    EXPECT_EQ(o.transform().localScale(), (eng::Vec3{0.3f, 3.f, 4.f}));
}

TEST_F(KelmoToolsTest, EasingNames) {
    // The flag picks the Out or the In curve of a family. A name without a curve of its own, such
    // as "spring", falls back to Linear instead of failing.
    struct Case {
        const char* name;
        bool out;
        eng::Ease ease;
    } cases[] = {
        {"elastic", true, eng::Ease::OutElastic}, {"elastic", false, eng::Ease::InElastic},
        {"bounce", true, eng::Ease::OutBounce},   {"circ", false, eng::Ease::InCirc},
        {"expo", true, eng::Ease::OutExpo},       {"spring", true, eng::Ease::Linear},
        {"", false, eng::Ease::Linear},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kelmoTools::easeFor(c.name, c.out), c.ease) << c.name;
}

TEST_F(KelmoToolsTest, FrameOfASevenFrameState) {
    // The expected frames follow from dropping the whole part of the time, multiplying by 7,
    // rounding down and adding 1: 0.99 gives 6.93 and so frame 7, while 2.5 leaves 0.5, giving 3.5
    // and so frame 4.
    EXPECT_EQ(kelmoTools::frameOfSevenFrameState(0.f), 1);
    EXPECT_EQ(kelmoTools::frameOfSevenFrameState(0.99f), 7);
    EXPECT_EQ(kelmoTools::frameOfSevenFrameState(2.5f), 4);
}

TEST_F(KelmoToolsTest, ReachableByNameFromTheConsole) {
    // The lookup by name below relies on this registration having run first.
    kelmoTools::registerClass();
    const eng::ClassInfo* info = eng::findStaticClass("kelmoTools");
    ASSERT_NE(info, nullptr);
    const eng::OpInfo* op = info->findOp("randomInt");
    ASSERT_NE(op, nullptr);
    const eng::Value args[] = {eng::Value::of(1), eng::Value::of(5)};
    eng::Value result;
    std::string error;
    // No target object is passed, as the operation belongs to a static class. The arguments travel
    // as eng::Value and the draw comes back in the integer member of the result.
    ASSERT_TRUE(eng::callOp(*op, nullptr, args, result, error)) << error;
    EXPECT_GE(result.i, 1);
    EXPECT_LE(result.i, 5);
}

class PingTarget final : public eng::Component {
    ENG_COMPONENT(PingTarget)
public:
    // Publishes the method under the string that the delayed call is given; the two spellings must
    // match.
    void describe(eng::Describer& d) override { d.op("ping", &PingTarget::ping); }
    void ping() { ++pings; }
    int pings = 0;
};

TEST_F(KelmoToolsTest, DelayCallCallsTheNamedOperationLater) {
    eng::SceneObject& o = rt.scene().createObject("t");
    PingTarget& t = o.addComponent<PingTarget>();
    kelmoTools::delayCall(0.5f, "ping", o);
    // The checks bracket the delay of 0.5 s: 0.45 s is still too early, and 0.55 s in total is
    // past it. A count of exactly 1 also rules out a repeated call.
    advance(0.45);
    EXPECT_EQ(t.pings, 0);
    advance(0.1);
    EXPECT_EQ(t.pings, 1);
}

} // namespace
} // namespace relvano

namespace relvano {
namespace {

// The canvas helpers on a 200 x 100 rectangle with its pivot at (0.25, 0.75), under a canvas
// whose reference resolution is the screen (one canvas unit a pixel).
class CanvasHelpersTest : public ::testing::Test, public test::Headless {
protected:
    // The panel hangs under the canvas because its anchors are measured against the parent, which
    // the stretched case needs. Screen and reference resolution must stay equal, or sizes would no
    // longer read as plain pixels.
    void SetUp() override {
        rt.render.screenSize = {800.f, 600.f};
        eng::SceneObject& c = rt.scene().createObject("canvas");
        c.addComponent<eng::Canvas>().referenceResolution = {800.f, 600.f};
        eng::SceneObject& o = rt.scene().createObject("panel");
        o.setParent(&c);
        rect = &o.addComponent<eng::UiRect>();
        rect->pivot = {0.25f, 0.75f};
        rect->sizeDelta = {200.f, 100.f};
    }
    eng::Vec2 at() const { return rect->transform().localPosition().xy(); }
    eng::UiRect* rect = nullptr;
};

TEST_F(CanvasHelpersTest, CornersPlaceThePivotFromTheSize) {
    struct Case {
        void (*set)(eng::UiRect&, eng::Vec2);
        eng::Vec2 pivotAt;
    };
    // With this size and pivot, the pivot lies 50 from the left edge, 150 from the right, 75 above
    // the bottom and 25 below the top. To bring a corner to (10, 20) the pivot goes to that point
    // plus or minus those distances; for the left bottom corner that is (60, 95).
    const Case cases[] = {
        {&kelmoTools::uiCanvas_SetPositionOfPivot, {10.f, 20.f}},
        {&kelmoTools::uiCanvas_SetLeftBottomPosition, {10.f + 50.f, 20.f + 75.f}},
        {&kelmoTools::uiCanvas_SetLeftTopPosition, {10.f + 50.f, 20.f - 25.f}},
        {&kelmoTools::uiCanvas_SetRightBottomPosition, {10.f - 150.f, 20.f + 75.f}},
        {&kelmoTools::uiCanvas_SetRightTopPosition, {10.f - 150.f, 20.f - 25.f}},
    };
    // The cases share one rectangle without a reset, which also shows that each setter places it
    // absolutely and not relative to where it was.
    for (const Case& c : cases) {
        c.set(*rect, {10.f, 20.f});
        EXPECT_FLOAT_EQ(at().x, c.pivotAt.x);
        EXPECT_FLOAT_EQ(at().y, c.pivotAt.y);
    }
}

TEST_F(CanvasHelpersTest, SizesChangeAboutThePivotAlsoWhenStretched) {
    EXPECT_FLOAT_EQ(kelmoTools::uiCanvas_GetWidth(*rect), 200.f);
    EXPECT_FLOAT_EQ(kelmoTools::uiCanvas_GetHeight(*rect), 100.f);
    kelmoTools::uiCanvas_SetPositionOfPivot(*rect, {5.f, 6.f});
    kelmoTools::uiCanvas_SetWidth(*rect, 300.f);
    kelmoTools::uiCanvas_SetHeight(*rect, 40.f);
    EXPECT_FLOAT_EQ(kelmoTools::uiCanvas_GetSize(*rect).x, 300.f);
    EXPECT_FLOAT_EQ(kelmoTools::uiCanvas_GetSize(*rect).y, 40.f);
    EXPECT_FLOAT_EQ(at().x, 5.f) << "the pivot stays";

    // Stretched across the canvas, the size is the span plus the delta; setting it keeps that.
    rect->anchorMin = {0.f, 0.f};
    rect->anchorMax = {1.f, 1.f};
    // The canvas is 800 x 600, so a delta of -100 gives a width of 700. Asking for 640 x 480
    // afterwards corresponds to deltas of -160 and -120.
    rect->sizeDelta = {-100.f, -100.f};
    EXPECT_FLOAT_EQ(kelmoTools::uiCanvas_GetWidth(*rect), 700.f);
    kelmoTools::uiCanvas_SetSize(*rect, {640.f, 480.f});
    EXPECT_FLOAT_EQ(kelmoTools::uiCanvas_GetWidth(*rect), 640.f);
    EXPECT_FLOAT_EQ(kelmoTools::uiCanvas_GetHeight(*rect), 480.f);

    // One point goes to the pivot and to both anchors, which ends the stretching set up above.
    kelmoTools::uiCanvas_SetPivotAndAnchors(*rect, {1.f, 0.f});
    EXPECT_EQ(rect->pivot.x, 1.f);
    EXPECT_EQ(rect->anchorMin.y, 0.f);
    EXPECT_EQ(rect->anchorMax.x, 1.f);
    rect->transform().setLocalScale({2.f, 3.f, 4.f});
    kelmoTools::uiCanvas_SetDefaultScale(*rect);
    EXPECT_EQ(rect->transform().localScale().z, 1.f);
}

} // namespace
} // namespace relvano
