#include "core/ObjectPool.h"

#include "core/ByNameCalls.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <limits>

namespace relvano {
namespace {

// The zombie's door-entry flag is its own field; the pool only knows it by name.
void setBoolFieldOnComponents(eng::SceneObject& o, std::string_view field, bool value) {
    for (const auto& c : o.components())
        if (const eng::FieldInfo* f = c->classInfo().findField(field); f && f->type == eng::Value::Type::Bool)
            f->set(c.get(), eng::Value::of(value));
}

} // namespace

void ObjectPool::Stored::popFront() {
    if (count_ == 0) return;
    slots_[head_] = nullptr;
    head_ = (head_ + 1) % slots_.size();
    --count_;
}

void ObjectPool::Stored::pushBack(eng::SceneObject* o) {
    if (count_ == slots_.size()) reserve(slots_.empty() ? 4 : slots_.size() * 2);
    slots_[(head_ + count_) % slots_.size()] = o;
    ++count_;
}

void ObjectPool::Stored::reserve(std::size_t n) {
    if (n <= slots_.size()) return;
    std::vector<eng::SceneObject*> grown(n, nullptr);
    for (std::size_t i = 0; i < count_; ++i)
        grown[i] = at(i);
    slots_.swap(grown);
    head_ = 0;
}

ObjectPool::ObjectPool() {
    // Passenger kinds are handed to setKind through this one value, whose text keeps its room.
    kindArg_ = eng::Value::of("");
    kindArg_.s.reserve(64);
}

void ObjectPool::describe(eng::Describer& d) {
    d.op("START_ME", &ObjectPool::START_ME);
    d.op("beginFill", &ObjectPool::beginFill);
    d.op("PoolAllObject", &ObjectPool::PoolAllObject);
    d.op("requestAt", &ObjectPool::requestAt);
    d.op("storedCount", &ObjectPool::storedCount);
    d.field("defaultBufferAmount", defaultBufferAmount);
}

void ObjectPool::awake() {
    registerInstance();
}

void ObjectPool::start() {
    invoke("beginFill", 0.7f);
}

void ObjectPool::update() {
    if (filling_) fillSome(kCopiesPerFrame);
}

void ObjectPool::beginFill() {
    if (filling_ || !pooledObjects.empty()) return; // filled once; a second fill would double every kind
    eng::Scene& s = scene();
    containerObject = &s.createObject("ObjectPool");
    containerObject->setTag("ObjectPool");
    pooledObjects.assign(objectTemplates.size(), Stored{});
    for (std::size_t i = 0; i < objectTemplates.size(); ++i) {
        const int count = i < amountToBuffer.size() ? amountToBuffer[i] : defaultBufferAmount;
        pooledObjects[i].reserve(static_cast<std::size_t>(std::max(count, 1)));
    }
    filling_ = true;
    fillKind_ = 0;
    fillCopy_ = 0;
    fillSome(kCopiesPerFrame);
}

void ObjectPool::START_ME() {
    beginFill();
    if (filling_) fillSome(std::numeric_limits<int>::max());
}

void ObjectPool::fillSome(int count) {
    eng::Scene& s = scene();
    // Kinds in order, copies in order: the same copies in the same order as a fill in one go.
    while (filling_ && count > 0) {
        if (fillKind_ >= objectTemplates.size()) {
            filling_ = false;
            break;
        }
        const int wanted =
            fillKind_ < amountToBuffer.size() ? amountToBuffer[fillKind_] : defaultBufferAmount;
        if (fillCopy_ >= wanted) {
            ++fillKind_;
            fillCopy_ = 0;
            continue;
        }
        // Built inactive, so no copy runs its enabling code at filling.
        const std::string& name = objectTemplates[fillKind_];
        eng::SceneObject* copy = s.instantiate(name, nullptr, name, false);
        if (!copy) {
            // A template that cannot be built: the rest of its kind would fail alike.
            ++fillKind_;
            fillCopy_ = 0;
            continue;
        }
        PoolObject(*copy);
        ++fillCopy_;
        --count;
    }
}

int ObjectPool::kindIndex(std::string_view name) const {
    for (std::size_t i = 0; i < objectTemplates.size(); ++i)
        if (objectTemplates[i] == name) return static_cast<int>(i);
    return -1;
}

void ObjectPool::activateWithDescendants(eng::SceneObject& o) {
    // Children first, while the object itself is still inactive, so the whole copy comes alive
    // in one activation.
    for (eng::SceneObject* c : o.children()) {
        activateWithDescendants(*c);
        c->setActive(true);
    }
}

void ObjectPool::deactivateWithDescendants(eng::SceneObject& o) {
    o.setActive(false);
    for (eng::SceneObject* c : o.children())
        deactivateWithDescendants(*c);
}

eng::SceneObject* ObjectPool::takeFirst(int kind, bool onlyPooled) {
    if (filling_) START_ME(); // asked for before the fill is done: finish it now
    if (kind < 0 || !isFilled()) return nullptr;
    Stored& list = pooledObjects[static_cast<std::size_t>(kind)];
    if (list.empty()) {
        if (onlyPooled) return nullptr;
        // A fresh copy carries its kind's name so that it can be handed back like the others.
        const std::string& name = objectTemplates[static_cast<std::size_t>(kind)];
        return scene().instantiate(name, nullptr, name, false);
    }
    eng::SceneObject* o = list.front();
    list.popFront();
    o->setParent(nullptr, true);
    return o;
}

eng::SceneObject* ObjectPool::GetObjectForType(std::string_view objectType, bool onlyPooled,
                                               eng::Vec2 kelmoVec2, int /*_i*/, bool doNotSetPositionHere,
                                               bool isTweenPos, bool isTransformSurvivorZomby,
                                               bool isZombyPoliceArmor, bool isFromMiniGame) {
    eng::SceneObject* o = takeFirst(kindIndex(objectType), onlyPooled);
    if (!o) return nullptr;
    if (isZombyPoliceArmor) eng::sendByName(*o, byName::Enemy_SetToPoliceStrongArmor);
    activateWithDescendants(*o);
    o->setActive(true);
    if (!doNotSetPositionHere) {
        eng::Transform& t = o->transform();
        if (isTweenPos) {
            t.setPosition({kelmoVec2.x, kelmoVec2.y, 0.f});
            setBoolFieldOnComponents(*o, "isGalingSaLabasNgTrain", true);
            if (o->activeInHierarchy()) {
                eng::TweenOptions opts;
                opts.ease = eng::Ease::OutCirc;
                runtime().tweens.moveWorld(*o, {kelmoVec2.x, kelmoVec2.y - 1.f, 0.f}, 0.4f, opts);
            }
        } else if (isFromMiniGame) {
            t.setLocalPosition({kelmoVec2.x, kelmoVec2.y, 5.5f});
        } else {
            t.setPosition({kelmoVec2.x, kelmoVec2.y, 0.f});
        }
    }
    if (isTransformSurvivorZomby) eng::sendByName(*o, byName::Enemy_palitZomby);
    return o;
}

eng::SceneObject* ObjectPool::GetObjectForTypeSurvivor(std::string_view objectType, bool onlyPooled,
                                                       eng::Vec2 kelmoVec2, int /*_i*/, bool hasOwnPosition,
                                                       std::string_view survivorKind) {
    eng::SceneObject* o = takeFirst(kindIndex(objectType), onlyPooled);
    if (!o) return nullptr;
    activateWithDescendants(*o);
    o->setActive(true);
    if (!hasOwnPosition) o->transform().setPosition({kelmoVec2.x, kelmoVec2.y, 0.f});
    kindArg_.s.assign(survivorKind);
    eng::sendByName(*o, byName::Survivor_setKind, std::span<const eng::Value>(&kindArg_, 1));
    return o;
}

eng::SceneObject* ObjectPool::take(std::string_view kind, eng::Vec2 at) {
    return instance ? instance->GetObjectForType(kind, true, at, 0) : nullptr;
}

void ObjectPool::giveBack(eng::SceneObject& object) {
    if (instance)
        instance->PoolObject(object);
    else
        object.setActive(false);
}

void ObjectPool::PoolObject(eng::SceneObject& obj) {
    const int kind = kindIndex(obj.name());
    if (kind < 0) return;
    if (pooledObjects.empty()) {
        eng::Log::warning("ObjectPool: " + obj.name() + " handed back before the pool was filled");
        return;
    }
    // Handed back twice without a request in between: filing it again would hand the same
    // object to two callers later.
    if (obj.parent() == containerObject && !obj.activeSelf()) return;
    deactivateWithDescendants(obj);
    obj.setParent(containerObject, true);
    pooledObjects[static_cast<std::size_t>(kind)].pushBack(&obj);
}

bool ObjectPool::requestAt(const std::string& objectType, float x, float y) {
    return GetObjectForType(objectType, true, {x, y}, 0) != nullptr;
}

int ObjectPool::storedCount(const std::string& objectType) const {
    const int kind = kindIndex(objectType);
    if (kind < 0 || pooledObjects.empty()) return 0;
    return static_cast<int>(pooledObjects[static_cast<std::size_t>(kind)].size());
}

} // namespace relvano
