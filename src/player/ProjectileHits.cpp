/*
 * Links projectiles to their targets and to the object pool. The damage calls search upward from
 * the struck object for a behaviour that can take the hit and report whether one was found, so a
 * caller can try zombie and boss in turn.
 */
#include "player/ProjectileHits.h"

#include "core/ObjectPool.h"
#include "enemies/Enemy.h"
#include "player/BulletTarget.h"

#include "engine/SceneObject.h"

#include <string>

namespace relvano::projectile {
namespace {

// A hit lands on a collider; its behaviour may sit on the object or on the body it belongs to.
template <class T> T* findUp(eng::SceneObject& o) {
    // Checks the object's own components before its parent's, so the nearest match wins;
    // dynamic_cast also accepts classes derived from T. A collider on a child thus still reaches
    // the Enemy on its root.
    for (eng::SceneObject* at = &o; at; at = at->parent())
        for (const auto& c : at->components())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

} // namespace

bool damageZombie(eng::SceneObject& target, eng::SceneObject& bullet) {
    Enemy* e = findUp<Enemy>(target);
    if (!e) return false;
    e->minusLife(true, &bullet, false, false);
    // True means a zombie was found and told of the hit, not that it lost life or died.
    return true;
}

bool damageBoss(eng::SceneObject& target, eng::SceneObject& bullet) {
    BulletTarget* b = findUp<BulletTarget>(target);
    if (!b) return false;
    b->minusLife(true, &bullet, false);
    return true;
}

void returnToPool(eng::SceneObject& o) {
    if (ObjectPool::instance) ObjectPool::instance->PoolObject(o);
}

eng::SceneObject* request(const char* kind, eng::Vec2 p) {
    // A scene without a pool gives nullptr too, so callers need just one check.
    return ObjectPool::instance ? ObjectPool::instance->GetObjectForType(kind, true, p, 0) : nullptr;
}

eng::SceneObject* request(const std::string& kind, eng::Vec2 p) {
    return ObjectPool::instance ? ObjectPool::instance->GetObjectForType(kind, true, p, 0) : nullptr;
}

} // namespace relvano::projectile
