// The player character: its life, its dead / zombie state, the fire-held flag, the face
// overlays, and the run-start placement; death and zombification end the run.
#pragma once

#include "engine/Component.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class Korvan final : public eng::Component {
    ENG_COMPONENT(Korvan)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    void onDestroy() override;

    void reset();
    void showUgatNormalFace();
    void showUgatAttackFace();
    void hideUgats();
    void gotoAnimationIdle();
    void gotoAnimationDead();
    void transformToZomby();
    void callGameOver();

    inline static Korvan* instance = nullptr;
    float moveSpeed = 0.f;
    float moveSpeedBackward = 0.f;
    float YELMA_MAX_LESSTHAN_X = 0.f;
    bool movingForward = false;
    bool movingBackward = false;
    bool isWalking = false;
    bool isDead = false;
    float life = 1.f;
    float originalLife = 0.f;
    bool isMouseDown = false;
    bool isInjecting = false;

    eng::SceneObject* ugatNormal = nullptr;
    eng::SceneObject* ugatAttack = nullptr;
    eng::SceneObject* phone = nullptr;
};

} // namespace relvano
