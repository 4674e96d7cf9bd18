/*
 * Launches a dropped shield each time it is enabled: onEnable clears the motion left from its last
 * use, gives it a random push and spin, and starts two timers. OnTheT makes it solid, and later
 * poolMe gives it back. awake must have run first, since onEnable uses myTransform unchecked.
 */
#include "enemies/PoliceShield.h"

#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"
#include "journey/Station.h"

namespace relvano {

void policeShield::describe(eng::Describer& d) {
    d.op("OnTheT", &policeShield::OnTheT);
    d.op("poolMe", &policeShield::poolMe);
}

void policeShield::awake() {
    rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    myTransform = &transform();
}

void policeShield::onEnable() {
    setTrigger(false);
    myTransform->setRotation(0.f);
    if (rigidBody) {
        rigidBody->setVelocity({0.f, 0.f});
        rigidBody->setAngularVelocity(0.f);
        rigidBody->addForce(
            {kelmoTools::cosmeticDecimal(15.f, 400.f), kelmoTools::cosmeticDecimal(55.f, 200.f)});
        rigidBody->addTorque(kelmoTools::cosmeticDecimal(-100.f, -50.f));
    }
    const Station* st = Station::instance;
    const bool lastStop = st && st->CURRENT_STATION_NUM == 14 && st->trainIsOnStop;
    // The gap between the two delays is the time it spends solid: 1.55 - 0.48 = 1.07 seconds, or
    // 0.55 - 0.33 = 0.22 at station 14.
    invoke("poolMe", lastStop ? 0.55f : 1.55f);
    invoke("OnTheT", lastStop ? 0.33f : 0.48f);
    // Through everything while it flies up, so it never knocks the player or a zombie about.
    setTrigger(true);
}

void policeShield::onDisable() {
    // A timer left over from this flight could otherwise cut the next one short.
    cancelInvoke("poolMe");
    cancelInvoke("OnTheT");
}

void policeShield::OnTheT() {
    setTrigger(false);
}

void policeShield::poolMe() {
    if (gameObject().activeInHierarchy()) ObjectPool::giveBack(gameObject());
}

void policeShield::setTrigger(bool trigger) {
    if (auto* box = gameObject().getComponent<eng::Collider2D>()) box->isTrigger = trigger;
}

} // namespace relvano
