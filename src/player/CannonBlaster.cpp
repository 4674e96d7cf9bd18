/*
 * Runs one timed appearance of the beam on each enable, using tweens for the looks and named
 * timers for the hit area. onEnable first undoes what the last appearance left behind, then queues
 * everything at once; update rolls the wave meanwhile. TURN_OFF starts the exit and disableMe ends
 * it by deactivating the object, ready for another enable.
 */
#include "player/CannonBlaster.h"

#include "core/SceneLinks.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

namespace relvano {

namespace {

eng::TweenOptions after(float delay, eng::Ease ease = eng::Ease::OutQuad) {
    eng::TweenOptions o;
    o.delay = delay;
    o.ease = ease;
    return o;
}

} // namespace

void CannonBlaster::describe(eng::Describer& d) {
    d.op("turnOnHitCollider", &CannonBlaster::turnOnHitCollider);
    d.op("turnOffHitCollider", &CannonBlaster::turnOffHitCollider);
    d.op("TURN_OFF", &CannonBlaster::TURN_OFF);
    d.op("disableMe", &CannonBlaster::disableMe);
}

void CannonBlaster::awake() {
    // The starting point is taken once, before update has rolled the wave, so each later enable
    // can put it back there.
    if (redWave) redWavePnt = redWave->transform().position().xy();
}

void CannonBlaster::onEnable() {
    eng::Tweens& tw = runtime().tweens;
    eng::Vec3 p = transform().position();
    p.y = kWorldY;
    transform().setPosition(p);
    // The last exit left the duck at height 6, and a lift still running would pull it up again
    // after the reset above.
    tw.stopAll(gameObject());
    if (greenLight) {
        tw.stopAll(*greenLight);
        eng::Tweens::setAlpha(*greenLight, 0.f);
        tw.alphaTo(*greenLight, 0.8f, 0.5f, after(0.75f));
        eng::Vec3 s = greenLight->transform().localScale();
        greenLight->transform().setLocalScale({s.x, 0.f, s.z});
        tw.scaleTo(*greenLight, {s.x, 3.3f, s.z}, 0.77f, after(0.75f, eng::Ease::OutCirc));
    }
    if (redWave) {
        tw.stopAll(*redWave);
        eng::Tweens::setAlpha(*redWave, 0.f);
        tw.alphaTo(*redWave, 1.f, 1.2f, after(kHitOn));
        // The fade-in runs from 1.08 s to 2.28 s, so this fade-out at 2.3 s starts just after it
        // and the two do not fight over the alpha.
        tw.alphaTo(*redWave, 0.f, 1.f, after(2.3f));
        const eng::Vec3 at = redWave->transform().position();
        redWave->transform().setPosition({redWavePnt.x, redWavePnt.y, at.z});
        eng::Vec3 s = redWave->transform().localScale();
        redWave->transform().setLocalScale({s.x, 0.f, s.z});
        tw.scaleTo(*redWave, {s.x, 1.7f, s.z}, 0.4f, after(0.75f, eng::Ease::OutExpo));
    }
    invoke("TURN_OFF", kHitOff);
    invoke("turnOnHitCollider", kHitOn);
    invoke("turnOffHitCollider", kHitOff);
}

void CannonBlaster::onDisable() {
    // Being put away between the two hit timers would otherwise leave the area up for the next
    // appearance.
    hide(hitCollider);
    // A cannon put away early (the run cleared) must not come back to life on its old timers.
    cancelInvoke("TURN_OFF");
    cancelInvoke("turnOnHitCollider");
    cancelInvoke("turnOffHitCollider");
}

void CannonBlaster::update() {
    if (!redWave) return;
    eng::Vec3 p = redWave->transform().position();
    // Scaling by frame time keeps the speed at 0.72 units a second: a frame of 1/30 s moves the
    // wave 0.024.
    p.x += kWaveStep * runtime().time.deltaTime * 60.f;
    redWave->transform().setPosition(p);
}

void CannonBlaster::turnOnHitCollider() {
    show(hitCollider);
}

void CannonBlaster::turnOffHitCollider() {
    hide(hitCollider);
}

void CannonBlaster::TURN_OFF() {
    eng::Tweens& tw = runtime().tweens;
    if (redWave) tw.alphaTo(*redWave, 0.f, 0.4f);
    if (greenLight) tw.alphaTo(*greenLight, 0.f, 0.4f);
    const eng::Vec3 p = transform().position();
    tw.moveWorld(gameObject(), {p.x, 6.f, p.z}, 0.33f, after(0.25f, eng::Ease::InExpo));
    // The lift waits 0.25 s and takes 0.33 s, so it is over at 0.58 s, and the fades at 0.4 s,
    // well before the object is switched off.
    invoke("disableMe", 1.f);
}

void CannonBlaster::disableMe() {
    gameObject().setActive(false);
}

} // namespace relvano
