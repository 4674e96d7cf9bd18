/*
 * Grows and shrinks the tongue through its x scale, one fixed step at a time, with habaTheDila and
 * paliitinAngDila telling which of the two is under way. StartHabaDila begins the growth, touching
 * Yelma turns it round, and doneRetracting sends the boss back and switches the object off.
 * heroUsingMainHandgun, read once at the touch, decides between bite and theft, the speed of the
 * way back and whether the mouth shows a weapon.
 */
#include "enemies/Dila.h"

#include "core/SceneLinks.h"
#include "enemies/SuperZomby.h"
#include "journey/Station.h"
#include "player/Korvan.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Collider2D.h"
#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace relvano {

bool showOnlyWeapon(eng::SceneObject* container, const std::string& weaponName) {
    eng::SceneObject* weapons = container ? container->findChild("weapons") : nullptr;
    if (!weapons) return false;
    bool found = false;
    for (eng::SceneObject* w : weapons->children()) {
        // Names may repeat: the first match is shown and found keeps later ones hidden. Without a
        // match the loop ends with every picture hidden.
        const bool it = !found && w->name() == weaponName;
        w->setActive(it);
        found = found || it;
    }
    return found;
}

// Station 11 fails the first test and gives 12 s, station 9 falls through to 10 s, and 8 or less,
// including the 0 that steal passes without a Station, gives 7.7 s.
float Dila::bonusWeaponDelay(int stationNumber) {
    if (stationNumber >= 12) return 14.f;
    if (stationNumber >= 10) return 12.f;
    if (stationNumber < 9) return 7.7f;
    return 10.f;
}

void Dila::describe(eng::Describer& d) {
    d.op("StartHabaDila", &Dila::StartHabaDila);
    d.op("ResetMe", &Dila::ResetMe);
    d.op("playHigopSound", &Dila::playHigopSound);
    d.field("habaTheDila", habaTheDila);
    d.field("paliitinAngDila", paliitinAngDila);
    d.field("heroWepName", heroWepName);
    d.field("heroUsingMainHandgun", heroUsingMainHandgun);
    d.field("dilaLengthVal", dilaLengthVal);
}

void Dila::onDisable() {
    cancelInvoke("playHigopSound");
}

void Dila::StartHabaDila() {
    gameObject().setActive(true);
    habaTheDila = true;
    paliitinAngDila = false;
    setLength(kStartLength);
}

void Dila::ResetMe() {
    hide(weaponOnDilaContainer);
    hide(weaponOnBibigContainer);
    habaTheDila = false;
    paliitinAngDila = false;
    gameObject().setActive(false);
}

void Dila::playHigopSound() {
    runtime().audio.play("soundHigop", 2.f);
}

void Dila::setLength(float length) {
    dilaLengthVal = length;
    eng::Vec3 s = transform().localScale();
    s.x = length;
    transform().setLocalScale(s);
}

void Dila::fixedUpdate() {
    if (habaTheDila) {
        setLength(dilaLengthVal + kGrowPerStep);
        return;
    }
    if (!paliitinAngDila) return;
    // From 0.91, the length after ten growth steps, a bite is back in 4 steps and a theft in 7.
    // The last step can land below zero, so the end test is <= and doneRetracting sets the length
    // to exactly 0.
    setLength(dilaLengthVal - (heroUsingMainHandgun ? kShrinkAfterBite : kShrinkWithWeapon));
    if (weaponOnDilaContainer && pointOfWeaponOnDila) {
        const eng::Vec3 tip = pointOfWeaponOnDila->transform().position();
        eng::Vec3 at = weaponOnDilaContainer->transform().position();
        weaponOnDilaContainer->transform().setPosition({tip.x, tip.y, at.z});
    }
    if (dilaLengthVal <= 0.f) doneRetracting();
}

void Dila::onTriggerEnter(eng::Collider2D& other) {
    // Only the growing tongue bites: a player who walks into it on its way back loses nothing more.
    if (!habaTheDila || other.gameObject().name() != "Yelma") return;
    // Turning round before anything else limits each extension to one bite or one theft.
    habaTheDila = false;
    paliitinAngDila = true;
    eng::Log::info("DILA HIT YELMA");
    const GameVars* g = GameVars::instance;
    heroUsingMainHandgun = g && g->isUsingMainHandgun;
    if (heroUsingMainHandgun) {
        if (Manager::instance) Manager::instance->minusLifeYelma(kBiteLife);
        return;
    }
    steal();
}

void Dila::steal() {
    GameVars* g = GameVars::instance;
    show(weaponOnDilaContainer);
    // Copied before the equip call below, so the tip and later the mouth show the stolen weapon
    // whatever is in hand by then.
    heroWepName = g ? g->weaponName : std::string();
    if (!showOnlyWeapon(weaponOnDilaContainer, heroWepName))
        eng::Log::warning({"dila: no picture of the stolen weapon \"", heroWepName, "\"; nothing drawn"});
    eng::Log::info({"WEAPON NAME!!!!:", heroWepName});
    invoke("playHigopSound", 0.33f);
    if (Korvan::instance) Korvan::instance->setWeaponPropertiesAndEquipWpn(1);
    const int station = Station::instance ? Station::instance->CURRENT_STATION_NUM : 0;
    if (g) g->invoke("generateBonusWeapon", bonusWeaponDelay(station));
}

void Dila::doneRetracting() {
    setLength(0.f);
    paliitinAngDila = false;
    if (myZomby) {
        myZomby->ZombyDilaGoBack();
        if (myZomby->myReelSpriteAnim) myZomby->myReelSpriteAnim->play("walk", true);
    }
    hide(weaponOnDilaContainer);
    // After a bite nothing was carried back, so the mouth container is left alone.
    if (!heroUsingMainHandgun) {
        show(weaponOnBibigContainer);
        showOnlyWeapon(weaponOnBibigContainer, heroWepName);
    }
    // Last: the tongue's own object goes out with it.
    gameObject().setActive(false);
}

} // namespace relvano
