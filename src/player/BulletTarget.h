// What a boss offers the player's bullets: the damage call a bullet, a sniper round or a pellet
// makes when it reaches an object tagged "superZomby". A boss behaviour derives from it beside
// eng::Component; the projectiles find it on the boss's object.
#pragma once

namespace eng {
class SceneObject;
}

namespace relvano {

class BulletTarget {
public:
    virtual ~BulletTarget() = default;
    // bulletPnt is the projectile that hit.
    virtual void minusLife(bool isBullet, eng::SceneObject* bulletPnt, bool isLaserBeem) = 0;
};

} // namespace relvano
