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
    void update() override;

    // Game over: every pending step of the wreck and the stop the station had scheduled.
    void CancelAllInvokes();
    // The wreck that ends the stretch after the fifth station: the car shakes, harder, then
    // crashes and goes dark.
    void UgaTheTrain();
    void TurnOnUga();
    void LakasanAngUga();
    void CrashNow();
    void enableArrowGoHere();
    void playCreepyMusic();
    // Out of the wreck onto the tracks towards Alabang, and from the Calamba platform into the
    // old train.
    void GoOutsideTheStation();
    void GO_INSIDE_THE_TRAIN();
    void goOutNow();

    eng::SceneObject* bgInsideTrain = nullptr;
    eng::SceneObject* bgOutsideTheTrain = nullptr;
    eng::SceneObject* sirangTrainInside = nullptr;
    eng::SceneObject* trainBg = nullptr;
    eng::SceneObject* darknessBlink = nullptr;
    eng::SceneObject* arrowGoHere = nullptr;

private:
    void shake(bool on, float speed, float intensity);
};

} // namespace relvano
