/*
 * Builds small scenes, turns them into a DrawList with buildDrawList, and checks the items that
 * come out: their order, screen rectangles, colours and fills. World items come first and UI items
 * start at uiBegin, which is how world() and ui() split the same list. The fixture keeps one list
 * that each build refills, so changes to the scene show only after another build. Tests about
 * tweens, particles or dims also run frames before building, because those values move with frame
 * time.
 */
#include "engine/DrawList.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/FrameAnimation.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"

#include "engine/MediaTestSupport.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class DrawListTest : public media_test::RuntimeTest {
protected:
    // The art name doubles as the object's name, which lets tests find an item either through its
    // art or through the object it came from.
    Sprite& sprite(const char* art, const char* layer, int order, SceneObject* parent = nullptr) {
        auto& s = scene().createObject(art, parent).addComponent<Sprite>();
        s.art = art;
        s.sortingLayer = layer;
        s.order = order;
        return s;
    }
    // Joins the art names in draw order, so one string comparison checks both which sprites are
    // listed and their sequence.
    std::string worldArt() {
        std::string out;
        for (const DrawItem& item : list.world())
            out += (out.empty() ? "" : " ") + std::string(item.art);
        return out;
    }

    DrawList list;
};

TEST_F(DrawListTest, SortsByLayerThenOrderThenSceneOrder) {
    sprite("front", "Foreground", -5);
    sprite("sky", "Background", 9);
    sprite("zombie2", "Default", 2);
    sprite("zombie1", "Default", 1);
    sprite("tie1", "Default", 3);
    sprite("tie2", "Default", 3);
    buildDrawList(scene(), list);
    // The layer decides before the order does: sky has order 9 but sits in Background, and front
    // has -5 but sits in Foreground. The two sprites with order 3 keep the order in which they
    // were created.
    EXPECT_EQ(worldArt(), "sky zombie1 zombie2 tie1 tie2 front");

    // The game's own layer table; names it lacks draw on Default, by their order.
    rt.render.sortingLayers.set({"TRAIN", "Default", "ENEMIES", "ENDING"});
    sprite("enemy", "ENEMIES", 0);
    sprite("car", "TRAIN", 100);
    buildDrawList(scene(), list);
    // Foreground and Background are no longer in the table, so front (-5) and sky (9) are sorted
    // among the Default sprites. The car leads despite its order of 100, because TRAIN is the
    // first layer.
    EXPECT_EQ(worldArt(), "car front zombie1 zombie2 tie1 tie2 sky enemy");
    EXPECT_TRUE(Log::contains("no sorting layer named Foreground"));
}

TEST_F(DrawListTest, LeavesOutHiddenAndInactive) {
    sprite("shown", "Default", 0);
    sprite("invisible", "Default", 0).visible = false;
    sprite("disabled", "Default", 0).setEnabled(false);
    SceneObject& pool = scene().createObject("pool");
    sprite("pooled", "Default", 0, &pool);
    // The child stays enabled itself; it is left out because its parent is inactive.
    pool.setActive(false);
    buildDrawList(scene(), list);
    EXPECT_EQ(worldArt(), "shown");
}

TEST_F(DrawListTest, SpritePlacedThroughTheCamera) {
    SceneObject& cam = scene().createObject("camera");
    cam.addComponent<Camera>().orthographicSize = 5.f; // 10 units high on 500 px: 50 px a unit
    cam.transform().setPosition({1.f, 0.f, -10.f});
    Sprite& s = sprite("yelma", "Default", 0);
    s.transform().setPosition({3.f, 1.f, 0.f});
    s.transform().setLocalScale({-1.f, 2.f, 1.f}); // facing left
    s.pivot = {0.25f, 0.f};
    buildDrawList(scene(), list, {1000.f, 500.f});
    ASSERT_TRUE(list.hasCamera);
    ASSERT_EQ(list.world().size(), 1u);
    const DrawItem& item = list.world()[0];
    // Pivot at screen (600, 200); 50 x 100 px; mirrored, so the pivot sits 3/4 across.
    EXPECT_TRUE(item.flipX);
    EXPECT_FALSE(item.flipY);
    // The sprite is 2 units right of the camera and 1 up, so from the screen centre (500, 250) the
    // pivot lands at 500 + 2 * 50 = 600 and 250 - 50 = 200. The left edge is 600 - 0.75 * 50 =
    // 562.5. A pivot y of 0 is the bottom edge, so the top is 200 - 100 = 100.
    EXPECT_EQ(item.screen, (Rect{562.5f, 100.f, 50.f, 100.f}));
    EXPECT_EQ(item.screenPivot, (Vec2{37.5f, 100.f}));
}

TEST_F(DrawListTest, AlphaTweenAndAnimationReachTheSpriteColour) {
    Sprite& s = sprite("ghost", "Default", 0);
    Timeline t;
    t.frameRate = 10.f;
    t.sequences = {{"float", 3, 8}};
    auto& anim = s.gameObject().addComponent<FrameAnimation>();
    anim.setTimeline(&t);
    anim.play("float", true);
    anim.tint({0.f, 1.f, 0.f, 1.f});

    TweenOptions linear;
    linear.ease = Ease::Linear;
    rt.tweens.alphaTo(s.gameObject(), 0.f, 1.f, linear);
    // Thirty frames of 1/60 s are half of the one-second tween. The tolerance of 0.02 leaves room
    // for a single frame's step, about 0.017.
    frames(30, 1.f / 60.f);
    EXPECT_NEAR(s.color.a, 0.5f, 0.02f);
    // One frame more than the second half needs, so rounding in the summed steps cannot leave the
    // tween just short of its end.
    frames(31, 1.f / 60.f);
    EXPECT_EQ(s.color.a, 0.f);

    buildDrawList(scene(), list);
    const DrawItem& item = list.world()[0];
    // The green comes from the animation's tint and the zero alpha from the tween on the sprite's
    // own colour; the item carries both.
    EXPECT_EQ(item.color, (Color{0.f, 1.f, 0.f, 0.f}));
    EXPECT_GE(item.frame, 3);
    EXPECT_LE(item.frame, 8);
}

// One fill setting with the two rectangles it must give: the part of the screen covered and the
// matching part of the image, in fractions measured from the top left.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    Rect shown;
    Rect uv;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of FillCase; failures
// then show the case's name instead of raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageFill : public DrawListTest, public ::testing::WithParamInterface<FillCase> {};

// A 200x100 bar at (100, 100) on an 800x600 screen at scale 1.
TEST_P(ImageFill, ShowsTheFilledPart) {
    const FillCase& c = GetParam();
    SceneObject& canvas = scene().createObject("canvas");
    canvas.addComponent<Canvas>().referenceResolution = {800.f, 600.f};
    SceneObject& bar = scene().createObject("bar", &canvas);
    auto& r = bar.addComponent<UiRect>();
    // Anchor and pivot are both the top left corner, and anchored y grows upwards, so (100, -100)
    // puts the bar 100 right of and 100 below the canvas corner.
    r.anchorMin = r.anchorMax = {0.f, 1.f};
    r.pivot = {0.f, 1.f};
    r.sizeDelta = {200.f, 100.f};
    r.setAnchoredPosition({100.f, -100.f});
    auto& image = bar.addComponent<UiImage>();
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    buildDrawList(scene(), list, {800.f, 600.f});
    ASSERT_EQ(list.ui().size(), 1u);
    const DrawItem& item = list.ui()[0];
    // The full rectangle is the same for every case; only the fill rectangles shrink with the
    // amount.
    EXPECT_EQ(item.screen, (Rect{100.f, 100.f, 200.f, 100.f}));
    EXPECT_EQ(item.fillScreen, c.shown);
    EXPECT_EQ(item.fillUv, c.uv);
}

// A quarter filled from the right is 200 * 0.25 = 50 wide and starts at 100 + 150 = 250, with u
// starting at 0.75. Amounts are held to 0..1, so 1.7 fills the bar and -1 gives a width of 0,
// though the item is still listed. The names become part of the test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bars, ImageFill,
    ::testing::Values(
        FillCase{"fromLeft",
                 FillMethod::Horizontal,
                 fill_origin::kLeft,
                 0.25f,
                 {100, 100, 50, 100},
                 {0, 0, 0.25f, 1}},
        FillCase{"fromRight",
                 FillMethod::Horizontal,
                 fill_origin::kRight,
                 0.25f,
                 {250, 100, 50, 100},
                 {0.75f, 0, 0.25f, 1}},
        FillCase{"fromBottom",
                 FillMethod::Vertical,
                 fill_origin::kBottom,
                 0.5f,
                 {100, 150, 200, 50},
                 {0, 0.5f, 1, 0.5f}},
        FillCase{
            "fromTop", FillMethod::Vertical, fill_origin::kTop, 0.5f, {100, 100, 200, 50}, {0, 0, 1, 0.5f}},
        FillCase{"overfullIsFull",
                 FillMethod::Horizontal,
                 fill_origin::kLeft,
                 1.7f,
                 {100, 100, 200, 100},
                 {0, 0, 1, 1}},
        FillCase{"emptyIsNothing",
                 FillMethod::Horizontal,
                 fill_origin::kLeft,
                 -1.f,
                 {100, 100, 0, 100},
                 {0, 0, 0, 1}},
        FillCase{"noMethodIgnoresAmount", FillMethod::None, 0, 0.1f, {100, 100, 200, 100}, {0, 0, 1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DrawListTest, UiAfterWorldInCanvasAndHierarchyOrder) {
    sprite("world", "Foreground", 1000);
    SceneObject& hud = scene().createObject("hud");
    hud.addComponent<Canvas>().sortOrder = 5;
    SceneObject& menu = scene().createObject("menu");
    menu.addComponent<Canvas>().sortOrder = 1;
    SceneObject& health = scene().createObject("health", &hud);
    health.addComponent<UiImage>().art = "health";
    SceneObject& label = scene().createObject("label", &health);
    auto& text = label.addComponent<UiText>();
    text.text = "100";
    text.fontSize = 20;
    scene().createObject("title", &menu).addComponent<UiImage>().art = "title";

    buildDrawList(scene(), list, {1600.f, 1200.f}); // both canvases at scale 2
    ASSERT_EQ(list.items.size(), 4u);
    // The world sprite keeps index 0 even with order 1000 in Foreground; layers and orders do not
    // mix with canvas sort orders.
    EXPECT_EQ(list.uiBegin, 1u);
    EXPECT_EQ(list.items[1].art, "title"); // sort order 1 draws before 5
    EXPECT_EQ(list.items[2].art, "health");
    // The label is a child of health, so it follows its parent and draws over it. Its font size of
    // 20 doubles with the canvas scale.
    EXPECT_EQ(list.items[3].kind, DrawKind::Text);
    EXPECT_EQ(list.items[3].text, "100");
    EXPECT_FLOAT_EQ(list.items[3].fontSize, 40.f);

    // Rebuilding the same scene reuses the storage.
    const DrawItem* storage = list.items.data();
    buildDrawList(scene(), list, {1600.f, 1200.f});
    // An equal address means the vector did not reallocate for the second build.
    EXPECT_EQ(list.items.data(), storage);
}

TEST_F(DrawListTest, ParticlesAreDrawnAndCapped) {
    SceneObject& o = scene().createObject("smoke");
    auto& e = o.addComponent<ParticleEmitter>();
    e.maxParticles = 5;
    e.emissionRate = 600.f;
    e.lifetime = 10.f;
    // At 600 a second each 1/60 s frame could emit 10, so the cap of 5 is reached at once; with a
    // lifetime of 10 s none expire meanwhile.
    frames(10);
    EXPECT_EQ(e.particles().size(), 5u);
    buildDrawList(scene(), list);
    EXPECT_EQ(list.world().size(), 5u);
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(e.particles().empty()); // a pooled copy comes back clean
}

} // namespace

// With reduced flashing a full-screen fade or flash is drawn as a dim: never deeper than
// ScreenCalm::kDepth of the game's opacity, never faster than kRate a second, fading out after
// its object hides and then left out; without it the list shows the game's colours as they are.
TEST_F(DrawListTest, ReducedFlashingDrawsFadesAndFlashesAsSlowShallowDims) {
    SceneObject& canvas = scene().createObject("canvas");
    canvas.addComponent<Canvas>();
    SceneObject& black = scene().createObject("blackFade", &canvas);
    UiImage& fade = black.addComponent<UiImage>();
    fade.color = Color::black();
    // The flag marks which items are calmed; the label below has none and must stay at full alpha.
    fade.screenFlash = true;
    scene().createObject("label", &canvas).addComponent<UiImage>().art = "label";
    Sprite& dark = sprite("subwayDark", "Default", 0);
    dark.screenFlash = true;
    auto alphaOf = [&](std::string_view name) {
        for (const DrawItem& item : list.items)
            if (SceneObject* o = scene().resolve(item.object); o && o->name() == name) return item.color.a;
        return -1.f; // left out
    };

    buildDrawList(scene(), list);
    EXPECT_FLOAT_EQ(alphaOf("blackFade"), 1.f) << "a cut to black, as the game has it";

    rt.render.reducedFlashing = true;
    // Starts at 0 although the fade was just listed at full black: once the setting is on, the dim
    // has to build up from nothing, one step at a time.
    float was = 0.f;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        buildDrawList(scene(), list);
        // If each build advanced the dim, two builds a frame would double its step and break the
        // rate check below.
        buildDrawList(scene(), list); // a second picture of the same frame does not move it on
        const float a = alphaOf("blackFade");
        EXPECT_LE(a, ScreenCalm::kDepth + 1e-6f);
        EXPECT_LE(a - was, ScreenCalm::kRate / 60.f + 1e-5f) << "frame " << i;
        EXPECT_GE(a, was);
        was = a;
    }
    EXPECT_NEAR(was, ScreenCalm::kDepth, 1e-5f) << "1.5 s: as deep as a dim goes";
    EXPECT_NEAR(alphaOf("subwayDark"), ScreenCalm::kDepth, 1e-5f);
    EXPECT_FLOAT_EQ(alphaOf("label"), 1.f) << "only the fades and flashes are calmed";

    // A shot's flash in the dark (the dark hidden for 0.12 s) is a faint flicker.
    dark.gameObject().setActive(false);
    // Seven frames pass without a build, yet the next build takes off one frame's step, not seven.
    frames(7);
    buildDrawList(scene(), list);
    const float during = alphaOf("subwayDark");
    EXPECT_NEAR(during, ScreenCalm::kDepth - ScreenCalm::kRate / 60.f, 1e-5f) << "one frame's step";
    for (int i = 0; i < 6; ++i) {
        frames(1);
        buildDrawList(scene(), list);
    }
    // Seven steps down in all by now, which together must stay under 0.06.
    EXPECT_GT(alphaOf("subwayDark"), ScreenCalm::kDepth - 0.06f);
    dark.gameObject().setActive(true);
    // Hidden for good: it dims out, then is left out of the list.
    black.setActive(false);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        buildDrawList(scene(), list);
    }
    // Thirty builds since the object was hidden, so exactly thirty steps have gone from the full
    // depth.
    EXPECT_NEAR(alphaOf("blackFade"), ScreenCalm::kDepth - 30 * ScreenCalm::kRate / 60.f, 1e-4f);
    // With these the dim has had 90 frames to go, as many as it was given to build up, and the
    // item must then be gone from the list.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        buildDrawList(scene(), list);
    }
    EXPECT_EQ(alphaOf("blackFade"), -1.f);
    EXPECT_EQ(fade.color.a, 1.f) << "the game's own colour is untouched";

    // Off again: hidden flashes are not listed, and the colours are the game's.
    rt.render.reducedFlashing = false;
    black.setActive(true);
    // A single build brings back full black: with the setting off there is no ramp.
    buildDrawList(scene(), list);
    EXPECT_FLOAT_EQ(alphaOf("blackFade"), 1.f);
}
