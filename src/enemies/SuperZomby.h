// A boss zombie: the tank that crosses the car and knocks the player down to a sliver of life,
// the witch who walks past the waiting platform and kills at a touch once angered, and dila, the
// long-tongue zombie that stops at a distance, shoots out its tongue (the Dila component on its
// child) and walks back out. Each lives hidden in the scene and enters when it is shown.
//
// Sources by role: SuperZomby.cpp (entering, walking, leaving, death), SuperZombyContacts.cpp
// (touches, overlaps, damage, anger, the witch's bat rule).
#pragma once

#include "player/BulletTarget.h"

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class FrameAnimation;
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class Dila;

class SuperZomby final : public eng::Component, public BulletTarget {
    ENG_COMPONENT(SuperZomby)

public:
    enum class Kind { tank = 0, witch = 1, dila = 2 };

    // Frames of the shared boss timeline that call the footsteps and the tongue.
    static constexpr int kTankFoot1Frame = 12;
    static constexpr int kTankFoot2Frame = 49;
    static constexpr int kDilaTongueFrames[3] = {86, 87, 85};

    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerStay(eng::Collider2D& other) override;

    void minusLife(bool isBullet, eng::SceneObject* bulletPnt, bool isLaserBeem) override;
    // The console and scenario scripts hit a boss without a projectile.
    void consoleMinusLife(bool isBullet, bool isLaserBeem);
    void CheckWitchBat();
    void GotoAngryWitchAnimation();
    void GotoDeadAnimation();
    void ZombyDilaGoBack();
    void ShowHabaDila();
    void DisableMe();

    void tankFootsteps1();
    void tankFootsteps2();
    void PlayTankEntrance();
    void PlayTankBreath();

    eng::FrameAnimation* myReelSpriteAnim = nullptr;
    float origLife = 0.f;
    float origSpeed = 0.f;
    float life = 100.f;
    bool isDead = false;
    float speed = -0.03f;
    Kind kind = Kind::tank;
    Dila* dilaScript = nullptr;
    bool isTank = false;
    bool isWitch = false;
    bool isDila = false;
    bool isNaGranadaNa = false;
    bool isOnFire = false;
    bool isAngryNa = false;
    bool isHabaDila = false;
    bool isShowingDila = false;
    eng::SceneObject* fireSprite = nullptr;
    bool isAboNa = false;
    eng::Vec2 playerPos;
    float distanceToPlayer = 0.f;

private:
    void play(const char* sequence, bool loop);
    void setColliders(bool on);
    void dilaLeaves();
    void witchLeaves();
    void touchPlayer();
    void scheduleDilaReturn();
    void stopWitchCry();

    eng::Transform* myTransform_ = nullptr;
};

} // namespace relvano
