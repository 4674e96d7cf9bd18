/*
 * Takes one zombie object through many lives. awake records the template's life, speed and scale
 * once, each enable runs reset to return to them, and onDisable cancels the timers and takes a
 * counted death back out of the tally. In between, update handles the car's edges and what the
 * distance to the player sets off, while fixedUpdate does the moving. Both steer by flags that the
 * alert, bite, bomb and damage methods share, so a flag that reset leaves standing carries over
 * into the next life.
 */
#include "enemies/Enemy.h"

#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "enemies/ZombieKinds.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"
#include "journey/Station.h"
#include "player/CharacterManager.h"
#include "player/Korvan.h"
#include "run/GameVars.h"

#include <cmath>

namespace relvano {

bool Enemy::runIsOver() {
    return GameVars::instance && GameVars::instance->isGameOver;
}

bool Enemy::doorIsOpen() {
    return Station::instance && Station::instance->DOOR_IS_OPEN;
}

// Without a Station the 0 also passes reset's "stage 2 or lower" test.
int Enemy::stageNum() {
    return Station::instance ? Station::instance->stage_num : 0;
}

int Enemy::charKind() {
    return CharacterManager::instance ? CharacterManager::instance->CHAR_KIND : 0;
}

// The strings given to invoke and cancelInvoke, such as "sugod" or "poolMe", are the names
// registered here, so a renamed operation has to change in both places.
void Enemy::describe(eng::Describer& d) {
    d.op("reset", &Enemy::reset);
    d.op("tanggalFreshness", &Enemy::tanggalFreshness);
    d.op("nakapasokNaNgTrenGalingLabas", &Enemy::nakapasokNaNgTrenGalingLabas);
    d.op("poolMe", &Enemy::poolMe);
    d.op("palitZomby", &Enemy::palitZomby);
    d.op("setScaleAfterTransform", &Enemy::setScaleAfterTransform);
    d.op("doneTransform", &Enemy::doneTransform);
    d.op("SetToPoliceStrongArmor", &Enemy::SetToPoliceStrongArmor);
    d.op("activateAlert", &Enemy::activateAlert);
    d.op("gulatNow", &Enemy::gulatNow);
    d.op("toggleGulat", &Enemy::toggleGulat);
    d.op("angrySound", &Enemy::angrySound);
    d.op("sugod", &Enemy::sugod);
    d.op("gotoAnimationWalk", &Enemy::gotoAnimationWalk);
    d.op("gotoAnimationAttack", &Enemy::gotoAnimationAttack);
    d.op("gotoAnimationSadakoCrawl", &Enemy::gotoAnimationSadakoCrawl);
    d.op("gotoAnimationSadakoDrop", &Enemy::gotoAnimationSadakoDrop);
    d.op("gotoAnimationLoloSit", &Enemy::gotoAnimationLoloSit);
    d.op("gotoAnimationLoloStand", &Enemy::gotoAnimationLoloStand);
    d.op("gotoAnimationWalkLolo", &Enemy::gotoAnimationWalkLolo);
    d.op("gotoAnimationIdleAdict", &Enemy::gotoAnimationIdleAdict);
    d.op("MINUS_LIFE_PLAYER", &Enemy::MINUS_LIFE_PLAYER);
    d.op("BITE_NOW", &Enemy::BITE_NOW);
    d.op("KagatinUlet", &Enemy::KagatinUlet);
    d.op("attackWalk", &Enemy::attackWalk);
    d.op("RunToPipeBomb", &Enemy::RunToPipeBomb);
    d.op("NoMorePipebomb", &Enemy::NoMorePipebomb);
    d.op("showEye", &Enemy::showEye);
    d.op("hideEye", &Enemy::hideEye);
    d.op("ON_SUBWAY", &Enemy::ON_SUBWAY);
    d.op("playSoundWagManulak", &Enemy::playSoundWagManulak);
    d.op("playSoundAngTagalPaNgNextStation", &Enemy::playSoundAngTagalPaNgNextStation);
    d.op("playTheTagalSound", &Enemy::playTheTagalSound);
    d.op("stopGround", &Enemy::stopGround);
    d.op("setIsAttacking", &Enemy::setIsAttacking);
    // The console and scenario scripts hit a zombie without a projectile.
    d.op("minusLife", &Enemy::consoleMinusLife);
    d.op("baseBallBatHit", &Enemy::baseBallBatHit);
    d.op("resetCurentHitByBat", &Enemy::resetCurentHitByBat);
    d.op("resetColor", &Enemy::resetColor);
    d.op("SetOnFire", &Enemy::SetOnFire);
    d.op("MinusHealthOnFire", &Enemy::MinusHealthOnFire);
    d.op("InstantDead", &Enemy::InstantDead);
    d.op("gotoAnimationDead", &Enemy::gotoAnimationDead);
    d.op("gotoAnimationGrenade", &Enemy::gotoAnimationGrenade);
    d.op("generateBlood", &Enemy::generateBlood);
    d.op("generateBloodHeadshot", &Enemy::generateBloodHeadshot);
    d.op("generateSelfDuck", &Enemy::generateSelfDuck);
    d.op("genBombedZombyPhysics", &Enemy::genBombedZombyPhysics);
    d.op("checkPoliceArmor", &Enemy::checkPoliceArmor);
    d.op("laglagUngPoliceShield", &Enemy::laglagUngPoliceShield);
    d.op("laglagUngPoliceArmorStrong", &Enemy::laglagUngPoliceArmorStrong);
    d.op("blinkRedArmorPolice", &Enemy::blinkRedArmorPolice);
    d.op("setDefaultArmorPoliceColor", &Enemy::setDefaultArmorPoliceColor);

    d.field("originalSpeed", originalSpeed);
    d.field("isOnFire", isOnFire);
    d.field("bombZombyName", bombZombyName);
    d.field("speed", speed);
    d.field("life", life);
    d.field("origLife", origLife);
    d.field("isAboNa", isAboNa);
    d.field("isHeadless", isHeadless);
    d.field("isAttacking", isAttacking);
    d.field("kindOfEnemy", kindOfEnemy);
    d.field("deadNameAnim", deadNameAnim);
    d.field("attackNameAnim", attackNameAnim);
    d.field("walkNameAnim", walkNameAnim);
    d.field("isAdictEnemy", isAdictEnemy);
    d.field("isSadako", isSadako);
    d.field("isLolo", isLolo);
    d.field("isPoliceEnemy", isPoliceEnemy);
    d.field("isKiller", isKiller);
    d.field("isDead", isDead);
    d.field("speedOnTalikod", speedOnTalikod);
    d.field("biteSecRepititions", biteSecRepititions);
    d.field("biteDamage", biteDamage);
    d.field("hasRotateOnDeath", hasRotateOnDeath);
    d.field("distanceToPlayer", distanceToPlayer);
    d.field("wagMunaIHitKcFreshPa", wagMunaIHitKcFreshPa);
    d.field("isGirlZomby", isGirlZomby);
    d.field("isFatZomby", isFatZomby);
    d.field("policeArmorVal", policeArmorVal);
    d.field("kagatinAngPipeBomb", kagatinAngPipeBomb);
    d.field("startWithInversScale", startWithInversScale);
    d.field("reverseScale", reverseScale);
    d.field("isGulat", isGulat);
    d.field("cnt", cnt);
    d.field("isStrongPoliceArmor", isStrongPoliceArmor);
    d.field("currentlySadakoDroping", currentlySadakoDroping);
    d.field("sadakoAlreadyDrop", sadakoAlreadyDrop);
    d.field("isCrawling", isCrawling);
    d.field("isLoloSitting", isLoloSitting);
    d.field("isLoloAlreadyStand", isLoloAlreadyStand);
    d.field("pumuntaSaPipeBomb", pumuntaSaPipeBomb);
    d.field("gatcha", gatcha);
    d.field("sugodMgaKapatid", sugodMgaKapatid);
    d.field("isNaGranadaNa", isNaGranadaNa);
    d.field("ON_BITING_ZONE", ON_BITING_ZONE);
    d.field("isWalkingOnAttack", isWalkingOnAttack);
    d.field("nakagatNaNgSurvivor", nakagatNaNgSurvivor);
    d.field("noKagatOfSurvivorOnX", noKagatOfSurvivorOnX);
    d.field("nagPalitNa", nagPalitNa);
    d.field("isCurrentlyTransforming", isCurrentlyTransforming);
    d.field("backMoveLaserSpeed", backMoveLaserSpeed);
    d.field("backSpeedPipebomb", backSpeedPipebomb);
    d.field("leftSpeedPipebomb", leftSpeedPipebomb);
    d.field("pipeBombZombyPosLeft", pipeBombZombyPosLeft);
    d.field("pipeBombZombyPosRight", pipeBombZombyPosRight);
    d.field("isGalingSaLabasNgTrain", isGalingSaLabasNgTrain);
    d.field("isIdle", isIdle);
    d.field("currentlyHitByBaseballBat", currentlyHitByBaseballBat);
}

void Enemy::awake() {
    // life and speed change during play, so their starting values are kept here for reset to
    // restore on each enable.
    origLife = life;
    originalSpeed = speed;
    const eng::Vec3 s = transform().localScale();
    origScale = {s.x, s.y};
    reverseScale = -origScale.x;
    GameVars* g = GameVars::instance;
    if (mySpriteAnimation && g)
        if (auto* sprite = mySpriteAnimation->gameObject().getComponent<eng::Sprite>())
            sprite->order = g->enemySortingOrderCount;
    // Raised after use, so each zombie gets a draw order of its own: with the counter at 40, this
    // one draws at 40 and the next at 41, and overlapping bodies keep a fixed order.
    if (g) ++g->enemySortingOrderCount;

    // The rest belongs to the first activation. It runs here, before the first enable's reset,
    // because that reset already needs the kind (a Sadako must crawl in on her very first life).
    myTransform = &transform();
    configureKind();
    bombZombyName = gameObject().name();
    // fabs fixes the directions whatever the sign of speed: a speed of -0.04 gives 0.062 to the
    // right and -0.2 to the left.
    backSpeedPipebomb = 1.55f * std::fabs(speed);
    leftSpeedPipebomb = -5.f * std::fabs(speed);
    // Started once for the object, not once per life: reset does not start it again and onDisable
    // leaves it out of its list.
    invokeRepeating("MinusHealthOnFire", 0.33f, 0.33f);
}

// Looks the kind up by the object's name. An unknown name leaves the template's own animation
// names and flags in place. isAdictEnemy is not among the fields set here.
void Enemy::configureKind() {
    const ZombieKind* k = findZombieKind(gameObject().name());
    if (!k) return;
    walkNameAnim = k->walk;
    deadNameAnim = k->dead;
    attackNameAnim = k->attack;
    isGirlZomby = k->girl;
    isKiller = k->killer;
    isFatZomby = k->fat;
    isPoliceEnemy = k->police;
    isSadako = k->sadako;
    isLolo = k->lolo;
}

void Enemy::onEnable() {
    reset();
}

void Enemy::reset() {
    GameVars* g = GameVars::instance;

    hide(fireGameObj);
    isOnFire = false;
    speed = originalSpeed;
    setBodyVisible(true);
    if (ashAnimation) hide(&ashAnimation->gameObject());
    // Makes isImmune true until tanggalFreshness clears it 0.1 s later.
    wagMunaIHitKcFreshPa = true;
    pumuntaSaPipeBomb = false;
    kagatinAngPipeBomb = false;

    // The two ranges do not overlap, so the left point is at least 1.2 units short of the right
    // one.
    pipeBombZombyPosLeft = kelmoTools::randomDecimal(3.3f, 6.5f);
    pipeBombZombyPosRight = kelmoTools::randomDecimal(7.7f, 9.2f);
    // A zombie that enters while a lure is already active heads for it at once.
    if (g && g->PIPE_BOMB_IS_ON) pumuntaSaPipeBomb = true;

    currentlyHitByBaseballBat = false;
    cancelInvoke("sugod");
    isAttacking = false;
    life = origLife;
    // Gentler girl zombies for a player at the very start. It has to follow the line that restores
    // life, and it leaves origLife alone, so a later life outside these conditions gets the full
    // value.
    if (isGirlZomby && stageNum() <= 2 && g && g->overAllBestStation <= 1) life = 8.f;

    backMoveLaserSpeed = 0.033f;
    isLoloAlreadyStand = false;
    if (isPoliceEnemy) {
        hide(strongArmor);
        checkPoliceArmor();
    }

    ON_BITING_ZONE = false;
    isWalkingOnAttack = false;
    isStrongPoliceArmor = false;
    currentlySadakoDroping = false;
    sadakoAlreadyDrop = false;
    isCrawling = false;
    hide(gulatGmObj);
    nagPalitNa = false;
    isCurrentlyTransforming = false;
    nakagatNaNgSurvivor = false;
    isAboNa = false;
    isHeadless = false;

    drawSpeedOnTalikod();
    if (headAnim) hide(&headAnim->gameObject());
    if (headSplash) hide(&headSplash->gameObject());
    setColliders(true);

    // A Lolo keeps the place it was given. The others start at x 12 to 18 and y 2.06 to 2.1, and
    // update pulls an x above 15 back to 15.
    if (!isLolo)
        myTransform->setPosition({kelmoTools::randomDecimal(12.f, 18.f),
                                  kelmoTools::randomDecimal(1.86f, 1.9f) + 0.2f, myTransform->position().z});

    isGalingSaLabasNgTrain = false;
    cnt = 0;
    isGulat = false;
    setBodyVisible(true);
    gatcha = false;
    sugodMgaKapatid = false;
    isNaGranadaNa = false;
    // Goes through setDead, not a plain assignment, so that a death still counted from the last
    // life is taken off the tally.
    setDead(false);
    isIdle = false;
    if (mySpriteAnimation) mySpriteAnimation->gameObject().transform().setLocalRotation(0.f);

    // The eyes are decided once this life's flags are clear: a copy whose last life ended dead
    // must still glow on the dark subway.
    const bool subway = g && g->ON_THE_SUBWAY;
    const bool nightVision = g && g->isNightVisionOn;
    if (isAdictEnemy || !subway || nightVision)
        hideEye();
    else
        showEye();

    const bool doorOpen = doorIsOpen();
    const bool phoneRinging = g && g->SON_IS_CALLING;
    // With a lure active the slow entrances are skipped: a Lolo stands up and a Sadako drops
    // straight away. The flags set beside those calls keep update from starting the same animation
    // again when the player comes near.
    if (pumuntaSaPipeBomb) {
        if (!isLolo && !isSadako) gotoAnimationWalk();
        if (isLolo) {
            gotoAnimationLoloStand();
            isLoloSitting = false;
        }
        if (isSadako) {
            gotoAnimationSadakoDrop();
            sadakoAlreadyDrop = true;
        }
    } else {
        if (isSadako) {
            gotoAnimationSadakoCrawl();
        } else if (isLolo) {
            gotoAnimationLoloSit();
        } else if (isAdictEnemy && !doorOpen) {
            gotoAnimationIdleAdict();
        } else {
            playState(isGirlZomby ? std::string_view("zombieGirlWalk") : std::string_view(walkNameAnim));
        }
        // A ringing phone rouses the zombie whatever its distance to the player. A Sadako is left
        // to crawl in.
        if (phoneRinging) {
            if (!isLolo && !isSadako) activateAlert();
            if (isLolo) {
                gotoAnimationLoloStand();
                isLoloSitting = false;
            }
        }
    }

    setScaleX(startWithInversScale ? -origScale.x : origScale.x);

    // reset can also be called by name on a zombie already in play, so the pending timer is
    // dropped first; otherwise the old one would end the new immunity early.
    cancelInvoke("tanggalFreshness");
    invoke("tanggalFreshness", 0.1f);
    cancelInvoke("nakapasokNaNgTrenGalingLabas");
    invoke("nakapasokNaNgTrenGalingLabas", 0.45f);
    invoke("playSoundWagManulak", 2.33f);
}

// Ends the fresh phase. Attack, bat and transformation flags set within the first 0.1 s are wiped
// too, so the zombie becomes vulnerable in a neutral state.
void Enemy::tanggalFreshness() {
    nagPalitNa = false;
    isCurrentlyTransforming = false;
    isAttacking = false;
    currentlyHitByBaseballBat = false;
    ON_BITING_ZONE = false;
    isWalkingOnAttack = false;
    drawSpeedOnTalikod();
    wagMunaIHitKcFreshPa = false;
}

void Enemy::nakapasokNaNgTrenGalingLabas() {
    isGalingSaLabasNgTrain = false;
}

// The factor for drifting with the car. An addict's -0.33 is close to the -0.35 used for corpses
// and seated Lolos, while the random draw keeps a group of the others from moving in step.
void Enemy::drawSpeedOnTalikod() {
    speedOnTalikod = isAdictEnemy ? -0.33f : kelmoTools::randomDecimal(-0.25f, -0.15f);
}

// A timer left running could fire into the copy's next life, for example sending it back to the
// pool or starting an attack just after it enters.
void Enemy::onDisable() {
    cancelInvoke("playSoundWagManulak");
    cancelInvoke("gotoAnimationAttack");
    cancelInvoke("resetCurentHitByBat");
    cancelInvoke("toggleGulat");
    cancelInvoke("sugod");
    cancelInvoke("playTheTagalSound");
    cancelInvoke("attackWalk");
    cancelInvoke("doneTransform");
    cancelInvoke("KagatinUlet");
    cancelInvoke("tanggalFreshness");
    cancelInvoke("nakapasokNaNgTrenGalingLabas");
    cancelInvoke("poolMe");
    const eng::Vec3 s = transform().localScale();
    // awake does not run again for a pooled copy, so a scale changed during this life is put back
    // here.
    transform().setLocalScale({origScale.x, origScale.y, s.z});
    untallyDead();
}

// Counts a death at most once per life. With epoch 3 and a tally of 2, the first setDead(true)
// makes the tally 3 and stores 3; a second changes nothing; setDead(false) brings it back to 2. A
// zombie that is inactive or not tagged "enemy" gets isDead but is not counted. A stored 0 means
// "not counted", so an epoch must not be 0.
void Enemy::setDead(bool dead) {
    isDead = dead;
    if (!dead) {
        untallyDead();
        return;
    }
    GameVars* g = GameVars::instance;
    const eng::SceneObject& o = gameObject();
    if (talliedDeadIn_ != 0 || !g || !o.activeInHierarchy() || o.destroyed() || !o.compareTag("enemy"))
        return;
    ++g->deadZombiesAboard;
    talliedDeadIn_ = g->epoch;
}

void Enemy::untallyDead() {
    if (talliedDeadIn_ == 0) return;
    // A death counted in epoch 3 must not lower the tally of epoch 4, so only the stored mark is
    // cleared then.
    if (GameVars* g = GameVars::instance; g && g->epoch == talliedDeadIn_) --g->deadZombiesAboard;
    talliedDeadIn_ = 0;
}

void Enemy::poolMe() {
    // Handing back a copy that is already in the pool would file it twice, and two requests
    // would then get the same zombie.
    if (!gameObject().activeInHierarchy()) return;
    playState(walkNameAnim);
    cancelInvoke("sugod");
    setScaleX(std::fabs(origScale.x));
    ObjectPool::giveBack(gameObject());
}

void Enemy::update() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    eng::Vec3 p = myTransform->position();
    // Off the left end. The return matters: the rest of the step must not alert or move a zombie
    // just handed back.
    if (p.x <= -15.f) {
        poolMe();
        return;
    }
    if (p.x >= 15.f && !isLolo) {
        p.x = 15.f;
        myTransform->setPosition(p);
    }

    // The player point is 7 units behind the player's own position.
    if (g->korvan) {
        const eng::Vec3 k = g->korvan->transform().position();
        // With the player at x 2 the point is at x -5, so a zombie at x 2 and the same height is 7
        // units away, just near enough to notice on the subway.
        playerPos = {k.x - 7.f, k.y};
        distanceToPlayer = eng::distance(p.xy(), playerPos);
    } else {
        // Beyond every threshold below, so without a player no zombie is roused by distance.
        distanceToPlayer = 1e6f;
    }

    if (isSadako && distanceToPlayer <= 7.f && !pumuntaSaPipeBomb && !sadakoAlreadyDrop) {
        gotoAnimationSadakoDrop();
        sadakoAlreadyDrop = true;
    }
    if (isLolo && !gatcha && !pumuntaSaPipeBomb && isLoloSitting && distanceToPlayer <= 10.5f) {
        gotoAnimationLoloStand();
        isLoloSitting = false;
    }
    // At 9 units a zombie notices the player off the subway but not on it.
    const float noticeAt = g->ON_THE_SUBWAY ? 7.f : 12.f;
    if (!gatcha && !isSadako && !isLolo && !pumuntaSaPipeBomb && distanceToPlayer <= noticeAt)
        activateAlert();
}

// The early returns set the priority: dead, then transforming or dropping, then a Lolo not yet
// standing, then the pipe bomb. Only a zombie past all of them reaches the moves below, which are
// not exclusive and can add up within one step.
void Enemy::fixedUpdate() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    const bool halted = g->stopGroundSpeed;
    if (isDead) {
        if (!halted) scrollMove(-0.35f);
        return;
    }
    if (isCurrentlyTransforming || currentlySadakoDroping) return;
    if (isLolo && !isLoloAlreadyStand) {
        if (!halted) scrollMove(-0.35f);
        return;
    }
    if (pumuntaSaPipeBomb) {
        pipeBombApproach();
        return;
    }
    // While the ground stands still, a zombie that is not charging edges right at a tenth of its
    // drift factor: -0.2 gives 0.02 per step.
    if (halted && !isAdictEnemy && !sugodMgaKapatid) moveX(std::fabs(speedOnTalikod * 0.1f));
    if (sugodMgaKapatid && !isDead && !isAttacking) moveX(isCrawling ? speed * 0.5f : speed);
    if (isAttacking && !ON_BITING_ZONE && isWalkingOnAttack) moveX(speed * g->ATTACK_ENEMY_SPEED);
    // The negative factor pushes against the walking direction. At speed -0.05 the push is 0.165,
    // or 0.1165 for a girl zombie; character 2 is tested last and gives 0.0665 for both. A charge
    // in the same step still counts, leaving 0.115 of the 0.165.
    if (currentlyHitByBaseballBat) {
        float push = isGirlZomby ? -2.33f : -3.3f;
        if (charKind() == 2) push = -1.33f;
        moveX(speed * push);
    }
    // An attacker does not drift, and a burning zombie gets a factor of 0.
    if (!halted && !isAttacking) scrollMove(isOnFire ? 0.f : speedOnTalikod);
}

// ---- small helpers ----

void Enemy::playState(std::string_view state) {
    // An empty name, as when neither the kind table nor the template gives one, leaves the current
    // animation running.
    if (mySpriteAnimation && !state.empty()) mySpriteAnimation->play(state);
}

void Enemy::setBodyVisible(bool visible) {
    if (!mySpriteAnimation) return;
    if (visible)
        show(&mySpriteAnimation->gameObject());
    else
        hide(&mySpriteAnimation->gameObject());
}

// Ends with the body visible even if it was hidden before.
void Enemy::restartBody() {
    setBodyVisible(false);
    setBodyVisible(true);
}

void Enemy::setColliders(bool on) {
    kelmoTools::disableEnableColliders2D(on, gameObject());
}

void Enemy::setScaleX(float x) {
    eng::Vec3 s = transform().localScale();
    s.x = x;
    transform().setLocalScale(s);
}

void Enemy::setBodyLayer(std::string_view layer, int order) {
    if (!mySpriteAnimation) return;
    if (auto* sprite = mySpriteAnimation->gameObject().getComponent<eng::Sprite>()) {
        sprite->sortingLayer = layer;
        sprite->order = order;
    }
}

void Enemy::scrollMove(float factor) {
    if (GameVars* g = GameVars::instance) g->globalMoveX(*myTransform, factor);
}

// v is a distance per call, not per second, so the speeds used in fixedUpdate are tied to the
// length of the fixed step.
void Enemy::moveX(float v) {
    eng::Vec3 p = myTransform->position();
    p.x += v;
    myTransform->setPosition(p);
}

} // namespace relvano
