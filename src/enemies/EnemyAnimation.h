// The relay on a zombie's body sprite: its animation states call these operations at their key
// frames (the bite, the end of a bite, the end of Sadako's drop and of the old man's rising, the
// end of a death), and each forwards one call to the zombie.
#pragma once

#include "engine/Component.h"

namespace relvano {

class Enemy;

class EnemyAnimation final : public eng::Component {
    ENG_COMPONENT(EnemyAnimation)

public:
    void describe(eng::Describer& d) override;

    void reset();
    void biteAgain();
    void minusLfeOnBite();
    void gotoEnemyWalk();
    void gotoWalkLolo();
    void callGameOver() {}

    Enemy* enemy = nullptr;
};

} // namespace relvano
