/*
 * Plays the short life of a blown-up body on timers started in onEnable: it is thrown with its
 * colliders off, gets them back, then loses them again while a tween shrinks it, and returns to
 * the pool. Because bodies are reused, onEnable first undoes what the last use left behind, and
 * onDisable drops the first two timers and the tween.
 */
#include "enemies/BombedZomby.h"

#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <vector>

namespace relvano {

void bombedZomby::describe(eng::Describer& d) {
    d.op("enableCollider", &bombedZomby::enableCollider);
    d.op("animateDown", &bombedZomby::animateDown);
    d.op("balikSaPool", &bombedZomby::balikSaPool);
    d.field("naDisableUngColliderKasiSubraKanan", naDisableUngColliderKasiSubraKanan);
}

void bombedZomby::awake() {
    rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    // Read once in awake, before any shrinking, since a used body comes back with its scale near
    // zero.
    const eng::Vec3 s = transform().localScale();
    origScale = {s.x, s.y};
    if (auto* sprite = gameObject().getComponentInChildren<eng::Sprite>(true))
        sprite->color = {0.5f, 0.5f, 0.5f, 1.f};
}

void bombedZomby::onEnable() {
    naDisableUngColliderKasiSubraKanan = false;
    // Cleared first, so the random tilt below starts from upright and does not add to the last
    // one.
    transform().setRotation(0.f);
    if (rigidBody) {
        rigidBody->setVelocity({0.f, 0.f});
        rigidBody->setAngularVelocity(0.f);
    }
    const eng::Vec3 s = transform().localScale();
    transform().setLocalScale({origScale.x, origScale.y, s.z});
    setColliders(false);
    transform().setLocalRotation(transform().localRotation() + kelmoTools::cosmeticDecimal(-90.f, 90.f));
    if (rigidBody) {
        rigidBody->addForce(
            {kelmoTools::cosmeticDecimal(-600.f, 600.f), kelmoTools::cosmeticDecimal(960.f, 1800.f)});
        rigidBody->addTorque(kelmoTools::cosmeticDecimal(-450.f, 450.f));
    }
    invoke("enableCollider", 0.23f);
    invoke("animateDown", 0.77f);
}

void bombedZomby::onDisable() {
    cancelInvoke("animateDown");
    cancelInvoke("enableCollider");
    // A body taken back early must not keep shrinking when it is handed out again.
    runtime().tweens.stopAll(gameObject());
}

void bombedZomby::update() {
    // Past this x the body loses its colliders; the flag lets that happen once per use.
    if (!naDisableUngColliderKasiSubraKanan && transform().position().x < -0.22f) {
        setColliders(false);
        naDisableUngColliderKasiSubraKanan = true;
    }
}

void bombedZomby::onCollisionEnter(const eng::Collision2D& collision) {
    if (collision.other && collision.other->compareTag("wall")) runtime().audio.play("soundBounce", 0.55f);
}

void bombedZomby::enableCollider() {
    setColliders(true);
}

void bombedZomby::animateDown() {
    setColliders(false);
    const eng::Vec3 s = transform().localScale();
    eng::TweenOptions opts;
    opts.ease = eng::Ease::InElastic;
    runtime().tweens.scaleTo(gameObject(), {0.f, 0.f, s.z}, 1.f, opts);
    // The tween takes 1 s, so the body is gone from sight 0.12 s before it is returned: 0.77 +
    // 1.12 = 1.89 s in all.
    invoke("balikSaPool", 1.12f);
}

void bombedZomby::balikSaPool() {
    // A body already taken back is not returned twice.
    if (gameObject().activeInHierarchy()) ObjectPool::giveBack(gameObject());
}

void bombedZomby::setColliders(bool on) {
    kelmoTools::disableEnableColliders2D(on, gameObject());
}

} // namespace relvano
