// A passenger inside the car. It rides past with the scrolling car; the player saves it by
// walking into it (it flies up to the survivor counter and counts), and a zombie's bite or the
// virus fog turns it: it shakes under a shock marker, shrinks away and a zombie of its kind
// stands where it was.
//
//   kind           the passenger's kind, the name of its animation state ("normalModeGirl",
//                  "normalModeFat", "normalModeZomby1"); drawn from the station's record each time
//                  the copy is enabled, and what decides the transformation and the zombie it
//                  becomes. setKind changes only the look, never this.
//   isGeted        saved by the player (zombies leave a saved passenger alone)
//   nakagatNa      bitten: turning into a zombie (the player can no longer save it)
//   registerdName  the copy's own tween name, "survivor_" + a run-wide index, given on its first
//                  activation, so stopping its flight to the counter stops no other passenger's
#pragma once

#include "core/SavedPassenger.h"
#include "engine/Component.h"

#include <string>

namespace eng {
class Sprite;
class StateAnimator;
class Transform;
} // namespace eng

namespace relvano {

class Survivor final : public eng::Component, public SavedPassenger {
    ENG_COMPONENT(Survivor)

public:
    Survivor();

    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

    void hitByYelma();
    void TURN_TO_ZOMBY();
    void setKind(const std::string& mykind);
    void enableMyCollider();
    void removeNa();
    void aboveEnemy();
    void biglangZomby();
    void remove();

    eng::StateAnimator* mySpriteAnimation = nullptr;
    eng::SceneObject* container = nullptr;
    std::string kind;
    std::string fatGuyAnimName = "normalModeFat";
    std::string girlCallingAnimName = "normalModeGirl";
    std::string watchManAnimName = "normalModeZomby1";
    eng::Transform* myTransform = nullptr;
    // isGeted: from SavedPassenger
    eng::SceneObject* shock = nullptr;
    bool nakagatNa = false;
    std::string registerdName;

private:
    eng::Sprite* bodySprite() const;
    // Shows the kind's look: the puppet that draws it and its state.
    void showLook(const std::string& state, const std::string& lookKind);
};

} // namespace relvano
