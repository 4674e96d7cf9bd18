/*
 * Launches a drop afresh each time it is enabled, then watches its height every frame until it
 * goes back to the pool. The transform fetched in awake is used without a check.
 */
#include "enemies/Blood.h"

#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"

namespace relvano {

void blood::describe(eng::Describer& /*d*/) {}

void blood::awake() {
    rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    myTransform = &transform();
}

void blood::onEnable() {
    // With no pictures, -1 matches no index and no draw is made from an empty range.
    const int shown =
        mySprite.empty() ? -1 : kelmoTools::cosmeticInt(0, static_cast<int>(mySprite.size()) - 1);
    for (std::size_t i = 0; i < mySprite.size(); ++i) {
        if (static_cast<int>(i) == shown)
            show(mySprite[i]);
        else
            hide(mySprite[i]);
    }
    if (!rigidBody) return;
    // A reused drop may still carry its last fall, which would add to the new push.
    rigidBody->setVelocity({0.f, 0.f});
    rigidBody->addForce(
        {-kelmoTools::cosmeticDecimal(12.f, 120.f), kelmoTools::cosmeticDecimal(77.f, 330.f)});
}

void blood::update() {
    const eng::Vec3 p = myTransform->position();
    if (p.y >= kBloodFloorY) return;
    if (kelmoTools::cosmeticInt(1, 3) == 1 && gameObject().activeInHierarchy())
        ObjectPool::take("bloodFloor", p.xy());
    ObjectPool::giveBack(gameObject());
}

} // namespace relvano
