// The pipe bomb: thrown high and forward, it arms itself 1.12 s later (beeping, its red light on)
// and lures every zombie to itself; from its first contact it beeps for 3.923 s and goes off in a
// big blast, after which the player may throw the next one.
#pragma once

#include "core/TaggedObjects.h"
#include "engine/Component.h"

namespace eng {
class Rigidbody2D;
class Transform;
class SceneObject;
} // namespace eng

namespace relvano {

class PipeBomb final : public eng::Component {
    ENG_COMPONENT(PipeBomb)

public:
    static constexpr float kArmDelay = 1.12f;
    static constexpr float kFuse = 3.923f;
    static constexpr float kMaxX = 7.9f;
    static constexpr float kMinY = -2.8f;
    static constexpr float kBlastRise = 2.25f;

    void describe(eng::Describer& d) override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onCollisionEnter(const eng::Collision2D& collision) override;

    void genExplotion();
    void enableCollid();
    void ZombyGotoPipeBomb();
    void NoMorePipeBomb();

    eng::Rigidbody2D* rigidBody = nullptr;
    eng::Transform* myTransform = nullptr;
    eng::SceneObject* beepSoundContainer = nullptr;
    eng::SceneObject* particleContainer = nullptr;
    eng::SceneObject* redLightContainer = nullptr;
    bool isDone = false;

private:
    TaggedObjects zombies_;
    void tellZombies(const char* op);
};

} // namespace relvano
