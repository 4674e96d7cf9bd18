/*
 * Brings a passenger from the platform into the car in timed steps. Enabling hangs the copy on the
 * platform point and draws its kind; GO_INSIDE then schedules go, which starts the walk and
 * schedules genSame. genSame trades the copy for an inside passenger and hands the kind over. From
 * GO_INSIDE to the trade takes 1.5 + 1.12 = 2.62 s, and poolMe can end the sequence at any point
 * before that.
 */
#include "survivors/Survivor2.h"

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

Survivor2::Survivor2() {
    kind.reserve(32);
}

void Survivor2::describe(eng::Describer& d) {
    d.op("GO_INSIDE", &Survivor2::GO_INSIDE);
    d.op("go", &Survivor2::go);
    d.op("genSame", &Survivor2::genSame);
    d.op("poolMe", &Survivor2::poolMe);
    d.field("kind", kind);
    d.field("fatGuyAnimName", fatGuyAnimName);
    d.field("girlCallingAnimName", girlCallingAnimName);
    d.field("watchManAnimName", watchManAnimName);
    d.field("isGeted", isGeted);
    d.field("isWalkingIn", isWalkingIn);
}

eng::Sprite* Survivor2::bodySprite() const {
    return mySpriteAnimation ? mySpriteAnimation->gameObject().getComponent<eng::Sprite>() : nullptr;
}

void Survivor2::awake() {
    GameVars* g = GameVars::instance;
    if (eng::Sprite* s = bodySprite(); s && g) {
        // Platform passengers count their order separately from those in the car, and the number
        // moves on only when there is a sprite to use it.
        s->order = g->survivorOutsideSortingOrderCount;
        g->survivorOutsideSortingOrderCount += 1;
    }
}

void Survivor2::start() {
    myTransform = &transform();
}

void Survivor2::onEnable() {
    if (!myTransform) myTransform = &transform();
    // Waiting passengers stand on the platform and scroll in with it.
    if (eng::SceneObject* point = scene().findWithTag("survivorGenPoint"))
        gameObject().setParent(point, true);
    else
        eng::Log::warning(
            "Survivor2: no platform point tagged survivorGenPoint; waiting where the pool put it");
    eng::Sprite* s = bodySprite();
    if (s) s->sortingLayer = sortingLayers::kStationBg;
    // Local to the platform point once parented: x falls between -0.55 and 2.12, which spreads the
    // waiting passengers out.
    myTransform->setLocalPosition({1.f + kelmoTools::randomDecimal(-1.55f, 1.12f), 0.91f, 0.f});
    myTransform->setLocalScale({0.84f, 0.84f, 1.f});
    gameObject().setTag("stationSurvivor");
    drawPassengerKindForCurrentStation(girlCallingAnimName, fatGuyAnimName, watchManAnimName, kind);
    // The flags are cleared because a reused copy still has isWalkingIn set from its last
    // boarding.
    isGeted = false;
    isWalkingIn = false;
    if (shock) shock->setActive(false);
    if (const PassengerKind* look = findPassengerKind(kind)) {
        if (s) s->art = look->art;
        if (mySpriteAnimation) mySpriteAnimation->play(kind);
    }
    myTransform->setRotation(0.f);
    for (const auto& c : gameObject().components())
        if (auto* box = dynamic_cast<eng::Collider2D*>(c.get())) box->setEnabled(true);
}

void Survivor2::GO_INSIDE() {
    invoke("go", 1.5f);
}

void Survivor2::go() {
    // From the first step the passenger is drawn in the layer of those inside the car.
    if (eng::Sprite* s = bodySprite()) s->sortingLayer = sortingLayers::kSurvivor;
    isWalkingIn = true;
    // Taken before the tween starts. A local place of (1, 0.91) with r = 1.2 gives the target
    // (2.2, -0.84).
    const eng::Vec3 local = myTransform->localPosition();
    const float r = kelmoTools::randomDecimal(1.f, 1.33f);
    eng::Tweens& tweens = runtime().tweens;
    eng::TweenOptions ease;
    ease.ease = eng::Ease::OutExpo;
    // The design walks it to a world point made of its platform coordinates: from the platform
    // point that is a step along and down through the door.
    tweens.moveWorld(gameObject(), {local.x + r, local.y - 1.75f, 0.f}, 1.f, ease);
    tweens.scaleTo(gameObject(), {0.999f, 0.98f, 1.f}, 1.f, ease);
    // The walk and the growth last 1 s, so the trade comes just after both have ended.
    invoke("genSame", 1.12f);
}

void Survivor2::genSame() {
    ObjectPool* pool = ObjectPool::instance;
    if (!pool) return;
    const eng::Vec3 p = myTransform->position();
    eng::Vec3 at = p;
    // The place is turned into the pool container's own coordinates; without a container the world
    // position is passed on as it is.
    if (const eng::SceneObject* c = pool->containerObject) at = c->transform().inverseTransformPoint(p);
    pool->PoolObject(gameObject());
    // kind is passed by the pooled copy, so pooling must leave it unchanged until this call. The
    // inside passenger is asked for 0.2 higher than the walker stood.
    pool->GetObjectForTypeSurvivor("Survivor", true, {at.x, at.y + 0.2f}, 0, false, kind);
}

void Survivor2::poolMe() {
    // Drops a pending go or genSame; otherwise a passenger sent back to the pool could still put
    // another one in the car.
    cancelInvoke();
    if (ObjectPool::instance) ObjectPool::instance->PoolObject(gameObject());
}

} // namespace relvano
