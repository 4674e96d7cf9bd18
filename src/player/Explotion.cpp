#include "player/Explotion.h"

#include "player/ProjectileHits.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/StateAnimator.h"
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

void explotion::describe(eng::Describer& d) {
    d.op("balikSaPool", &explotion::balikSaPool);
}

void explotion::onEnable() {
    // Every blast plays from its first frame, a reused copy too.
    if (auto* anim = gameObject().getComponent<eng::StateAnimator>()) anim->play(kState);
    // The fireball bursts out and fades before the blast goes back.
    eng::Tweens& tw = runtime().tweens;
    tw.stopAll(gameObject());
    eng::Tweens::setAlpha(gameObject(), 1.f);
    transform().setLocalScale({0.55f, 0.55f, 1.f});
    tw.scaleTo(gameObject(), {1.f, 1.f, 1.f}, 0.2f);
    tw.alphaTo(gameObject(), 0.f, 0.35f, after(0.45f));
}

void explotion::balikSaPool() {
    projectile::returnToPool(gameObject());
}

} // namespace relvano
