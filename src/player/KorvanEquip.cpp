// Equipping a catalogue entry: the run state takes the record's values, the muzzle and casing
// points are looked up in the chosen character's weapon-point container, and the HUD and the
// pose follow the new weapon.
#include "player/Korvan.h"

#include "audio/SoundSystem.h"
#include "core/ByNameCalls.h"
#include "core/SceneLinks.h"
#include "journey/SubwayManager.h"
#include "player/WeaponEquip.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <string>

namespace relvano {
namespace {

// The HUD's strip for each counter kind (the strips are not numbered like the kinds); -1 keeps
// the strip in use.
int hudStripFor(UIWeaponCounter kind) {
    switch (kind) {
    case UIWeaponCounter::littleBullet:
        return 0;
    case UIWeaponCounter::rifleBullet:
        return 1;
    case UIWeaponCounter::shotgunBullet:
        return 2;
    case UIWeaponCounter::grenadeUI:
        return 3;
    case UIWeaponCounter::minebombUI:
        return 4;
    case UIWeaponCounter::pipebombUI:
        return 5;
    case UIWeaponCounter::bazookaBullet:
    case UIWeaponCounter::scaleBarBase:
        return -1;
    }
    return -1;
}

eng::SceneObject* scaleBar(const GameVars& g) {
    return g.uiWepScaleBarGmObj ? g.uiWepScaleBarGmObj->parent() : nullptr;
}

} // namespace

void Korvan::setWeaponPropertiesAndEquipWpn(int weaponNumKind) {
    GameVars* g = GameVars::instance;
    WeaponProperties* wp = WeaponProperties::instance;
    const WeaponSpecs* s = wp ? wp->spec(weaponNumKind) : nullptr;
    if (!g || !s) {
        eng::Log::warning("Korvan: no weapon " + std::to_string(weaponNumKind) +
                          " in the catalogue; kept the one in hand");
        return;
    }

    // Leaving the flamethrower: its roar stops and the tunnel it lit goes dark again.
    if (const WeaponSpecs* before = wp->spec(kindIndex); before && before->isFlameThrower) {
        if (SoundSystem::instance) SoundSystem::instance->stopFlameLoop();
        if (g->ON_THE_SUBWAY && SubwayManager::instance)
            SubwayManager::instance->enableBlackFromFlameThrower();
    }

    kindIndex = weaponNumKind;
    isBattingOnAction = false;
    g->currentlyOnBat = false;
    hide(flameThrower);

    copyWeaponToRunState(*s, *g);
    // Only the chosen character's container is active, so the lookup finds that character's point.
    if (!s->isBatWeapon) {
        // Kept between pickups, so a pickup in play does not allocate the point's name.
        static std::string pointName;
        pointName.assign(s->name).append("_pnt");
        g->weaponPointGen = scene().find(pointName);
    }
    // A weapon without a casing point of its own ejects from the previous weapon's.
    if (s->bulletCapPos != BulletCapPosition::none) g->weaponPointCap = scene().find(nameOf(s->bulletCapPos));

    g->isWeaponUiBulletScaleBar = false;
    runtime().audio.play("getWeapon");
    hide(scaleBar(*g));
    Manager* m = Manager::instance;
    if (s->uiCounterKind == UIWeaponCounter::scaleBarBase) {
        g->isWeaponUiBulletScaleBar = true;
        show(scaleBar(*g));
    } else if (const int strip = hudStripFor(s->uiCounterKind); strip >= 0 && m) {
        m->uiBulletKind = strip;
    }

    mineBombCounter = 0;
    if (m) {
        // The clip counts down from a full strip of icons.
        if (m->uiBulletKind >= 0 && static_cast<std::size_t>(m->uiBulletKind) < m->UI_BULLETS.size() &&
            m->UI_BULLETS[static_cast<std::size_t>(m->uiBulletKind)])
            m->ui_bulletDeduct =
                static_cast<int>(m->UI_BULLETS[static_cast<std::size_t>(m->uiBulletKind)]->children().size());
        m->updateUiBulletKind();
        m->updateUIBullet();
    }

    if (currentlyOnStation())
        gotoIdeWeaponSet();
    else
        playWalkAnimation();
}

} // namespace relvano
