// One car of the train (tagged "train"): its doors and the stop timings; game over cancels
// every car's pending calls.
#pragma once

#include "engine/Component.h"

namespace relvano {

class TrainBox final : public eng::Component {
    ENG_COMPONENT(TrainBox)
public:
    void describe(eng::Describer& d) override { d.op("CANCEL_ALL_INVOKE", &TrainBox::CANCEL_ALL_INVOKE); }

    void CANCEL_ALL_INVOKE() { cancelInvoke(); }
};

} // namespace relvano
