// A mine of the player's volley: launched forward by its place in the volley, it lies on the car's
// floor once it has come down (colliders off until then, so nothing sets it off in flight) and
// goes off when a zombie or a boss steps on it. One that slides out of the car is put away.
#pragma once

#include "engine/Component.h"

namespace eng {
class Rigidbody2D;
class Transform;
} // namespace eng

namespace relvano {

class MineBomb final : public eng::Component {
    ENG_COMPONENT(MineBomb)

public:
    static constexpr float kLandY = -2.677f;
    static constexpr float kLeftEdge = -9.5f;
    static constexpr float kRightEdge = 10.f;
    static constexpr float kForceScale = 1.77f;
    static constexpr float kUpForce = 150.f;
    static constexpr float kBlastRise = 1.33f;
    // A mine starts at least this far above its landing height.
    static constexpr float kMinFlight = 0.25f;

    void describe(eng::Describer& d) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void genExplotion();

    // The forward push of the volley's mine number counter: the player's table entry, the last
    // one (logged) for a number outside the table.
    static float volleyForce(int counter);

    eng::Rigidbody2D* rigidBody = nullptr;
    eng::Transform* myTransform = nullptr;
    bool isDone = false;
    bool isOnTheGroundNa = false;

private:
    void land();
    void resetBody();

    bool justLaid_ = false;
};

} // namespace relvano
