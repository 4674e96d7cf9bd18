#include "enemies/Blood.h"

#include "enemies/ZombieWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"

namespace relvano {

void blood::describe(eng::Describer& /*d*/) {}

void blood::awake() {
    rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    myTransform = &transform();
}

void blood::onEnable() {
    const int shown = mySprite.empty() ? -1 : zw::cosmeticInt(0, static_cast<int>(mySprite.size()) - 1);
    for (std::size_t i = 0; i < mySprite.size(); ++i) {
        if (static_cast<int>(i) == shown)
            zw::show(mySprite[i]);
        else
            zw::hide(mySprite[i]);
    }
    if (!rigidBody) return;
    rigidBody->setVelocity({0.f, 0.f});
    rigidBody->addForce({-zw::cosmeticDecimal(12.f, 120.f), zw::cosmeticDecimal(77.f, 330.f)});
}

void blood::update() {
    const eng::Vec3 p = myTransform->position();
    if (p.y >= kBloodFloorY) return;
    if (zw::cosmeticInt(1, 3) == 1 && gameObject().activeInHierarchy()) zw::request("bloodFloor", p.xy());
    zw::giveBack(gameObject());
}

} // namespace relvano
