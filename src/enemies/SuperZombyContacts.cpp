// What touches a boss: the player, the flamethrower's fire, mines, explosions, the laser, bullets
// and the bat. The tank shrugs off fire and blasts; the witch only gets angry; dila dies.
#include "enemies/SuperZomby.h"

#include "core/ByNameCalls.h"
#include "core/CountdownTimer.h"
#include "core/GamePrefs.h"
#include "core/SceneLinks.h"
#include "journey/LabasStationGame.h"
#include "persistence/StoredKeys.h"
#include "player/Korvan.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Collider2D.h"
#include "engine/FrameAnimation.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace relvano {

namespace {

constexpr float kTankKnocksLifeTo = 0.23f;
constexpr float kLaserDamage = 50.f;
constexpr float kLaserReachX = 10.f;
constexpr float kWitchBatReach = 5.f;
constexpr float kWitchBatFromX = -8.f;
constexpr float kAngrySpeedFactor = 25.f;

} // namespace

void SuperZomby::onTriggerEnter(eng::Collider2D& other) {
    eng::SceneObject& o = other.gameObject();
    const std::string& name = o.name();
    if (name == "Yelma") {
        touchPlayer();
        return;
    }
    if (o.compareTag("flameThrowerFire")) {
        // The flames are only a look: bosses take no fire damage.
        if (fireSprite && !isShown(fireSprite)) {
            show(fireSprite);
            if (isWitch) GotoAngryWitchAnimation();
        }
        return;
    }
    if (name == "mineBomb") {
        o.sendMessage("genExplotion");
        if (isDila && !isDead) GotoDeadAnimation();
        if (isWitch) GotoAngryWitchAnimation();
        return;
    }
    if (name == "explotion" || name == "explotionBig") {
        if (isDead) return;
        if (isDila) GotoDeadAnimation();
        if (isWitch) GotoAngryWitchAnimation();
        return;
    }
    onTriggerStay(other);
}

void SuperZomby::onTriggerStay(eng::Collider2D& other) {
    if (!other.gameObject().compareTag("laserBeem") || myTransform_->position().x > kLaserReachX) return;
    if (isDila) {
        if (isAboNa) return;
        isDead = true;
        life = 0.f;
        GotoDeadAnimation();
        isAboNa = true;
    } else if (isTank) {
        minusLife(false, nullptr, true);
    } else if (isWitch) {
        GotoAngryWitchAnimation();
    }
}

void SuperZomby::touchPlayer() {
    Korvan* k = Korvan::instance;
    Manager* m = Manager::instance;
    if (isWitch && isAngryNa) {
        if (k) k->life = 0.f;
        if (m) m->updateUIHealthBar();
        if (k) k->gotoAnimationDead();
        speed = 0.f;
        if (CountdownTimer::instance) CountdownTimer::instance->stop();
        if (LabasStationGame::instance) LabasStationGame::instance->RESET_PROGRESS_TO_ZERO_IF_KILLEDBYWITCH();
        const GameVars* g = GameVars::instance;
        gamePrefs(runtime()).setInt(keyPlayerKilledByWitch(g ? g->saveFileName : std::string()), 1);
    } else if (isTank) {
        // Exactly this much is left, whatever the player had: a weaker player is even raised to it.
        if (k) k->life = kTankKnocksLifeTo;
        runtime().audio.play("soundPunch1", 3.3f);
        if (m) m->updateUIHealthBar();
    }
}

void SuperZomby::minusLife(bool /*isBullet*/, eng::SceneObject* /*bulletPnt*/, bool isLaserBeem) {
    if (isWitch) {
        GotoAngryWitchAnimation();
        return;
    }
    // A body already down takes no more hits (an explosion or the laser leaves its colliders on).
    if (isDead) return;
    const GameVars* g = GameVars::instance;
    life -= isLaserBeem ? kLaserDamage : (g ? g->weaponDamage : 0.f);
    if (life > 0.f) return;
    life = 0.f;
    GotoDeadAnimation();
    setColliders(false);
}

void SuperZomby::GotoAngryWitchAnimation() {
    if (isAngryNa) return;
    isAngryNa = true;
    play("angry", true);
    speed = origSpeed * kAngrySpeedFactor;
    stopWitchCry();
    runtime().audio.play("soundWitchAngry", 2.f);
}

void SuperZomby::CheckWitchBat() {
    const GameVars* g = GameVars::instance;
    if (!g || !g->korvan) return;
    const eng::Vec3 p = g->korvan->transform().position();
    playerPos = {p.x - 7.f, p.y};
    const eng::Vec3 me = myTransform_->position();
    distanceToPlayer = eng::distance(me.xy(), playerPos);
    if (distanceToPlayer <= kWitchBatReach && me.x >= kWitchBatFromX) {
        if (Korvan::instance) Korvan::instance->baseBallHitSound();
        GotoAngryWitchAnimation();
    }
}

} // namespace relvano
