// The ammunition HUD — one strip of bullet icons per kind of ammunition, counting a clip down and
// starting over, or a bar for the weapons that drain — and the weapon bags' new weapons with the
// note that opens over them.
#include "core/SceneLinks.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "journey/Station.h"
#include "player/WeaponProperties.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace relvano {
namespace {

// The note's two bars close over its middle and open to frame the weapon (local y).
constexpr float kUpperBarClosed = -114.27f;
constexpr float kLowerBarClosed = -115.5f;
// Opening lifts the upper bar by 69.67 and drops the lower one by 102, so the gap grows unevenly
// around the middle.
constexpr float kUpperBarOpen = -44.6f;
constexpr float kLowerBarOpen = -217.5f;

// The x and z of the target are read when the call is made, not when the delay ends, so the object
// should not be moved sideways in between.
void tweenY(eng::SceneObject* o, float y, float time, float delay) {
    if (!o) return;
    const eng::Vec3 p = o->transform().localPosition();
    eng::TweenOptions opts;
    opts.delay = delay;
    opts.ease = eng::Ease::OutExpo;
    o->scene().runtime().tweens.moveLocal(*o, {p.x, y, p.z}, time, opts);
}

// The cast to unsigned char is required: std::toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string upperCase(std::string s) {
    for (char& ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

} // namespace

// Looks the icons up once by name so that updateUIBullet need not search on every shot. Names
// count from 1, so a strip with 3 children is searched for "bulletIcon (1)" to "bulletIcon (3)".
void Manager::collectBulletIcons() {
    stripIcons_.clear();
    stripIcons_.resize(UI_BULLETS.size());
    for (std::size_t i = 0; i < UI_BULLETS.size(); ++i) {
        const eng::SceneObject* strip = UI_BULLETS[i];
        // A null strip keeps its empty list, so the positions still match uiBulletKind.
        if (!strip) continue;
        const std::size_t n = strip->children().size();
        for (std::size_t k = 1; k <= n; ++k)
            stripIcons_[i].push_back(strip->findChild("bulletIcon (" + std::to_string(k) + ")"));
    }
    // updateUIBullet compares this with the current number of strips and collects again only when
    // they differ.
    stripIconsFor_ = UI_BULLETS.size();
}

// The pointer leads into stripIcons_, so collecting again invalidates it; fetch it after
// collectBulletIcons, as updateUIBullet does.
const std::vector<eng::SceneObject*>* Manager::currentStripIcons() const {
    if (uiBulletKind < 0 || static_cast<std::size_t>(uiBulletKind) >= stripIcons_.size()) return nullptr;
    return &stripIcons_[static_cast<std::size_t>(uiBulletKind)];
}

// All strips are hidden before one is shown, so a change of kind leaves no old strip behind; in
// bar mode none comes back.
void Manager::updateUiBulletKind() {
    for (eng::SceneObject* strip : UI_BULLETS)
        hide(strip);
    const GameVars* gv = GameVars::instance;
    if (gv && gv->isWeaponUiBulletScaleBar) return;
    if (uiBulletKind >= 0 && static_cast<std::size_t>(uiBulletKind) < UI_BULLETS.size())
        show(UI_BULLETS[static_cast<std::size_t>(uiBulletKind)]);
}

// Draws the current count and then steps it down for the next call. With 3 icons, successive calls
// show 3, 2, 1 and then 3 again.
void Manager::updateUIBullet() {
    GameVars* gv = GameVars::instance;
    if (!gv) return;
    // The bar shows the share of the load that is left, for example 15 of 60 as 0.25. At zero the
    // flag is cleared, so the next call takes the strip path.
    if (gv->isWeaponUiBulletScaleBar) {
        // A weapon without a load has nothing left to show.
        const float left = gv->originalMagazineLoad > 0 ? static_cast<float>(gv->magazine) /
                                                              static_cast<float>(gv->originalMagazineLoad)
                                                        : 0.f;
        if (gv->uiWepScaleBarGmObj)
            if (auto* bar = gv->uiWepScaleBarGmObj->getComponent<eng::UiImage>())
                bar->fillAmount = std::clamp(left, 0.f, 1.f);
        if (left <= 0.f) gv->isWeaponUiBulletScaleBar = false;
        return;
    }
    if (stripIconsFor_ != UI_BULLETS.size()) collectBulletIcons();
    const std::vector<eng::SceneObject*>* icons = currentStripIcons();
    if (!icons) return;
    // A clip of a picked-up weapon never shows more than the shots it has left.
    if (!gv->isUsingMainHandgun && ui_bulletDeduct > gv->magazine) ui_bulletDeduct = gv->magazine;
    for (std::size_t k = 1; k <= icons->size(); ++k)
        setShown((*icons)[k - 1], static_cast<int>(k) <= ui_bulletDeduct);
    // The old value decides the restart, so both 1 and a count cut to 0 by an empty magazine go
    // back to the full strip.
    const int before = ui_bulletDeduct;
    ui_bulletDeduct -= 1;
    if (before <= 1) ui_bulletDeduct = static_cast<int>(icons->size());
}

// A hidden strip counts as 0, whatever state its icons are in.
int Manager::bulletIconsShown() const {
    const std::vector<eng::SceneObject*>* icons = currentStripIcons();
    if (!icons || !isShown(UI_BULLETS[static_cast<std::size_t>(uiBulletKind)])) return 0;
    return static_cast<int>(
        std::count_if(icons->begin(), icons->end(), [](const eng::SceneObject* o) { return isShown(o); }));
}

void Manager::UNLOCK_NEW_WEAPON() {
    unlockStationWeapon(false);
}

void Manager::UNLOCK_NEW_WEAPON2() {
    unlockStationWeapon(true);
}

// The bags of a stretch hold the weapons of the station the train just left.
void Manager::unlockStationWeapon(bool second) {
    // At stage_num 3 this is record 2. At stage 0, or without a station, it is -1: nothing is
    // unlocked, but the note below still opens.
    const int station = (Station::instance ? Station::instance->stage_num : 0) - 1;
    const Station* st = Station::instance;
    if (st && station >= 0 && static_cast<std::size_t>(station) < st->eachStationProperties.size()) {
        const StationLevelProperties& p = st->eachStationProperties[static_cast<std::size_t>(station)];
        const std::string& name = second ? p.weaponToUnlckNme2 : p.weaponToUnlockName;
        if (!name.empty() && WeaponProperties::instance) WeaponProperties::instance->UNLOCK_NEW_WEAPON(name);
    }
    showNewWeaponNote();
    // The next bonus bag draws a new order that includes the new weapon.
    if (GameVars::instance) GameVars::instance->naRandomizeNaUngBonusWeps = false;
}

// Puts the parts in their closed state, starts the opening tweens and schedules the close. The
// centre fades in from 0.12 to 0.45 s, the weapon grows from 0.33 to 0.88 s, and closing begins at
// 2.75 s.
void Manager::showNewWeaponNote() {
    UINewWeapon& n = uiNewWeaponNote;
    GameVars* gv = GameVars::instance;
    // This has to be a copy, because the field is cleared below while the name is still needed for
    // the picture and the text.
    const std::string name = gv ? gv->stationUnlockWeaponName : std::string();
    show(n.screen);
    placeY(n.upperBar, kUpperBarClosed);
    placeY(n.lowerBar, kLowerBarClosed);
    if (n.whiteCenter) eng::Tweens::setAlpha(*n.whiteCenter, 0.f);
    if (n.imageWeapon) {
        n.imageWeapon->transform().setLocalScale({0.f, 0.f, 1.f});
        // The pictures are matched by object name, so each must be named exactly like its weapon;
        // with no match none is shown.
        for (eng::SceneObject* picture : n.imageWeapon->children())
            setShown(picture, picture->name() == name);
    }
    // The catalogue's display name; the weapon's own name when the catalogue has no such entry.
    const WeaponProperties* wp = WeaponProperties::instance;
    const WeaponSpecs* spec = wp ? wp->spec(wp->indexOf(name)) : nullptr;
    setText(n.weaponName, upperCase(spec ? spec->screenName : name));
    // Cleared once read, so a later note cannot repeat this weapon's name.
    if (gv) gv->stationUnlockWeaponName.clear();

    tweenY(n.upperBar, kUpperBarOpen, 0.7f, 0.f);
    tweenY(n.lowerBar, kLowerBarOpen, 0.7f, 0.f);
    eng::Tweens& tweens = runtime().tweens;
    if (n.whiteCenter) {
        eng::TweenOptions fade;
        fade.delay = 0.12f;
        fade.ease = eng::Ease::Linear;
        tweens.alphaTo(*n.whiteCenter, 1.f, 0.33f, fade);
    }
    if (n.imageWeapon) {
        eng::TweenOptions grow;
        grow.delay = 0.33f;
        grow.ease = eng::Ease::OutExpo;
        tweens.scaleTo(*n.imageWeapon, {1.f, 1.f, 1.f}, 0.55f, grow);
    }
    invoke("closeNewWeaponNote", 2.75f);
}

// The centre and the weapon start to go at once, while the bars wait 0.25 s before they move.
void Manager::closeNewWeaponNote() {
    UINewWeapon& n = uiNewWeaponNote;
    tweenY(n.upperBar, kUpperBarClosed, 0.77f, 0.25f);
    tweenY(n.lowerBar, kLowerBarClosed, 0.77f, 0.25f);
    eng::Tweens& tweens = runtime().tweens;
    if (n.whiteCenter) {
        eng::TweenOptions fade;
        fade.ease = eng::Ease::Linear;
        tweens.alphaTo(*n.whiteCenter, 0.f, 0.5f, fade);
    }
    if (n.imageWeapon) {
        eng::TweenOptions shrink;
        shrink.ease = eng::Ease::InCirc;
        tweens.scaleTo(*n.imageWeapon, {0.f, 0.f, 1.f}, 0.4f, shrink);
    }
    // By 0.75 s the centre's 0.5 s fade and the weapon's 0.4 s shrink are over, so neither is cut
    // off.
    invoke("hideNewWeaponNoteScreen", 0.75f);
}

// Nothing needs resetting here, since showNewWeaponNote sets the bars, alpha and scale itself
// before each opening.
void Manager::hideNewWeaponNoteScreen() {
    hide(uiNewWeaponNote.screen);
}

} // namespace relvano
