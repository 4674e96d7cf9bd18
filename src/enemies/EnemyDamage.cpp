// Enemy: how a zombie loses life and dies — bullets and headshots, the bat and its push-back,
// fire, explosions, the laser, the cannon, the police shield and strong armour, blood and the
// duck drop.
#include "enemies/Enemy.h"

#include "audio/SoundSystem.h"
#include "audio/SoundZombyManager.h"

#include "core/ByNameCalls.h"
#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"
#include "player/CharacterManager.h"
#include "player/Korvan.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include <string>

namespace relvano {

namespace {

eng::Sprite* spriteOf(eng::SceneObject* o) {
    return o ? o->getComponent<eng::Sprite>() : nullptr;
}

// A point that is not set falls back to the given transform, so effects still appear at the
// zombie.
eng::Vec2 positionOf(const eng::SceneObject* o, const eng::Transform& fallback) {
    return (o ? o->transform().position() : fallback.position()).xy();
}

// Shows an effect object and plays its one state from the start.
void showEffect(eng::StateAnimator* anim, std::string_view state) {
    if (!anim) return;
    show(&anim->gameObject());
    if (anim->hasState(state)) anim->play(state);
}

} // namespace

bool Enemy::strongArmorShown() const {
    return isShown(strongArmor);
}
bool Enemy::policeShieldShown() const {
    return isShown(policeShield);
}

// Passes no bullet object, so the height test for a headshot cannot succeed; a zombie close to the
// player can still lose its head through gotoAnimationDead.
void Enemy::consoleMinusLife(bool isBullet, bool isLaserBeem, bool isFireDamage) {
    minusLife(isBullet, nullptr, isLaserBeem, isFireDamage);
}

void Enemy::minusLife(bool isBullet, eng::SceneObject* bulletPnt, bool /*isLaserBeem*/, bool isFireDamage) {
    // A copy back in the pool takes no damage: the flame tick keeps running there, and a bat hit
    // lands a moment after the swing.
    if (!gameObject().activeInHierarchy() || isImmune()) return;
    GameVars* g = GameVars::instance;
    if (!g) return;

    float damage = g->weaponDamage;
    if (g->overAllBestStation <= 6) damage *= 2.f;
    // The bat replaces the gun's damage, doubling included. With a first weapon of 20 and a bonus
    // of 5, a hit does 25 when overAllBestStation is 8, but a flat 30 when it is 3.
    if (g->currentlyOnBat) {
        const float bonus = CharacterManager::instance ? CharacterManager::instance->charAddStats_atk : 0.f;
        const WeaponProperties* wp = WeaponProperties::instance;
        damage = (wp && !wp->weapons.empty() ? wp->weapons.front().damage : 0.f) + bonus;
        if (g->overAllBestStation < 6)
            damage = 30.f;
        else if (g->overAllBestStation == 6)
            g->weaponDamage = 15.f;
        eng::Log::info(
            {"Character Added Atk: ", eng::formatNumber(bonus), " totalDMG:", eng::formatNumber(damage)});
    }

    // A bullet of 600 or more breaks the armour first. With policeArmorVal at 0 the next test
    // fails, so the same bullet also takes life.
    if (damage >= 600.f && isBullet && isPoliceEnemy) {
        policeArmorVal = 0.f;
        dropArmor();
    }
    // Armour of 1 or more swallows the whole hit and the surplus is lost: 40 damage against 25
    // gives -15, the armour drops, the value goes back to 0 and life is untouched. Fire goes past
    // it.
    if (isPoliceEnemy && policeArmorVal >= 1.f && !isFireDamage) {
        policeArmorVal -= damage;
        runtime().audio.play("metalHit", 1.f);
        if (policeArmorVal <= 0.f) {
            dropArmor();
            policeArmorVal = 0.f;
        }
    } else if (isFireDamage) {
        // Fire ignores the weapon: each call takes 50 within 7 units of the player and 3 beyond.
        life -= distanceToPlayer <= 7.f ? 50.f : 3.f;
    } else {
        life -= damage;
    }

    if (!gatcha) activateAlert();
    // The push goes toward larger x and is held back during an attack, so a biting zombie is not
    // knocked off the player. Fire does not push either.
    if (sugodMgaKapatid && !isAttacking && !isFireDamage) moveX(kelmoTools::randomDecimal(0.12f, 0.23f));
    if (!isFireDamage && SoundSystem::instance) SoundSystem::instance->playRandomHit();

    if (life <= 0.f) {
        // A headshot needs a bullet at or above the head point and then a lucky draw; a body hit
        // may still become one in gotoAnimationDead.
        const bool headshot = isBullet && bulletPnt &&
                              bulletPnt->transform().position().y >= positionOf(headPoint, *myTransform).y &&
                              kelmoTools::randomInt(1, 2) == 1;
        gotoAnimationDead(headshot);
    }

    // Fire damage comes in a steady run of ticks, so it leaves out the red flash that other hits
    // show for 0.072 s.
    if (isFireDamage) return;
    if (eng::Sprite* body = mySpriteAnimation ? spriteOf(&mySpriteAnimation->gameObject()) : nullptr) {
        body->color = eng::Color::white();
        body->color = {1.f, 0.f, 0.f, 1.f};
    }
    invoke("resetColor", 0.072f);
}

void Enemy::resetColor() {
    if (eng::Sprite* body = mySpriteAnimation ? spriteOf(&mySpriteAnimation->gameObject()) : nullptr)
        body->color = eng::Color::white();
}

void Enemy::gotoAnimationDead(bool isHeadshot) {
    // A second lethal hit stops here, so the kill, the combo and the effects are counted once per
    // death.
    if (isDead) return;
    GameVars* g = GameVars::instance;
    hideEye();
    setDead(true);
    playState(deadNameAnim);
    if (hasRotateOnDeath && mySpriteAnimation) {
        eng::Transform& body = mySpriteAnimation->gameObject().transform();
        body.setLocalRotation(body.localRotation() - 90.f);
    }
    if (Manager::instance) Manager::instance->comboChecker();

    const bool onBat = g && g->currentlyOnBat;
    Korvan* player = g ? g->korvan : nullptr;
    // Left of x = 4.8 a kill counts as a headshot wherever it landed, unless the player is in the
    // middle of a bat swing.
    const bool close = myTransform->position().x < 4.8f && !(player && player->isBattingOnAction);
    const bool h = isHeadshot || close;
    bool headshot = false;
    // A burning zombie never dies by headshot. A gun kill follows h directly. With the bat, h also
    // needs a lucky draw, but a player at 0.4 life or less gets the headshot regardless; with no
    // player, life is taken as 1 and that rule is off.
    if (!isOnFire) {
        if (!onBat)
            headshot = h;
        else
            headshot = (kelmoTools::randomInt(1, 5) == 1 && h) || (player ? player->life : 1.f) <= 0.4f;
    }

    if (headshot) {
        const bool girlSpeaking =
            (SoundZombyManager::instance && SoundZombyManager::instance->nagsasalitaAngGirlStation);
        runtime().audio.play("soundHeadShot", girlSpeaking ? 0.33f : 1.f);
        showEffect(headSplash, "headSplash");
        if (g) g->st_headshots += 1;
        generateBloodHeadshot();
        if (Manager::instance) Manager::instance->headShotChecker();
    } else {
        showEffect(headAnim, "headFly");
    }
    isHeadless = true;
    if (g) g->kills += 1;

    if (!doorIsOpen()) {
        if (isGirlZomby) {
            if (kelmoTools::randomInt(1, 2) == 1) speak(&SoundZombyManager::playGirldDead);
        } else if (isSadako) {
            speak(&SoundZombyManager::playSadakoDead);
        } else if (!isFatZomby) {
            // A zombie killed while biting always cries out, others only on a draw of 1, and the
            // fat one dies without a voice.
            if (ON_BITING_ZONE)
                speak(&SoundZombyManager::playArayKoSound);
            else if (kelmoTools::randomInt(1, 2) == 1)
                speak(&SoundZombyManager::playDeadSound);
        }
    }
    // The body lies there until its death animation calls reset on the relay, so its colliders go
    // off now to keep it from touching anything meanwhile.
    setColliders(false);
}

// Works on a zombie that is already dying too: gotoAnimationDead then returns at once, so the kill
// is not counted twice, while life still goes to 0 and poolMe is queued.
void Enemy::InstantDead() {
    gotoAnimationDead(false);
    setDead(true);
    life = 0.f;
    hideEye();
    speak(&SoundZombyManager::playDeadSound);
    invoke("poolMe", 3.3f);
}

void Enemy::gotoAnimationGrenade() {
    if (isImmune()) return;
    if (Manager::instance) Manager::instance->comboChecker();
    setDead(true);
    // The blast bypasses gotoAnimationDead, so the kill and the combo are counted here. The bombed
    // body is placed before poolMe, while the zombie still marks the spot.
    if (GameVars* g = GameVars::instance) g->kills += 1;
    genBombedZombyPhysics();
    poolMe();
    isNaGranadaNa = true;
}

void Enemy::genBombedZombyPhysics() {
    bombTemplate_.assign("bomb_");
    bombTemplate_ += bombZombyName;
    ObjectPool::take(bombTemplate_, positionOf(bombedZombyPoint, *myTransform));
}

void Enemy::SetOnFire() {
    isOnFire = true;
    show(fireGameObj);
    activateAlert();
    // Worked out from originalSpeed, not the current speed, so a repeated call cannot slow the
    // zombie further: 3 becomes 0.99 each time.
    speed = originalSpeed * 0.33f;
    if (isPoliceEnemy && !strongArmorShown()) laglagUngPoliceShield();
}

void Enemy::MinusHealthOnFire() {
    if (isDead || runIsOver() || !isOnFire) return;
    minusLife(false, nullptr, false, true);
}

void Enemy::baseBallBatHit() {
    // The flag makes one swing count once. It is released by resetCurentHitByBat after at most 0.4
    // s, and sooner for kinds other than 2.
    if (currentlyHitByBaseballBat || isDead || (isSadako && isCrawling)) return;
    const int kind = charKind();
    // The reach is drawn afresh for each call, so a zombie near its edge may be hit by one swing
    // and missed by the next.
    float reach = 0.f;
    if (kind == 3)
        reach = kelmoTools::randomDecimal(6.62f, 7.f);
    else if (kind == 2)
        reach = kelmoTools::randomDecimal(6.77f, 7.33f);
    else
        reach = kelmoTools::randomDecimal(6.12f, 6.55f);
    if (distanceToPlayer > reach) return;
    currentlyHitByBaseballBat = true;
    minusLife(false, nullptr, false, false);
    if (GameVars* g = GameVars::instance; g && g->korvan) g->korvan->baseBallHitSound();
    invoke("resetCurentHitByBat",
           kind == 2 ? kelmoTools::randomDecimal(0.33f, 0.4f) : kelmoTools::randomDecimal(0.077f, 0.23f));
}

void Enemy::resetCurentHitByBat() {
    currentlyHitByBaseballBat = false;
}

// ---- police armour ----

void Enemy::checkPoliceArmor() {
    hide(policeShield);
    // The value is what minusLife wears down: at 20 damage a hit, the shield's 25 gives out on the
    // second hit and the strong armour's 100 on the fifth.
    if (isStrongPoliceArmor) {
        hide(strongArmor);
        show(strongArmor);
        policeArmorVal = 100.f;
    } else {
        show(policeShield);
        policeArmorVal = 25.f;
    }
}

// Can be called at any time: both methods return unless the zombie is police and the piece is
// showing, so a piece already dropped does not fall twice.
void Enemy::dropArmor() {
    if (strongArmorShown())
        laglagUngPoliceArmorStrong();
    else
        laglagUngPoliceShield();
}

void Enemy::laglagUngPoliceShield() {
    if (!isPoliceEnemy || !policeShieldShown()) return;
    policeArmorVal = 0.f;
    hide(policeShield);
    ObjectPool::take("policeShield", positionOf(policeShield, *myTransform));
}

void Enemy::laglagUngPoliceArmorStrong() {
    if (!isPoliceEnemy || !strongArmorShown()) return;
    policeArmorVal = 0.f;
    hide(strongArmor);
    ObjectPool::take("policeStrongArmor", positionOf(policeShield, *myTransform));
}

namespace {
// The colour sits on the first child of the armour object, not on the object itself; without
// children there is nothing to tint.
eng::Sprite* armorSprite(eng::SceneObject* strongArmor) {
    if (!strongArmor || strongArmor->children().empty()) return nullptr;
    return strongArmor->children().front()->getComponent<eng::Sprite>();
}
} // namespace

void Enemy::blinkRedArmorPolice() {
    if (eng::Sprite* s = armorSprite(strongArmor)) {
        s->color = eng::Color::white();
        s->color = {1.f, 0.f, 0.f, 1.f};
    }
    invoke("setDefaultArmorPoliceColor", 0.15f);
}

void Enemy::setDefaultArmorPoliceColor() {
    if (eng::Sprite* s = armorSprite(strongArmor)) s->color = eng::Color::white();
}

// ---- blood and ducks ----

template <class Spawn> void Enemy::redrawnLoop(int min, int max, bool cosmetic, Spawn&& spawn) {
    // The limit is drawn again after every spawn, so the number of calls varies between min + 1
    // and at most max + 1. For 2 and 4 that is at least three, because n = 0, 1 and 2 pass
    // whatever is drawn.
    auto draw = [&] {
        return cosmetic ? kelmoTools::cosmeticInt(min, max) : kelmoTools::randomInt(min, max);
    };
    int n = 0;
    int r = draw();
    while (r >= n) {
        spawn();
        ++n;
        r = draw();
    }
}

void Enemy::generateBlood() {
    if (runIsOver()) return;
    GameVars* g = GameVars::instance;
    // More than eleven zombies lower both the number of drops and the cap. The cap is tested
    // inside the loop, so the loop may run on without adding blood.
    const bool crowded = g && g->GetEnemyCount() > 11;
    const int cap = crowded ? 6 : 11;
    const eng::Vec2 at = positionOf(bloodPnt, *myTransform);
    redrawnLoop(crowded ? 4 : 7, crowded ? 7 : 10, true, [&] {
        if (scene().countWithTag("blood") <= cap) ObjectPool::take("blood", at);
    });
}

void Enemy::generateBloodHeadshot() {
    if (runIsOver()) return;
    GameVars* g = GameVars::instance;
    // In a crowd the head wound uses the plain blood at the body's point with the lower cap, and
    // the separate bloodHead drops are left for quieter scenes.
    if (g && g->GetEnemyCount() > 11) {
        const eng::Vec2 at = positionOf(bloodPnt, *myTransform);
        redrawnLoop(4, 7, true, [&] {
            if (scene().countWithTag("blood") <= 6) ObjectPool::take("blood", at);
        });
    } else {
        const eng::Vec2 at = positionOf(headPoint, *myTransform);
        redrawnLoop(7, 10, true, [&] {
            if (scene().countWithTag("blood") <= 11) ObjectPool::take("bloodHead", at);
        });
    }
}

void Enemy::generateSelfDuck() {
    const eng::Vec2 p = myTransform->position().xy();
    // The position is read once for the whole batch. From (6, 1) the ducks land between x 5.5 and
    // 6.5 and between y -3 and -2.
    redrawnLoop(2, 4, false, [&] {
        const float dx = kelmoTools::randomDecimal(-0.5f, 0.5f);
        const float dy = kelmoTools::randomDecimal(-4.f, -3.f);
        ObjectPool::take("duckStation", {p.x + dx, p.y + dy});
    });
}

} // namespace relvano
