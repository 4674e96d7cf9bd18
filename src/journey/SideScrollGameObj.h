// Looping scenery that streams past the moving train (the car segments, the landscape behind
// the windows, the outdoor backdrop): it moves left with the ground every physics step and jumps
// back to goBacktoX once it passes maximumX. The player's position and the ground speed are
// sampled once a frame, and not while the train stands, so a halt freezes the last values.
#pragma once

#include "engine/Component.h"

namespace relvano {

class sideScrollGameObj final : public eng::Component {
    ENG_COMPONENT(sideScrollGameObj)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    float maximumX = 0.f;
    float goBacktoX = 0.f;
    float mainSpeed = 0.f;
    bool notIncludedOnGameplay = false; // menu scenery keeps moving while the game is paused
    bool affectedByStop = false;        // stops while the train stands
    bool isReverse = false;             // moves right: wraps past maximumX going right
    bool hasOwnStyle = false;           // moves mainSpeed a step, whatever the train does
    float korvanPos = 0.f;
    float groundSpeed = 0.f;

private:
    eng::Transform* myTransform = nullptr;
};

} // namespace relvano
