/*
 * Gives a head piece a new picture, size, tilt and push each time it is enabled, and returns it to
 * the pool once it drops below the floor height it shares with the blood drops. The size drawn at
 * launch is kept, since it decides at landing whether a splash is possible.
 */
#include "enemies/BloodHead.h"

#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "enemies/Blood.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"

namespace relvano {

void bloodHead::describe(eng::Describer& d) {
    d.field("size", size);
}

void bloodHead::awake() {
    rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    myTransform = &transform();
}

void bloodHead::onEnable() {
    for (eng::SceneObject* o : mySprite)
        hide(o);
    size = kelmoTools::cosmeticDecimal(0.55f, 1.12f);
    const eng::Vec3 s = myTransform->localScale();
    myTransform->setLocalScale({size, size, s.z});
    if (!mySprite.empty())
        show(mySprite[static_cast<std::size_t>(
            kelmoTools::cosmeticInt(0, static_cast<int>(mySprite.size()) - 1))]);
    // Added to the angle left from the last use, so tilts build up across uses.
    myTransform->setLocalRotation(myTransform->localRotation() + kelmoTools::cosmeticDecimal(-90.f, 90.f));
    if (!rigidBody) return;
    rigidBody->addTorque(kelmoTools::cosmeticDecimal(-20.f, 20.f));
    rigidBody->setVelocity({0.f, 0.f});
    rigidBody->addForce(
        {-kelmoTools::cosmeticDecimal(-110.f, 110.f), kelmoTools::cosmeticDecimal(140.f, 400.f)});
}

void bloodHead::update() {
    const eng::Vec3 p = myTransform->position();
    if (p.y >= kBloodFloorY) return;
    // Sizes run from 0.55 to 1.12, so with even draws about 61% are big enough and half of those
    // leave a splash.
    if (kelmoTools::cosmeticInt(1, 2) == 1 && size >= 0.77f) ObjectPool::take("bloodFloor", p.xy());
    ObjectPool::giveBack(gameObject());
}

} // namespace relvano
