// A duck, the run's currency, lying on the car's floor (laid in rows, or thrown out of a
// station's duck point or a zombie hit by the cannon). It scrolls past with the car; the player
// collects it by walking into it, and it rises out of the car, glowing, worth more the further
// the train has come.
//   isGeted    collected (it no longer counts and zombies' bullets pass it)
//   isBossStar a thrown duck: flung out with a force, falling until it lands on the floor
#pragma once

#include "engine/Component.h"

namespace eng {
class Rigidbody2D;
class Transform;
} // namespace eng

namespace relvano {

class star final : public eng::Component {
    ENG_COMPONENT(star)

public:
    void describe(eng::Describer& d) override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision2D& collision) override;

    void getIt();
    void poolIt();

    // The value of a duck collected at station number S by a player whose best station is best.
    static int valueAt(int station, int best);

    eng::Transform* myTransform = nullptr;
    bool isGeted = false;
    bool isBossStar = false;
    eng::Rigidbody2D* rigidBody = nullptr;
    eng::SceneObject* liwanag = nullptr;
};

} // namespace relvano
