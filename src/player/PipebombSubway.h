// On the pipe bomb's blinking light: each blink lights the dark tunnel where the bomb lies, and
// each pause puts that light out again.
#pragma once

#include "engine/Component.h"

namespace relvano {

class pipebombSubway final : public eng::Component {
    ENG_COMPONENT(pipebombSubway)

public:
    void describe(eng::Describer& d) override;

    void showPipeSubwaySpark();
    void hidePipeSubwaySpark();
};

} // namespace relvano
