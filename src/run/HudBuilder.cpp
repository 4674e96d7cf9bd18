/*
 * Creates the run's on-screen display as a tree of scene objects and leaves pointers to its parts
 * in Manager and GameVars. buildHud is the entry: it makes sure there is a canvas, builds one
 * hidden root under it, hands that root to a builder for each screen area, and ends with an
 * overlay on a canvas of its own. The builders share one HudKit, whose calls nest from the inside
 * out to create, place and dress an object. Later siblings lie over earlier ones, so the order of
 * creation matters.
 */
#include "run/HudBuilder.h"

#include "core/ByNameCalls.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Canvas.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"

#include <string>

namespace relvano {
namespace {

using eng::Vec2;

// These serve as anchors and as pivots, in fractions counted from the bottom-left corner. With
// kLeft for both, position {0, 0} puts the middle of an object's left edge on the middle of its
// parent's left edge.
constexpr Vec2 kTopLeft{0.f, 1.f};
constexpr Vec2 kTop{0.5f, 1.f};
constexpr Vec2 kTopRight{1.f, 1.f};
constexpr Vec2 kLeft{0.f, 0.5f};
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kRight{1.f, 0.5f};
constexpr Vec2 kBottomRight{1.f, 0.f};

constexpr eng::Color kWarning{1.f, 0.32f, 0.25f, 1.f};
constexpr eng::Color kPraise{1.f, 0.85f, 0.2f, 1.f};
// The alpha of 0.6 keeps the game visible, darkened, behind the message popup.
constexpr eng::Color kDim{0.f, 0.f, 0.f, 0.6f};
// The art's outline ink and the cream of its panel borders.
constexpr eng::Color kInk{0.11f, 0.08f, 0.14f, 1.f};
constexpr eng::Color kCream{0.95f, 0.91f, 0.82f, 1.f};

// One strip of ammunition icons per HUD bullet kind, in the kinds' order: little bullets,
// rifle bullets, shotgun shells, grenades, mines, pipe bombs. A strip's icons count one clip.
struct StripDef {
    const char* art;
    int icons;
    // The icon has to be narrower than the spacing or neighbours overlap: 12 wide in steps of 15
    // leaves a gap of 3.
    float iconWidth;
    float spacing;
};
// An entry's position becomes its index in Manager::UI_BULLETS, so inserting one in the middle
// renumbers the kinds after it. A strip is icons times spacing wide, from 96 (3 × 32) to 270 (30 ×
// 9).
constexpr std::array<StripDef, 6> kStrips{{
    {"icon_bullet_little", 12, 12.f, 15.f},
    {"icon_bullet_rifle", 30, 7.f, 9.f},
    {"icon_bullet_shotgun", 8, 16.f, 20.f},
    {"icon_grenade", 5, 28.f, 32.f},
    {"icon_mine", 5, 28.f, 32.f},
    {"icon_pipebomb", 3, 28.f, 32.f},
}};

// Keeps only a reference to the scene. The objects are created in the scene, so the references it
// returns can be stored in Manager although the kit itself is a local of buildHud.
class HudKit final {
public:
    explicit HudKit(eng::Scene& scene) : scene_(scene) {}

    // A null parent gives a root object, as buildOverlay needs. With shown false the object starts
    // hidden and stays so until something shows it.
    eng::SceneObject& node(std::string_view name, eng::SceneObject* parent, bool shown = true) {
        return scene_.createObject(name, parent, shown);
    }

    // A rectangle anchored at one point of its parent.
    eng::SceneObject& at(eng::SceneObject& o, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
        // An object that already has a rectangle is placed again using that one. band and fill add
        // a rectangle without looking, so they are for objects that have none yet.
        eng::UiRect& r =
            o.getComponent<eng::UiRect>() ? *o.getComponent<eng::UiRect>() : o.addComponent<eng::UiRect>();
        r.anchorMin = anchor;
        // With both anchors on one point, sizeDelta is the rectangle's real size.
        r.anchorMax = anchor;
        r.pivot = pivot;
        r.sizeDelta = size;
        // The position leads from the anchor to the pivot and y grows upwards, which is why
        // everything hung from the top edge has a negative y.
        o.transform().setLocalPosition({pos.x, pos.y, 0.f});
        return o;
    }

    // A rectangle spanning its parent between two anchors (x from min to max), at height y.
    eng::SceneObject& band(eng::SceneObject& o, float y, float height) {
        eng::UiRect& r = o.addComponent<eng::UiRect>();
        // The anchors span the parent's width but meet at mid-height. A sizeDelta of {0, height}
        // therefore means as wide as the parent and exactly height tall, and y counts from the
        // parent's middle.
        r.anchorMin = {0.f, 0.5f};
        r.anchorMax = {1.f, 0.5f};
        r.pivot = {0.5f, 0.5f};
        r.sizeDelta = {0.f, height};
        o.transform().setLocalPosition({0.f, y, 0.f});
        return o;
    }

    // With anchors in opposite corners, a sizeDelta of zero means the parent's own size, so the
    // object follows its parent when that is resized.
    eng::SceneObject& fill(eng::SceneObject& o) {
        eng::UiRect& r = o.addComponent<eng::UiRect>();
        r.anchorMin = {0.f, 0.f};
        r.anchorMax = {1.f, 1.f};
        r.sizeDelta = {0.f, 0.f};
        return o;
    }

    // A caller that needs touches sets raycastTarget to true again on the returned image, as
    // button and the overlay panels do.
    eng::UiImage& image(eng::SceneObject& o, std::string_view art, eng::Color color = eng::Color::white()) {
        eng::UiImage& img = o.addComponent<eng::UiImage>();
        img.art = art;
        img.color = color;
        // Only buttons and full-screen panels take touches; the HUD must not swallow them.
        img.raycastTarget = false;
        return img;
    }

    // amount is the share of the picture drawn, 0 to 1, counted from the left. The picture is cut
    // off rather than squeezed, so the bar's rectangle keeps its size while fillAmount changes.
    eng::UiImage& bar(eng::SceneObject& o, std::string_view art, float amount) {
        eng::UiImage& img = image(o, art);
        img.fillMethod = eng::FillMethod::Horizontal;
        img.fillOrigin = eng::fill_origin::kLeft;
        img.fillAmount = amount;
        return img;
    }

    eng::UiText& text(eng::SceneObject& o, std::string_view s, int size, eng::TextAlign align,
                      eng::Color color = eng::Color::white()) {
        eng::UiText& t = o.addComponent<eng::UiText>();
        t.text = s;
        t.fontSize = size;
        t.alignment = align;
        t.color = color;
        return t;
    }

    // Without a target and onClick the button works through its input control alone, as the
    // injection and mask buttons do. The name given to setControl and to declareControl must be
    // the same one.
    eng::UiButton& button(eng::SceneObject& o, std::string_view art, std::string_view control,
                          eng::SceneObject* target = nullptr, std::string_view onClick = {}) {
        image(o, art).raycastTarget = true;
        eng::UiButton& b = o.addComponent<eng::UiButton>();
        b.setControl(control);
        b.setTarget(target);
        b.onClick = onClick;
        scene_.runtime().input.declareControl(control);
        return b;
    }

    // An icon with its count beside it: the count's text object is returned.
    eng::SceneObject& counter(eng::SceneObject& box, std::string_view name, std::string_view art) {
        // Object names grow from the given one: "survivor" gives "survivorIcon" and "survivorTxt".
        // The icon takes 32 units and the text starts at 34, which leaves a gap of 2.
        image(at(node(std::string(name) + "Icon", &box), kLeft, kLeft, {0.f, 0.f}, {32.f, 32.f}), art);
        eng::SceneObject& txt =
            at(node(std::string(name) + "Txt", &box), kLeft, kLeft, {34.f, 0.f}, {60.f, 32.f});
        // Empty for now; the survivor and item counts are written by Manager::refreshHudTexts.
        text(txt, "", 24, eng::TextAlign::MiddleLeft);
        return txt;
    }

private:
    eng::Scene& scene_;
};

void buildTopLeft(HudKit& k, eng::SceneObject& hud, Manager& m) {
    // Health: the frame behind and the fill in front, both stretched by life from their left edge.
    m.ui_hBarBg = &k.at(k.node("ui_hBarBg", &hud), kTopLeft, {0.f, 1.f}, {22.f, -22.f}, {264.f, 32.f});
    k.image(*m.ui_hBarBg, "hud_bar_frame");
    // The fill sits 2 units inside the frame on every side: 260 × 28 at (24, -24) within 264 × 32
    // at (22, -22). The pivot on the left edge lets the width be scaled without moving the bar's
    // left end.
    m.ui_healthBar = &k.at(k.node("ui_healthBar", &hud), kTopLeft, {0.f, 1.f}, {24.f, -24.f}, {260.f, 28.f});
    k.image(*m.ui_healthBar, "hud_bar_fill");

    // Frame and fill both take their size from this container, so the meter is moved, resized or
    // hidden through the container alone.
    m.uiInfectedMeterContainer = &k.at(k.node("uiInfectedMeterContainer", &hud, false), kTopLeft, {0.f, 1.f},
                                       {24.f, -62.f}, {200.f, 20.f});
    k.image(k.fill(k.node("infectionFrame", m.uiInfectedMeterContainer)), "hud_infection_frame");
    m.ui_infectedMeterBar = &k.fill(k.node("ui_infectedMeterBar", m.uiInfectedMeterContainer));
    k.bar(*m.ui_infectedMeterBar, "hud_infection_fill", 0.f);

    // Night vision: the goggles' icon with the battery beside it.
    Manager::NightVissionProperties& nv = m.nightVissionProperties;
    nv.uiContainer =
        &k.at(k.node("nightVissionUi", &hud), kTopLeft, {0.f, 1.f}, {24.f, -90.f}, {200.f, 28.f});
    // Goggles and battery hang from this object, so hiding nv.icon takes both away. The warning
    // sign hangs from uiContainer instead and can be shown without them.
    nv.icon = &k.fill(k.node("nightVissionIcon", nv.uiContainer));
    k.image(k.at(k.node("goggles", nv.icon), kLeft, kLeft, {0.f, 0.f}, {28.f, 28.f}), "icon_nightvision");
    eng::SceneObject& battery = k.at(k.node("battery", nv.icon), kLeft, kLeft, {34.f, 0.f}, {72.f, 24.f});
    k.image(battery, "hud_battery");
    nv.batteryBar = &k.at(k.node("batteryBar", &battery), kLeft, kLeft, {4.f, 0.f}, {60.f, 16.f});
    k.bar(*nv.batteryBar, "hud_battery_fill", 1.f);
    // Starts at 114, just right of the battery, which ends at 34 + 72 = 106.
    nv.warningSign =
        &k.at(k.node("warningSign", nv.uiContainer, false), kLeft, kLeft, {114.f, 0.f}, {180.f, 28.f});
    k.text(*nv.warningSign, "NO BATTERY!", 22, eng::TextAlign::MiddleLeft, kWarning);

    // Items carried into the run: antidote, health bag, medic kit, face mask.
    static constexpr std::array<const char*, 4> kItemArt{"icon_antidote", "icon_healthbag", "icon_medkit",
                                                         "icon_mask"};
    static constexpr std::array<const char*, 4> kItemName{"antidote", "healthBag", "medicKit", "faceMask"};
    // Slot i must mean the same item here, in kCounterItems and in the counts array of
    // Manager::refreshHudTexts. Reordering one list alone would put a count beside the wrong icon.
    for (std::size_t i = 0; i < kItemArt.size(); ++i) {
        Manager::UIItemGameStats& stat = m.uiItemGameStats[i];
        const std::string name = std::string(kItemName[i]) + "Stats";
        // Boxes 80 wide in steps of 86 start at x = 24, 110, 196 and 282. They stay hidden until
        // Manager::reset finds the item unlocked.
        stat.container = &k.at(k.node(name, &hud, false), kTopLeft, {0.f, 1.f},
                               {24.f + 86.f * static_cast<float>(i), -126.f}, {80.f, 34.f});
        stat.countTxt = &k.counter(*stat.container, name, kItemArt[i]);
    }
}

void buildTop(HudKit& k, eng::SceneObject& hud, Manager& m) {
    eng::SceneObject& survivors =
        k.at(k.node("survivorCounter", &hud), kTop, {0.5f, 1.f}, {-150.f, -26.f}, {96.f, 34.f});
    m.survivorCounterTxt = &k.counter(survivors, "survivor", "icon_survivor");

    m.ui_cannonDuckGameStats =
        &k.at(k.node("ui_cannonDuckGameStats", &hud, false), kTop, {0.5f, 1.f}, {150.f, -26.f}, {96.f, 34.f});
    m.ui_cannonDckCounterTxt = &k.counter(*m.ui_cannonDuckGameStats, "ui_cannonDck", "icon_canon");
    // counter would leave the name "ui_cannonDckTxt"; the object is renamed to match the Manager
    // field that points to it.
    m.ui_cannonDckCounterTxt->setName("ui_cannonDckCounterTxt");

    // The three notices are stacked so that they can show together: this one covers -100 to -144,
    // the mask alert -148 to -188, and the phone note starts at -196.
    m.warningYourInfected =
        &k.at(k.node("warningYourInfected", &hud, false), kTop, {0.5f, 1.f}, {0.f, -100.f}, {640.f, 44.f});
    k.text(*m.warningYourInfected, "YOU ARE INFECTED!", 34, eng::TextAlign::MiddleCenter, kWarning);
    m.alertNoMaskGameObj =
        &k.at(k.node("alertNoMaskGameObj", &hud, false), kTop, {0.5f, 1.f}, {0.f, -148.f}, {640.f, 40.f});
    k.text(*m.alertNoMaskGameObj, "NO MASK! THE FOG IS TOXIC", 28, eng::TextAlign::MiddleCenter, kWarning);
    m.phoneNoteTextUI =
        &k.at(k.node("phoneNoteTextUI", &hud, false), kTop, {0.5f, 1.f}, {0.f, -196.f}, {640.f, 40.f});
    k.text(*m.phoneNoteTextUI, "YOUR SON IS CALLING!", 28, eng::TextAlign::MiddleCenter);
}

void buildAmmunition(HudKit& k, eng::SceneObject& hud, Manager& m, GameVars& gv) {
    // Emptied first, since the push_back calls below must leave strip s at index s even if the HUD
    // is built again.
    m.UI_BULLETS.clear();
    for (std::size_t s = 0; s < kStrips.size(); ++s) {
        const StripDef& d = kStrips[s];
        const float width = d.spacing * static_cast<float>(d.icons);
        // All strips share one corner, so no more than one should be visible at a time. The run
        // starts with strip 0.
        eng::SceneObject& strip = k.at(k.node("uiBullets" + std::to_string(s), &hud, s == 0), kTopRight,
                                       {1.f, 1.f}, {-24.f, -84.f}, {width, 30.f});
        // Names count from 1 but positions from 0. In the first strip icon 1 is at x = 0 and icon
        // 12 at 15 × 11 = 165, ending at 177 within a width of 180.
        for (int i = 1; i <= d.icons; ++i) {
            eng::SceneObject& icon =
                k.at(k.node("bulletIcon (" + std::to_string(i) + ")", &strip), kLeft, kLeft,
                     {d.spacing * static_cast<float>(i - 1), 0.f}, {d.iconWidth, 28.f});
            k.image(icon, d.art);
        }
        m.UI_BULLETS.push_back(&strip);
    }

    // The drain bar of the flamethrower and the alien gun; the equip shows its frame.
    eng::SceneObject& scaleBar =
        k.at(k.node("uiWepScaleBar", &hud, false), kTopRight, {1.f, 1.f}, {-24.f, -86.f}, {220.f, 24.f});
    k.image(scaleBar, "panel_dark");
    // GameVars receives the fill, not the frame. The frame is its parent and starts hidden, so the
    // fill cannot be seen until the frame is shown.
    gv.uiWepScaleBarGmObj =
        &k.at(k.node("uiWepScaleBarFill", &scaleBar), kCenter, kCenter, {0.f, 0.f}, {212.f, 16.f});
    k.bar(*gv.uiWepScaleBarGmObj, "scale_bar", 1.f);

    // A dark plate under the ammunition count and its icon, so "∞" and the numbers read on the
    // car's pale walls as on the dark tunnel.
    k.image(k.at(k.node("ammoCountPlate", &hud), kTopRight, {1.f, 1.f}, {-14.f, -114.f}, {124.f, 44.f}),
            "panel_dark");
    // This icon and grenadeIcon occupy the same place, and only this one starts visible. Plate,
    // icon and count share the centre line y = -136, so a change to one height needs new y values
    // to keep them level.
    gv.bulletIcon = &k.at(k.node("bulletIcon", &hud), kTopRight, {1.f, 1.f}, {-24.f, -122.f}, {28.f, 28.f});
    k.image(*gv.bulletIcon, "icon_bullet_little");
    gv.grenadeIcon =
        &k.at(k.node("grenadeIcon", &hud, false), kTopRight, {1.f, 1.f}, {-24.f, -122.f}, {28.f, 28.f});
    k.image(*gv.grenadeIcon, "icon_grenade");
    m.ammoCountTxt =
        &k.at(k.node("ammoCountTxt", &hud), kTopRight, {1.f, 1.f}, {-58.f, -118.f}, {140.f, 36.f});
    k.text(*m.ammoCountTxt, "\u221E", 30, eng::TextAlign::MiddleRight);
}

void buildButtons(HudKit& k, eng::SceneObject& hud, Manager& m, GameVars& gv) {
    // A ring behind the injection button draws the eye to it the first time.
    m.buttonCircleUI =
        &k.at(k.node("buttonCircleUI", &hud, false), kRight, kCenter, {-74.f, 190.f}, {116.f, 116.f});
    k.image(*m.buttonCircleUI, "btn_generic", {1.f, 0.9f, 0.2f, 0.55f});
    // Injection, mask and night vision form a column at y = 190, 92 and -6: steps of 98 for
    // buttons 88 high, so 10 stay free between them. The ring has the same centre and is 116 wide,
    // so 14 of it show on each side.
    m.buttonUseInjection =
        &k.at(k.node("buttonUseInjection", &hud, false), kRight, kCenter, {-74.f, 190.f}, {88.f, 88.f});
    k.button(*m.buttonUseInjection, "btn_injection", kHudControlInjection);
    // Hangs from the bottom edge of the button by its own top edge. As a child it appears and
    // disappears with the button.
    m.injectionTextUI = &k.at(k.node("injectionTextUI", m.buttonUseInjection), {0.5f, 0.f}, {0.5f, 1.f},
                              {0.f, -2.f}, {88.f, 26.f});
    k.text(*m.injectionTextUI, "0x", 20, eng::TextAlign::UpperCenter);
    m.tutorialInjection =
        &k.at(k.node("tutorialInjection", &hud, false), kRight, kRight, {-128.f, 190.f}, {420.f, 40.f});
    k.text(*m.tutorialInjection, "TAP TO INJECT THE ANTIDOTE", 24, eng::TextAlign::MiddleRight, kPraise);

    m.buttonUseMask =
        &k.at(k.node("buttonUseMask", &hud, false), kRight, kCenter, {-74.f, 92.f}, {88.f, 88.f});
    k.button(*m.buttonUseMask, "btn_mask", kHudControlMask);

    Manager::NightVissionProperties& nv = m.nightVissionProperties;
    nv.triagleButton =
        &k.at(k.node("triagleButton", &hud, false), kRight, kCenter, {-74.f, -6.f}, {88.f, 88.f});
    // Besides pressing its control, this button calls a GameVars method by name, so it needs the
    // object that carries GameVars as its target.
    k.button(*nv.triagleButton, "btn_nightvision", kHudControlNightVision, &gv.gameObject(),
             byName::GameVars_NIGHT_VISION_ON.member);
    nv.tutorial =
        &k.at(k.node("nightVissionTutorial", &hud, false), kRight, kRight, {-128.f, -6.f}, {420.f, 40.f});
    k.text(*nv.tutorial, "TAP FOR NIGHT VISION", 24, eng::TextAlign::MiddleRight, kPraise);

    m.phoneUI = &k.at(k.node("phoneUI", &hud, false), kLeft, kLeft, {24.f, 90.f}, {150.f, 44.f});
    k.image(*m.phoneUI, "panel_dark");
    // No field points to this label. It can be reached only as a child of phoneUI under this name,
    // so the name must stay.
    k.text(k.fill(k.node("phoneTimerLabel", m.phoneUI)), "", 26, eng::TextAlign::MiddleCenter);
}

// The kill-combo and headshot banners slide in from the left edge and park just off it; their
// texts hang from their right edge so the parking places keep them out of sight.
void buildBanners(HudKit& k, eng::SceneObject& hud, Manager& m) {
    Manager::ComboHits& c = m.comboHits;
    constexpr Vec2 kHang{1.f, 0.5f};
    // The container has no size, so all its children's anchors fall on one point and the x values
    // simply add up. The kills text ends at 160 - 170 = -10 and the praise words at 160 - 215 =
    // -55, both left of the HUD's edge.
    c.comboHitsContainer =
        &k.at(k.node("comboHitsContainer", &hud, false), kLeft, kLeft, {160.f, 150.f}, {0.f, 0.f});
    c.killsText =
        &k.at(k.node("killsText", c.comboHitsContainer), kLeft, kHang, {-170.f, 0.f}, {160.f, 44.f});
    k.text(*c.killsText, "", 34, eng::TextAlign::MiddleRight);
    k.image(k.at(k.node("killIcon", c.killsText), kLeft, kHang, {-6.f, 0.f}, {36.f, 36.f}), "icon_kill");
    c.COMBOText =
        &k.at(k.node("COMBOText", c.comboHitsContainer), kLeft, kHang, {-170.f, -44.f}, {140.f, 40.f});
    k.text(*c.COMBOText, "COMBO!", 30, eng::TextAlign::MiddleRight, kPraise);
    // The three words share one parking place and size; only name and text differ. Manager::reset
    // repeats the -215, so both must change together.
    const auto praise = [&](const char* name, const char* word) {
        eng::SceneObject& o =
            k.at(k.node(name, c.comboHitsContainer), kLeft, kHang, {-215.f, 54.f}, {150.f, 54.f});
        k.text(o, word, 44, eng::TextAlign::MiddleRight, kPraise);
        return &o;
    };
    c.cool = praise("cool", "COOL!");
    c.great = praise("great", "GREAT!");
    c.wow = praise("wow", "WOW!");

    // Shown from the start, because its children are parked out of sight: the headshot text ends
    // at 580 - 665 = -85, its icon at -85 + 6 + 36 = -43, and the double and triple words at 580 -
    // 614 = -34.
    c.headShotContainer = &k.at(k.node("headShotContainer", &hud), kLeft, kLeft, {580.f, 40.f}, {0.f, 0.f});
    c.headshotText =
        &k.at(k.node("headshotText", c.headShotContainer), kLeft, kHang, {-665.f, -20.f}, {170.f, 44.f});
    k.text(*c.headshotText, "HEADSHOT", 28, eng::TextAlign::MiddleRight, kWarning);
    k.image(k.at(k.node("headshotIcon", c.headshotText), kRight, {0.f, 0.5f}, {6.f, 0.f}, {36.f, 36.f}),
            "icon_headshot");
    c.doubleText =
        &k.at(k.node("doubleText", c.headShotContainer), kLeft, kHang, {-614.f, 26.f}, {120.f, 44.f});
    k.text(*c.doubleText, "DOUBLE", 34, eng::TextAlign::MiddleRight, kPraise);
    c.tripleText =
        &k.at(k.node("tripleText", c.headShotContainer), kLeft, kHang, {-614.f, 26.f}, {120.f, 44.f});
    k.text(*c.tripleText, "TRIPLE", 34, eng::TextAlign::MiddleRight, kPraise);
}

// The note opens like a curtain below the middle of the screen: two dark bars part, a white band
// fades in with the weapon's name, and the weapon's picture grows out of nothing.
void buildNewWeaponNote(HudKit& k, eng::SceneObject& hud, Manager& m,
                        std::span<const std::string_view> weapons) {
    Manager::UINewWeapon& n = m.uiNewWeaponNote;
    n.screen = &k.fill(k.node("newWeaponNote", &hud, false));
    // Centred at -131 and 150 high, the band reaches from -206 to -56, measured from the middle of
    // the screen.
    n.whiteCenter = &k.band(k.node("whiteCenter", n.screen), -131.f, 150.f);
    k.image(*n.whiteCenter, "panel");
    k.text(k.at(k.node("newWeaponCaption", n.whiteCenter), kTop, {0.5f, 1.f}, {0.f, -8.f}, {600.f, 30.f}),
           "NEW WEAPON UNLOCKED", 22, eng::TextAlign::MiddleCenter, kCream);
    // The name begins 20 right of the centre. The picture, 200 wide and centred at -140, ends at
    // -40, so 60 units separate the two.
    n.weaponName =
        &k.at(k.node("weaponName", n.whiteCenter), kCenter, {0.f, 0.5f}, {20.f, -10.f}, {460.f, 60.f});
    k.text(*n.weaponName, "", 44, eng::TextAlign::MiddleLeft);
    n.imageWeapon = &k.at(k.node("imageWeapon", n.screen), kCenter, kCenter, {-140.f, -144.f}, {200.f, 96.f});
    // A scale of zero in x and y also shrinks the weapon pictures below it to nothing, so showing
    // one of them has no visible effect until this object grows.
    n.imageWeapon->transform().setLocalScale({0.f, 0.f, 1.f});
    // One hidden picture per weapon. The object carries the bare name and only the art has the
    // prefix: "ak47" uses "weapon_ak47".
    for (std::string_view w : weapons)
        k.image(k.fill(k.node(std::string(w), n.imageWeapon, false)), "weapon_" + std::string(w));
    // The bars start 1.23 apart although each is 24 high, so they almost coincide: the closed
    // curtain. They are created after the white band and therefore lie over it.
    n.upperBar = &k.band(k.node("upperBar", n.screen), -114.27f, 24.f);
    k.image(*n.upperBar, "panel_dark", eng::Color::black());
    n.lowerBar = &k.band(k.node("lowerBar", n.screen), -115.5f, 24.f);
    k.image(*n.lowerBar, "panel_dark", eng::Color::black());
}

// Everything that must cover the whole game, menus included, whatever order the scene builds
// its screens in.
void buildOverlay(HudKit& k, Manager& m) {
    // Has no parent, so hiding the HUD root or the menu leaves it alone. Being a separate canvas,
    // it needs the reference size and match value set again to scale like a canvas made by
    // buildHud.
    eng::SceneObject& overlay = k.node("HudOverlay", nullptr);
    eng::Canvas& canvas = overlay.addComponent<eng::Canvas>();
    canvas.referenceResolution = {kHudReferenceWidth, kHudReferenceHeight};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = 100;

    m.pauseScreen = &k.fill(k.node("pauseScreen", &overlay, false));
    // Takes touches again, so that a tap beside the play button does not reach the controls
    // underneath.
    k.image(*m.pauseScreen, "black", {0.f, 0.f, 0.f, 0.75f}).raycastTarget = true;
    k.text(k.at(k.node("pausedText", m.pauseScreen), kCenter, kCenter, {0.f, 90.f}, {600.f, 80.f}), "PAUSED",
           64, eng::TextAlign::MiddleCenter);
    // "UNPAUSE_GAME" here and "hideMessagePopup" below are names that Manager::describe registers.
    // Renaming a method means changing both places.
    k.button(k.at(k.node("playButton", m.pauseScreen), kCenter, kCenter, {0.f, -40.f}, {120.f, 120.f}),
             "btn_play", kHudControlUnpause, &m.gameObject(), "UNPAUSE_GAME");

    m.messagePopupContainer = &k.fill(k.node("messagePopupContainer", &overlay, false));
    k.image(*m.messagePopupContainer, "black", kDim).raycastTarget = true;
    eng::SceneObject& panel =
        k.at(k.node("messagePanel", m.messagePopupContainer), kCenter, kCenter, {0.f, 0.f}, {640.f, 260.f});
    k.image(panel, "panel");
    m.msgPopupText = &k.at(k.node("msgPopupText", &panel), kCenter, kCenter, {0.f, 36.f}, {580.f, 130.f});
    k.text(*m.msgPopupText, "", 34, eng::TextAlign::MiddleCenter);
    eng::SceneObject& ok =
        k.at(k.node("okButton", &panel), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 22.f}, {180.f, 64.f});
    k.button(ok, "btn_generic", kHudControlPopupOk, &m.gameObject(), "hideMessagePopup");
    k.text(k.fill(k.node("okText", &ok)), "OK", 30, eng::TextAlign::MiddleCenter, kInk);

    // Last, so it covers the pause screen and the popup too. Black even where its art is missing.
    m.blackFade = &k.fill(k.node("blackFade", &overlay, false));
    eng::UiImage& black = k.image(*m.blackFade, "black", eng::Color::black());
    // While the fade is shown it also holds back touches, even when it is nearly transparent.
    black.raycastTarget = true;
    black.screenFlash = true;
}

} // namespace

// Has to run before Manager::start, which uses the canvas, the version label and the combo
// container set here.
void buildHud(eng::Scene& scene, eng::SceneObject& canvasObject, Manager& manager, GameVars& gameVars,
              std::span<const std::string_view> weaponNames) {
    HudKit k(scene);
    // A canvas that is already there keeps its own reference size and match value; the defaults
    // apply only to one added here.
    eng::Canvas* canvas = canvasObject.getComponent<eng::Canvas>();
    if (!canvas) {
        canvas = &canvasObject.addComponent<eng::Canvas>();
        canvas->referenceResolution = {kHudReferenceWidth, kHudReferenceHeight};
        canvas->matchWidthOrHeight = 0.5f;
    }
    manager.myCanvas = canvas;

    // The root starts hidden, so parts created as shown stay invisible until a run shows the root.
    eng::SceneObject& hud = k.fill(k.node("gameStatSceneObject", &canvasObject, false));
    gameVars.gameStatSceneObject = &hud;
    buildTopLeft(k, hud, manager);
    buildTop(k, hud, manager);
    buildAmmunition(k, hud, manager, gameVars);
    buildButtons(k, hud, manager, gameVars);
    buildBanners(k, hud, manager);
    buildNewWeaponNote(k, hud, manager, weaponNames);

    // The version label goes on the menu, or straight on the canvas when there is no menu. Under
    // the hidden HUD root it could not be seen before a run.
    eng::SceneObject* menu = gameVars.mainMenuScreen ? gameVars.mainMenuScreen : &canvasObject;
    // Up in the corner over the platform's wall, clear of the train and its wheels.
    manager.versionNum =
        &k.at(k.node("versionNum", menu), kTopRight, {1.f, 1.f}, {-12.f, -8.f}, {200.f, 24.f});
    k.text(*manager.versionNum, "", 16, eng::TextAlign::UpperRight, {kInk.r, kInk.g, kInk.b, 0.75f});

    buildOverlay(k, manager);
}

} // namespace relvano
