// The dark subway stretch: the car goes black, zombies show only as glowing eyes, and every shot,
// explosion and lit pipe bomb lights the car for a moment. Night vision removes the darkness.
// Switched on by the station, off after its length, at the ending station's doors, at death
// and game over.
#pragma once

#include "core/TaggedObjects.h"
#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>
#include <vector>

namespace eng {
class SceneObject;
}

namespace relvano {

class SubwayManager final : public eng::Component, public eng::Instance<SubwayManager> {
    ENG_COMPONENT(SubwayManager)
public:
    // The stretch after this station always lasts kLongStretch seconds.
    static constexpr int kLongStretchStation = 2;
    static constexpr float kLongStretch = 18.f;
    static constexpr float kHandgunFlash = 0.12f;
    static constexpr float kRifleFlash = 0.05f;
    static constexpr float kLaserFlash = 0.7f;
    static constexpr float kEyesBackAfter = 1.f;
    static constexpr float kExplosionLight = 0.55f;
    static constexpr float kCaptionIn = 0.77f;
    static constexpr float kCaptionFade = 2.33f;
    static constexpr float kCaptionHold = 5.5f;

    void describe(eng::Describer& d) override;
    void start() override;

    void turnOnSubway(int subwayLengthInSec);
    // The station calls this when it schedules the stretch (seconds ahead): the window makes the
    // dark and its lights ready meanwhile, so the train enters it without a long frame.
    void subwayAhead();
    void SUBWAY_FINISH();
    void TURN_OFF_SUBWAY();
    void sparkGun();
    void enableBlack();
    void enableBlackFromFlameThrower();
    void explostionLightVisible();
    void doneExplosion();
    void pipeBombBlinkVisible();
    void hidePipeBombSpark();
    void hideAllEnemyEye();
    void GO_TO_SUBWAY();
    void fadeInSubwayText();
    void fadeSubwayText();
    void litawEyesEnemy();
    void showEnemyEye();

    eng::SceneObject* SUBWAY_OBJECTS = nullptr;
    eng::SceneObject* subwayBlackWindow = nullptr;
    eng::SceneObject* subwayDarkBlack = nullptr;
    eng::SceneObject* subwaySpark = nullptr;
    eng::SceneObject* explosionSpark = nullptr;
    eng::SceneObject* pipeBombSpark = nullptr;
    eng::SceneObject* laserLightSpark = nullptr;
    eng::SceneObject* subwayText = nullptr;
    std::string sound; // played as the train enters the dark
    bool isFlasingGun = false;
    bool hasExplosionLight = false;

private:
    bool lightsAllowed() const;
    enum class EyeCall { Show, Hide, OnSubway };
    void everyZombie(EyeCall call);
    TaggedObjects tagged_;
};

} // namespace relvano
