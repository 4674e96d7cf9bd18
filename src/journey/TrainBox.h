// One car segment of the train (tagged "train"), with its two door panels. The segments scroll
// past the player while the train runs; once the station has announced a stop, the first one
// whose door lines up brakes the train and runs the stop: the approach sounds, the doors
// sliding open with a bounce, the boarding window, the doors closing and the departure. At the
// ending station it fades to the ending instead.
#pragma once

#include "core/TaggedObjects.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class TrainBox final : public eng::Component {
    ENG_COMPONENT(TrainBox)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void update() override;

    void stopOnStation();
    void openDoor();
    void closeDoor();
    void tweenCloseDoor();
    void leaveStation();
    void genNgongo();
    void restricZombyEnter();
    void dimAll();
    void FINSHGAME();
    void malapitNaAngStation();
    void playTrainApproachingSound();
    void playSoundNextStation();
    void openDoorSound();
    void closeDoorSound();
    void elevatorSound();
    void playCurrentStatioName();
    void CANCEL_ALL_INVOKE();

    // World x at which a car brakes when a stop is pending.
    static constexpr float kPassX = 2.964578f;
    // A car this far right has left the braking window behind and may brake again.
    static constexpr float kRearmX = 2.8f;

    bool notIncluded = false; // a segment that takes no part in stops
    float passX = kPassX;
    eng::SceneObject* leftDoor = nullptr;
    eng::SceneObject* rightDoor = nullptr;
    // The open positions of the panels (local coordinates, like the panels').
    eng::SceneObject* leftPoint = nullptr;
    eng::SceneObject* rightPoint = nullptr;
    float closeDoorSec = 0.f;
    bool isDoorOpen = false;
    bool alreadyPassX = false;
    // The closed panels' local x: left in x, right in y.
    eng::Vec2 origPos{};

private:
    TaggedObjects bags_;
    bool runOver() const;
    void brake();
    void slideDoor(eng::SceneObject* panel, float x, float y, float seconds, const char* name);
};

} // namespace relvano
