/*
 * Drives the player: movement, poses, face overlays, infection and cures, death, pickups and the
 * timed checks on the surroundings. Two kinds of motion are kept apart: movingForward and
 * movingBackward shift the player's x in fixedUpdate, while isWalking and GameVars'
 * stopGroundSpeed decide whether the ground runs past. Input and animation events set these flags,
 * and update() enforces the limits each frame. Both death paths set isDead and schedule
 * callGameOver, and reset() clears the state for a new run. After setFrames,
 * SET_REEL_ANIM_TRIGGERS must run before the animation uses the new frame numbers.
 */
#include "player/Korvan.h"

#include "audio/SoundSystem.h"
#include "core/ByNameCalls.h"
#include "core/GamePrefs.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "journey/Cinematic.h"
#include "journey/LabasStationGame.h"
#include "journey/Station.h"
#include "journey/SubwayManager.h"
#include "journey/VirusFog.h"
#include "player/CharacterManager.h"
#include "player/Upgrades.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"

namespace relvano {

namespace {

// Right end of the car for the player, and the further ends while the outside-station game runs.
constexpr float kCarRightEnd = 4.5f;
// Holds in train-stop mode until the go-inside arrow or sirangTrainInside is shown; from then on
// only kFarRightEnd limits the player.
constexpr float kPlatformRightEnd = 6.5f;
constexpr float kFarRightEnd = 12.f;
// Compared with the distance each enemy reports about itself, the limit included.
constexpr float kZombyCloseDistance = 5.5f;

} // namespace

Korvan::~Korvan() = default;

bool Korvan::currentlyOnStation() {
    return Station::instance && Station::instance->CURRENTLY_ON_STATION;
}

bool Korvan::trainIsOnStop() {
    return Station::instance && Station::instance->trainIsOnStop;
}

// Falls back to 0, which is Yelma, when the scene has no character manager.
int Korvan::charKind() {
    return CharacterManager::instance ? CharacterManager::instance->CHAR_KIND : 0;
}

eng::SceneObject* Korvan::sirangTrainInside() {
    return Cinematic::instance ? Cinematic::instance->sirangTrainInside : nullptr;
}

// Both values are read by name, so an object that lacks either one never counts as a living
// zombie. The distance is inclusive: an enemy at exactly 5.5 is within 5.5.
bool Korvan::livingZombieWithin(const eng::SceneObject& object, float distance) {
    eng::Value dead, away;
    if (!eng::readByName(object, byName::Enemy_isDead, dead) || dead.b) return false;
    return eng::readByName(object, byName::Enemy_distanceToPlayer, away) && away.asNumber() <= distance;
}

void Korvan::returnToPool(eng::SceneObject& object) {
    if (ObjectPool::instance) ObjectPool::instance->PoolObject(object);
}

// Delayed calls and frame triggers address operations by these strings, so a renamed entry must be
// changed at every invoke and in the trigger rows too.
void Korvan::describe(eng::Describer& d) {
    d.field("moveSpeed", moveSpeed);
    d.field("moveSpeedBackward", moveSpeedBackward);
    d.field("YELMA_MAX_LESSTHAN_X", YELMA_MAX_LESSTHAN_X);
    d.field("movingForward", movingForward);
    d.field("movingBackward", movingBackward);
    d.field("leftButtonIsPressed", leftButtonIsPressed);
    d.field("rightButtonIsPressed", rightButtonIsPressed);
    d.field("isWalking", isWalking);
    d.field("isDead", isDead);
    d.field("mayMalapitNaZomby", mayMalapitNaZomby);
    d.field("life", life);
    d.field("originalLife", originalLife);
    d.field("isMouseDown", isMouseDown);
    d.field("isBattingOnAction", isBattingOnAction);
    d.field("isInjecting", isInjecting);
    d.field("isCurrentlyInjecting", isCurrentlyInjecting);
    d.field("kindIndex", kindIndex);
    d.field("flameThrowerValDec", flameThrowerValDec);
    d.field("canBat", canBat);
    d.field("canBatSoundEffect", canBatSoundEffect);
    d.field("batRepititionInterval", batRepititionInterval);
    d.field("batHitPointInterval", batHitPointInterval);
    d.field("iwasDoubleFire", iwasDoubleFire);
    d.field("iwasDoubleThrow", iwasDoubleThrow);
    d.field("mineBombCounter", mineBombCounter);

    // The animation gets its own copy of these numbers when triggers are registered, so a changed
    // value has no effect until SET_REEL_ANIM_TRIGGERS runs again.
    d.field("t_bat", frames.t_bat);
    d.field("t_batStop", frames.t_batStop);
    d.field("t_batWalkAnim", frames.t_batWalkAnim);
    d.field("t_hndGunFire", frames.t_hndGunFire);
    d.field("t_hndGunWalk", frames.t_hndGunWalk);
    d.field("t_mc11Fr1", frames.t_mc11Fr1);
    d.field("t_mc11Fr2", frames.t_mc11Fr2);
    d.field("t_m16Fr1", frames.t_m16Fr1);
    d.field("t_m16Fr2", frames.t_m16Fr2);
    d.field("t_ak47Fr1", frames.t_ak47Fr1);
    d.field("t_ak47Fr2", frames.t_ak47Fr2);
    d.field("t_grenadeThrw", frames.t_grenadeThrw);
    d.field("t_grenadeWlk", frames.t_grenadeWlk);
    d.field("t_mp5Fr1", frames.t_mp5Fr1);
    d.field("t_mp5Fr2", frames.t_mp5Fr2);
    d.field("t_miniRevFr", frames.t_miniRevFr);
    d.field("t_miniRevWlk", frames.t_miniRevWlk);
    d.field("t_slencerFr", frames.t_slencerFr);
    d.field("t_slencerWlk", frames.t_slencerWlk);
    d.field("t_dsrtFr", frames.t_dsrtFr);
    d.field("t_dsrtWlk", frames.t_dsrtWlk);
    d.field("t_minigunFr1", frames.t_minigunFr1);
    d.field("t_minigunFr2", frames.t_minigunFr2);
    d.field("t_minigunFr3", frames.t_minigunFr3);
    d.field("t_snperFr", frames.t_snperFr);
    d.field("t_snperWlk", frames.t_snperWlk);
    d.field("t_shotgunFr", frames.t_shotgunFr);
    d.field("t_shotgunWlk", frames.t_shotgunWlk);
    d.field("t_mineFr", frames.t_mineFr);
    d.field("t_mineWlk", frames.t_mineWlk);
    d.field("t_dualFr1", frames.t_dualFr1);
    d.field("t_dualFr2", frames.t_dualFr2);
    d.field("t_dualWlk", frames.t_dualWlk);
    d.field("t_pipebombThrw", frames.t_pipebombThrw);
    d.field("t_pipebombWlk", frames.t_pipebombWlk);
    d.field("t_injection", frames.t_injection);
    d.field("t_alienGunFr", frames.t_alienGunFr);
    d.field("t_alienGunWlk", frames.t_alienGunWlk);

    d.op("moveForward", &Korvan::moveForward);
    d.op("moveBackward", &Korvan::moveBackward);
    d.op("gotoStop", &Korvan::gotoStop);
    d.op("functionLeftButtonPressing", &Korvan::functionLeftButtonPressing);
    d.op("functionLeftButtonNotPressing", &Korvan::functionLeftButtonNotPressing);
    d.op("functionRightButtonPressing", &Korvan::functionRightButtonPressing);
    d.op("functionRightButtonNotPressing", &Korvan::functionRightButtonNotPressing);
    d.op("reset", &Korvan::reset);
    d.op("gotoAnimationIdle", &Korvan::gotoAnimationIdle);
    d.op("gotoIdeWeaponSet", &Korvan::gotoIdeWeaponSet);
    d.op("playWalkAnimation", &Korvan::playWalkAnimation);
    d.op("playWalkAnimation2", &Korvan::playWalkAnimation2);
    d.op("playWalkAnimOnStationHoldingWeapon", &Korvan::playWalkAnimOnStationHoldingWeapon);
    d.op("playWalkBatAnimation", &Korvan::playWalkBatAnimation);
    d.op("playWalkBatAnimation2", &Korvan::playWalkBatAnimation2);
    d.op("playWalkAnimationAfterInject", &Korvan::playWalkAnimationAfterInject);
    d.op("setIsWalkingTrue", &Korvan::setIsWalkingTrue);
    d.op("setfalsCurrentlyInjecting", &Korvan::setfalsCurrentlyInjecting);
    d.op("BAT_MO_SILA", &Korvan::BAT_MO_SILA);
    d.op("BAT_STOP", &Korvan::BAT_STOP);
    d.op("showNighVGoogleFaceNormal", &Korvan::showNighVGoogleFaceNormal);
    d.op("showNightVGoogleFaceAttack", &Korvan::showNightVGoogleFaceAttack);
    d.op("hideNIghtVGoggles", &Korvan::hideNIghtVGoggles);
    d.op("showUgatNormalFace", &Korvan::showUgatNormalFace);
    d.op("showUgatAttackFace", &Korvan::showUgatAttackFace);
    d.op("hideUgats", &Korvan::hideUgats);
    d.op("showMaskNormalFace", &Korvan::showMaskNormalFace);
    d.op("showMaskAttackFace", &Korvan::showMaskAttackFace);
    d.op("hideMask", &Korvan::hideMask);
    d.op("greenYelma", &Korvan::greenYelma);
    d.op("normalColorYelma", &Korvan::normalColorYelma);
    d.op("SET_FRAMES_YELMA", &Korvan::SET_FRAMES_YELMA);
    d.op("SET_FRAMES_LOLA", &Korvan::SET_FRAMES_LOLA);
    d.op("SET_FRAMES_BOUNCER", &Korvan::SET_FRAMES_BOUNCER);
    d.op("SET_FRAMES_SAS", &Korvan::SET_FRAMES_SAS);
    d.op("SET_REEL_ANIM_TRIGGERS", &Korvan::SET_REEL_ANIM_TRIGGERS);
    d.op("gotoAnimationDead", &Korvan::gotoAnimationDead);
    d.op("transformToZomby", &Korvan::transformToZomby);
    d.op("callGameOver", &Korvan::callGameOver);
    d.op("HEAL_ANTIDOTE", &Korvan::HEAL_ANTIDOTE);
    d.op("JustHeal", &Korvan::JustHeal);
    d.op("USE_MASK", &Korvan::USE_MASK);
    d.op("IlaglagAngMask", &Korvan::IlaglagAngMask);
    d.op("phoneCall", &Korvan::phoneCall);
    d.op("stopPhoneCall", &Korvan::stopPhoneCall);
    d.op("korvanVoice", &Korvan::korvanVoice);
    d.op("checkIfZombyIsClose", &Korvan::checkIfZombyIsClose);
    d.op("CHECK_FOR_VIRUS_FOG", &Korvan::CHECK_FOR_VIRUS_FOG);
    d.op("CHECK_FOR_CANNON_ACTIVATE", &Korvan::CHECK_FOR_CANNON_ACTIVATE);
    d.op("ShowCanonDuckBeem", &Korvan::ShowCanonDuckBeem);
    d.op("removeBonusWeaponOnScene", &Korvan::removeBonusWeaponOnScene);
    describeFiring(d);
}

// ---------------------------------------------------------------- registration and frame

void Korvan::start() {
    registerInstance();
    // These intervals are part of the balance, not just a saving. The fog check passes 0.033 to
    // minusLifeYelma on each hit, so four runs a second make about 0.13 a second; a shorter
    // interval would hurt faster.
    invokeRepeating("checkIfZombyIsClose", 0.3f, 0.3f);
    invokeRepeating("CHECK_FOR_VIRUS_FOG", 0.25f, 0.25f);
    invokeRepeating("CHECK_FOR_CANNON_ACTIVATE", 1.2f, 1.2f);
}

void Korvan::fixedUpdate() {
    if (isDead) return;
    // Weapons that do not pay per shot drain their bar on every fixed step while the fire button
    // is held, so the rate depends on the step length.
    if (isMouseDown && GameVars::instance && GameVars::instance->isWeaponUiBulletScaleBar &&
        !equippedDrainsPerShot())
        MinusScaleBar();
    const eng::Vec3 p = transform().position();
    float x = p.x;
    // The speeds are distances per fixed step, not per second. A close zombie blocks only the way
    // forward, so the player can still back off; holding fire blocks both directions.
    if (movingForward && !isMouseDown && !mayMalapitNaZomby) x += moveSpeed;
    if (movingBackward && !isMouseDown) x -= moveSpeedBackward;
    if (x != p.x) transform().setPosition({x, p.y, p.z});
}

// Settles the ground flag first and the position limits second. While injecting or turned, the
// ground is held on every frame and the limits are skipped.
void Korvan::update() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    if (isInjecting || g->YELMA_IS_ZOMBY) {
        g->stopGroundSpeed = true;
        return;
    }
    // This line only releases the ground; other methods stop it. It runs before the isDead test,
    // so gotoAnimationDead clears isWalking to keep the ground from starting again.
    if (isWalking && !trainIsOnStop() && !currentlyOnStation()) g->stopGroundSpeed = false;
    if (isDead) return;

    const eng::Vec3 p = transform().position();
    float x = p.x;
    // The limits are applied from narrow to wide. At x = 7 the player is put back to 4.5 in the
    // car, and to 6.5 in train-stop mode while neither object is shown; once one is shown, 7
    // stands and only values above 12 are cut.
    if (x >= kCarRightEnd && !g->IS_ON_TRAINSTOP_MODE) x = kCarRightEnd;
    if (g->IS_ON_TRAINSTOP_MODE &&
        !isShown((LabasStationGame::instance ? LabasStationGame::instance->arrowGoInsideTrain : nullptr)) &&
        !isShown(sirangTrainInside()) && x >= kPlatformRightEnd)
        x = kPlatformRightEnd;
    if (x >= kFarRightEnd) x = kFarRightEnd;
    // Applied last, so the left limit wins over the right-hand ones.
    if (x <= YELMA_MAX_LESSTHAN_X) x = YELMA_MAX_LESSTHAN_X;
    if (x != p.x) transform().setPosition({x, p.y, p.z});
}

// ---------------------------------------------------------------- moving

bool Korvan::runOver() const {
    // A missing GameVars counts as a finished run, so callers that pass this test may use the
    // instance directly.
    return !GameVars::instance || GameVars::instance->isGameOver;
}

// True for a stopped train as well as for a station or train-stop mode; gotoStop uses it to choose
// the idle pose.
bool Korvan::carStands() {
    const GameVars* g = GameVars::instance;
    return currentlyOnStation() || trainIsOnStop() || (g && g->IS_ON_TRAINSTOP_MODE);
}

// Leaves out trainIsOnStop on purpose of its callers: the walk methods treat a stopped train in a
// separate step after this one.
bool Korvan::atStationOrOutside() {
    const GameVars* g = GameVars::instance;
    return currentlyOnStation() || (g && g->IS_ON_TRAINSTOP_MODE);
}

// More than a test, because it can clear isInjecting. Call it once per press: at a station, the
// first press during an injection returns false and the next can start a move.
bool Korvan::beginMove() {
    if (isDead || runOver()) return false;
    const bool atStation = currentlyOnStation();
    if ((isInjecting && !atStation) || isMouseDown) return false;
    if (isInjecting) {
        // At a station the first move press only ends the injection's hold on the player.
        isInjecting = false;
        return false;
    }
    return true;
}

// Needs a GameVars instance; beginMove has already returned false without one.
void Korvan::startWalkPose() {
    if (GameVars::instance->currentlyOnBat)
        playWalkBatAnimation2();
    else
        playWalkAnimOnStationHoldingWeapon();
}

// Sets the flag and the pose only. fixedUpdate does the stepping for as long as the flag stays
// set.
void Korvan::moveForward() {
    if (!beginMove()) return;
    movingForward = true;
    startWalkPose();
}

void Korvan::moveBackward() {
    if (!beginMove()) return;
    movingBackward = true;
    startWalkPose();
}

void Korvan::gotoStop() {
    movingForward = false;
    movingBackward = false;
    // Cleared so the next press is not held back by an old result; checkIfZombyIsClose works it
    // out again on its next run.
    mayMalapitNaZomby = false;
    // In a moving car the player keeps the walk pose, because the ground still runs past. A held
    // fire button keeps the attack pose.
    if (carStands() && !isMouseDown) gotoAnimationIdle();
}

// ---------------------------------------------------------------- poses

eng::FrameAnimation* Korvan::reel() const {
    return myReelSpriteAnim;
}

void Korvan::play(std::string_view sequence, bool loop) {
    if (eng::FrameAnimation* a = reel()) a->play(sequence, loop);
}

// Joins prefix and weapon name, so "walk_" with "ak47" plays "walk_ak47". The result must be a
// sequence of the character's timeline, which checkCharacterTimeline tests for the names in
// weapon::kAll.
void Korvan::playWeaponSequence(std::string_view prefix) {
    sequenceName_.assign(prefix);
    if (GameVars::instance) sequenceName_ += GameVars::instance->weaponName;
    play(sequenceName_);
}

// The bat is decided by currentlyOnBat and not by weaponName, which may still name the equipped
// gun.
void Korvan::playHeldWalk() {
    if (GameVars::instance && GameVars::instance->currentlyOnBat)
        play("walk_pamalo");
    else
        playWeaponSequence("walk_");
}

// Each call tests its own condition, so a pose can return the face to normal without knowing what
// the player wears.
void Korvan::normalFaces() {
    showNighVGoogleFaceNormal();
    showUgatNormalFace();
    showMaskNormalFace();
}

void Korvan::gotoAnimationIdle() {
    if (GameVars::instance && GameVars::instance->currentlyOnBat)
        play("idle_pamalo");
    else
        playWeaponSequence("idle_");
    normalFaces();
}

// Ignores currentlyOnBat, unlike gotoAnimationIdle, and so shows the weapon named in weaponName
// even while the bat flag is set.
void Korvan::gotoIdeWeaponSet() {
    playWeaponSequence("idle_");
    normalFaces();
}

// Changes the pose alone; isWalking and the ground stay as they are.
void Korvan::playWalkAnimation2() {
    if (runOver() || isMouseDown) return;
    playHeldWalk();
}

void Korvan::playWalkAnimOnStationHoldingWeapon() {
    if (isDead) return;
    playWeaponSequence("walk_");
    // At a station this does not start the ground, because update() also asks for the train to be
    // under way.
    isWalking = true;
    normalFaces();
}

void Korvan::playWalkBatAnimation2() {
    if (isDead) return;
    play("walk_pamalo");
    isWalking = true;
    normalFaces();
}

// Brings the player back to walking or standing. Several poses may be played in turn and the last
// one stays, so the order of the steps matters: walk first, then idle where the car stands, then
// walk again for a player moving at a station.
void Korvan::playWalkAnimation() {
    GameVars* g = GameVars::instance;
    if (!g || g->YELMA_IS_ZOMBY || g->isGameOver || isDead) return;
    playWeaponSequence("walk_");
    if (atStationOrOutside()) {
        g->stopGroundSpeed = true;
        isWalking = false;
        gotoAnimationIdle();
    } else {
        g->stopGroundSpeed = false;
        isWalking = true;
    }
    // Tested apart from the station case, since a train can be stopped without either of its
    // conditions holding.
    if (trainIsOnStop()) {
        playWeaponSequence("idle_");
        g->stopGroundSpeed = true;
        isWalking = false;
    }
    if ((movingForward || movingBackward) && currentlyOnStation()) playWalkAnimation2();
    // A button still held resumes its movement here without a new press, even if the flag was
    // cleared in the meantime.
    if (leftButtonIsPressed) movingBackward = true;
    if (rightButtonIsPressed) movingForward = true;
    normalFaces();
}

// The bat's counterpart of playWalkAnimation. It does not restore movement from held buttons, and
// takes its poses by the bat's fixed name.
void Korvan::playWalkBatAnimation() {
    GameVars* g = GameVars::instance;
    if (!g || isDead) return;
    if (atStationOrOutside()) {
        gotoAnimationIdle();
    } else {
        isWalking = true;
        g->stopGroundSpeed = false;
        play("walk_pamalo");
    }
    const bool moving = movingForward || movingBackward;
    // A player who is moving keeps the walk pose on a stopped train; only one standing still drops
    // to idle and holds the ground.
    if (trainIsOnStop() && !moving) {
        play("idle_pamalo");
        g->stopGroundSpeed = true;
    }
    if (moving && currentlyOnStation()) playWalkAnimation2();
    normalFaces();
}

void Korvan::playWalkAnimationAfterInject() {
    GameVars* g = GameVars::instance;
    // While isCurrentlyInjecting is set, a repeated call is turned away, so the end of one
    // injection is handled once.
    if (!g || g->isGameOver || isCurrentlyInjecting) return;
    isCurrentlyInjecting = true;
    invoke("setfalsCurrentlyInjecting", 1.f);
    play("walk_pamalo");
    // Releases the hold set by HEAL_ANTIDOTE. Left set, update() would keep stopping the ground
    // and beginMove would refuse to move away from a station.
    isInjecting = false;
    if (leftButtonIsPressed) {
        movingBackward = true;
        playHeldWalk();
    }
    if (rightButtonIsPressed) {
        movingForward = true;
        playHeldWalk();
    }
    // Comes after the button handling, so at a station the idle pose replaces a walk just played,
    // while the movement flags stay set.
    if (atStationOrOutside()) {
        g->stopGroundSpeed = true;
        isWalking = false;
        gotoAnimationIdle();
    } else {
        g->stopGroundSpeed = false;
        isWalking = true;
    }
}

// ---------------------------------------------------------------- face overlays and tint

void Korvan::showPose(eng::SceneObject* shown, eng::SceneObject* hidden, bool condition) {
    // A false condition leaves both overlays as they are instead of hiding them; taking them off
    // is the work of the hide methods.
    if (!condition) return;
    show(shown);
    hide(hidden);
}

void Korvan::showNighVGoogleFaceNormal() {
    showPose(nightVissionOnFaceNormal, nightVissionOnFaceAttack,
             Manager::instance && Manager::instance->nightVissionHasCharge);
}

void Korvan::showNightVGoogleFaceAttack() {
    showPose(nightVissionOnFaceAttack, nightVissionOnFaceNormal,
             Manager::instance && Manager::instance->nightVissionHasCharge);
}

void Korvan::hideNIghtVGoggles() {
    hide(nightVissionOnFaceNormal);
    hide(nightVissionOnFaceAttack);
}

void Korvan::showUgatNormalFace() {
    showPose(ugatNormal, ugatAttack, GameVars::instance && GameVars::instance->IS_INFECTED);
}

void Korvan::showUgatAttackFace() {
    showPose(ugatAttack, ugatNormal, GameVars::instance && GameVars::instance->IS_INFECTED);
}

void Korvan::hideUgats() {
    hide(ugatNormal);
    hide(ugatAttack);
}

void Korvan::showMaskNormalFace() {
    showPose(maskNormal, maskAttack, GameVars::instance && GameVars::instance->IS_WEARING_MASK);
}

void Korvan::showMaskAttackFace() {
    showPose(maskAttack, maskNormal, GameVars::instance && GameVars::instance->IS_WEARING_MASK);
}

void Korvan::hideMask() {
    hide(maskNormal);
    hide(maskAttack);
}

void Korvan::greenYelma() {
    if (eng::FrameAnimation* a = reel()) a->tint(eng::Color(0.f, 1.f, 0.f, 1.f));
}

void Korvan::normalColorYelma() {
    if (eng::FrameAnimation* a = reel()) a->tint(eng::Color::white());
}

// ---------------------------------------------------------------- frame tables and triggers

void Korvan::setFrames(CharacterKind kind) {
    // A valid kind shows exactly one of the four weapon points. The triggers already on the
    // animation keep the old frames until SET_REEL_ANIM_TRIGGERS runs.
    setShown(WEP_POINT_GEN_YELMA, kind == kYelma);
    setShown(WEP_POINT_GEN_LOLA, kind == kLola);
    setShown(WEP_POINT_GEN_BOUNCER, kind == kBouncer);
    setShown(WEP_POINT_GEN_SAS, kind == kSas);
    frames = characterSpec(kind).frames;
}

void Korvan::SET_REEL_ANIM_TRIGGERS() {
    eng::FrameAnimation* a = reel();
    if (!a) return;
    // Cleared first, so triggers of the character used before do not stay beside the new ones and
    // fire at the wrong frames.
    a->clearFrameTriggers();
    for (const FrameTriggerRow& row : frameTriggers(frames))
        a->addFrameTrigger(row.frame, row.op, &gameObject());
}

// ---------------------------------------------------------------- life, death and cures

void Korvan::gotoAnimationDead() {
    // Later calls stop here, so the death sound and the delayed game over happen once.
    if (isDead) return;
    cancelInvoke("stopPhoneCall");
    // Without this, update() would let the ground run again after the stop below.
    isWalking = false;
    isBattingOnAction = false;
    movingForward = false;
    movingBackward = false;
    play("zombie");
    GameVars* g = GameVars::instance;
    if (g) g->stopGroundSpeed = true;
    isDead = true;
    eng::Audio& audio = runtime().audio;
    switch (charKind()) {
    case kSas:
        break;
    case kBouncer:
        audio.play("soundBouncerZombie", 5.f);
        break;
    default:
        // From stage 6 on the first sound plays, up to stage 5 the second; a scene without a
        // station counts as stage 0.
        audio.play((Station::instance ? Station::instance->stage_num : 0) > 5 ? "susGinuu" : "aruy", 2.f);
        break;
    }
    hideMask();
    hideNIghtVGoggles();
    hideUgats();
    if (g && g->ON_THE_SUBWAY)
        if (SubwayManager::instance) SubwayManager::instance->TURN_OFF_SUBWAY();
    // The wait leaves 1.2 seconds of the zombie sequence on screen before the game ends.
    invoke("callGameOver", 1.2f);
}

// The other way to die, sharing isDead with gotoAnimationDead: whichever comes first blocks the
// other and sets the delay, 1.77 seconds here against 1.2 there.
void Korvan::transformToZomby() {
    if (isDead) return;
    // Everything is silenced before "infectedYelma" is played at the end; in the opposite order
    // the stop would cut that sound as well.
    if (SoundSystem::instance)
        SoundSystem::instance->StopAllSounds();
    else
        runtime().audio.stopAll();
    isDead = true;
    hideUgats();
    hideMask();
    play("zombie");
    if (GameVars::instance) GameVars::instance->stopGroundSpeed = true;
    invoke("callGameOver", 1.77f);
    hideNIghtVGoggles();
    runtime().audio.play("infectedYelma");
}

void Korvan::callGameOver() {
    if (GameVars::instance) GameVars::instance->callGameOver();
}

// Cures with the injection animation and uses up one antidote. Called without an infection it
// returns at once, so no antidote is spent.
void Korvan::HEAL_ANTIDOTE() {
    GameVars* g = GameVars::instance;
    if (isDead || !g || !g->IS_INFECTED) return;
    const int kind = charKind();
    runtime().audio.play(kind == kYelma || kind == kLola ? "injectionUse" : "injectionUseDefault");
    // Played once and not looped.
    play("injection", false);
    g->IS_INFECTED = false;
    Manager* m = Manager::instance;
    if (m) {
        hide(m->uiInfectedMeterContainer);
        m->infectedMeterVal = 0.f;
    }
    hideUgats();
    if (m) hide(m->buttonCircleUI);
    g->stopGroundSpeed = true;
    // Holds the player: update() keeps the ground stopped and beginMove refuses moves away from a
    // station until playWalkAnimationAfterInject clears the flag.
    isInjecting = true;
    if (m) m->antidote_count -= 1;
    if (Upgrades::instance) Upgrades::instance->minusAntidote();
    if (m) hide(m->tutorialInjection);
    // Only the movement flags are cleared. The button flags stay, so a button held through the
    // injection can resume the move afterwards.
    movingForward = false;
    movingBackward = false;
    if (m) hide(m->buttonUseInjection);
}

// Cures at once, with no animation, no antidote spent and no hold on the player.
void Korvan::JustHeal() {
    GameVars* g = GameVars::instance;
    if (isDead || !g || !g->IS_INFECTED) return;
    g->IS_INFECTED = false;
    if (Manager* m = Manager::instance) {
        hide(m->uiInfectedMeterContainer);
        m->infectedMeterVal = 0.f;
        hide(m->buttonUseInjection);
    }
    hideUgats();
}

void Korvan::USE_MASK() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    // Set before showMaskNormalFace below, which shows the overlay only if this flag is already
    // true. It also stops the fog check from acting.
    g->IS_WEARING_MASK = true;
    Manager* m = Manager::instance;
    if (m) m->mask_count -= 1;
    if (Upgrades::instance) Upgrades::instance->MinusMask();
    showMaskNormalFace();
    if (m) hide(m->buttonUseMask);
    runtime().audio.play("soundPlasticTab");
}

// With the flag off, the virus fog can reach the player again on its next check.
void Korvan::IlaglagAngMask() {
    if (GameVars::instance) GameVars::instance->IS_WEARING_MASK = false;
    hideMask();
}

// ---------------------------------------------------------------- phone and voice

void Korvan::phoneCall() {
    GameVars* g = GameVars::instance;
    // A call already running blocks a second one, so the ringing and the enemy alert are not
    // started twice.
    if (!g || g->SON_IS_CALLING || paused() || g->isGameOver) return;
    if (Manager::instance) hide(Manager::instance->phoneUI);
    g->SON_IS_CALLING = true;
    show(phone);
    if (phone)
        if (auto* source = phone->getComponent<eng::AudioSource>()) source->play();
    runtime().audio.play("rington");
    // found_ is one list shared by the tag searches in this class, so a loop over it must not call
    // another method that refills it.
    scene().findAllWithTag("enemy", found_);
    for (eng::SceneObject* o : found_)
        eng::sendByName(*o, byName::Enemy_activateAlert);
    found_.clear();
}

void Korvan::stopPhoneCall() {
    GameVars* g = GameVars::instance;
    // Does nothing when no call is running, so a late delayed stop is harmless to the phone.
    if (!g || !g->SON_IS_CALLING) return;
    if (phone)
        if (auto* source = phone->getComponent<eng::AudioSource>()) source->stop();
    g->SON_IS_CALLING = false;
    hide(phone);
}

void Korvan::korvanVoice() {
    if (paused()) return;
    if (SoundSystem::instance) SoundSystem::instance->playRandomKorvanSound(false);
}

// ---------------------------------------------------------------- background checks

void Korvan::checkIfZombyIsClose() {
    // Outside live play the last result is kept, not cleared.
    if (!Manager::instance || !Manager::instance->IS_ON_LIVE_GAME) return;
    // Worked out afresh on each run, so the way forward opens again once no living zombie is near.
    // One is enough to block it, hence the early exit.
    mayMalapitNaZomby = false;
    scene().findAllWithTag("enemy", found_);
    for (eng::SceneObject* o : found_) {
        if (livingZombieWithin(*o, kZombyCloseDistance)) {
            mayMalapitNaZomby = true;
            break;
        }
    }
    found_.clear();
}

void Korvan::CHECK_FOR_VIRUS_FOG() {
    GameVars* g = GameVars::instance;
    // A mask protects any character, and Sas needs none.
    if (!g || g->IS_WEARING_MASK || charKind() == kSas) return;
    eng::SceneObject* fog = VirusFog::hasInstance() ? VirusFog::Instance()->fog : nullptr;
    if (!isShown(fog)) return;
    const float fogX = fog->transform().position().x;
    if (fogX <= -68.f) return;
    // The same as asking whether the player's x is at least the fog's x minus 28. For a player at
    // -1, fog at 27 reaches (-4 against -4) and fog at 28 does not (-4 against -3). Fog at -68 or
    // further left has been ruled out above.
    if (transform().position().x - 3.f >= fogX - 31.f) {
        if (Manager::instance) Manager::instance->minusLifeYelma(0.033f);
        g->INFECTED_BY_ZOMBIES();
    }
}

void Korvan::CHECK_FOR_CANNON_ACTIVATE() {
    GameVars* g = GameVars::instance;
    if (!g || g->isGameOver || paused() || g->cannonDuckCounter <= 0.f || isShown(g->cannonDuckGmObj)) return;
    // Needs the main handgun or the bat in use. Each use adds 1 to cannonCounterStation, so counts
    // 0 and 1 pass and 2 is refused.
    if (!(g->isUsingMainHandgun || g->currentlyOnBat) || g->cannonCounterStation > 1) return;
    int inFront = 0;
    scene().findAllWithTag("enemy", found_);
    for (eng::SceneObject* o : found_) {
        // The huge distance switches the range limit off, leaving two tests: the enemy is alive
        // and its x is at most 5.
        if (livingZombieWithin(*o, 1e9f) && o->transform().position().x <= 5.f) ++inFront;
    }
    found_.clear();
    // With an originalLife of 100, four such enemies and a life of 60 bring the duck; a life of 61
    // or only three enemies do not.
    if (inFront >= 4 && life <= originalLife * 0.6f) ShowCanonDuckBeem();
}

void Korvan::ShowCanonDuckBeem() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    // The duck also heals by a fifth of the full life: 50 of 100 becomes 70.
    life += originalLife * 0.2f;
    show(g->cannonDuckGmObj);
    g->cannonDuckCounter -= 1.f;
    g->cannonCounterStation += 1;
    if (Manager::instance) Manager::instance->UpdateGameStatsCannonUDuck();
}

void Korvan::removeBonusWeaponOnScene() {
    scene().findAllWithTag("bonusWeapon", found_);
    for (eng::SceneObject* o : found_)
        eng::sendByName(*o, byName::BonusItem_balikSaPool);
    found_.clear();
}

// ---------------------------------------------------------------- contacts

void Korvan::onTriggerEnter(eng::Collider2D& other) {
    eng::SceneObject& o = other.gameObject();
    GameVars* g = GameVars::instance;
    eng::Audio& audio = runtime().audio;
    // Handled ahead of the test below, so the map card is still collected and stored when the run
    // is over or the player is dead.
    if (o.name() == "mapInGameCard") {
        returnToPool(o);
        audio.play("getTicket", 3.3f);
        if (g) gamePrefs(runtime()).setInt(g->saveFileName + "mapcardIsGeted", 1);
    }
    // Everything from here on needs a living player in a running game. The checks that follow are
    // separate and not a chain, so an object that matches two of them is handled by both.
    if (!g || g->isGameOver || g->YELMA_IS_ZOMBY || isDead) return;
    Manager* m = Manager::instance;

    if (o.compareTag("bonusWeapon")) {
        eng::Value chosen;
        // An unreadable or non-numeric choice counts as 0. The index passed on is two higher, so
        // choice 0 equips 2 and choice 3 equips 5.
        const int pick = eng::readByName(o, byName::BonusItem_chosen, chosen) && chosen.isNumber()
                             ? static_cast<int>(chosen.asNumber())
                             : 0;
        setWeaponPropertiesAndEquipWpn(pick + 2);
        // A result of 0 is taken to mean that nothing on the object handled the call, and the item
        // is then pooled directly.
        if (eng::sendByName(o, byName::BonusItem_balikSaPool) == 0) returnToPool(o);
        g->weaponBonusCounter += 1;
        // The weapon has just changed, so a moving player needs the walk sequence played again for
        // the new one.
        if ((movingForward || movingBackward) && !isMouseDown) playWalkAnimation2();
    }
    if (o.compareTag("paperFloor")) {
        hide(&o);
        if (LabasStationGame::instance) LabasStationGame::instance->OpenPaperLetter();
    }
    if (o.compareTag("oldPaperFloor")) {
        hide(&o);
        show((LabasStationGame::instance ? LabasStationGame::instance->witchTipScreen : nullptr));
    }
    if (o.compareTag("duck")) eng::sendByName(o, byName::star_getIt);
    if (o.compareTag("smartPhone")) {
        if (GameVars::instance) GameVars::instance->startPhoneCountdown();
        audio.play("Sound_getPhone");
        returnToPool(o);
    }
    if (o.name() == "healthBag") {
        if (Upgrades::instance) Upgrades::instance->minusHealthBag();
        if (m) {
            // Heals by a share of originalLife and not of the current life: with 100 as full life
            // a bag gives 35.
            m->addLife(originalLife * 0.35f);
            m->healthbag_count -= 1;
            m->updateUIHealthBar();
        }
        returnToPool(o);
        audio.play("soundHealthBag");
    }
    if (o.name() == "healthCase") {
        if (m) m->fullChargeLife();
        if (Upgrades::instance) Upgrades::instance->minusMedicKit();
        if (m) m->medicKit_count -= 1;
        returnToPool(o);
        audio.play("soundMedicKit");
    }
    if (o.name() == "weaponBag") {
        // Bonus weapons still lying in the scene are sent back before the unlock begins.
        removeBonusWeaponOnScene();
        if (m) m->UNLOCK_NEW_WEAPON();
        returnToPool(o);
    }
    if (o.name() == "weaponBag2") {
        removeBonusWeaponOnScene();
        if (m) m->UNLOCK_NEW_WEAPON2();
        returnToPool(o);
    }
    if (o.compareTag("getTicket")) {
        returnToPool(o);
        audio.play("getTicket", 3.3f);
    }
    if (o.name() == "sundoCard") {
        returnToPool(o);
        audio.play("getTicket", 3.3f);
        show((LabasStationGame::instance ? LabasStationGame::instance->sundoCardIcon : nullptr));
    }
}

void Korvan::onTriggerStay(eng::Collider2D& other) {
    if (runOver()) return;
    eng::SceneObject& o = other.gameObject();
    // Sent again for as long as the contact lasts, so the receiver has to cope with repeated
    // calls.
    if (o.compareTag("survivor")) eng::sendByName(o, byName::Survivor_hitByYelma);
}

// ---------------------------------------------------------------- run start

void Korvan::reset() {
    // A flag left from the last run would block the new one: isDead stops fixedUpdate and the
    // position limits, and isMouseDown stops movement.
    isInjecting = false;
    mayMalapitNaZomby = false;
    movingForward = false;
    movingBackward = false;
    isDead = false;
    isMouseDown = false;
    leftButtonIsPressed = false;
    rightButtonIsPressed = false;
    isBattingOnAction = false;
    isWalking = true;
    transform().setPosition({-1.f, -1.92f, transform().position().z});
    // Whatever life holds now becomes the full value that the health bag and the duck take their
    // shares from, so life must be set before reset() is called.
    originalLife = life;
    GameVars* g = GameVars::instance;
    if (g) g->isUsingMainHandgun = true;
    hide(phone);
    hideUgats();
    hideMask();
    // Equips the test weapon, or index 1 without WeaponProperties. The bat's pose and flag follow,
    // so the run opens with the bat in hand.
    setWeaponPropertiesAndEquipWpn(
        (WeaponProperties::instance ? WeaponProperties::instance->weaponTestIndex : 1));
    play("walk_pamalo");
    if (g) g->currentlyOnBat = true;
    // The left limit used by update(). The start x of -1 lies inside -1.7 but left of -0.78, so on
    // the iPad setting update() moves the player to -0.78.
    YELMA_MAX_LESSTHAN_X = Manager::instance && Manager::instance->IS_IPAD ? -0.78f : -1.7f;
    if (Manager::instance && Manager::instance->nightVissionHasCharge) showNighVGoogleFaceNormal();
}

// ---------------------------------------------------------------- helpers

bool Korvan::paused() const {
    // A scene without a Manager counts as not paused.
    return Manager::instance && Manager::instance->gameIsPaused;
}

} // namespace relvano
