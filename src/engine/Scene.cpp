#include "engine/Scene.h"

#include "engine/Log.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace eng {

Scene::Scene(Runtime& runtime) : runtime_(runtime) {
    updateList_.reserve(1024);
    fixedList_.reserve(1024);
    updateRunnable_.reserve(1024);
    fixedRunnable_.reserve(1024);
    startQueue_.reserve(256);
    startBatch_.reserve(256);
    destroyQueue_.reserve(64);
}

Scene::~Scene() {
    // Tear down children before parents, without running hooks into a half-destroyed scene.
    for (auto& slot : slots_)
        slot.object.reset();
}

SceneObject& Scene::createObject(std::string_view name, SceneObject* parent, bool active) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<SceneObject>(*this, std::string(name));
    SceneObject& o = *slot.object;
    o.handle_ = {index, slot.generation};
    o.activeSelf_ = active;
    ++liveCount_;
    bucket(o.tag_).objects.push_back(&o);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    o.refreshActive(parent ? parent->activeInHierarchy_ : true);
    return o;
}

void Scene::destroy(SceneObject& object) {
    if (object.destroyRequested_) return;
    destroyQueue_.push_back(&object);
    // Marked at once so lookups stop seeing it this frame; the hooks run at the end of the frame.
    auto mark = [this](auto& self, SceneObject& o) -> void {
        o.destroyRequested_ = true;
        recount(o);
        for (SceneObject* c : o.children_)
            self(self, *c);
    };
    mark(mark, object);
}

void Scene::clearForSceneChange() {
    for (auto& slot : slots_) {
        SceneObject* o = slot.object.get();
        if (o && !o->parent_ && !o->dontDestroyOnLoad_) destroy(*o);
    }
    flushDestroyed();
}

SceneObject* Scene::resolve(ObjectHandle h) const {
    if (!h.valid() || h.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[h.index];
    if (slot.generation != h.generation || !slot.object || slot.object->destroyRequested_) return nullptr;
    return slot.object.get();
}

Component* Scene::resolve(const ComponentHandle& h) const {
    return resolve(h.object) ? h.component : nullptr;
}

SceneObject* Scene::find(std::string_view name) const {
    const std::size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (const auto& slot : slots_) {
        SceneObject* o = slot.object.get();
        if (!o || o->destroyRequested_ || !o->activeInHierarchy_ || o->name_ != head) continue;
        if (slash == std::string_view::npos) return o;
        SceneObject* child = o->findChild(name.substr(slash + 1));
        if (child && child->activeInHierarchy_) return child;
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (SceneObject* o : it->second.objects)
        if (o->activeInHierarchy_ && !o->destroyRequested_) return o;
    return nullptr;
}

void Scene::findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (SceneObject* o : it->second.objects)
        if (o->activeInHierarchy_ && !o->destroyRequested_) out.push_back(o);
}

int Scene::countWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? 0 : it->second.active;
}

void Scene::recount(SceneObject& o) {
    const bool counted = o.activeInHierarchy_ && !o.destroyRequested_;
    if (counted == o.counted_) return;
    o.counted_ = counted;
    bucket(o.tag_).active += counted ? 1 : -1;
}

void Scene::registerTemplate(std::string_view name, TemplateBuilder builder) {
    templates_.insert_or_assign(std::string(name), std::move(builder));
}

bool Scene::hasTemplate(std::string_view name) const {
    return templates_.find(name) != templates_.end();
}

std::vector<std::string> Scene::templateNames() const {
    std::vector<std::string> names;
    names.reserve(templates_.size());
    for (const auto& [name, builder] : templates_)
        names.push_back(name);
    return names;
}

SceneObject* Scene::instantiate(std::string_view templateName, SceneObject* parent, std::string_view name,
                                bool active) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        Log::error("no template named " + std::string(templateName));
        return nullptr;
    }
    // Built inactive so every component is in place before the first awake and onEnable.
    SceneObject& o = createObject(name.empty() ? templateName : name, parent, false);
    it->second(o);
    o.setActive(active);
    return &o;
}

Component* Scene::findComponentByClass(std::string_view className) const {
    Component* inactiveMatch = nullptr;
    for (const auto& slot : slots_) {
        SceneObject* o = slot.object.get();
        if (!o || o->destroyRequested_) continue;
        for (const auto& c : o->components_) {
            if (c->classInfo().name() != className) continue;
            if (o->activeInHierarchy_) return c.get();
            if (!inactiveMatch) inactiveMatch = c.get();
        }
    }
    return inactiveMatch;
}

void Scene::registerComponent(Component& c) {
    const std::uint8_t runs = (c.started_ && c.enabled_ && c.object_->activeInHierarchy_ ? 1 : 0);
    if (c.wantsUpdate_) {
        c.updateSlot_ = static_cast<std::uint32_t>(updateList_.size());
        updateList_.push_back(&c);
        updateRunnable_.push_back(runs);
    }
    if (c.wantsFixedUpdate_) {
        c.fixedSlot_ = static_cast<std::uint32_t>(fixedList_.size());
        fixedList_.push_back(&c);
        fixedRunnable_.push_back(runs);
    }
}

void Scene::refreshRunnable(Component& c) {
    const std::uint8_t runs = (c.started_ && c.enabled_ && c.object_->activeInHierarchy_ ? 1 : 0);
    if (c.updateSlot_ != Component::kNoSlot) updateRunnable_[c.updateSlot_] = runs;
    if (c.fixedSlot_ != Component::kNoSlot) fixedRunnable_[c.fixedSlot_] = runs;
}

void Scene::refreshRunnable(SceneObject& o) {
    for (const auto& c : o.components_)
        refreshRunnable(*c);
}

void Scene::onObjectActivated(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        // awake may have deactivated the object again.
        if (!o.activeInHierarchy_) return;
        if (c.enabled_) enableComponent(c);
    }
}

void Scene::onObjectDeactivated(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.enabled_ && c.awoken_) disableComponent(c);
    }
}

void Scene::enableComponent(Component& c) {
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    c.onEnable();
}

void Scene::disableComponent(Component& c) {
    c.onDisable();
}

void Scene::retag(SceneObject& o, const std::string& oldTag) {
    auto it = byTag_.find(oldTag);
    if (it != byTag_.end()) {
        // Tags are set just after creation, so the object is near the end of its old bucket (the
        // untagged one holds most of the scene): looked for from there.
        auto& v = it->second.objects;
        if (auto at = std::find(v.rbegin(), v.rend(), &o); at != v.rend()) v.erase(std::next(at).base());
        if (o.counted_) --it->second.active;
    }
    TagBucket& now = bucket(o.tag_);
    now.objects.push_back(&o);
    if (o.counted_) ++now.active;
}

namespace {
// The pooled, inactive components sit in long runs: eight marks are tested at once. Nothing is
// called while they are tested, so none of them can change meanwhile.
bool nothingRunsInNextEight(const std::vector<std::uint8_t>& marks, std::size_t i) {
    if (i + 8 > marks.size()) return false;
    std::uint64_t word = 0;
    std::memcpy(&word, marks.data() + i, sizeof word);
    return word == 0;
}
} // namespace

void Scene::runFixedUpdates() {
    // Index loops: a component added on the way is in the list (not started yet, so not run).
    for (std::size_t i = 0; i < fixedList_.size();) {
        if (nothingRunsInNextEight(fixedRunnable_, i)) {
            i += 8;
            continue;
        }
        assert(fixedRunnable_[i] == (fixedList_[i]->started_ && fixedList_[i]->enabled_ &&
                                     fixedList_[i]->object_->activeInHierarchy_));
        if (fixedRunnable_[i]) fixedList_[i]->fixedUpdate();
        ++i;
    }
}

void Scene::runStarts() {
    while (!startQueue_.empty()) {
        startBatch_.swap(startQueue_);
        for (Component* c : startBatch_) {
            c->startQueued_ = false;
            if (c->started_ || c->object_->destroyRequested_) continue;
            if (!c->enabled_ || !c->object_->activeInHierarchy_) continue;
            c->started_ = true;
            refreshRunnable(*c);
            c->start();
        }
        startBatch_.clear();
    }
}

void Scene::runUpdates() {
    for (std::size_t i = 0; i < updateList_.size();) {
        if (nothingRunsInNextEight(updateRunnable_, i)) {
            i += 8;
            continue;
        }
        assert(updateRunnable_[i] == (updateList_[i]->started_ && updateList_[i]->enabled_ &&
                                      updateList_[i]->object_->activeInHierarchy_));
        if (updateRunnable_[i]) updateList_[i]->update();
        ++i;
    }
}

void Scene::destroyNow(SceneObject& o) {
    if (o.destroyHooksRun_) return;
    o.destroyHooksRun_ = true;
    for (std::size_t i = o.children_.size(); i-- > 0;)
        destroyNow(*o.children_[i]);
    if (o.activeInHierarchy_) {
        o.activeInHierarchy_ = false;
        refreshRunnable(o);
        recount(o);
        onObjectDeactivated(o);
    }
    for (auto& c : o.components_)
        if (c->awoken_) c->onDestroy();
}

void Scene::compactLists() {
    auto dead = [](Component* c) { return c->object_->destroyRequested_; };
    // Keeps the survivors in their order, with their marks, and tells each its new place.
    auto compact = [&dead](std::vector<Component*>& list, std::vector<std::uint8_t>& marks,
                           std::uint32_t Component::*slot) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (dead(c)) {
                c->*slot = Component::kNoSlot;
                continue;
            }
            list[kept] = c;
            marks[kept] = marks[i];
            c->*slot = static_cast<std::uint32_t>(kept);
            ++kept;
        }
        list.resize(kept);
        marks.resize(kept);
    };
    compact(updateList_, updateRunnable_, &Component::updateSlot_);
    compact(fixedList_, fixedRunnable_, &Component::fixedSlot_);
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), dead), startQueue_.end());
}

void Scene::flushDestroyed() {
    if (destroyQueue_.empty()) return;
    std::vector<SceneObject*> doomed;
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(destroyQueue_);
        for (SceneObject* o : batch) {
            destroyNow(*o);
            doomed.push_back(o);
        }
    }
    compactLists();
    auto release = [this](auto& self, SceneObject& o) -> void {
        for (SceneObject* c : o.children_)
            self(self, *c);
        o.children_.clear();
        auto it = byTag_.find(o.tag_);
        if (it != byTag_.end()) {
            auto& v = it->second.objects;
            v.erase(std::remove(v.begin(), v.end(), &o), v.end());
            if (o.counted_) --it->second.active;
        }
        Slot& slot = slots_[o.handle_.index];
        ++slot.generation;
        freeSlots_.push_back(o.handle_.index);
        --liveCount_;
        slot.object.reset();
    };
    for (SceneObject* o : doomed) {
        if (SceneObject* p = o->parent_; p && !p->destroyRequested_) {
            auto& siblings = p->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        }
    }
    for (SceneObject* o : doomed)
        if (!o->parent_ || !o->parent_->destroyRequested_) release(release, *o);
}

} // namespace eng
