// A zombie walking along a station's platform to the car's door; at the door a real zombie of
// its kind steps into the car and the walker goes back to the pool. Its kind is drawn from the
// run's zombie list (never the Sadako or the old man, who do not walk in from platforms).
//   kind                     the zombie template it becomes ("enemyThief", "enemyPolice", ...)
//   leftOrRight              "left" or "right": the platform end it starts from
//   vector2GenCenterEntrance where the real zombie is placed, by the door
//   randSpeed                its move per physics step (negative walking left)
//   isGirl, isStrongPoliceArmor   a girl (who says no boarding line); armoured police
//   generateZombyKind        the spawner name drawn from the zombie list
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace eng {
class Sprite;
class StateAnimator;
} // namespace eng

namespace relvano {

class StationZombies final : public eng::Component {
    ENG_COMPONENT(StationZombies)

public:
    StationZombies();

    void describe(eng::Describer& d) override;
    void onEnable() override;
    void fixedUpdate() override;

    void poolMe();

    // The zombie template a spawner name stands for on a platform, with its armour and girl
    // flags; false for the Sadako, the old man and names no walker stands for.
    static bool platformKindFor(std::string_view spawner, std::string& kind, bool& strongArmor, bool& girl);

    eng::StateAnimator* spriteAnim = nullptr;
    std::string kind;
    std::string leftOrRight = "left";
    eng::Vec2 vector2GenCenterEntrance;
    float randSpeed = 0.15f;
    bool isFirstTime = true;
    bool isGirl = false;
    bool isStrongPoliceArmor = false;
    std::string generateZombyKind;

private:
    void reachDoor();
    bool pickKind();
    eng::Sprite* bodySprite() const;
    bool fromRight_ = false;
    bool skipped_ = false; // this walk was skipped: nothing on the list walks in
    std::string state_;
};

} // namespace relvano
