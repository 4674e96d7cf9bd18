// The small self-running behaviours the scene attaches to objects.
#include "core/Blinking.h"
#include "core/DisableOnSeconds.h"
#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "core/Levitate.h"
#include "core/MoveX.h"
#include "core/RotateMe.h"
#include "core/VibrateGameObj.h"
#include "core/WiggleAnim.h"

#include "engine/Runtime.h"

#include <cmath>

namespace relvano {
namespace {

// Changes only x and y; the z scale is read back first, so whatever depth the object was given
// survives.
void setScale2(eng::Transform& t, eng::Vec2 s) {
    const float z = t.localScale().z;
    t.setLocalScale({s.x, s.y, z});
}

} // namespace

// ---- blinking ----

void blinking::describe(eng::Describer& d) {
    d.field("sec", sec);
    d.field("isLitaw", isLitaw);
    d.field("tym", tym);
}

void blinking::start() {
    // Taken before the first flip, because blinking later sets the live scale to zero and the size
    // could not be read back from it.
    const eng::Vec3 s = transform().localScale();
    origScale = {s.x, s.y};
    isLitaw = false;
}

void blinking::fixedUpdate() {
    // Each physics step adds a fixed 0.01, whatever the step really lasts: sec = 0.5 means a flip
    // about every 50 steps. isLitaw starts false, so the first flip just sets the original size
    // again, and the object first vanishes on the second.
    tym += 0.01f;
    if (tym < sec) return;
    tym = 0.f;
    setScale2(transform(), isLitaw ? eng::Vec2{0.f, 0.f} : origScale);
    isLitaw = !isLitaw;
    const eng::Vec3 l = transform().localScale();
    transform().setSteadyScale(eng::Vec3{origScale.x, origScale.y, l.z});
}

// ---- DisableOnSeconds ----

void DisableOnSeconds::describe(eng::Describer& d) {
    d.op("disableMe", &DisableOnSeconds::disableMe);
    d.field("sec", sec);
    d.field("onEnableSceneObject", onEnableSceneObject);
    d.field("onStart", onStart);
}

void DisableOnSeconds::start() {
    // invoke goes by the name given to d.op in describe, so the two strings have to stay the same.
    if (onStart) invoke("disableMe", sec);
}

void DisableOnSeconds::onEnable() {
    if (onEnableSceneObject) invoke("disableMe", sec);
}

void DisableOnSeconds::disableMe() {
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

// ---- MoveX / rotateMe ----

void MoveX::describe(eng::Describer& d) {
    d.field("mainSpeed", mainSpeed);
}

void MoveX::start() {
    myTransform = &transform();
}

void MoveX::fixedUpdate() {
    // The pointer is null until start() has run; a step before that moves nothing.
    if (myTransform) kelmoTools::moveTransformX(*myTransform, mainSpeed);
}

void rotateMe::describe(eng::Describer& d) {
    d.field("speed", speed);
}

void rotateMe::fixedUpdate() {
    kelmoTools::rotate2d(speed, gameObject());
}

// ---- Levitate ----

void Levitate::describe(eng::Describer& d) {
    d.field("circlingSpeed", circlingSpeed);
    d.field("widenessCirclingX", widenessCirclingX);
    d.field("widenessCirclingY", widenessCirclingY);
    d.field("isRandomAngleRotation", isRandomAngleRotation);
    d.field("angleRotation", angleRotation);
}

void Levitate::start() {
    myTransform = &transform();
    // A random starting angle keeps several objects with the same speed from floating in unison.
    if (isRandomAngleRotation) angleRotation = static_cast<float>(kelmoTools::rules().range(0, 360));
}

void Levitate::fixedUpdate() {
    if (!myTransform) return;
    // The angle is in degrees and grows without wrapping. The sine and cosine are added to the
    // current position, so each wideness is a stride per step, not a radius: at circlingSpeed 2 a
    // loop takes 180 steps, and halving the speed doubles both the steps and the width of the
    // path.
    angleRotation += circlingSpeed;
    const float r = angleRotation * eng::kDegToRad;
    const eng::Vec3 p = myTransform->position();
    myTransform->setPosition(
        {p.x + std::sin(r) * widenessCirclingX, p.y + std::cos(r) * widenessCirclingY, p.z});
}

// ---- VibrateGameObj ----

void VibrateGameObj::describe(eng::Describer& d) {
    d.op("VibrateForASecond", &VibrateGameObj::VibrateForASecond);
    d.op("TurnOnShake", &VibrateGameObj::TurnOnShake);
    d.op("TurnOffShake", &VibrateGameObj::TurnOffShake);
    d.field("isTurnOn", isTurnOn);
    d.field("speed", speed);
    d.field("intensity", intensity);
    d.field("xPos", xPos);
    d.field("yPos", yPos);
}

void VibrateGameObj::awake() {
    const eng::Vec3 p = transform().position();
    startingPos = {p.x, p.y};
}

void VibrateGameObj::start() {
    registerInstance();
}

void VibrateGameObj::fixedUpdate() {
    if (!isTurnOn) return;
    // speed is in radians per second of game time: at 5 a full swing takes 2π / 5, about 1.26 s.
    // Both axes share the one wave, so with both on the object shakes along a diagonal.
    const float wave = intensity * static_cast<float>(std::sin(runtime().time.time * speed));
    eng::Vec3 p = transform().position();
    // Set from startingPos and not from the current position, so the shake cannot drift. While it
    // is on, anything else that moves a shaken axis is overwritten here.
    if (xPos) p.x = startingPos.x + wave;
    if (yPos) p.y = startingPos.y + wave;
    transform().setPosition(p);
    transform().setShake({xPos ? wave : 0.f, yPos ? wave : 0.f});
}

// The shake lasts sec seconds, whatever the name says.
void VibrateGameObj::VibrateForASecond(float sec) {
    isTurnOn = true;
    invoke("TurnOffShake", sec);
}

void VibrateGameObj::TurnOnShake() {
    isTurnOn = true;
}

void VibrateGameObj::TurnOffShake() {
    isTurnOn = false;
    // Stopping can happen anywhere in the swing, so x and y go back to the starting point, also on
    // an axis that was not shaken; z stays as it is.
    const float z = transform().position().z;
    transform().setPosition({startingPos.x, startingPos.y, z});
    transform().setShake({});
}

// ---- wiggleAnim ----

void wiggleAnim::describe(eng::Describer& d) {
    d.field("wiggleSpeed", wiggleSpeed);
    d.field("max_size", max_size);
    d.field("maxSize", maxSize);
}

void wiggleAnim::start() {
    const eng::Vec3 s = transform().localScale();
    origScale = {s.x, s.y};
    changingScale = origScale;
    // The limit is worked out from the x size, replacing any value maxSize had: width 2 and
    // max_size 1.2 give 2.4.
    maxSize = max_size * origScale.x;
}

void wiggleAnim::fixedUpdate() {
    changingScale.x += wiggleSpeed;
    changingScale.y += wiggleSpeed;
    // Tested after the step, so the size passes the limit by less than one step and the next step
    // brings it back under, which flips the sign once per turn. From 1 to 1.2 at 0.0033 takes 61
    // steps. Only x decides the turn; y just gets the same amounts added.
    if (changingScale.x >= maxSize) wiggleSpeed = -wiggleSpeed;
    if (changingScale.x < origScale.x) wiggleSpeed = -wiggleSpeed;
    setScale2(transform(), changingScale);
}

} // namespace relvano
