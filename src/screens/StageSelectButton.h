// One button of the development stage select: starts the run at its stage.
#pragma once

#include "engine/Component.h"

namespace relvano {

class StageSelectButton final : public eng::Component {
    ENG_COMPONENT(StageSelectButton)
public:
    void describe(eng::Describer& d) override;
    void pick();

    int stage = 0;
};

} // namespace relvano
