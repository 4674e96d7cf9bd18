/*
 * Plays one beam from activation to hiding: onEnable squeezes the width to zero, starts the growth
 * and hands over to RELEASE_STOPLASER for the fade and the hide timer. The fade runs from 0.33 s
 * to 0.66 s and the growth ends at 0.7 s, both before the hide at 0.75 s.
 */
#include "player/LaserBeem.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

namespace relvano {

void laserBeem::describe(eng::Describer& d) {
    d.op("RELEASE_STOPLASER", &laserBeem::RELEASE_STOPLASER);
    d.op("disableMe", &laserBeem::disableMe);
}

void laserBeem::onEnable() {
    eng::Transform& t = transform();
    const eng::Vec3 s = t.localScale();
    t.setLocalScale({0.f, s.y, s.z});
    eng::TweenOptions grow;
    grow.ease = eng::Ease::OutExpo;
    runtime().tweens.scaleTo(gameObject(), {1.f, 1.f, s.z}, kGrowTime, grow);
    RELEASE_STOPLASER();
}

void laserBeem::RELEASE_STOPLASER() {
    if (laserSprite) {
        eng::Tweens::setAlpha(*laserSprite, 1.f);
        eng::TweenOptions fade;
        fade.delay = kFadeDelay;
        fade.ease = eng::Ease::Linear;
        runtime().tweens.alphaTo(*laserSprite, 0.f, kFadeTime, fade);
    }
    // Drops a hide still pending from an earlier call; otherwise a restart at 0.5 s would vanish
    // at 0.75 s instead of 1.25 s.
    cancelInvoke("disableMe");
    invoke("disableMe", kShownFor);
}

void laserBeem::disableMe() {
    gameObject().setActive(false);
}

} // namespace relvano
