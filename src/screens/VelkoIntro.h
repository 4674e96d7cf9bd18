// The studio intro's stage: slides the old man's corner of the room into view, then starts his
// act (the "playAlong" state), whose key frames call the cues on velkoIntroInside.
#pragma once

#include "engine/Component.h"

namespace eng {
class StateAnimator;
}

namespace relvano {

class velkoIntro final : public eng::Component {
    ENG_COMPONENT(velkoIntro)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void playAlong();

    eng::StateAnimator* character = nullptr;
};

} // namespace relvano
