#include "enemies/BloodHead.h"

#include "enemies/Blood.h"
#include "enemies/ZombieWorld.h"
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
        zw::hide(o);
    size = zw::cosmeticDecimal(0.55f, 1.12f);
    const eng::Vec3 s = myTransform->localScale();
    myTransform->setLocalScale({size, size, s.z});
    if (!mySprite.empty())
        zw::show(
            mySprite[static_cast<std::size_t>(zw::cosmeticInt(0, static_cast<int>(mySprite.size()) - 1))]);
    myTransform->setLocalRotation(myTransform->localRotation() + zw::cosmeticDecimal(-90.f, 90.f));
    if (!rigidBody) return;
    rigidBody->addTorque(zw::cosmeticDecimal(-20.f, 20.f));
    rigidBody->setVelocity({0.f, 0.f});
    rigidBody->addForce({-zw::cosmeticDecimal(-110.f, 110.f), zw::cosmeticDecimal(140.f, 400.f)});
}

void bloodHead::update() {
    const eng::Vec3 p = myTransform->position();
    if (p.y >= kBloodFloorY) return;
    if (zw::cosmeticInt(1, 2) == 1 && size >= 0.77f) zw::request("bloodFloor", p.xy());
    zw::giveBack(gameObject());
}

} // namespace relvano
