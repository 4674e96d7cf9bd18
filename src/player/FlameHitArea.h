// The flamethrower's hit area: its box reaches out while the "fireLong" state plays and is gone
// at the end of the short "fireShort" burst that follows a release, so zombies catch fire only
// where the flame is.
#pragma once

#include "engine/Component.h"

namespace relvano {

class FlameHitArea final : public eng::Component {
    ENG_COMPONENT(FlameHitArea)
public:
    void describe(eng::Describer& d) override;
    void onEnable() override;

    // The short burst's last key frame.
    void flameIsOut();

    static constexpr float kLongLength = 0.5f;
    static constexpr float kShortLength = 0.45f;
};

} // namespace relvano
