// The player's side of firing: the fire press and release, the bat, the flame's die-down and the
// guards that the frame triggers share. Projectiles, casings, thrown objects and the weapon
// catalogue's per-weapon numbers are filled in by the weapons code.
#include "core/GameVars.h"
#include "core/Manager.h"
#include "core/SceneLinks.h"
#include "engine/FrameAnimation.h"
#include "engine/ParticleEmitter.h"
#include "engine/Runtime.h"
#include "player/Korvan.h"
#include "player/KorvanPeers.h"

#include <array>

namespace relvano {

namespace {

// The BOUNCER's guitar: one of its impact clips at random.
constexpr std::array<const char*, 3> kGuitarHits{"guitarHit0", "guitarHit1", "guitarHit2"};

bool named(const GameVars& g, std::string_view weaponName) {
    return g.weaponName == weaponName;
}

void setEmission(eng::SceneObject* o, float rate) {
    if (!o) return;
    if (auto* e = o->getComponent<eng::ParticleEmitter>()) e->emissionRate = rate;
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
    GameVars* g = GameVars::instance;
    return g && !named(*g, weapon::kFlameThrower);
}

void Korvan::fireGunDown() {
    GameVars* g = GameVars::instance;
    if (!g || isShown(korvanPeers::sirangTrainInside())) return;
    if (named(*g, weapon::kAlienGun) && isShown(laserBeem)) return;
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
    if (named(*g, weapon::kFlameThrower)) FIRE_WEAPON();
    if (!korvanPeers::currentlyOnStation()) g->stopGroundSpeed = true;
    playAttackAnimation();
}

void Korvan::playAttackAnimation() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    const bool sideHandgun = g->isHandgun && !g->isUsingMainHandgun;
    if (sideHandgun) invoke("setIsWalkingTrue", 0.2f);
    if (isDead) return;
    g->currentlyOnBat = false;
    if (sideHandgun)
        if (eng::FrameAnimation* a = reel()) a->stop();
    if (named(*g, weapon::kFlameThrower) || !(g->isWeaponBomb || g->isSniper)) {
        showNightVGoogleFaceAttack();
        showUgatAttackFace();
        showMaskAttackFace();
    } else {
        normalFaces();
    }
    playWeaponSequence("attack_");
    isWalking = false;
}

void Korvan::fireGunUp() {
    isMouseDown = false;
    GameVars* g = GameVars::instance;
    if (!g || isDead || isShown(korvanPeers::sirangTrainInside())) return;
    // These play their attack sequence through to its walk frame, which brings the walk back.
    if (g->isHandgun || g->isWeaponBomb || g->isOneShoot) return;
    if (named(*g, weapon::kFlameThrower)) StopFlameThrower();
    if (atStationOrOutside())
        gotoAnimationIdle();
    else
        playWalkAnimation();
    if ((movingForward || movingBackward) && korvanPeers::currentlyOnStation()) playWalkAnimation2();
}

void Korvan::FIRE_WEAPON() {
    GameVars* g = GameVars::instance;
    if (runOver() || paused()) return;
    if ((g->isHandgun && !named(*g, weapon::kDual)) || g->isOneShoot) {
        if (iwasDoubleFire) return;
        iwasDoubleFire = true;
        invoke("setFalseIwasDobleFire", 0.15f);
    }
    if (g->weaponPointGen) pinPoint = g->weaponPointGen->transform().position().xy();
    if (named(*g, weapon::kAlienGun)) {
        MinusScaleBar();
        return;
    }
    if (named(*g, weapon::kFlameThrower)) {
        TurnOnFlameThrower();
        return;
    }
    if (!g->weaponSounds.empty()) runtime().audio.play(g->weaponSounds);
    GEN_CAP_BULLET();
    minusMagazine();
}

void Korvan::THROW_BOMB() {
    if (iwasDoubleThrow) return;
    iwasDoubleThrow = true;
    invoke("setFalseIwasDobleThrow", 0.2f);
    mineBombCounter = 0;
    showNighVGoogleFaceNormal();
    minusMagazine();
}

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
        const korvanPeers::ZombieFacts z = korvanPeers::zombieFacts(*o);
        if (!z.isZombie || z.isDead) continue;
        for (const auto& c : o->components())
            if (c->classInfo().findOp("baseBallBatHit")) c->invoke("baseBallBatHit", batHitPointInterval);
    }
    found_.clear();
    if (isShown(g->superZomby_witch)) korvanPeers::callIfPresent(*g->superZomby_witch, "CheckWitchBat");
    if (canBatSoundEffect) {
        playAuidoBatSound();
        canBatSoundEffect = false;
        invoke("canBatSFXSetTrue", 0.55f);
    }
}

void Korvan::playAuidoBatSound() {
    GameVars* g = GameVars::instance;
    if (!g || !g->currentlyOnBat) return;
    eng::Runtime& rt = runtime();
    rt.audio.play(rt.cosmeticRandom.range(1, 3) == 1 ? "soundSwing1" : "soundSwing2");
    if (korvanPeers::charKind() == kBouncer && scene().countWithTag("enemy") > 22)
        rt.audio.play("soundBouncerVoice");
}

void Korvan::baseBallHitSound() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    if (g->canBaseBallHitSounds) {
        eng::Runtime& rt = runtime();
        const char* punch = rt.cosmeticRandom.range(1, 3) == 1 ? "soundPunch1" : "soundPunch2";
        switch (korvanPeers::charKind()) {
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
    invoke("canBaseballHitSoundTrue", 0.12f);
}

void Korvan::canBaseballHitSoundTrue() {
    if (GameVars::instance) GameVars::instance->canBaseBallHitSounds = true;
}

void Korvan::TurnOnFlameThrower() {
    cancelInvoke("decreaseFlameOnFlameThrower");
    flameThrowerValDec = 90.f;
    setEmission(flameSmoke, flameThrowerValDec);
    setEmission(flameLight, flameThrowerValDec);
    show(flameThrower);
    runtime().audio.play("soundFlameThrower");
}

void Korvan::StopFlameThrower() {
    flameThrowerValDec = 15.f;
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
    setEmission(flameSmoke, 0.f);
    setEmission(flameLight, 0.f);
}

void Korvan::MinusScaleBar() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    g->magazine -= 1;
}

void Korvan::minusMagazine() {
    GameVars* g = GameVars::instance;
    if (!g || g->isWeaponUiBulletScaleBar) return;
    g->magazine -= 1;
}

void Korvan::GEN_CAP_BULLET() {}

} // namespace relvano
