// Kill combos and headshot streaks. Each kill (or headshot) opens a 1.12 s window if none is open
// and both banners are free; when the window closes, 5 or more kills slide the kills banner in
// (with "cool" from 7, "great" from 12, "wow" from 25), 2 headshots the double banner and 3 or
// more the triple one. A banner keeps its window shut until it is free again, 1.7 s (kills) or
// 2.33 s (headshots) after its window closed; kills counted meanwhile fall into the next window.
#include "core/SceneLinks.h"
#include "run/Manager.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

#include <string>

namespace relvano {
namespace {

constexpr float kWindow = 1.12f;
// Off-screen and on-screen places of the banner texts (local x).
constexpr float kKillsAway = -170.f;
constexpr float kPraiseAway = -200.f;

} // namespace

void Manager::placeX(eng::SceneObject* o, float x) const {
    if (!o) return;
    const eng::Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({x, p.y, p.z});
}

void Manager::placeY(eng::SceneObject* o, float y) const {
    if (!o) return;
    const eng::Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({p.x, y, p.z});
}

// Local x tweens keep the text's own height.
void Manager::tweenX(eng::SceneObject* o, float x, float time, float delay, eng::Ease ease) const {
    if (!o) return;
    const eng::Vec3 p = o->transform().localPosition();
    eng::TweenOptions opts;
    opts.delay = delay;
    opts.ease = ease;
    runtime().tweens.moveLocal(*o, {x, p.y, p.z}, time, opts);
}

void Manager::comboChecker() {
    ++counterCombo;
    if (isCheck1SecCombo || !doneAnimationCombo || !isDoneHeadAnimUI) return;
    invoke("startCheckIn1Sec", kWindow);
    isCheck1SecCombo = true;
}

void Manager::startCheckIn1Sec() {
    if (counterCombo > 4) showKillsCombo(counterCombo);
    isCheck1SecCombo = false;
    counterCombo = 0;
    invoke("setDoneAnimationCombo", 1.7f);
}

void Manager::showKillsCombo(int kills) {
    ComboHits& c = comboHits;
    if (isShown(c.comboHitsContainer)) return;
    show(c.comboHitsContainer);
    setText(c.killsText, std::to_string(kills) + " kills");
    doneAnimationCombo = false;
    placeX(c.killsText, kKillsAway);
    placeX(c.cool, kPraiseAway);
    placeX(c.great, kPraiseAway);
    placeX(c.wow, kPraiseAway);

    tweenX(c.killsText, 75.f, 0.12f, 0.25f, eng::Ease::OutBounce);
    tweenX(c.COMBOText, 29.3f, 0.23f, 0.f, eng::Ease::OutCirc);
    tweenX(c.killsText, kKillsAway, 0.33f, 1.33f, eng::Ease::InCirc);
    tweenX(c.COMBOText, kKillsAway, 0.33f, 1.33f, eng::Ease::InCirc);

    eng::SceneObject* praise = kills >= 25 ? c.wow : kills >= 12 ? c.great : kills >= 7 ? c.cool : nullptr;
    if (praise) {
        tweenX(praise, 30.f, 0.33f, 1.72f, eng::Ease::OutCirc);
        tweenX(praise, kPraiseAway, 0.1089f, 3.05f, eng::Ease::OutCirc);
    }
    invoke("disableComboHItsContainer", 3.3f);
}

void Manager::setDoneAnimationCombo() {
    doneAnimationCombo = true;
}

void Manager::disableComboHItsContainer() {
    hide(comboHits.comboHitsContainer);
}

void Manager::headShotChecker() {
    ++headShotCounter;
    if (isCheckingHeadCombo || !doneAnimationCombo || !isDoneHeadAnimUI) return;
    invoke("startCheckHeadShotCombo", kWindow);
    isCheckingHeadCombo = true;
}

void Manager::startCheckHeadShotCombo() {
    if (headShotCounter == 2)
        showDoubleHeadShot();
    else if (headShotCounter >= 3)
        showTripleHeadShot();
    headShotCounter = 0;
    isCheckingHeadCombo = false;
    invoke("doneAnimationHeadShotUI", 2.33f);
}

void Manager::showDoubleHeadShot() {
    showHeadShotBanner(false);
}

void Manager::showTripleHeadShot() {
    showHeadShotBanner(true);
}

void Manager::showHeadShotBanner(bool triple) {
    ComboHits& c = comboHits;
    if (isShown(c.comboHitsContainer)) return;
    eng::SceneObject* word = triple ? c.tripleText : c.doubleText;
    isDoneHeadAnimUI = false;
    show(c.headShotContainer);
    show(word);
    hide(triple ? c.doubleText : c.tripleText);
    placeX(c.headshotText, -625.f);
    placeX(c.doubleText, -600.f);
    placeX(c.tripleText, -550.f);
    tweenX(word, triple ? -358.f : -368.f, 0.15f, 0.f, eng::Ease::OutCirc);
    tweenX(c.headshotText, -410.f, 0.16f, 0.2f, eng::Ease::OutExpo);
    tweenX(word, -600.f, 0.23f, 1.2f, eng::Ease::OutExpo);
    tweenX(c.headshotText, -625.f, 0.23f, 1.33f, eng::Ease::OutExpo);
}

void Manager::doneAnimationHeadShotUI() {
    isDoneHeadAnimUI = true;
}

// ---- read-outs ----

std::string Manager::killsBannerText() const {
    return isShown(comboHits.comboHitsContainer) ? textOf(comboHits.killsText) : std::string();
}

std::string Manager::praiseWordShown() const {
    if (!isShown(comboHits.comboHitsContainer)) return {};
    // A word is on screen once it has slid in past the parking place.
    const auto onScreen = [](const eng::SceneObject* o) {
        return o && o->activeInHierarchy() && o->transform().localPosition().x > 0.f;
    };
    if (onScreen(comboHits.wow)) return "wow";
    if (onScreen(comboHits.great)) return "great";
    if (onScreen(comboHits.cool)) return "cool";
    return {};
}

std::string Manager::headshotWordShown() const {
    if (!isShown(comboHits.headShotContainer)) return {};
    const auto onScreen = [](const eng::SceneObject* o) {
        return o && o->activeInHierarchy() && o->transform().localPosition().x > -450.f;
    };
    if (onScreen(comboHits.doubleText)) return "double";
    if (onScreen(comboHits.tripleText)) return "triple";
    return {};
}

} // namespace relvano
