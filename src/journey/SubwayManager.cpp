#include "journey/SubwayManager.h"

#include "audio/SoundSystem.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "enemies/Enemy.h"
#include "journey/Station.h"
#include "player/Korvan.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

namespace relvano {

namespace {

bool onSubway() {
    return GameVars::instance && GameVars::instance->ON_THE_SUBWAY;
}

bool nightVisionOn() {
    return GameVars::instance && GameVars::instance->isNightVisionOn;
}

bool shown(const eng::SceneObject* o) {
    return o && o->activeSelf();
}

// The catalogue entry in the player's hands, or nullptr.
const WeaponSpecs* heldWeapon() {
    const GameVars* g = GameVars::instance;
    if (!g || !g->korvan || !WeaponProperties::instance) return nullptr;
    return WeaponProperties::instance->spec(g->korvan->kindIndex);
}

void nightVisionOff() {
    if (GameVars::instance) GameVars::instance->NIGH_VISSION_OFF();
}

} // namespace

void SubwayManager::describe(eng::Describer& d) {
    d.op("turnOnSubway", &SubwayManager::turnOnSubway);
    d.op("subwayAhead", &SubwayManager::subwayAhead);
    d.op("SUBWAY_FINISH", &SubwayManager::SUBWAY_FINISH);
    d.op("TURN_OFF_SUBWAY", &SubwayManager::TURN_OFF_SUBWAY);
    d.op("sparkGun", &SubwayManager::sparkGun);
    d.op("enableBlack", &SubwayManager::enableBlack);
    d.op("enableBlackFromFlameThrower", &SubwayManager::enableBlackFromFlameThrower);
    d.op("explostionLightVisible", &SubwayManager::explostionLightVisible);
    d.op("doneExplosion", &SubwayManager::doneExplosion);
    d.op("pipeBombBlinkVisible", &SubwayManager::pipeBombBlinkVisible);
    d.op("hidePipeBombSpark", &SubwayManager::hidePipeBombSpark);
    d.op("hideAllEnemyEye", &SubwayManager::hideAllEnemyEye);
    d.op("GO_TO_SUBWAY", &SubwayManager::GO_TO_SUBWAY);
    d.op("fadeInSubwayText", &SubwayManager::fadeInSubwayText);
    d.op("fadeSubwayText", &SubwayManager::fadeSubwayText);
    d.op("litawEyesEnemy", &SubwayManager::litawEyesEnemy);
    d.op("showEnemyEye", &SubwayManager::showEnemyEye);
    d.field("sound", sound);
    d.field("isFlasingGun", isFlasingGun);
    d.field("hasExplosionLight", hasExplosionLight);
}

void SubwayManager::start() {
    registerInstance();
}

void SubwayManager::turnOnSubway(int subwayLengthInSec) {
    GO_TO_SUBWAY();
    float length = static_cast<float>(subwayLengthInSec);
    if (Station::instance && Station::instance->CURRENT_STATION_NUM == kLongStretchStation)
        length = kLongStretch;
    // A stretch of no length is over as soon as it starts.
    if (length <= 0.f) {
        SUBWAY_FINISH();
        return;
    }
    invoke("SUBWAY_FINISH", length);
}

void SubwayManager::subwayAhead() {
    eng::RenderSettings& render = runtime().render;
    if (SUBWAY_OBJECTS) render.prepareArtAhead(SUBWAY_OBJECTS->handle());
    if (subwayBlackWindow) render.prepareArtAhead(subwayBlackWindow->handle());
}

void SubwayManager::GO_TO_SUBWAY() {
    GameVars* g = GameVars::instance;
    if (g && g->CHEAT_IS_ON) return;
    if (Manager::instance) Manager::instance->showNVTutorial();
    if (SoundSystem::instance && !sound.empty()) SoundSystem::instance->playAudioClip(sound, 1.f, false);
    isFlasingGun = false;
    if (g) g->ON_THE_SUBWAY = true;
    show(subwaySpark);
    if (!nightVisionOn()) show(SUBWAY_OBJECTS);
    show(subwayBlackWindow);
    show(subwayDarkBlack);
    invoke("litawEyesEnemy", 0.f);
    invoke("fadeInSubwayText", kCaptionIn);
}

void SubwayManager::fadeInSubwayText() {
    if (!subwayText) return;
    show(subwayText);
    eng::Tweens::setAlpha(*subwayText, 0.f);
    kelmoTools::fadeAlpha(*subwayText, kCaptionFade, 1.f, 0.f, "subwayTextIn");
    invoke("fadeSubwayText", kCaptionHold);
}

void SubwayManager::fadeSubwayText() {
    if (subwayText) kelmoTools::fadeAlpha(*subwayText, kCaptionFade, 0.f, 0.f, "subwayTextOut");
}

void SubwayManager::litawEyesEnemy() {
    show(subwaySpark);
    everyZombie(EyeCall::OnSubway);
}

bool SubwayManager::lightsAllowed() const {
    return onSubway() && !nightVisionOn();
}

void SubwayManager::sparkGun() {
    if (!lightsAllowed() || isFlasingGun) return;
    isFlasingGun = true;
    everyZombie(EyeCall::Hide);
    hide(explosionSpark);
    hide(subwaySpark);
    hide(laserLightSpark);
    const WeaponSpecs* w = heldWeapon();
    if (w && w->isAliengun) {
        show(laserLightSpark);
        invoke("enableBlack", kLaserFlash);
    } else {
        show(subwaySpark);
        // The flame stays lit until the flamethrower itself puts the dark back.
        if (!(w && w->isFlameThrower)) {
            const bool handgun = GameVars::instance && GameVars::instance->isHandgun;
            invoke("enableBlack", handgun ? kHandgunFlash : kRifleFlash);
        }
    }
    if (subwaySpark)
        if (auto* sprite = subwaySpark->getComponent<eng::Sprite>())
            sprite->color = {1.f, 1.f, 1.f, kelmoTools::randomDecimal(0.7f, 1.f)};
    hide(subwayDarkBlack);
}

void SubwayManager::enableBlack() {
    isFlasingGun = false;
    cancelInvoke("showEnemyEye");
    invoke("showEnemyEye", kEyesBackAfter);
    show(subwayDarkBlack);
}

void SubwayManager::enableBlackFromFlameThrower() {
    enableBlack();
}

void SubwayManager::showEnemyEye() {
    if (nightVisionOn() || !shown(subwayDarkBlack) || !onSubway()) return;
    everyZombie(EyeCall::Show);
}

void SubwayManager::explostionLightVisible() {
    if (!lightsAllowed() || hasExplosionLight) return;
    hasExplosionLight = true;
    everyZombie(EyeCall::Hide);
    show(explosionSpark);
    hide(subwaySpark);
    hide(laserLightSpark);
    hide(pipeBombSpark);
    hide(subwayDarkBlack);
    invoke("doneExplosion", kExplosionLight);
}

void SubwayManager::doneExplosion() {
    hasExplosionLight = false;
    cancelInvoke("showEnemyEye");
    invoke("showEnemyEye", 0.f);
    hide(explosionSpark);
    show(subwaySpark);
    show(subwayDarkBlack);
}

void SubwayManager::pipeBombBlinkVisible() {
    if (!lightsAllowed() || hasExplosionLight) return;
    eng::SceneObject* bomb = scene().findWithTag("pipeBomb");
    // The light goes where the bomb is; with no bomb in the car there is nothing to light.
    if (!bomb) {
        eng::Log::warning(
            "subway: a pipe bomb blinked but no object is tagged \"pipeBomb\"; its light stays off");
        return;
    }
    hasExplosionLight = true;
    everyZombie(EyeCall::Hide);
    if (pipeBombSpark) {
        const eng::Vec3 p = bomb->transform().position();
        const eng::Vec3 own = pipeBombSpark->transform().position();
        pipeBombSpark->transform().setPosition({p.x, p.y, own.z});
        show(pipeBombSpark);
    }
    hide(subwaySpark);
    hide(subwayDarkBlack);
}

void SubwayManager::hidePipeBombSpark() {
    hide(pipeBombSpark);
    hasExplosionLight = false;
    // Only the subway's own dark comes back: outside it the spark and overlay stay put away.
    if (!onSubway()) return;
    show(subwaySpark);
    show(subwayDarkBlack);
}

void SubwayManager::SUBWAY_FINISH() {
    for (const char* op : {"doneExplosion", "showEnemyEye", "litawEyesEnemy", "enableBlack", "SUBWAY_FINISH"})
        cancelInvoke(op);
    hide(subwayText);
    hide(subwayBlackWindow);
    isFlasingGun = false;
    if (GameVars::instance) GameVars::instance->ON_THE_SUBWAY = false;
    everyZombie(EyeCall::Hide);
    hide(subwaySpark);
    hide(SUBWAY_OBJECTS);
    nightVisionOff();
    const bool over = GameVars::instance && GameVars::instance->isGameOver;
    if (!over && Manager::instance) Manager::instance->FADE_OUT_BLACK(0.33f);
}

void SubwayManager::TURN_OFF_SUBWAY() {
    for (const char* op : {"doneExplosion", "showEnemyEye", "litawEyesEnemy", "enableBlack", "fadeSubwayText",
                           "fadeInSubwayText", "SUBWAY_FINISH"})
        cancelInvoke(op);
    isFlasingGun = false;
    hasExplosionLight = false;
    if (GameVars::instance) GameVars::instance->ON_THE_SUBWAY = false;
    hide(subwayText);
    hide(subwaySpark);
    hide(explosionSpark);
    hide(pipeBombSpark);
    hide(laserLightSpark);
    // Left up for the next stretch, under the hidden darkness layers.
    show(subwayDarkBlack);
    everyZombie(EyeCall::Hide);
    hide(SUBWAY_OBJECTS);
    hide(subwayBlackWindow);
    nightVisionOff();
}

void SubwayManager::hideAllEnemyEye() {
    everyZombie(EyeCall::Hide);
}

void SubwayManager::everyZombie(EyeCall call) {
    tagged_.clear();
    scene().findAllWithTag("enemy", tagged_);
    for (eng::SceneObject* o : tagged_) {
        Enemy* e = o->getComponent<Enemy>();
        if (!e) continue;
        switch (call) {
        case EyeCall::Show:
            e->showEye();
            break;
        case EyeCall::Hide:
            e->hideEye();
            break;
        case EyeCall::OnSubway:
            e->ON_SUBWAY();
            break;
        }
    }
}

} // namespace relvano
