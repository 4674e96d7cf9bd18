/*
 * Keeps one object's place in the scene tree and runs its components. A change of activity or
 * parent ends in refreshActive, which works out activeInHierarchy_ from this object downwards and
 * tells the scene when it flips. New components pass through attach, which registers them and
 * wakes them if the object is active. Messages find receivers by operation name, by a full search
 * or through a route the sender keeps.
 */
#include "engine/SceneObject.h"

#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string_view tag) {
    if (tag_ == tag) return;
    // The old tag is saved because retag needs both: the object already carries the new one when
    // it is called.
    std::string old = std::move(tag_);
    tag_ = tag;
    scene_.retag(*this, old);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes
    // and no hook runs.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    // A requested destroy outweighs both flags, so setActive(true) cannot bring such an object
    // back. The field is set before the scene is told, so the scene's calls see the new state.
    // Children are given activeInHierarchy_ rather than now, since a hook may have changed it
    // meanwhile.
    const bool now = parentActive && activeSelf_ && !destroyRequested_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        scene_.refreshRunnable(*this);
        scene_.recount(*this);
        if (now)
            scene_.onObjectActivated(*this);
        else
            scene_.onObjectDeactivated(*this);
    }
    // Index loop: a hook above may add children.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->refreshActive(activeInHierarchy_);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // isDescendantOf starts at the parent, so an object is not its own descendant and parent ==
    // this needs its own test. A loop in the tree would keep that walk from ending.
    if (parent == this || (parent && parent->isDescendantOf(*this))) {
        Log::warning("cannot parent " + name_ + " under its own descendant");
        return;
    }
    // Read before the link changes, while the old parent still determines them.
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.touch(); // placed under another parent: its world placement may have changed
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // Local scale is world scale over the parent's: 2 under a parent of 4 becomes 0.5. Where
        // the parent's scale is 0 the world number is kept, as there is no quotient.
        Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3{1.f, 1.f, 1.f};
        auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
        transform_.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Comes last, so activation hooks find the object linked and in place.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* child : children_) {
        if (child->destroyRequested_ || child->name_ != head) continue;
        if (slash == std::string_view::npos) return child;
        // When the rest of the path fails under this child the loop goes on: of two children named
        // "a", "a/b" finds the one that has b.
        if (SceneObject* found = child->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component, bool wantsUpdate, bool wantsFixedUpdate) {
    Component& c = *component;
    c.object_ = this;
    c.wantsUpdate_ = wantsUpdate;
    c.wantsFixedUpdate_ = wantsFixedUpdate;
    // Room for a few at once: most objects get two or three components in a row.
    if (components_.empty()) components_.reserve(kComponentsReserved);
    components_.push_back(std::move(component));
    scene_.registerComponent(c);
    if (activeInHierarchy_) {
        if (!c.awoken_) {
            // Set before the call, so code reached from awake already sees the component as woken.
            c.awoken_ = true;
            c.awake();
        }
        // Tested again because awake may have switched the object or the component off.
        if (c.enabled_ && activeInHierarchy_) scene_.enableComponent(c);
    }
}

namespace {
void warnNoReceiver(const std::string& object, std::string_view op) {
    // Once per object name and operation: a message sent every frame must not flood the log.
    const std::string text = "sendMessage: no component of " + object + " has " + std::string(op);
    Log::warnOnce(text, text);
}

bool deliver(const std::string& object, Component& c, const OpInfo& op, std::span<const Value> args) {
    Value result;
    std::string error;
    if (callOp(op, &c, args, result, error)) return true;
    Log::warning("sendMessage to " + object + ": " + error);
    return false;
}
} // namespace

int SceneObject::sendMessage(std::string_view op, std::span<const Value> args) {
    int called = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (const OpInfo* info = c.classInfo().findOp(op)) called += deliver(name_, c, *info, args);
    }
    if (called == 0) warnNoReceiver(name_, op);
    return called;
}

int SceneObject::sendMessage(std::string_view op, MessageRoute& route) {
    // A changed handle or component count rebuilds the route. op is not compared, so one route
    // must serve one operation name.
    if (route.object != handle_ || route.componentCount != components_.size()) {
        route.object = handle_;
        route.componentCount = components_.size();
        route.count = 0;
        route.complete = true;
        route.warned = false;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            const OpInfo* info = components_[i]->classInfo().findOp(op);
            if (!info) continue;
            // One receiver too many marks the route incomplete, and messages then take the full
            // search until it is rebuilt.
            if (route.count == MessageRoute::kMaxReceivers) {
                route.complete = false;
                break;
            }
            route.receivers[route.count++] = {static_cast<std::uint32_t>(i), info};
        }
    }
    if (!route.complete) return sendMessage(op);
    // A copy: a receiver may add events or components, and the route may move or be mended.
    const MessageRoute r = route;
    int called = 0;
    for (std::size_t k = 0; k < r.count; ++k)
        called += deliver(name_, *components_[r.receivers[k].component], *r.receivers[k].op, {});
    // Components added by a receiver take the message too, as they would without a route.
    for (std::size_t i = r.componentCount; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (const OpInfo* info = c.classInfo().findOp(op)) called += deliver(name_, c, *info, {});
    }
    if (called == 0 && !route.warned) {
        route.warned = true;
        warnNoReceiver(name_, op);
    }
    return called;
}

} // namespace eng
