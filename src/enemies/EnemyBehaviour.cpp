// Enemy: noticing the player, the bite loop, passengers, the pipe-bomb lure, the kinds' own
// entrances, the subway eyes and the zombies' voice lines.
#include "enemies/Enemy.h"

#include "audio/SoundZombyManager.h"
#include "core/ByNameCalls.h"
#include "core/KelmoTools.h"
#include "core/SavedPassenger.h"
#include "core/SceneLinks.h"
#include "core/SortingLayerNames.h"
#include "core/TaggedObjects.h"
#include "engine/Collider2D.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/StateAnimator.h"
#include "journey/SubwayManager.h"
#include "player/MineBomb.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include <cmath>
#include <vector>

namespace relvano {

namespace {

// With no GameVars instance this and the two helpers below that read it answer false: no night
// vision, not on the subway, no phone ringing.
bool nightVisionOn() {
    GameVars* g = GameVars::instance;
    return g && g->isNightVisionOn;
}

// A shot's flash lights the subway: the eyes stay hidden under it.
bool flashLit() {
    return SubwayManager::instance && SubwayManager::instance->isFlasingGun;
}

bool onSubway() {
    GameVars* g = GameVars::instance;
    return g && g->ON_THE_SUBWAY;
}

bool phoneRinging() {
    GameVars* g = GameVars::instance;
    return g && g->SON_IS_CALLING;
}

void playWagKangManulak() {
    if (SoundZombyManager::instance) SoundZombyManager::instance->playWagKangManulakMasikipNaNga();
}

} // namespace

// ---- alert and charge ----

void Enemy::activateAlert() {
    // The sitting old man only gets up here. gatcha and sugodMgaKapatid stay false through the
    // rising, and gotoAnimationWalkLolo sets both when it ends.
    if (isLolo && isLoloSitting && !gatcha && !sugodMgaKapatid) {
        gotoAnimationLoloStand();
        isLoloSitting = false;
        return;
    }
    // gatcha lets an ordinary zombie through once, so radar contact on every step cannot queue
    // further charges. The old man and Sadako have entrances of their own, and a lured zombie
    // keeps going for the pipe bomb.
    if (gatcha || sugodMgaKapatid || isLolo || isSadako || pumuntaSaPipeBomb) return;
    // SetOnFire sets isOnFire before it calls here, so a burning zombie charges after 0.1 s
    // instead of 0.77 s. An open door shortens the wait in the same way.
    const bool quick = doorIsOpen() || isOnFire;
    invoke("sugod", quick ? 0.1f : 0.77f);
    // This must come before gulatNow: the eyes are shown there, and both its own test and showEye
    // refuse an isAdictEnemy whose gatcha is still false.
    gatcha = true;
    gulatNow();
}

void Enemy::gulatNow() {
    if (isDead) return;
    if (!phoneRinging()) runtime().audio.play("sound_enemyNotice", 1.f);
    if (isAdictEnemy && gatcha && onSubway() && !flashLit() && !nightVisionOn()) showEye();
    invokeRepeating("toggleGulat", 0.15f, 0.15f);
    invoke("angrySound", 0.77f);
}

void Enemy::toggleGulat() {
    if (isDead) {
        hide(gulatGmObj);
        return;
    }
    isGulat = !isGulat;
    if (isGulat && !runIsOver())
        show(gulatGmObj);
    else
        hide(gulatGmObj);
    if (++cnt >= 6) {
        cancelInvoke("toggleGulat");
        cnt = 1;
    }
}

void Enemy::angrySound() {
    if (isDead || doorIsOpen()) return;
    if (phoneRinging()) {
        // With fewer than four zombies the single voice plays for certain. From four up, a draw of
        // 1 gives way to the shared line instead.
        if (scene().countWithTag("enemy") < 4 || kelmoTools::randomInt(1, 3) != 1)
            speak(&SoundZombyManager::playAnoUnSound, 1.f);
        else
            playWagKangManulak();
    } else if (isGirlZomby) {
        if (stageNum() > 6) speak(&SoundZombyManager::playGirlBruha);
    } else if (isFatZomby) {
        speak(&SoundZombyManager::playMasikipFat);
    } else {
        speak(&SoundZombyManager::playMasikipOrSisingitPa);
    }
}

// Usually runs some time after it was queued, so everything is tested again: by now the zombie may
// have died, gone back to the pool or been lured away. palitZomby calls it directly, with no
// delay.
void Enemy::sugod() {
    if (isDead || sugodMgaKapatid || !gameObject().activeInHierarchy() || runIsOver() || pumuntaSaPipeBomb)
        return;
    // Set before the biting test below, so a zombie that stays at its bite still counts as
    // charging and a later call returns at once.
    sugodMgaKapatid = true;
    setScaleX(-origScale.x);
    // A zombie that reached the player before its charge began keeps biting: the charge would
    // walk it through the player with its bites cut off.
    if (ON_BITING_ZONE && isAttacking) return;
    isAttacking = false;
    gotoAnimationWalk();
}

// ---- animations ----

void Enemy::gotoAnimationWalk() {
    if (isDead) return;
    playState(walkNameAnim);
    if (!isSadako) return;
    // Only the end of a drop turns the colliders back on here; gotoAnimationSadakoCrawl had
    // switched them off. Other walks leave them alone. The drop has also cleared isCrawling, so
    // showEye no longer refuses her.
    if (currentlySadakoDroping) setColliders(true);
    currentlySadakoDroping = false;
    if (onSubway() && !nightVisionOn()) showEye();
}

void Enemy::gotoAnimationAttack() {
    if (isDead || !gameObject().activeInHierarchy() || pumuntaSaPipeBomb) return;
    // A zombie touched by the player before its charge still has its old facing, so it is turned
    // here; after sugod it has been turned already.
    if (!sugodMgaKapatid) setScaleX(-origScale.x);
    if (isPoliceEnemy) dropArmor();
    playState(attackNameAnim);
    // sugod reads this to leave a running bite alone, and minusLife reads it to hold back the push
    // from a hit.
    isAttacking = true;
}

// Sadako's entrance skips the alert: both charge flags are set at once, so a later sugod does
// nothing. While isCrawling holds, the bat misses her and her eyes stay hidden, and her colliders
// stay off until the drop is over.
void Enemy::gotoAnimationSadakoCrawl() {
    if (isDead) return;
    playState("sadakoCrawl");
    isAttacking = false;
    sugodMgaKapatid = true;
    gatcha = true;
    isCrawling = true;
    setColliders(false);
}

void Enemy::gotoAnimationSadakoDrop() {
    if (isDead) return;
    // gotoAnimationWalk needs this flag to know that a drop has just ended and the colliders must
    // come back.
    currentlySadakoDroping = true;
    playState("drop");
    isCrawling = false;
    speak(&SoundZombyManager::playSadakoDrop);
    if (isSadako) speak(&SoundZombyManager::playSadakoVoice);
}

void Enemy::gotoAnimationLoloSit() {
    if (isDead) return;
    playState("loloSit");
    isLoloSitting = true;
    // The colliders stay off through sitting and rising and come back in gotoAnimationWalkLolo.
    // The sorting layer follows the same path: train while seated, enemies from the moment he
    // stands.
    setColliders(false);
    setBodyLayer(sortingLayers::kTrain, 10);
}

void Enemy::gotoAnimationLoloStand() {
    if (isDead) return;
    playState("loloStand");
    setBodyLayer(sortingLayers::kEnemies, 4);
    if (myTransform->position().x < 5.5f) speak(&SoundZombyManager::playLolo);
    if (onSubway() && !nightVisionOn()) showEye();
}

// Ends the old man's entrance by setting directly what activateAlert and sugod set for other
// zombies, without the notice sound or the delay. isLoloAlreadyStand is what later lets showEye
// and NoMorePipebomb treat him like the rest.
void Enemy::gotoAnimationWalkLolo() {
    if (isDead) return;
    isIdle = false;
    playState(walkNameAnim);
    isAttacking = false;
    isLoloAlreadyStand = true;
    gatcha = true;
    sugodMgaKapatid = true;
    setScaleX(-origScale.x);
    setColliders(true);
    setBodyLayer(sortingLayers::kEnemies, 5);
}

void Enemy::gotoAnimationIdleAdict() {
    if (isDead) return;
    isIdle = true;
    playState("idle");
}

// ---- the bite loop ----

void Enemy::MINUS_LIFE_PLAYER() {
    // The zone is tested at the bite frame itself, so a player who got away after the attack began
    // loses no life.
    if (isDead || !ON_BITING_ZONE || runIsOver()) return;
    if (Manager* m = Manager::instance) m->minusLifeYelma(biteDamage);
    speak(&SoundZombyManager::playBiteSound, 1.f);
    generateBlood();
}

// One turn of the loop: the attack animation calls this through the relay, KagatinUlet follows
// after biteSecRepititions seconds, and the attack state it plays leads back here. The loop ends
// when KagatinUlet finds neither the player nor a pipe bomb to bite.
void Enemy::BITE_NOW() {
    if (isDead || !gameObject().activeInHierarchy()) return;
    invoke("KagatinUlet", biteSecRepititions);
}

void Enemy::KagatinUlet() {
    if (!gameObject().activeInHierarchy()) {
        cancelInvoke("KagatinUlet");
        return;
    }
    if (isDead) return;
    if (pumuntaSaPipeBomb) {
        restartBody();
        playState(attackNameAnim);
        // MINUS_LIFE_PLAYER returns before its sound when the player is out of the zone, so a bite
        // at the pipe bomb has its sound played here.
        speak(&SoundZombyManager::playBiteSound, 1.f);
        isAttacking = false;
    } else if (ON_BITING_ZONE) {
        restartBody();
        playState(attackNameAnim);
    } else {
        // The player has left: the zombie waits between 0.33 and 0.72 s before it walks on.
        invoke("attackWalk", kelmoTools::randomDecimal(0.33f, 0.72f));
    }
}

void Enemy::attackWalk() {
    if (!gameObject().activeInHierarchy()) {
        cancelInvoke("attackWalk");
        return;
    }
    if (isDead) return;
    isWalkingOnAttack = true;
    playState(walkNameAnim);
}

// ---- contacts ----

void Enemy::onTriggerEnter(eng::Collider2D& other) {
    eng::SceneObject& o = other.gameObject();
    // Each case below returns once its name or tag has matched, so only contacts that match none
    // of them go on to onTriggerStay.
    const std::string& name = o.name();
    if (name == "Yelma") {
        // The flag keeps a repeated contact from restarting the attack. It is set even when
        // gotoAnimationAttack declines, as it does for a lured zombie, so the zone stays true to
        // where the player is.
        if (!ON_BITING_ZONE) {
            gotoAnimationAttack();
            ON_BITING_ZONE = true;
        }
        return;
    }
    if (name == "mineBomb") {
        if (auto* mine = o.getComponent<MineBomb>()) mine->genExplotion();
        return;
    }
    if (name == "explotion" || name == "explotionBig") {
        // Strong armour takes the blast whole: the small explosion makes it blink and the big one
        // has no effect. Without it the zombie dies at once, and isNaGranadaNa keeps a second
        // blast from counting it again.
        if (isPoliceEnemy && strongArmorShown()) {
            if (name == "explotion") blinkRedArmorPolice();
        } else if (!isNaGranadaNa) {
            gotoAnimationGrenade();
        }
        return;
    }
    if (o.compareTag("flameThrowerFire")) {
        if (!isOnFire && !(isPoliceEnemy && strongArmorShown())) SetOnFire();
        return;
    }
    if (o.compareTag("cannon")) {
        if (!isDead && myTransform->position().x <= 10.55f && !isImmune()) {
            runtime().audio.play("soundPopDuck", kelmoTools::randomDecimal(0.5f, 1.f));
            // The ducks fall around the zombie's current position, so they are made before poolMe
            // gives the body back.
            generateSelfDuck();
            setDead(true);
            poolMe();
        }
        return;
    }
    // Passengers, their warning zones and the laser act on every step of the overlap.
    onTriggerStay(other);
}

void Enemy::onTriggerStay(eng::Collider2D& other) {
    eng::SceneObject& o = other.gameObject();
    if (o.name() == "Survivor") {
        touchSurvivor(o);
    } else if (o.compareTag("survivorRadar")) {
        // The radar wakes a zombie up to 2.5 units to the right of the line where it may bite
        // passengers: with the line at 6, from x = 8.5 on.
        if (!pumuntaSaPipeBomb && !gatcha && myTransform->position().x <= noKagatOfSurvivorOnX + 2.5f)
            activateAlert();
    } else if (o.compareTag("laserBeem")) {
        // isAboNa makes the burning happen once. The overlap is reported on every step, and
        // without the flag each step would start the ash again and queue another poolMe.
        if (isAboNa || myTransform->position().x > 10.55f || isImmune()) return;
        // This death does not pass through gotoAnimationDead, so there is no headshot, no kill
        // count and no death voice, and the flags and eyes are dealt with here.
        setDead(true);
        life = 0.f;
        setBodyVisible(false);
        hide(fireGameObj);
        hideEye();
        if (ashAnimation) {
            // Restarted: the ash burns from its first frame even on a copy that burnt before.
            hide(&ashAnimation->gameObject());
            show(&ashAnimation->gameObject());
            ashAnimation->play("ash");
        }
        invoke("poolMe", 2.55f);
        if (isPoliceEnemy) dropArmor();
        isAboNa = true;
    }
}

void Enemy::onTriggerExit(eng::Collider2D& other) {
    if (other.gameObject().name() != "Yelma" || isDead || !gameObject().activeInHierarchy()) return;
    ON_BITING_ZONE = false;
    isWalkingOnAttack = false;
    // A pending repeat bite is dropped first; otherwise KagatinUlet would find the zone empty and
    // queue a second attackWalk beside this one.
    cancelInvoke("KagatinUlet");
    invoke("attackWalk", kelmoTools::randomDecimal(0.33f, 0.55f));
}

void Enemy::touchSurvivor(eng::SceneObject& survivor) {
    // nakagatNaNgSurvivor limits a zombie to one passenger, which matters because this runs on
    // every step of the overlap.
    if (isDead || pumuntaSaPipeBomb || isLolo || nakagatNaNgSurvivor) return;
    // Read on every step of the overlap: straight from the passenger's component.
    if (const SavedPassenger* s = survivor.getComponent<SavedPassenger>(); s && s->isGeted) return;
    if (survivor.transform().position().x > noKagatOfSurvivorOnX) return;
    speak(&SoundZombyManager::playSisingitPa);
    if (scene().countWithTag("enemy") <= 10 && scene().countWithTag("survivor") <= 7) generateBlood();
    gotoAnimationAttack();
    // For a zombie that had not charged yet, this ends the bite after a second and sends it
    // walking.
    invoke("sugod", 1.f);
    eng::sendByName(survivor, byName::Survivor_TURN_TO_ZOMBY);
    nakagatNaNgSurvivor = true;
}

// ---- pipe bomb ----

void Enemy::RunToPipeBomb() {
    if (isDead || !gameObject().activeInHierarchy()) return;
    pumuntaSaPipeBomb = true;
    speak(&SoundZombyManager::playAnoUnSound, 1.f);
    if (!isLolo && !isSadako) playState(walkNameAnim);
    if (isLolo && isLoloSitting) {
        gotoAnimationLoloStand();
        isLoloSitting = false;
    }
    // A lured Sadako who is still crawling drops at once. Her colliders are turned on here rather
    // than at the end of the drop, so the dropping flag is cleared and gotoAnimationWalk has
    // nothing left to restore.
    if (isSadako) {
        setColliders(true);
        if (!sadakoAlreadyDrop) {
            gotoAnimationSadakoDrop();
            sadakoAlreadyDrop = true;
        }
        currentlySadakoDroping = false;
    }
}

// The sitting old man and the undropped Sadako slide along without being turned, since their poses
// belong to their entrances.
void Enemy::pipeBombApproach() {
    const bool keepsFacing = (isLolo && isLoloSitting) || (isSadako && !sadakoAlreadyDrop);
    const float x = myTransform->position().x;
    bool arrived = false;
    if (x <= pipeBombZombyPosLeft) {
        moveX(backSpeedPipebomb);
        if (!keepsFacing) transform().setLocalScale({origScale.x, origScale.y, 1.f});
        // Arrival is judged after the move, in the same call. With the left edge at 2, a step from
        // 1.95 to 2.05 counts now; the next call would find x past the edge and enter neither
        // branch.
        arrived = myTransform->position().x >= pipeBombZombyPosLeft;
    } else if (x >= pipeBombZombyPosRight) {
        moveX(leftSpeedPipebomb);
        if (!keepsFacing) setScaleX(reverseScale);
        arrived = myTransform->position().x <= pipeBombZombyPosRight;
    }
    // kagatinAngPipeBomb lets the attack start once; after that KagatinUlet repeats it.
    if (!arrived || kagatinAngPipeBomb) return;
    if (isPoliceEnemy) dropArmor();
    playState(attackNameAnim);
    kagatinAngPipeBomb = true;
}

void Enemy::NoMorePipebomb() {
    // Cleared first, because activateAlert and sugod both refuse while it is set.
    pumuntaSaPipeBomb = false;
    if ((isLolo && !isLoloAlreadyStand) || (isSadako && !sadakoAlreadyDrop)) return;
    activateAlert();
    // activateAlert returns early for a zombie alerted before the bomb, so the walk is started
    // here for it as well.
    gotoAnimationWalk();
}

// ---- passenger to zombie ----

void Enemy::palitZomby() {
    if (nagPalitNa || isDead || !gameObject().activeInHierarchy()) return;
    GameVars* g = GameVars::instance;
    // A passenger who turns while a pipe bomb is out is lured straight away, and the sugod call
    // below then returns without starting a charge.
    if (g && g->PIPE_BOMB_IS_ON) pumuntaSaPipeBomb = true;
    hideEye();
    nagPalitNa = true;
    isCurrentlyTransforming = true;
    const eng::Vec3 s = transform().localScale();
    // The body is collapsed to nothing until setScaleAfterTransform restores it 0.15 s later,
    // already facing the charge. The transformation counts as over at 0.33 s, or at once for a
    // lured zombie.
    transform().setLocalScale({0.f, 0.f, s.z});
    sugod();
    invoke("setScaleAfterTransform", 0.15f);
    invoke("doneTransform", 0.33f);
    if (pumuntaSaPipeBomb) isCurrentlyTransforming = false;
}

void Enemy::setScaleAfterTransform() {
    const eng::Vec3 s = transform().localScale();
    transform().setLocalScale({-origScale.x, origScale.y, s.z});
}

void Enemy::doneTransform() {
    if (!gameObject().activeInHierarchy()) {
        cancelInvoke("doneTransform");
        return;
    }
    isCurrentlyTransforming = false;
    if (onSubway() && !flashLit() && !nightVisionOn()) showEye();
}

void Enemy::SetToPoliceStrongArmor() {
    isStrongPoliceArmor = true;
}

// ---- eyes ----

void Enemy::showEye() {
    // Special kinds get no eyes before their entrance is over: isAdictEnemy until it is alerted,
    // Sadako while she crawls, the old man until he walks.
    if (isDead || (isAdictEnemy && !gatcha) || isCrawling || (isLolo && !isLoloAlreadyStand)) return;
    // The darkness overlay, when the subway has one: the eyes glow only while it is up.
    if (!scene().find("subwayDarkBlack")) return;
    show(eye);
}

void Enemy::hideEye() {
    hide(eye);
}

void Enemy::ON_SUBWAY() {
    if (!nightVisionOn()) showEye();
}

// ---- voices ----

void Enemy::playSoundWagManulak() {
    eng::Scene& sc = scene();
    if (isDead || !gameObject().activeInHierarchy() || gatcha || doorIsOpen()) return;
    // The list is kept between calls to reuse its storage. It still holds the pointers of the last
    // call, so it must be cleared before it is filled.
    static thread_local TaggedObjects enemies;
    enemies.clear();
    sc.findAllWithTag("enemy", enemies);
    bool anyFarRight = false;
    for (eng::SceneObject* o : enemies)
        if (o->transform().position().x >= 4.33f) anyFarRight = true;
    // The limit is drawn anew on each call and starts at 17: sixteen zombies never set the line
    // off, while eighteen always do if one of them stands at x = 4.33 or beyond.
    if (anyFarRight && static_cast<int>(enemies.size()) >= kelmoTools::randomInt(17, 18))
        playWagKangManulak();
}

void Enemy::playSoundAngTagalPaNgNextStation() {
    if (!isDead) invoke("playTheTagalSound", kelmoTools::randomDecimal(0.12f, 1.f));
}

void Enemy::playTheTagalSound() {
    // Tested again when the delay has run out, since the zombie may have noticed the player or
    // been pooled in the meantime. One at x = 11.5 or further right stays silent.
    if (!gameObject().activeInHierarchy() || isDead || gatcha || myTransform->position().x >= 11.5f) {
        cancelInvoke("playTheTagalSound");
        return;
    }
    if (!isGirlZomby) speak(&SoundZombyManager::playAngTagalPaNgNextStation);
}

void Enemy::stopGround() {
    if (GameVars* g = GameVars::instance) g->stopGroundSpeed = true;
}

} // namespace relvano
