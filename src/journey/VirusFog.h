// The virus fog that sweeps the car from right to left on some stretches: passengers it reaches
// turn, the unmasked player inside it loses health (the player's own check), and some stretches
// send a second wave. Reached through its scene-wide accessor.
#pragma once

#include "core/SceneSingleton.h"
#include "core/TaggedObjects.h"

#include <vector>

namespace eng {
class Transform;
}

namespace relvano {

class VirusFog final : public SceneSingleton<VirusFog> {
    ENG_COMPONENT(VirusFog)
public:
    // Where a wave comes in, and where it has left the car.
    static constexpr float kStartX = 45.f;
    static constexpr float kEndX = -68.f;
    static constexpr float kPassengerCheck = 1.2f;
    // The outside walk's stretch, where the cloud drifts a little faster.
    static constexpr int kOutsideStation = 6;

    void describe(eng::Describer& d) override;
    void fixedUpdate() override;

    void SHOW_VIRUS_FOG();
    void SHOW_VIRUS_FOG_SECOND_WAVE();
    void VirusFogFinish();
    void CheckForSurvivorsMakeItZomby();
    // Puts the fog away and drops its pending appearances.
    void reset();

    // The cloud; the player reads its position and whether it is shown.
    eng::SceneObject* fog = nullptr;
    eng::Transform* myTransform = nullptr;
    // Negative: the cloud drifts against the scenery's step, from the front of the car to the back.
    float fogSpeed = -1.f;
    bool fogIsSecondBatch = false;

private:
    void comeIn();
    TaggedObjects tagged_;
};

// One virus of the cloud, circling on a small ellipse of its own while the cloud drifts.
class Virus final : public eng::Component {
    ENG_COMPONENT(Virus)
public:
    void describe(eng::Describer& d) override;
    void onEnable() override;
    void fixedUpdate() override;

    float randomSpeed = 0.f;
    float circlingSpeed = 0.1f;
    float widenessCirclingX = 0.01f;
    float widenessCirclingY = 0.02f;
    bool isRandomAngleRotation = false;
    float angleRotation = 0.f;

private:
    // The scale it was built with, so a re-enabled virus does not shrink each time.
    float baseScaleX_ = 0.f;
    float baseScaleY_ = 0.f;
};

} // namespace relvano
