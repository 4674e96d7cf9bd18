// The player character: its place in the car, its life, the walking-versus-scrolling state, the
// poses and face overlays of its frame animation, the frame triggers that turn animation frames
// into shots and steps, what it picks up, and its background checks (zombie proximity, virus fog,
// cannon duck). Firing itself shares this state and lives in KorvanFiring.cpp.
#pragma once

#include "core/TaggedObjects.h"
#include "engine/Component.h"
#include "engine/Instance.h"
#include "engine/Math.h"
#include "player/CharacterData.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class FrameAnimation;
class SceneObject;
} // namespace eng

namespace relvano {

class Korvan final : public eng::Component, public eng::Instance<Korvan> {
    ENG_COMPONENT(Korvan)

public:
    ~Korvan() override;
    void describe(eng::Describer& d) override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerStay(eng::Collider2D& other) override;

    // ---- scene and character links (a character's own objects are replaced on every use)
    eng::FrameAnimation* myReelSpriteAnim = nullptr;
    eng::SceneObject* flameThrower = nullptr;
    eng::SceneObject* flameThCollider = nullptr;
    eng::SceneObject* flameLight = nullptr;
    eng::SceneObject* flameSmoke = nullptr;
    eng::SceneObject* WEP_POINT_GEN_YELMA = nullptr;
    eng::SceneObject* WEP_POINT_GEN_BOUNCER = nullptr;
    eng::SceneObject* WEP_POINT_GEN_LOLA = nullptr;
    eng::SceneObject* WEP_POINT_GEN_SAS = nullptr;
    eng::SceneObject* phone = nullptr;
    eng::SceneObject* laserBeem = nullptr;
    eng::SceneObject* nightVissionOnFaceAttack = nullptr;
    eng::SceneObject* nightVissionOnFaceNormal = nullptr;
    eng::SceneObject* ugatNormal = nullptr;
    eng::SceneObject* ugatAttack = nullptr;
    eng::SceneObject* maskNormal = nullptr;
    eng::SceneObject* maskAttack = nullptr;

    // ---- motion and life
    float moveSpeed = 0.f;
    float moveSpeedBackward = 0.f;
    float YELMA_MAX_LESSTHAN_X = 0.f;
    bool movingForward = false;
    bool movingBackward = false;
    bool leftButtonIsPressed = false;
    bool rightButtonIsPressed = false;
    bool isWalking = false;
    bool isDead = false;
    bool mayMalapitNaZomby = false;
    float life = 1.f;
    float originalLife = 0.f;

    // ---- action state shared with firing
    bool isMouseDown = false;
    bool isBattingOnAction = false;
    bool isInjecting = false;
    bool isCurrentlyInjecting = false;
    int kindIndex = 0;
    float flameThrowerValDec = 0.f;
    bool canBat = true;
    bool canBatSoundEffect = true;
    float batRepititionInterval = 0.f;
    float batHitPointInterval = 0.f;
    bool iwasDoubleFire = false;
    bool iwasDoubleThrow = false;
    // Base forward forces of the up to five mines one throw lays.
    std::array<float, 5> mineBombX{210.f, 290.f, 370.f, 450.f, 530.f};
    int mineBombCounter = 0;
    eng::Vec2 pinPoint{};

    // ---- the current character's trigger frames (SET_FRAMES_…)
    CharacterFrameTable frames;

    // ---- moving
    void moveForward();
    void moveBackward();
    void gotoStop();
    void functionLeftButtonPressing() { leftButtonIsPressed = true; }
    void functionLeftButtonNotPressing() { leftButtonIsPressed = false; }
    void functionRightButtonPressing() { rightButtonIsPressed = true; }
    void functionRightButtonNotPressing() { rightButtonIsPressed = false; }
    void reset();

    // ---- poses
    void gotoAnimationIdle();
    void gotoIdeWeaponSet();
    void playWalkAnimation();
    void playWalkAnimation2();
    void playWalkAnimOnStationHoldingWeapon();
    void playWalkBatAnimation();
    void playWalkBatAnimation2();
    void playWalkAnimationAfterInject();
    void setIsWalkingTrue() { isWalking = true; }
    void setfalsCurrentlyInjecting() { isCurrentlyInjecting = false; }
    void BAT_MO_SILA() { isBattingOnAction = true; }
    void BAT_STOP() { isBattingOnAction = false; }

    // ---- face overlays and tint
    void showNighVGoogleFaceNormal();
    void showNightVGoogleFaceAttack();
    void hideNIghtVGoggles();
    void showUgatNormalFace();
    void showUgatAttackFace();
    void hideUgats();
    void showMaskNormalFace();
    void showMaskAttackFace();
    void hideMask();
    void greenYelma();
    void normalColorYelma();

    // ---- characters' frame tables and triggers
    void SET_FRAMES_YELMA() { setFrames(kYelma); }
    void SET_FRAMES_LOLA() { setFrames(kLola); }
    void SET_FRAMES_BOUNCER() { setFrames(kBouncer); }
    void SET_FRAMES_SAS() { setFrames(kSas); }
    void SET_REEL_ANIM_TRIGGERS();

    // ---- life, death, cures
    void gotoAnimationDead();
    void transformToZomby();
    void callGameOver();
    void HEAL_ANTIDOTE();
    void JustHeal();
    void USE_MASK();
    void IlaglagAngMask();

    // ---- phone, voice, background checks, pickups
    void phoneCall();
    void stopPhoneCall();
    void korvanVoice();
    void checkIfZombyIsClose();
    void CHECK_FOR_VIRUS_FOG();
    void CHECK_FOR_CANNON_ACTIVATE();
    void ShowCanonDuckBeem();
    void removeBonusWeaponOnScene();

    // ---- firing (KorvanFiring.cpp)
    void fireGunDown();
    void fireGunUp();
    void FIRE_WEAPON();
    void THROW_BOMB();
    void useBatWeapon();
    void setTrueCanBat() { canBat = true; }
    void canBatSFXSetTrue() { canBatSoundEffect = true; }
    void playAuidoBatSound();
    void baseBallHitSound();
    void canBaseballHitSoundTrue();
    void playAttackAnimation();
    void TurnOnFlameThrower();
    void StopFlameThrower();
    bool holdsFlameThrower() const;
    void decreaseFlameOnFlameThrower();
    void MinusScaleBar();
    void minusMagazine();
    void GEN_CAP_BULLET();
    void setFalseIwasDobleFire() { iwasDoubleFire = false; }
    void setFalseIwasDobleThrow() { iwasDoubleThrow = false; }
    void setWeaponPropertiesAndEquipWpn(int weaponNumKind);

    // The frame animation in use (nullptr before a character is used).
    eng::FrameAnimation* reel() const;

private:
    // What the player reads of the journey and the chosen character: a moving train, no
    // wrecked car, Yelma in a scene without those managers.
    static bool currentlyOnStation();
    static bool trainIsOnStop();
    static int charKind();
    static eng::SceneObject* sirangTrainInside();
    // A zombie on the object, alive and at most that far from the player point. Zombies are
    // asked through their described fields, like every object the player finds by tag.
    static bool livingZombieWithin(const eng::SceneObject& object, float distance);
    // Hands a pickup back to the pool (one no pool kind knows is left as it is).
    static void returnToPool(eng::SceneObject& object);

    void describeFiring(eng::Describer& d);
    void setFrames(CharacterKind kind);
    void play(std::string_view sequence, bool loop = true);
    void playWeaponSequence(std::string_view prefix);
    void playHeldWalk();
    void normalFaces();
    void showPose(eng::SceneObject* shown, eng::SceneObject* hidden, bool condition);
    bool beginMove();
    void startWalkPose();
    bool runOver() const;
    bool paused() const;
    bool carStands();
    bool atStationOrOutside();
    // The equipped weapon drains its bar per shot rather than every step while fire is held.
    bool equippedDrainsPerShot();

    std::string sequenceName_; // reused so a pose change allocates nothing once warmed up
    TaggedObjects found_;
};

} // namespace relvano
