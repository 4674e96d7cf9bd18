// The player's firing: the fire press and release, the shot and the throw that the attack
// sequences' trigger frames call, each weapon family's branch, ammunition and casings, the
// flamethrower's rise and die-down, and the bat with its cooldowns and impact sounds.
#include "core/ByNameCalls.h"
#include "core/SceneLinks.h"
#include "enemies/SuperZomby.h"
#include "journey/SubwayManager.h"
#include "player/Korvan.h"
#include "player/MuzzleFlash.h"
#include "player/ProjectileHits.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "audio/SoundSystem.h"
#include "audio/SoundZombyManager.h"

#include "engine/FrameAnimation.h"
#include "engine/ParticleEmitter.h"
#include "engine/Runtime.h"
#include "engine/StateAnimator.h"

#include <array>

namespace relvano {

namespace {

// The BOUNCER's guitar: one of its impact clips at random.
constexpr std::array<const char*, 3> kGuitarHits{"guitarHitSound0", "guitarHitSound1", "guitarHitSound2"};

constexpr float kDoubleFireGuard = 0.15f;
constexpr float kDoubleThrowGuard = 0.2f;
constexpr float kBatSwingSoundGuard = 0.55f;
constexpr float kBatImpactSoundGuard = 0.12f;
constexpr int kMinesPerThrow = 5;

// The catalogue entry in hand (nullptr without a catalogue).
const WeaponSpecs* held(int kindIndex) {
    return WeaponProperties::instance ? WeaponProperties::instance->spec(kindIndex) : nullptr;
}

bool holdingAlienGun(int kindIndex) {
    const WeaponSpecs* s = held(kindIndex);
    return s && s->isAliengun;
}

bool holdingFlameThrower(int kindIndex) {
    const WeaponSpecs* s = held(kindIndex);
    return s && s->isFlameThrower;
}

void setEmission(eng::SceneObject* o, float rate) {
    if (!o) return;
    if (auto* e = o->getComponent<eng::ParticleEmitter>()) e->emissionRate = rate;
}

// Hidden and shown again, so its animation and its colliders start over.
void restart(eng::SceneObject* o, std::string_view state) {
    if (!o) return;
    o->setActive(false);
    o->setActive(true);
    if (auto* anim = o->getComponent<eng::StateAnimator>(); anim && anim->hasState(state)) anim->play(state);
}

// A shot lights the dark subway stretch for a moment.
void sparkOnSubway() {
    if (GameVars::instance && GameVars::instance->ON_THE_SUBWAY && SubwayManager::instance)
        SubwayManager::instance->sparkGun();
}

void flameLoop(bool on) {
    if (!SoundSystem::instance) return;
    if (on)
        SoundSystem::instance->playFlameLoop();
    else
        SoundSystem::instance->stopFlameLoop();
}

void refreshBullets() {
    if (Manager::instance) Manager::instance->updateUIBullet();
}

} // namespace

void Korvan::describeFiring(eng::Describer& d) {
    d.op("fireGunDown", &Korvan::fireGunDown);
    d.op("fireGunUp", &Korvan::fireGunUp);
    d.op("FIRE_WEAPON", &Korvan::FIRE_WEAPON);
    d.op("THROW_BOMB", &Korvan::THROW_BOMB);
    d.op("useBatWeapon", &Korvan::useBatWeapon);
    d.op("setTrueCanBat", &Korvan::setTrueCanBat);
    d.op("canBatSFXSetTrue", &Korvan::canBatSFXSetTrue);
    d.op("playAuidoBatSound", &Korvan::playAuidoBatSound);
    d.op("baseBallHitSound", &Korvan::baseBallHitSound);
    d.op("canBaseballHitSoundTrue", &Korvan::canBaseballHitSoundTrue);
    d.op("playAttackAnimation", &Korvan::playAttackAnimation);
    d.op("TurnOnFlameThrower", &Korvan::TurnOnFlameThrower);
    d.op("StopFlameThrower", &Korvan::StopFlameThrower);
    d.op("decreaseFlameOnFlameThrower", &Korvan::decreaseFlameOnFlameThrower);
    d.op("MinusScaleBar", &Korvan::MinusScaleBar);
    d.op("minusMagazine", &Korvan::minusMagazine);
    d.op("GEN_CAP_BULLET", &Korvan::GEN_CAP_BULLET);
    d.op("setFalseIwasDobleFire", &Korvan::setFalseIwasDobleFire);
    d.op("setFalseIwasDobleThrow", &Korvan::setFalseIwasDobleThrow);
    d.op("setWeaponPropertiesAndEquipWpn", &Korvan::setWeaponPropertiesAndEquipWpn);
}

bool Korvan::equippedDrainsPerShot() {
    const WeaponSpecs* s = held(kindIndex);
    return s && s->hasOwnMinusScaleBar;
}

// ---------------------------------------------------------------- press and release

void Korvan::fireGunDown() {
    GameVars* g = GameVars::instance;
    if (!g || isShown(sirangTrainInside())) return;
    // One beam at a time: the alien gun waits until the last one has gone.
    if (holdingAlienGun(kindIndex) && isShown(laserBeem)) return;
    isMouseDown = true;
    if (isBattingOnAction) {
        isBattingOnAction = false;
        g->currentlyOnBat = false;
    }
    if (isInjecting) {
        // The press only takes the injection's hold off the player; the next one fires.
        isInjecting = false;
        return;
    }
    if (isDead) return;
    if (g->isPipeBomb) {
        if (g->currentlyHasPipebomb) return;
        g->currentlyHasPipebomb = true;
    }
    // The flame has no trigger frame: it lights on the press.
    if (holdingFlameThrower(kindIndex)) FIRE_WEAPON();
    if (!currentlyOnStation()) g->stopGroundSpeed = true;
    playAttackAnimation();
}

void Korvan::playAttackAnimation() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    const bool sideHandgun = g->isHandgun && !g->isUsingMainHandgun;
    // The scenery rolls on while a pistol's single shot plays out.
    if (sideHandgun) invoke("setIsWalkingTrue", 0.2f);
    if (isDead) return;
    g->currentlyOnBat = false;
    // Every press starts a pistol's attack from its first frame.
    if (sideHandgun)
        if (eng::FrameAnimation* a = reel()) a->stop();
    if (holdingFlameThrower(kindIndex) || !(g->isWeaponBomb || g->isSniper)) {
        showNightVGoogleFaceAttack();
        showUgatAttackFace();
        showMaskAttackFace();
    } else {
        normalFaces();
    }
    // The main handgun's shot plays out its pass: a press while it plays keeps that pass, so
    // tapping faster than the pass does not fire faster.
    eng::FrameAnimation* a = reel();
    const bool mainHandgun = g->isHandgun && g->isUsingMainHandgun;
    if (!(mainHandgun && a && a->isPlaying() && a->currentSequence().starts_with("attack_") &&
          std::string_view(a->currentSequence()).substr(7) == g->weaponName))
        playWeaponSequence("attack_");
    isWalking = false;
}

void Korvan::fireGunUp() {
    isMouseDown = false;
    GameVars* g = GameVars::instance;
    if (!g || isDead || isShown(sirangTrainInside())) return;
    // These play their attack sequence through to its walk frame, which brings the walk back.
    if (g->isHandgun || g->isWeaponBomb || g->isOneShoot) return;
    if (holdingFlameThrower(kindIndex)) StopFlameThrower();
    if (atStationOrOutside())
        gotoAnimationIdle();
    else
        playWalkAnimation();
    if ((movingForward || movingBackward) && currentlyOnStation()) playWalkAnimation2();
}

// ---------------------------------------------------------------- the shot and the throw

void Korvan::FIRE_WEAPON() {
    GameVars* g = GameVars::instance;
    if (runOver() || paused()) return;
    // Pistols and one-shot weapons have two adjacent trigger frames so a skipped frame still
    // fires; only the first of the pair counts.
    if ((g->isHandgun && g->weaponName != "dual") || g->isOneShoot) {
        if (iwasDoubleFire) return;
        iwasDoubleFire = true;
        invoke("setFalseIwasDobleFire", kDoubleFireGuard);
    }
    if (g->weaponPointGen) pinPoint = g->weaponPointGen->transform().position().xy();
    const eng::Vec2 p = pinPoint;
    const WeaponSpecs* s = held(kindIndex);
    const float volume =
        (SoundZombyManager::instance && SoundZombyManager::instance->nagsasalitaAngGirlStation) ? 0.45f : 1.f;

    if (s && s->isAliengun) {
        if (laserBeem) {
            laserBeem->transform().setPosition({p.x, p.y, laserBeem->transform().position().z});
            show(laserBeem);
        }
        if (!g->weaponSounds.empty()) runtime().audio.play(g->weaponSounds, volume);
        sparkOnSubway();
        MinusScaleBar();
        return;
    }
    if (s && s->isFlameThrower) {
        if (flameThrower) {
            flameThrower->transform().setPosition({p.x, p.y, flameThrower->transform().position().z});
            show(flameThrower);
        }
        TurnOnFlameThrower();
        restart(flameThCollider, "fireLong");
    } else {
        if (g->isUsingMainHandgun) {
            // The endless handgun hits hard for new players and settles to its own damage later.
            g->weaponDamage = s ? s->damage : g->weaponDamage;
            if (g->overAllBestStation <= 5)
                g->weaponDamage = 20.f;
            else if (g->overAllBestStation == 6)
                g->weaponDamage = 10.f;
        }
        if (g->isShotgunShell) {
            projectile::request("bulletHitShotgun1", p);
            projectile::request("bulletHitShotgun2", p);
            projectile::request("bulletHitShotgun3", p);
        } else if (g->isSniper) {
            projectile::request("bulletHit2", p);
        } else {
            projectile::request("bulletHit", p);
        }
        if (!g->weaponSounds.empty()) runtime().audio.play(g->weaponSounds, volume);
        if (eng::SceneObject* o = gameObject().findChild("muzzleFlash"))
            if (auto* f = o->getComponent<MuzzleFlash>()) f->flash(p);
        GEN_CAP_BULLET();
        minusMagazine();
    }
    sparkOnSubway();
}

void Korvan::THROW_BOMB() {
    if (iwasDoubleThrow) return;
    iwasDoubleThrow = true;
    invoke("setFalseIwasDobleThrow", kDoubleThrowGuard);
    mineBombCounter = 0;
    showNighVGoogleFaceNormal();
    GameVars* g = GameVars::instance;
    if (!g) return;
    if (g->weaponPointGen) pinPoint = g->weaponPointGen->transform().position().xy();
    if (g->isMineBomb) {
        // A volley: each mine reads its launch force from mineBombX[mineBombCounter] as it is placed.
        for (int i = 0; i < kMinesPerThrow; ++i) {
            if (g->magazine < 1) continue;
            projectile::request(g->bombTemplate, pinPoint);
            mineBombCounter += 1;
            minusMagazine();
        }
        return;
    }
    projectile::request(g->bombTemplate, pinPoint);
    minusMagazine();
}

// ---------------------------------------------------------------- ammunition and casings

void Korvan::minusMagazine() {
    GameVars* g = GameVars::instance;
    if (!g || g->isWeaponUiBulletScaleBar) return;
    // The main handgun counts down too; being endless it is never dry, and its icons wrap.
    g->magazine -= 1;
    refreshBullets();
}

void Korvan::MinusScaleBar() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    const WeaponSpecs* s = held(kindIndex);
    g->magazine -= s ? s->scaleBarDecVal : 1;
    refreshBullets();
}

void Korvan::GEN_CAP_BULLET() {
    GameVars* g = GameVars::instance;
    if (!g || g->isWeaponBomb || !g->weaponPointCap) return;
    projectile::request(g->isShotgunShell ? "shotgunShell" : "bullet",
                        g->weaponPointCap->transform().position().xy());
}

// ---------------------------------------------------------------- flamethrower

void Korvan::TurnOnFlameThrower() {
    cancelInvoke("decreaseFlameOnFlameThrower");
    flameThrowerValDec = 90.f;
    setEmission(flameSmoke, flameThrowerValDec);
    setEmission(flameLight, flameThrowerValDec);
    runtime().audio.play("soundFlameThrower");
    flameLoop(true);
}

bool Korvan::holdsFlameThrower() const {
    return holdingFlameThrower(kindIndex);
}

void Korvan::StopFlameThrower() {
    flameThrowerValDec = 15.f;
    restart(flameThCollider, "fireShort");
    flameLoop(false);
    invokeRepeating("decreaseFlameOnFlameThrower", 0.f, 0.15f);
    runtime().audio.play("soundFlameThrower");
}

void Korvan::decreaseFlameOnFlameThrower() {
    if (flameThrowerValDec > 0.f) {
        setEmission(flameSmoke, flameThrowerValDec);
        setEmission(flameLight, flameThrowerValDec);
        flameThrowerValDec -= 5.f;
        return;
    }
    cancelInvoke("decreaseFlameOnFlameThrower");
    flameLoop(false);
    setEmission(flameSmoke, 0.f);
    setEmission(flameLight, 0.f);
    // The flame lit the dark tunnel; the darkness comes back a moment after it dies.
    GameVars* g = GameVars::instance;
    SubwayManager* subway = SubwayManager::instance;
    if (g && g->ON_THE_SUBWAY && subway) subway->invoke("enableBlackFromFlameThrower", 1.f);
}

// ---------------------------------------------------------------- the bat

void Korvan::useBatWeapon() {
    GameVars* g = GameVars::instance;
    if (!g || isDead) return;
    if (isInjecting) {
        isInjecting = false;
        return;
    }
    if (!canBat) return;
    canBat = false;
    invoke("setTrueCanBat", batRepititionInterval);
    g->currentlyHasPipebomb = false;
    showNightVGoogleFaceAttack();
    showUgatAttackFace();
    showMaskAttackFace();
    play("attack_pamalo");
    g->stopGroundSpeed = true;
    isWalking = false;
    g->currentlyOnBat = true;
    // Each zombie decides for itself, a moment into the swing, whether the bat reaches it.
    scene().findAllWithTag("enemy", found_);
    for (eng::SceneObject* o : found_) {
        if (!livingZombieWithin(*o, 1e9f)) continue;
        for (const auto& c : o->components())
            if (c->classInfo().findOp(byName::Enemy_baseBallBatHit.member))
                c->invoke(byName::Enemy_baseBallBatHit.member, batHitPointInterval);
    }
    found_.clear();
    if (isShown(g->superZomby_witch))
        if (auto* witch = g->superZomby_witch->getComponent<SuperZomby>()) witch->CheckWitchBat();
    if (canBatSoundEffect) {
        playAuidoBatSound();
        canBatSoundEffect = false;
        invoke("canBatSFXSetTrue", kBatSwingSoundGuard);
    }
}

void Korvan::playAuidoBatSound() {
    GameVars* g = GameVars::instance;
    if (!g || !g->currentlyOnBat) return;
    eng::Runtime& rt = runtime();
    rt.audio.play(rt.cosmeticRandom.range(1, 3) == 1 ? "soundSwing1" : "soundSwing2");
    if (charKind() == kBouncer && scene().countWithTag("enemy") > 22) rt.audio.play("soundBouncerVoice");
}

void Korvan::baseBallHitSound() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    if (g->canBaseBallHitSounds) {
        eng::Runtime& rt = runtime();
        const char* punch = rt.cosmeticRandom.range(1, 3) == 1 ? "soundPunch1" : "soundPunch2";
        switch (charKind()) {
        case kLola:
            rt.audio.play("bastonSound", 1.2f);
            break;
        case kBouncer:
            rt.audio.play(punch, 2.f);
            rt.audio.play(kGuitarHits[static_cast<std::size_t>(rt.cosmeticRandom.range(0, 3))], 1.2f);
            break;
        case kSas:
            rt.audio.play("soundBatuta", 1.f);
            break;
        default:
            rt.audio.play(punch, 2.f);
            break;
        }
        g->canBaseBallHitSounds = false;
    }
    // However many zombies one swing hits, one impact sound per 0.12 s.
    invoke("canBaseballHitSoundTrue", kBatImpactSoundGuard);
}

void Korvan::canBaseballHitSoundTrue() {
    if (GameVars::instance) GameVars::instance->canBaseBallHitSounds = true;
}

} // namespace relvano
