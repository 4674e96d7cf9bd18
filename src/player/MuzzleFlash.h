// The flash at the muzzle for the moment of a shot: a picture and a light that cut through the
// dark of the subway, gone again after a few hundredths of a second.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace relvano {

class MuzzleFlash final : public eng::Component {
    ENG_COMPONENT(MuzzleFlash)
public:
    void describe(eng::Describer& d) override;

    // Shows the flash at p (world); a shot during the flash starts it over.
    void flash(eng::Vec2 p);
    void hideFlash();

    static constexpr float kShownFor = 0.06f;
};

} // namespace relvano
