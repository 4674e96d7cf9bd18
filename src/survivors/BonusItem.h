// The bonus weapon bag lying on the car's floor: it offers one of the player's unlocked special
// weapons, shown by its picture. Successive bags of a run walk through one shuffled order of the
// offerable weapons, starting over at the end.
//   chosen   the weapon offered, as its catalogue index - 2 (the player equips chosen + 2)
//   weapons  one picture per catalogue weapon from index 2 on, in catalogue order
#pragma once

#include "engine/Component.h"

#include <vector>

namespace eng {
class Transform;
}

namespace relvano {

class BonusItem final : public eng::Component {
    ENG_COMPONENT(BonusItem)

public:
    void describe(eng::Describer& d) override;
    void start() override;
    void onEnable() override;
    void fixedUpdate() override;

    void balikSaPool();

    eng::Transform* myTransform = nullptr;
    float mainSpeed = -0.4125f;
    std::vector<eng::SceneObject*> weapons;
    int chosen = 0;
    // The run's order of offerable catalogue indices. One order serves every bag of the run,
    // whichever pooled copy lies on the floor, so it is shared by all copies.
    // Made with room for more weapons than the catalogue holds, so drawing a bag's order in play
    // allocates nothing.
    inline static std::vector<int> unlockWeps = [] {
        std::vector<int> v;
        v.reserve(64);
        return v;
    }();

private:
    void drawOrder();
};

} // namespace relvano
