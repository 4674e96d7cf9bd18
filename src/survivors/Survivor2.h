// A passenger waiting on a station's platform. When boarding starts it walks to the door and
// into the car, where an inside passenger (Survivor) of the same look takes its place.
// kind: the passenger's kind, the name of its animation state, drawn from the station's
// record each time the copy is enabled; the passenger that boards shows it.
#pragma once

#include "engine/Component.h"

#include <string>

namespace eng {
class Sprite;
class StateAnimator;
class Transform;
} // namespace eng

namespace relvano {

class Survivor2 final : public eng::Component {
    ENG_COMPONENT(Survivor2)

public:
    Survivor2();

    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;
    void onEnable() override;

    void GO_INSIDE();
    void go();
    void genSame();
    void poolMe();

    eng::StateAnimator* mySpriteAnimation = nullptr;
    eng::SceneObject* container = nullptr;
    std::string kind;
    std::string fatGuyAnimName = "normalModeFat";
    std::string girlCallingAnimName = "normalModeGirl";
    std::string watchManAnimName = "normalModeZomby1";
    eng::Transform* myTransform = nullptr;
    bool isGeted = false;
    eng::SceneObject* shock = nullptr;
    // Walking to the door (the puppet takes its walking pose); not part of the boarding rules.
    bool isWalkingIn = false;

private:
    eng::Sprite* bodySprite() const;
};

} // namespace relvano
