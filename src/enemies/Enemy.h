// An ordinary zombie inside the train car: enters (from the right, a seat, a station door or a
// bitten passenger), drifts with the car, notices and charges the player, bites in a loop timed
// by its attack state's key frames, bites passengers, follows a pipe-bomb lure, and goes back to
// the pool when it leaves the car on the left. Its damage and death (bullets, bat, fire,
// explosions, laser, cannon, police armour, blood, the duck drop) work on the same fields.
//
// Sources by role: Enemy.cpp (life cycle and movement), EnemyBehaviour.cpp (alert, bite loop,
// passengers, pipe bomb, kinds' entrances, eyes, voices), EnemyDamage.cpp (damage and death).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class SceneObject;
class Sprite;
class StateAnimator;
class Transform;
} // namespace eng

namespace relvano {

class Enemy final : public eng::Component {
    ENG_COMPONENT(Enemy)

public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerStay(eng::Collider2D& other) override;
    void onTriggerExit(eng::Collider2D& other) override;

    // Entering and leaving.
    void reset();
    void tanggalFreshness();
    void nakapasokNaNgTrenGalingLabas();
    void poolMe();
    void palitZomby();
    void setScaleAfterTransform();
    void doneTransform();
    void SetToPoliceStrongArmor();

    // Noticing and charging.
    void activateAlert();
    void gulatNow();
    void toggleGulat();
    void angrySound();
    void sugod();

    // Animations of the kinds.
    void gotoAnimationWalk();
    void gotoAnimationAttack();
    void gotoAnimationSadakoCrawl();
    void gotoAnimationSadakoDrop();
    void gotoAnimationLoloSit();
    void gotoAnimationLoloStand();
    void gotoAnimationWalkLolo();
    void gotoAnimationIdleAdict();

    // The bite loop.
    void MINUS_LIFE_PLAYER();
    void BITE_NOW();
    void KagatinUlet();
    void attackWalk();

    // Pipe bomb.
    void RunToPipeBomb();
    void NoMorePipebomb();

    // Subway eyes.
    void showEye();
    void hideEye();
    void ON_SUBWAY();

    // Voices.
    void playSoundWagManulak();
    void playSoundAngTagalPaNgNextStation();
    void playTheTagalSound();

    void stopGround();
    void setIsAttacking() {}

    // Damage and death.
    // bulletPnt: the projectile (its height decides a headshot); nullptr for any other hit.
    void minusLife(bool isBullet, eng::SceneObject* bulletPnt, bool isLaserBeem, bool isFireDamage);
    void baseBallBatHit();
    void resetCurentHitByBat();
    void resetColor();
    void SetOnFire();
    void MinusHealthOnFire();
    void InstantDead();
    void gotoAnimationDead(bool isHeadshot);
    void gotoAnimationGrenade();
    void generateBlood();
    void generateBloodHeadshot();
    void generateSelfDuck();
    void genBombedZombyPhysics();
    void checkPoliceArmor();
    void laglagUngPoliceShield();
    void laglagUngPoliceArmorStrong();
    void blinkRedArmorPolice();
    void setDefaultArmorPoliceColor();

    // The zombie cannot be hurt: transforming, fresh from the pool, or just in through a door.
    bool isImmune() const {
        return isCurrentlyTransforming || wagMunaIHitKcFreshPa || isGalingSaLabasNgTrain;
    }
    bool strongArmorShown() const;
    bool policeShieldShown() const;

    // Fields, in the game's order. Object references are wired by the template.
    float originalSpeed = 0.f;
    eng::StateAnimator* mySpriteAnimation = nullptr;
    eng::StateAnimator* headAnim = nullptr;
    eng::StateAnimator* ashAnimation = nullptr;
    bool isOnFire = false;
    eng::SceneObject* fireGameObj = nullptr;
    eng::SceneObject* bloodPnt = nullptr;
    eng::StateAnimator* headSplash = nullptr;
    eng::SceneObject* eye = nullptr;
    eng::SceneObject* headPoint = nullptr;
    eng::SceneObject* bombedZombyPoint = nullptr;
    std::string bombZombyName;
    eng::Transform* myTransform = nullptr;
    float speed = 0.f;
    float life = 0.f;
    float origLife = 0.f;
    bool isAboNa = false;
    bool isAttacking = false;
    eng::SceneObject* policeShield = nullptr;
    eng::SceneObject* strongArmor = nullptr;
    std::string kindOfEnemy;
    std::string deadNameAnim;
    std::string attackNameAnim;
    std::string walkNameAnim;
    bool isAdictEnemy = false;
    bool isSadako = false;
    bool isLolo = false;
    bool isPoliceEnemy = false;
    bool isKiller = false;
    eng::SceneObject* gulatGmObj = nullptr;
    // Written through setDead, which keeps the director's count of the living.
    bool isDead = false;
    eng::Sprite* myRender = nullptr;
    float speedOnTalikod = 0.f;
    float biteSecRepititions = 0.5f;
    float biteDamage = 0.1f;
    eng::Vec2 origScale{1.f, 1.f};
    bool hasRotateOnDeath = false;
    float distanceToPlayer = 0.f;
    bool wagMunaIHitKcFreshPa = true;
    bool isGirlZomby = false;
    bool isFatZomby = false;
    float policeArmorVal = 0.f;
    bool kagatinAngPipeBomb = false;
    bool startWithInversScale = false;
    float reverseScale = 0.f;
    bool isGulat = false;
    int cnt = 0;
    bool isStrongPoliceArmor = false;
    bool currentlySadakoDroping = false;
    bool sadakoAlreadyDrop = false;
    bool isCrawling = false;
    bool isLoloSitting = false;
    bool isLoloAlreadyStand = false;
    bool pumuntaSaPipeBomb = false;
    bool gatcha = false;
    eng::Vec2 playerPos{};
    bool sugodMgaKapatid = false;
    bool isNaGranadaNa = false;
    bool ON_BITING_ZONE = false;
    bool isWalkingOnAttack = false;
    bool nakagatNaNgSurvivor = false;
    float noKagatOfSurvivorOnX = 8.5f;
    bool nagPalitNa = false;
    bool isCurrentlyTransforming = false;
    float backMoveLaserSpeed = 0.f;
    float backSpeedPipebomb = 0.f;
    float leftSpeedPipebomb = 0.f;
    float pipeBombZombyPosLeft = 0.f;
    float pipeBombZombyPosRight = 0.f;
    bool isGalingSaLabasNgTrain = false;
    bool isIdle = false;
    bool currentlyHitByBaseballBat = false;
    // Not a rule of the game: tells the renderer to draw the body without its head once the head
    // has flown off or burst.
    bool isHeadless = false;

private:
    // What a zombie reads of the run, the journey and the player's character (false, station 0,
    // Yelma in a scene without them).
    static bool runIsOver();
    static bool doorIsOpen();
    static int stageNum();
    static int charKind();

    void configureKind();
    void playState(std::string_view state);
    void setBodyVisible(bool visible);
    void restartBody();
    void setColliders(bool on);
    void setScaleX(float x);
    void setBodyLayer(std::string_view layer, int order);
    void scrollMove(float factor);
    void moveX(float v);
    void drawSpeedOnTalikod();
    void pipeBombApproach();
    void dropArmor();
    void touchSurvivor(eng::SceneObject& other);
    // Sets isDead; a zombie dead while aboard is taken off GameVars' count of the living until
    // it lives again or leaves (disabled, pooled).
    void setDead(bool dead);
    void untallyDead();
    std::uint32_t talliedDeadIn_ = 0; // the GameVars epoch this zombie's death was counted in
    // Spawns while a fresh draw in [min, max] is at least the count so far. Blood draws from the
    // cosmetic source (it never changes a run); the duck drop from the rules' source.
    template <class Spawn> void redrawnLoop(int min, int max, bool cosmetic, Spawn&& spawn);

    void consoleMinusLife(bool isBullet, bool isLaserBeem, bool isFireDamage);

    // "bomb_" + bombZombyName, built in place when the zombie explodes; made with room for the
    // longest name when the copy is built (a pooled copy wakes up only in play).
    std::string bombTemplate_ = std::string(47, ' ');
};

} // namespace relvano
