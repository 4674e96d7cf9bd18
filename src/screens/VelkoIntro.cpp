/*
 * Slides the object along x to -0.2, keeping its y and z, and then plays the character's act.
 */
#include "screens/VelkoIntro.h"

#include "engine/Runtime.h"
#include "engine/StateAnimator.h"

namespace relvano {

void velkoIntro::describe(eng::Describer& d) {
    d.op("playAlong", &velkoIntro::playAlong);
}

void velkoIntro::start() {
    eng::Vec3 to = transform().position();
    to.x = -0.2f;
    eng::TweenOptions o;
    o.delay = 0.12f;
    o.ease = eng::Ease::Linear;
    runtime().tweens.moveWorld(gameObject(), to, 2.f, o);
    // The slide ends at 0.12 + 2 = 2.12 seconds, so the act begins about 0.2 seconds after it.
    invoke("playAlong", 2.33f);
}

void velkoIntro::playAlong() {
    if (character) character->play("playAlong");
}

} // namespace relvano
