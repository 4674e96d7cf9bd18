// Operations for a character animation's events: a thrown grenade from the hand, a casing from
// the handgun's or the sub-machine gun's ejection point, a bullet from a given point, a shot off
// the magazine and the walk flag. The player's own firing does not go through here.
#pragma once

#include "engine/Component.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class GunSounds final : public eng::Component {
    ENG_COMPONENT(GunSounds)
public:
    void describe(eng::Describer& d) override;

    void throwGrenade();
    void minusMagazine();
    void setWalkTrue();
    void genBulletCup();
    void genBulletCupUzi();
    void genBulletHit(eng::SceneObject* pinPoint);

    eng::SceneObject* handgunPoint = nullptr;
    eng::SceneObject* uziPoint = nullptr;
    eng::SceneObject* riflePoint = nullptr;

private:
    void requestAtTagged(const char* kind, const char* tag);
};

} // namespace relvano
