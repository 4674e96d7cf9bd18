// The game manager's side of the player's life: damage and heals, the health bar, the infection
// meter that turns an untreated player into a zombie, and the night-vision battery.
#include "core/ByNameCalls.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "player/Korvan.h"

#include "engine/SceneObject.h"
#include "engine/UiImage.h"

#include <algorithm>
#include <cmath>

namespace relvano {
namespace {

// Below this much life the bar turns red and a bite infects.
constexpr float kLowLife = 0.5f;

eng::UiImage* imageOf(eng::SceneObject* o) {
    return o ? o->getComponent<eng::UiImage>() : nullptr;
}

} // namespace

void Manager::minusLifeYelma(float val) {
    GameVars* gv = GameVars::instance;
    Korvan* k = Korvan::instance;
    if (!k || (gv && gv->CHEAT_IS_ON)) return;
    k->life -= std::fabs(val);
    if (k->life <= kLowLife && gv && !gv->IS_INFECTED) gv->INFECTED_BY_ZOMBIES();
    if (k->life <= 0.f) {
        k->life = 0.f;
        k->gotoAnimationDead();
    }
    updateUIHealthBar();
}

void Manager::addLife(float val) {
    Korvan* k = Korvan::instance;
    if (!k) return;
    k->life = std::min(k->life + val, k->originalLife);
    updateUIHealthBar();
}

void Manager::fullChargeLife() {
    if (Korvan* k = Korvan::instance) k->life = k->originalLife;
    updateUIHealthBar();
}

void Manager::updateUIHealthBar() {
    Korvan* k = Korvan::instance;
    if (!k) return;
    if (k->life > origLife) k->life = origLife;
    if (eng::UiImage* bar = imageOf(ui_healthBar)) {
        const kelmoTools::Rgba c = k->life <= kLowLife
                                       ? kelmoTools::uiColorFromBytes(250.f, 0.f, 0.f, 255.f)
                                       : kelmoTools::uiColorFromBytes(255.f, 255.f, 255.f, 255.f);
        bar->color = {c.r, c.g, c.b, c.a};
    }
    if (ui_healthBar) kelmoTools::setScaleX(*ui_healthBar, k->life);
}

// With the starting rate the meter fills in about 1299 physics steps (26 s of game time); an
// antidote empties it.
void Manager::updateInfectedMeterBar() {
    GameVars* gv = GameVars::instance;
    if (!gv || !gv->IS_INFECTED) return;
    infectedMeterVal += INFECTION_DECREASE_RATE;
    if (eng::UiImage* bar = imageOf(ui_infectedMeterBar)) bar->fillAmount = std::min(infectedMeterVal, 1.f);
    if (infectedMeterVal >= 1.f && !gv->YELMA_IS_ZOMBY) {
        if (Korvan* k = Korvan::instance) k->transformToZomby();
        hide(uiInfectedMeterContainer);
        gv->YELMA_IS_ZOMBY = true;
    }
}

// The goggles drain only while night vision is on; the charge comes back with the next run.
void Manager::updateNightVBattery() {
    const GameVars* gv = GameVars::instance;
    if (!nightVissionHasCharge || !gv || !gv->isNightVisionOn) return;
    nightVissionBatteryCharge -= nightVissionBatteryDischarge;
    if (eng::UiImage* bar = imageOf(nightVissionProperties.batteryBar))
        bar->fillAmount = std::max(nightVissionBatteryCharge, 0.f);
    if (nightVissionBatteryCharge <= 0.f) {
        nightVissionBatteryCharge = 0.f;
        nightVissionHasCharge = false;
        if (GameVars::instance) GameVars::instance->NIGH_VISSION_OFF();
    }
}

void Manager::nightVisionWarning() {
    show(nightVissionProperties.warningSign);
    cancelInvoke("disableNVWarning");
    invoke("disableNVWarning", 0.7f);
}

void Manager::disableNVWarning() {
    hide(nightVissionProperties.warningSign);
}

void Manager::showNVTutorial() {
    if (!nightVissionHasCharge) return;
    show(nightVissionProperties.tutorial);
    invoke("disableNVTutorial", 5.f);
}

void Manager::disableNVTutorial() {
    hide(nightVissionProperties.tutorial);
}

} // namespace relvano
