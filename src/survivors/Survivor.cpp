/*
 * Takes a pooled passenger from enabling to one of two exits. Each enabling resets the copy and
 * draws its kind, and every fixed step then drifts it left until it leaves the car or is claimed.
 * hitByYelma sends it flying and ends in removeNa, while TURN_TO_ZOMBY shrinks it and ends in
 * remove, directly or through biglangZomby. Both check isGeted and nakagatNa before setting their
 * own flag, so the first claim wins. The delayed steps are scheduled by the names registered in
 * describe, so a renamed step must change in both places.
 */
#include "survivors/Survivor.h"

#include "audio/SoundSystem.h"
#include "audio/SoundZombyManager.h"
#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SortingLayerNames.h"
#include "run/GameVars.h"
#include "survivors/PassengerKinds.h"

#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"

namespace relvano {
namespace {

// The tag of a passenger a zombie has bitten (turning).
constexpr const char* kBittenTag = "survivorNakagat";

// Where a saved passenger flies to: the survivor counter at the top of the screen.
constexpr eng::Vec3 kCounterPoint{-7.28f, 3.4f, 0.f};
constexpr float kFlightSeconds = 0.77f;
constexpr float kDriftFactor = -0.3395f;
constexpr float kLeftEdgeX = -12.4f;

// Goes through the components of the passenger object itself; the body and shock children are left
// alone.
void setOwnColliders(eng::SceneObject& o, bool on) {
    for (const auto& c : o.components())
        if (auto* box = dynamic_cast<eng::Collider2D*>(c.get())) box->setEnabled(on);
}

} // namespace

Survivor::Survivor() {
    // The kind names are copied into these on every enable; room for the longest keeps that
    // copy off the heap during play.
    kind.reserve(32);
    registerdName.reserve(32);
}

void Survivor::describe(eng::Describer& d) {
    d.op("hitByYelma", &Survivor::hitByYelma);
    d.op("TURN_TO_ZOMBY", &Survivor::TURN_TO_ZOMBY);
    d.op("setKind", &Survivor::setKind);
    d.op("enableMyCollider", &Survivor::enableMyCollider);
    d.op("removeNa", &Survivor::removeNa);
    d.op("aboveEnemy", &Survivor::aboveEnemy);
    d.op("biglangZomby", &Survivor::biglangZomby);
    d.op("remove", &Survivor::remove);
    d.field("kind", kind);
    d.field("fatGuyAnimName", fatGuyAnimName);
    d.field("girlCallingAnimName", girlCallingAnimName);
    d.field("watchManAnimName", watchManAnimName);
    d.field("isGeted", isGeted);
    d.field("nakagatNa", nakagatNa);
    d.field("registerdName", registerdName);
}

eng::Sprite* Survivor::bodySprite() const {
    return mySpriteAnimation ? mySpriteAnimation->gameObject().getComponent<eng::Sprite>() : nullptr;
}

void Survivor::awake() {
    scene().prepareTag(kBittenTag);
    // Later passengers stand in front of earlier ones.
    GameVars* g = GameVars::instance;
    // The order is taken once per copy in awake, not per ride, so a reused copy keeps its depth
    // among the others.
    if (eng::Sprite* s = bodySprite(); s && g) s->order = g->survivorSortingOrderCount;
    if (g) g->survivorSortingOrderCount += 1;
}

void Survivor::start() {
    myTransform = &transform();
    GameVars* g = GameVars::instance;
    const int index = g ? g->SURVIVOR_REGISTERED_NAME_INDEX : 0;
    registerdName = "survivor_" + std::to_string(index);
    if (g) g->SURVIVOR_REGISTERED_NAME_INDEX += 1;
}

// Undoes whatever the copy's last ride left behind: the bitten tag, the raised layer, the small
// scale, the spin, the frozen animation and the flags.
void Survivor::onEnable() {
    if (!myTransform) myTransform = &transform();
    gameObject().setTag("survivor");
    if (eng::Sprite* s = bodySprite()) s->sortingLayer = sortingLayers::kSurvivor;
    myTransform->setLocalScale({1.f, 1.f, 1.f});
    // Colliders that TURN_TO_ZOMBY switched off come back only 0.1 s after enabling.
    invoke("enableMyCollider", 0.1f);
    isGeted = false;
    nakagatNa = false;
    if (shock) shock->setActive(false);
    // The kind has to be drawn before showLook, which finds the puppet and the state by it.
    drawPassengerKindForCurrentStation(girlCallingAnimName, fatGuyAnimName, watchManAnimName, kind);
    if (mySpriteAnimation) mySpriteAnimation->speed = 1.f;
    showLook(kind, kind);
    myTransform->setRotation(0.f);
}

void Survivor::onDisable() {
    // Without this, a copy pooled within its first 0.1 s would still have its colliders switched
    // on afterwards.
    cancelInvoke("enableMyCollider");
}

void Survivor::enableMyCollider() {
    myTransform->setLocalScale({1.f, 1.f, 1.f});
    setOwnColliders(gameObject(), true);
    myTransform->setRotation(0.f);
}

void Survivor::showLook(const std::string& state, const std::string& lookKind) {
    const PassengerKind* look = findPassengerKind(lookKind);
    if (!look) return; // no kind yet (a station that allows none): nothing to show
    if (eng::Sprite* s = bodySprite()) s->art = look->art;
    if (mySpriteAnimation) mySpriteAnimation->play(state);
}

void Survivor::fixedUpdate() {
    if (isGeted) {
        // A saved passenger spins on its way to the counter and skips the drift below, which would
        // pull against its flight tween.
        myTransform->setRotation(myTransform->rotation() + 9.f);
        return;
    }
    GameVars* g = GameVars::instance;
    // While the ground stands still the passenger neither drifts nor is checked against the left
    // edge.
    if (!g || g->stopGroundSpeed) return;
    g->globalMoveX(*myTransform, kDriftFactor);
    if (myTransform->position().x <= kLeftEdgeX && ObjectPool::instance)
        ObjectPool::instance->PoolObject(gameObject());
}

void Survivor::hitByYelma() {
    const GameVars* g = GameVars::instance;
    // Repeated touches during the flight stop here, so one passenger is counted once.
    if (isGeted || nakagatNa || (g && g->isGameOver)) return;
    isGeted = true;
    eng::Tweens& tweens = runtime().tweens;
    eng::TweenOptions shrink;
    shrink.ease = eng::Ease::OutExpo;
    tweens.scaleTo(gameObject(), {0.33f, 0.33f, 1.f}, kFlightSeconds, shrink);
    eng::TweenOptions flight;
    flight.ease = eng::Ease::Linear;
    // removeNa stops the flight by this same name.
    flight.name = registerdName;
    tweens.moveWorld(gameObject(), kCounterPoint, kFlightSeconds, flight);
    if (mySpriteAnimation) mySpriteAnimation->speed = 0.f;
    if (SoundSystem* s = SoundSystem::instance) s->playAudioClip("getSurvivor", 0.7f, false);
    // The flight lasts 0.77 s, so at 0.81 s the passenger has arrived before it is counted and
    // pooled.
    invoke("removeNa", 0.81f);
}

void Survivor::removeNa() {
    if (GameVars* g = GameVars::instance) g->survivorCount += 1;
    // The flight is stopped before the copy is moved, so a late tween step can't drag it back to
    // the counter.
    runtime().tweens.stopByName(gameObject(), registerdName);
    // Leaves the copy at an x between 15 and 19 (21 - 6 to 21 - 2), well to the right of the left
    // edge that fixedUpdate tests.
    myTransform->setPosition({21.f + kelmoTools::randomDecimal(-6.f, -2.f), -0.55f, 0.f});
    if (ObjectPool::instance) ObjectPool::instance->PoolObject(gameObject());
}

void Survivor::TURN_TO_ZOMBY() {
    if (nakagatNa || isGeted) return;
    nakagatNa = true;
    // The new tag also takes this passenger out of the "survivor" count made further down.
    gameObject().setTag(kBittenTag);
    if (shock) shock->setActive(true);
    if (const PassengerKind* k = findPassengerKind(kind)) {
        if (shock) shock->transform().setLocalPosition({k->shockAt.x, k->shockAt.y, 0.f});
        if (eng::Sprite* s = bodySprite()) s->art = k->art;
        if (mySpriteAnimation) mySpriteAnimation->play(k->transformState);
        // transformLine is a pointer to a SoundZombyManager method, so each kind brings its own
        // sound call.
        if (SoundZombyManager* v = SoundZombyManager::instance) (v->*(k->transformLine))();
    }
    invoke("aboveEnemy", 0.33f);
    setOwnColliders(gameObject(), false);
    const GameVars* g = GameVars::instance;
    const int zombies = g ? GameVars::instance->GetEnemyCount() : 0;
    // Both counts must be above 4. With 5 zombies and 5 other passengers tagged "survivor" the
    // change takes 0.33 s; with 5 and 4 it takes the long way. Without GameVars zombies is 0,
    // which also means the long way.
    if (zombies > 4 && scene().countWithTag("survivor") > 4) {
        // A crowded car: no time for the long shrink.
        invoke("biglangZomby", 0.33f);
    } else {
        eng::TweenOptions shrink;
        shrink.ease = eng::Ease::InElastic;
        runtime().tweens.scaleTo(gameObject(), {0.1f, 0.1f, 1.f}, 0.9f, shrink);
        // Comes just after the 0.9 s shrink has ended.
        invoke("remove", 0.923f);
    }
}

void Survivor::aboveEnemy() {
    // On the short way biglangZomby is due at the same 0.33 s; if the copy is already pooled, its
    // marker and layer are left alone.
    if (!gameObject().activeInHierarchy()) {
        cancelInvoke("aboveEnemy");
        return;
    }
    if (shock) shock->setActive(false);
    if (eng::Sprite* s = bodySprite()) s->sortingLayer = sortingLayers::kAboveEnemy;
}

void Survivor::biglangZomby() {
    if (!gameObject().activeInHierarchy()) {
        cancelInvoke("biglangZomby");
        return;
    }
    // Jumps straight to the scale that the long shrink ends on.
    myTransform->setLocalScale({0.1f, 0.1f, 1.f});
    remove();
}

void Survivor::remove() {
    // Read before the copy goes to the pool, so that the zombie appears where the passenger stood.
    const float x = myTransform->position().x;
    if (ObjectPool* pool = ObjectPool::instance) {
        pool->PoolObject(gameObject());
        // kind is still valid after pooling because only the next enabling draws it again. A
        // passenger at x 3 gives a zombie at x 2 and a y between 2.06 and 2.1.
        if (const PassengerKind* k = findPassengerKind(kind))
            pool->GetObjectForType(k->zombie, true, {x - 1.f, kelmoTools::randomDecimal(1.86f, 1.9f) + 0.2f},
                                   0, false, false, true);
    }
}

void Survivor::setKind(const std::string& mykind) {
    const PassengerKind* look = findPassengerKind(mykind);
    if (!look) {
        eng::Log::warning("Survivor.setKind: \"" + mykind + "\" is no passenger kind; the look stays");
        return;
    }
    if (mySpriteAnimation) {
        eng::SceneObject& body = mySpriteAnimation->gameObject();
        // Only the body is switched off and on. Doing this to the passenger itself would run
        // onEnable and draw a new kind.
        body.setActive(false);
        body.setActive(true);
    }
    showLook(mykind, mykind);
}

} // namespace relvano
