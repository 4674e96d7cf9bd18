// A blast left by a grenade, a mine ("explotion") or a pipe bomb ("explotionBig"): its trigger
// area is what zombies and bosses react to; it goes back to the pool when its animation ends.
#pragma once

#include "engine/Component.h"

namespace relvano {

class explotion final : public eng::Component {
    ENG_COMPONENT(explotion)

public:
    // The blast's animation, and the moment of it that hands the blast back.
    static constexpr const char* kState = "explode";
    static constexpr float kLength = 0.8f;

    void describe(eng::Describer& d) override;
    void onEnable() override;

    void balikSaPool();
};

} // namespace relvano
