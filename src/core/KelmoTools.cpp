/*
 * Gives game code small operations on the scene objects, transforms, UI rectangles and sprites it
 * passes in. Helpers that get no such object look up the current runtime, and without one they
 * fall back to a fixed generator, min, null, false or no action. Rule draws and cosmetic draws use
 * separate generators, so cosmetic ones do not advance the rule sequence. The plain position
 * setters write z as 0, while the scale setters, the scale and position tweens and the UI position
 * setters keep the z they find. Corner, width and height setters all start from uiCanvas_GetSize.
 */
#include "core/KelmoTools.h"

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace relvano {
namespace {

// Both ends included, for any pair lo <= hi, without overflowing at the int limits.
int inclusive(eng::Random& r, int lo, int hi) {
    // The generator's upper end is exclusive, hence hi + 1. When hi is INT_MAX that sum would
    // overflow, so the window is drawn one lower and the result shifted back up.
    if (hi < INT_MAX) return r.range(lo, hi + 1);
    if (lo > INT_MIN) return r.range(lo - 1, hi) + 1;
    // Here lo and hi are both int limits, so the window cannot shift either way and a raw draw is
    // cast instead.
    return static_cast<int>(r.next());
}

void setWorld(eng::Transform& t, float x, float y) {
    t.setPosition({x, y, 0.f});
}

void setLocal(eng::Transform& t, float x, float y) {
    t.setLocalPosition({x, y, 0.f});
}

// The word "none" means the tween gets no name; any other text, even an empty one, is assigned.
eng::TweenOptions named(float delay, eng::Ease ease, const std::string& name) {
    eng::TweenOptions o;
    o.delay = delay;
    o.ease = ease;
    if (name != "none") o.name = name;
    return o;
}

} // namespace

void kelmoTools::describe(eng::Describer& d) {
    d.op("randomInt", &kelmoTools::randomInt);
    d.op("randomDecimal", &kelmoTools::randomDecimal);
    d.op("checkInternet", &kelmoTools::checkInternet);
    d.op("InitializeAutoAdjustCamera", &kelmoTools::InitializeAutoAdjustCamera);
    d.op("InitializeAutoAdjustCameraIPAD", &kelmoTools::InitializeAutoAdjustCameraIPAD);
    d.op("autoAdjustCameraSize", &kelmoTools::autoAdjustCameraSize);
    d.op("frameOfSevenFrameState", &kelmoTools::frameOfSevenFrameState);
}

void kelmoTools::registerClass() {
    eng::registerStaticClass(kClassName, &kelmoTools::describe);
}

// The fallback is one static generator with a fixed seed, so its draws continue from call to call
// and repeat from one process run to the next.
eng::Random& kelmoTools::rules() {
    if (eng::Runtime* rt = eng::Runtime::current()) return rt->random;
    static eng::Random fallback(1);
    return fallback;
}

int kelmoTools::randomInt(int min, int max) {
    eng::Random& r = rules();
    if (min <= max) return inclusive(r, min, max);
    // For randomInt(5, 2) this draws from 3 to 5, and randomInt(0, -1) gives exactly 0. max + 1
    // cannot overflow because max is below min here.
    return inclusive(r, max + 1, min);
}

float kelmoTools::randomDecimal(float min, float max) {
    return rules().range(min, max);
}

// The added 1 makes max reachable: cosmeticInt(1, 3) gives 1, 2 or 3. Reversed bounds get no
// special handling, unlike in randomInt.
int kelmoTools::cosmeticInt(int min, int max) {
    eng::Runtime* rt = eng::Runtime::current();
    return rt ? rt->cosmeticRandom.range(min, max + 1) : min;
}

float kelmoTools::cosmeticDecimal(float min, float max) {
    eng::Runtime* rt = eng::Runtime::current();
    return rt ? rt->cosmeticRandom.range(min, max) : min;
}

void kelmoTools::DeactivateAllSceneObjects(std::span<eng::SceneObject* const> objects) {
    for (eng::SceneObject* o : objects)
        if (o) o->setActive(false);
}

void kelmoTools::ActivateAllSceneObjects(std::span<eng::SceneObject* const> objects) {
    for (eng::SceneObject* o : objects)
        if (o) o->setActive(true);
}

// Reaches direct children only, and leaves the object itself active. The list and its size are
// read again on each pass, so no iterator is held across setActive.
void kelmoTools::DeactivateAllGameObjChildren(eng::SceneObject& o) {
    for (std::size_t i = 0; i < o.children().size(); ++i)
        o.children()[i]->setActive(false);
}

namespace {

// The size function turns the aspect into the camera's orthographic size. At 16:9 the standard one
// gives 10.277 / 1.778, about 5.78; at 4:3 the IPAD one gives 3.75 / 1.333, about 2.81.
void fitMainCamera(float (*size)(float)) {
    eng::Runtime* rt = eng::Runtime::current();
    if (!rt) return;
    if (eng::Camera* cam = eng::Camera::main(rt->scene())) {
        const float aspect = cam->effectiveAspect(cam->screenSize());
        // The size functions divide by the aspect, so a zero or negative one leaves the camera as
        // it was.
        if (aspect > 0.f) cam->orthographicSize = size(aspect);
    }
    eng::Log::info("Auto adjust camera initiated..");
}

} // namespace

void kelmoTools::InitializeAutoAdjustCamera(const std::string& /*centerPoint*/) {
    fitMainCamera(&kelmoTools::autoAdjustCameraSize);
}

void kelmoTools::InitializeAutoAdjustCameraIPAD(const std::string& /*centerPoint*/) {
    fitMainCamera(&kelmoTools::autoAdjustCameraSizeIPAD);
}

// A channel of 255 becomes 0.9945. The alpha passed in has no effect, so a sprite cannot be faded
// through this call.
void kelmoTools::changeSpriteColor(float r, float g, float b, float a, eng::Sprite& sprite) {
    const Rgba c = spriteColorFromBytes(r, g, b, a);
    sprite.color = {c.r, c.g, c.b, c.a};
}

// Alpha is scaled like the other channels here, so 255 gives 0.9945 and 0 hides the image.
void kelmoTools::changeColorImage(float r, float g, float b, float a, eng::UiImage& image) {
    const Rgba c = uiColorFromBytes(r, g, b, a);
    image.color = {c.r, c.g, c.b, c.a};
}

void kelmoTools::changeTextColor(float r, float g, float b, float a, eng::UiText& text) {
    const Rgba c = uiColorFromBytes(r, g, b, a);
    text.color = {c.r, c.g, c.b, c.a};
}

// Channels are stored unscaled, alpha included, so 0-255 values do not belong here. An object
// without a sprite is left alone.
void kelmoTools::changeSceneObjectColor(eng::SceneObject& o, float r, float g, float b, float a) {
    if (eng::Sprite* s = o.getComponent<eng::Sprite>()) s->color = {r, g, b, a};
}

int kelmoTools::getCurrentFrameOfAnimator(const eng::StateAnimator& animator) {
    return frameOfSevenFrameState(animator.normalizedTime());
}

bool kelmoTools::checkInternet() {
    eng::Runtime* rt = eng::Runtime::current();
    const bool online = rt && rt->platform().reachable();
    eng::Log::info(online ? "Has Internet Connection..." : "No Internet Connection...");
    return online;
}

// Subtracting the floor drops whole loops: 2.5 leaves 0.5, times 7 is 3.5, floored to 3, giving
// frame 4. Negative times wrap too: -0.25 leaves 0.75 and gives frame 6.
int kelmoTools::frameOfSevenFrameState(float normalizedTime) {
    const float frac = normalizedTime - std::floor(normalizedTime);
    return 1 + static_cast<int>(std::floor(frac * 7.f));
}

void kelmoTools::delayCall(float delay, const std::string& functionName, eng::SceneObject& target) {
    eng::Runtime& rt = target.scene().runtime();
    eng::TweenOptions o;
    o.delay = delay;
    o.ease = eng::Ease::Linear;
    o.onComplete = functionName;
    // The tween scales the target to the scale it has at the moment of this call, so it serves
    // only as a carrier for the delay and the completion name.
    rt.tweens.scaleTo(target, target.transform().localScale(), 0.f, o);
}

void kelmoTools::fadeAlpha(eng::SceneObject& o, float time, float amount, float delay,
                           const std::string& tweenName) {
    o.scene().runtime().tweens.alphaTo(o, amount, time, named(delay, eng::Ease::Linear, tweenName));
}

void kelmoTools::fadeAlphaImage(eng::SceneObject& o, float time, float amount) {
    eng::TweenOptions opts;
    opts.ease = eng::Ease::Linear;
    // Children keep their own alpha, so only this object's graphic fades.
    opts.includeChildren = false;
    o.scene().runtime().tweens.alphaTo(o, amount, time, opts);
}

// The match is exact and case-sensitive, so "Elastic" ends up linear. isEaseOut matters only for
// the four known names.
eng::Ease kelmoTools::easeFor(std::string_view easeType, bool isEaseOut) {
    if (easeType == "elastic") return isEaseOut ? eng::Ease::OutElastic : eng::Ease::InElastic;
    if (easeType == "bounce") return isEaseOut ? eng::Ease::OutBounce : eng::Ease::InBounce;
    if (easeType == "circ") return isEaseOut ? eng::Ease::OutCirc : eng::Ease::InCirc;
    if (easeType == "expo") return isEaseOut ? eng::Ease::OutExpo : eng::Ease::InExpo;
    return eng::Ease::Linear;
}

void kelmoTools::tweenScale(eng::SceneObject& o, float time, float scaleX, float scaleY, float delay,
                            std::string_view easeType, bool isEaseOut, const std::string& itsName) {
    // The tween takes a full vector, so the current z is passed back as its own goal and depth
    // scale stays put.
    const float z = o.transform().localScale().z;
    o.scene().runtime().tweens.scaleTo(o, {scaleX, scaleY, z}, time,
                                       named(delay, easeFor(easeType, isEaseOut), itsName));
}

// z is read in the same space the tween moves in, local or world, so only x and y travel. It is
// read at the call, not after the delay.
void kelmoTools::tweenPosition(eng::SceneObject& o, float time, float x, float y, float delay,
                               std::string_view easeType, bool isEaseOut, bool isLocal,
                               const std::string& tweenName) {
    eng::Tweens& tweens = o.scene().runtime().tweens;
    const eng::TweenOptions opts = named(delay, easeFor(easeType, isEaseOut), tweenName);
    if (isLocal)
        tweens.moveLocal(o, {x, y, o.transform().localPosition().z}, time, opts);
    else
        tweens.moveWorld(o, {x, y, o.transform().position().z}, time, opts);
}

// Each call closes a fixed share of the gap: from 0 towards 10 at speed 0.25 it goes to 2.5, then
// 4.375. No frame time enters, so the pace depends on how often it is called. The clamp prevents
// overshooting the target.
void kelmoTools::followSceneObject2d(eng::Transform& own, const eng::Transform& target, float speed) {
    const float k = std::clamp(speed, 0.f, 1.f);
    const eng::Vec3 a = own.position();
    const eng::Vec3 b = target.position();
    own.setPosition({a.x + k * (b.x - a.x), a.y + k * (b.y - a.y), 0.f});
}

// pos is ignored when hasTheSamePos is true. Callers must check for null, returned when there is
// no runtime or no copy was made.
eng::SceneObject* kelmoTools::addChild(std::string_view templateName, bool hasTheSamePos, eng::Vec2 pos) {
    eng::Runtime* rt = eng::Runtime::current();
    if (!rt) return nullptr;
    eng::SceneObject* copy = rt->scene().instantiate(templateName);
    if (copy && !hasTheSamePos) copy->transform().setPosition({pos.x, pos.y, 0.f});
    return copy;
}

eng::SceneObject* kelmoTools::addChildToParent(std::string_view templateName, eng::SceneObject& parent,
                                               bool hasTheSamePos, eng::Vec2 pos) {
    eng::SceneObject* copy = addChild(templateName, hasTheSamePos, pos);
    // The position is set before the parent, so pos is a world position and not an offset from the
    // parent.
    if (copy) copy->setParent(&parent, true);
    return copy;
}

void kelmoTools::setSceneObjectParentToDefault(eng::SceneObject& o) {
    o.setParent(nullptr, true);
}

void kelmoTools::disableEnableColliders(bool active, eng::SceneObject& o) {
    disableEnableColliders2D(active, o);
}

void kelmoTools::disableEnableColliders2D(bool active, eng::SceneObject& o) {
    // The cast picks out every component derived from Collider2D, whatever its shape. Colliders on
    // child objects are not touched.
    for (const auto& c : o.components())
        if (auto* collider = dynamic_cast<eng::Collider2D*>(c.get())) collider->setEnabled(active);
}

void kelmoTools::moveSceneObjectX(eng::SceneObject& o, float value) {
    moveTransformX(o.transform(), value);
}
void kelmoTools::moveSceneObjectY(eng::SceneObject& o, float value) {
    moveTransformY(o.transform(), value);
}

// The value is added along the world axis, even for an object under a rotated parent.
void kelmoTools::moveTransformX(eng::Transform& t, float value) {
    const eng::Vec3 p = t.position();
    setWorld(t, p.x + value, p.y);
}

void kelmoTools::moveTransformY(eng::Transform& t, float value) {
    const eng::Vec3 p = t.position();
    setWorld(t, p.x, p.y + value);
}

void kelmoTools::setTransformX(eng::Transform& t, float x) {
    setWorld(t, x, t.position().y);
}
void kelmoTools::setTransformY(eng::Transform& t, float y) {
    setWorld(t, t.position().x, y);
}
void kelmoTools::setTransformXY(eng::Transform& t, float x, float y) {
    setWorld(t, x, y);
}

// The untouched coordinate is read from the same space that is written; mixing local and world
// would shift a parented object along y.
void kelmoTools::setSceneObjectX(eng::SceneObject& o, float x, bool isLocal) {
    eng::Transform& t = o.transform();
    if (isLocal)
        setLocal(t, x, t.localPosition().y);
    else
        setWorld(t, x, t.position().y);
}

void kelmoTools::setSceneObjectY(eng::SceneObject& o, float y, bool isLocal) {
    eng::Transform& t = o.transform();
    if (isLocal)
        setLocal(t, t.localPosition().x, y);
    else
        setWorld(t, t.position().x, y);
}

void kelmoTools::setSceneObjectXY(eng::SceneObject& o, float x, float y, bool isLocal) {
    if (isLocal)
        setLocal(o.transform(), x, y);
    else
        setWorld(o.transform(), x, y);
}

// The whole scale is read and written back so that y and z survive.
void kelmoTools::setScaleX(eng::SceneObject& o, float x) {
    eng::Vec3 s = o.transform().localScale();
    s.x = x;
    o.transform().setLocalScale(s);
}

void kelmoTools::setScaleY(eng::SceneObject& o, float y) {
    eng::Vec3 s = o.transform().localScale();
    s.y = y;
    o.transform().setLocalScale(s);
}

void kelmoTools::setScaleXY(eng::SceneObject& o, float x, float y) {
    eng::Vec3 s = o.transform().localScale();
    s.x = x;
    s.y = y;
    o.transform().setLocalScale(s);
}

void kelmoTools::rotate2d(float degrease, eng::SceneObject& o) {
    // The turn adds to the present angle, with no wrapping here: 350 plus 20 is passed on as 370.
    o.transform().setLocalRotation(o.transform().localRotation() + degrease);
}

void kelmoTools::resetRotationToZero(eng::SceneObject& o) {
    o.transform().setLocalRotation(0.f);
}

// ---- UI rectangles: the pivot's position is the transform's local x and y ----

namespace {

// Keeps the rectangle's local z, unlike setLocal, which would reset it to 0.
void setLocalXY(eng::UiRect& r, eng::Vec2 p) {
    eng::Transform& t = r.transform();
    t.setLocalPosition({p.x, p.y, t.localPosition().z});
}

} // namespace

void kelmoTools::uiCanvas_SetDefaultScale(eng::UiRect& r) {
    r.transform().setLocalScale({1.f, 1.f, 1.f});
}

// Both anchors land on the same point, leaving no span between them. The position is not adjusted
// to make up for the change.
void kelmoTools::uiCanvas_SetPivotAndAnchors(eng::UiRect& r, eng::Vec2 aVec) {
    r.pivot = aVec;
    r.anchorMin = aVec;
    r.anchorMax = aVec;
}

eng::Vec2 kelmoTools::uiCanvas_GetSize(const eng::UiRect& r) {
    // The size is worked out from the current screen size on each call, so a result kept across a
    // screen change can be stale.
    return r.size(r.runtime().render.screenSize);
}

void kelmoTools::uiCanvas_SetPositionOfPivot(eng::UiRect& r, eng::Vec2 newPos) {
    setLocalXY(r, newPos);
}

void kelmoTools::uiCanvas_SetLeftBottomPosition(eng::UiRect& r, eng::Vec2 newPos) {
    const eng::Vec2 size = uiCanvas_GetSize(r);
    // The pivot lies pivot times size in from the lower-left corner. With a centred pivot and size
    // 100 by 40, a corner at (10, 20) puts the pivot at (60, 40).
    setLocalXY(r, {newPos.x + r.pivot.x * size.x, newPos.y + r.pivot.y * size.y});
}

void kelmoTools::uiCanvas_SetLeftTopPosition(eng::UiRect& r, eng::Vec2 newPos) {
    const eng::Vec2 size = uiCanvas_GetSize(r);
    // The top edge is (1 - pivot.y) of the height above the pivot, so y goes down: the same
    // rectangle with this corner at (10, 20) gets its pivot at (60, 0).
    setLocalXY(r, {newPos.x + r.pivot.x * size.x, newPos.y - (1.f - r.pivot.y) * size.y});
}

void kelmoTools::uiCanvas_SetRightBottomPosition(eng::UiRect& r, eng::Vec2 newPos) {
    const eng::Vec2 size = uiCanvas_GetSize(r);
    // The pivot lies left of the right edge, so the same numbers give (-40, 40).
    setLocalXY(r, {newPos.x - (1.f - r.pivot.x) * size.x, newPos.y + r.pivot.y * size.y});
}

void kelmoTools::uiCanvas_SetRightTopPosition(eng::UiRect& r, eng::Vec2 newPos) {
    const eng::Vec2 size = uiCanvas_GetSize(r);
    // Both terms are subtracted from the upper-right corner, so the same numbers give (-40, 0).
    setLocalXY(r, {newPos.x - (1.f - r.pivot.x) * size.x, newPos.y - (1.f - r.pivot.y) * size.y});
}

// Moving the lower-left corner out by the growth times the pivot and the upper-right corner by
// the rest keeps the pivot where it is: only the size changes.
void kelmoTools::uiCanvas_SetSize(eng::UiRect& r, eng::Vec2 newSize) {
    // The difference is added to sizeDelta instead of storing newSize there: going from 100 to 120
    // wide adds 20 to whatever it held.
    const eng::Vec2 d = newSize - uiCanvas_GetSize(r);
    r.sizeDelta = r.sizeDelta + d;
}

// Passing the present height back makes the y difference zero, so only the width changes.
void kelmoTools::uiCanvas_SetWidth(eng::UiRect& r, float newSize) {
    uiCanvas_SetSize(r, {newSize, uiCanvas_GetSize(r).y});
}

void kelmoTools::uiCanvas_SetHeight(eng::UiRect& r, float newSize) {
    uiCanvas_SetSize(r, {uiCanvas_GetSize(r).x, newSize});
}

} // namespace relvano
