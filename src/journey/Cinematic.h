// The train wreck and the transitions out of it and into the old train; it owns the car's
// inside and outside backdrops.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class Cinematic final : public eng::Component, public eng::Instance<Cinematic> {
    ENG_COMPONENT(Cinematic)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void CancelAllInvokes() { cancelInvoke(); }
    // The wreck that ends the stretch after the fifth station; it only logs until the
    // outside-station game is in.
    void UgaTheTrain();

    eng::SceneObject* bgInsideTrain = nullptr;
    eng::SceneObject* bgOutsideTheTrain = nullptr;
    eng::SceneObject* sirangTrainInside = nullptr;
    eng::SceneObject* trainBg = nullptr;
    eng::SceneObject* darknessBlink = nullptr;
    eng::SceneObject* arrowGoHere = nullptr;
};

} // namespace relvano
