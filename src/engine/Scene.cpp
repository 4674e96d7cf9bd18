/*
 * Keeps objects in numbered slots and carries them through awake, enable, start, update and
 * destruction. Components that want updates sit in flat lists beside bit marks saying which may
 * run, and a mark must be refreshed whenever the started, enabled or active state behind it
 * changes. destroy only marks and queues; flushDestroyed later runs the hooks, compacts the lists
 * and frees the objects, in that order, because the first two steps still read them. Tag buckets
 * hold a running count of active objects, so asking for it needs no search.
 */
#include "engine/Scene.h"

#include "engine/Log.h"

#include <algorithm>
#include <bit>
#include <cassert>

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
    // A freed slot is used again before the storage grows. Its generation was raised on release,
    // so handles to the former object do not match the new one.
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
    // Only the list is touched here; the bucket's active count moves through recount.
    bucket(o.tag_).objects.push_back(&o);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    o.refreshActive(parent ? parent->activeInHierarchy_ : true);
    return o;
}

void Scene::destroy(SceneObject& object) {
    // An object under one already destroyed is marked too, so destroying it again queues nothing.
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
        // Only roots are asked: a root that is kept keeps its whole subtree, and a root that goes
        // takes its children along, whatever their own flag says.
        if (o && !o->parent_ && !o->dontDestroyOnLoad_) destroy(*o);
    }
    flushDestroyed();
}

SceneObject* Scene::resolve(ObjectHandle h) const {
    if (!h.valid() || h.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[h.index];
    // A handle made for slot 5 at generation 1 fails here once the slot has moved on to generation
    // 2, even with a new object in it. An object waiting for destruction is refused as well,
    // although its memory is still there.
    if (slot.generation != h.generation || !slot.object || slot.object->destroyRequested_) return nullptr;
    return slot.object.get();
}

Component* Scene::resolve(const ComponentHandle& h) const {
    return resolve(h.object) ? h.component : nullptr;
}

// "A/B/C" looks for an active object named A and asks it for "B/C". If that one lacks the child,
// the search goes on to the next object named A. Matches come in slot order, which need not be the
// order of creation because slots are reused.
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
    // counted_ remembers whether this object is in the tally, so repeated calls neither add nor
    // subtract it twice.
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
            // Remembered as a fallback only: an active match in a later slot still wins over it.
            if (!inactiveMatch) inactiveMatch = c.get();
        }
    }
    return inactiveMatch;
}

void Scene::registerComponent(Component& c) {
    const bool on = runs(c);
    if (c.wantsUpdate_) {
        // The list entry and its mark are pushed together, so one slot number serves both. The two
        // must stay the same length.
        c.updateSlot_ = static_cast<std::uint32_t>(updateList_.size());
        updateList_.push_back(&c);
        updateRunnable_.push_back(on);
    }
    if (c.wantsFixedUpdate_) {
        c.fixedSlot_ = static_cast<std::uint32_t>(fixedList_.size());
        fixedList_.push_back(&c);
        fixedRunnable_.push_back(on);
    }
}

void Scene::refreshRunnable(Component& c) {
    const bool on = runs(c);
    // A component without this hook, or one already compacted away, has no slot and no mark to
    // set.
    if (c.updateSlot_ != Component::kNoSlot) updateRunnable_.set(c.updateSlot_, on);
    if (c.fixedSlot_ != Component::kNoSlot) fixedRunnable_.set(c.fixedSlot_, on);
}

void Scene::refreshRunnable(SceneObject& o) {
    for (const auto& c : o.components_)
        refreshRunnable(*c);
}

void Scene::onObjectActivated(SceneObject& o) {
    // Goes by index because awake or onEnable may add components, which could move the vector's
    // storage under an iterator.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.awoken_) {
            // Set before the call, so awake cannot run a second time if it causes the object to be
            // activated again.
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
        // A component that never awoke was never enabled, so it gets no onDisable.
        if (c.enabled_ && c.awoken_) disableComponent(c);
    }
}

void Scene::enableComponent(Component& c) {
    // The flag keeps a component switched off and on again before its start from being queued
    // twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    c.onEnable();
}

void Scene::disableComponent(Component& c) {
    c.onDisable();
}

// The object must already carry its new tag. Its counted_ flag stays as it is; only the bucket
// that holds its share of the count changes.
void Scene::retag(SceneObject& o, const std::string& oldTag) {
    auto it = byTag_.find(oldTag);
    if (it != byTag_.end()) {
        // Tags are set just after creation, so the object is near the end of its old bucket (the
        // untagged one holds most of the scene): looked for from there.
        auto& v = it->second.objects;
        // base() of a reverse iterator points one element further on, so it is advanced first: for
        // a match at index 3, at.base() is index 4 and next(at).base() is index 3.
        if (auto at = std::find(v.rbegin(), v.rend(), &o); at != v.rend()) v.erase(std::next(at).base());
        if (o.counted_) --it->second.active;
    }
    TagBucket& now = bucket(o.tag_);
    now.objects.push_back(&o);
    if (o.counted_) ++now.active;
}

void Scene::RunMarks::resize(std::size_t n) {
    if (n >= size_) return;
    size_ = n;
    words_.resize((n + 63) / 64);
    // Clears the marks past the new end so that next cannot return one of them. For 70 entries the
    // second word keeps its low 6 bits (mask 63). A multiple of 64 is left out because its mask
    // would be 0 and wipe a full word.
    if (n % 64 != 0) words_.back() &= (std::uint64_t{1} << (n % 64)) - 1;
}

// The mask hides marks below i in the first word, and empty words are then passed over whole. With
// marks at 3 and 130, next(4) finds words 0 and 1 empty and bit 2 set in word 2, giving 2 * 64 + 2
// = 130.
std::size_t Scene::RunMarks::next(std::size_t i) const {
    if (i >= size_) return size_;
    std::size_t w = i / 64;
    std::uint64_t word = words_[w] & (~std::uint64_t{0} << (i % 64));
    while (word == 0) {
        if (++w == words_.size()) return size_;
        word = words_[w];
    }
    return w * 64 + static_cast<std::size_t>(std::countr_zero(word));
}

bool Scene::runs(const Component& c) {
    return c.started_ && c.enabled_ && c.object_->activeInHierarchy_;
}

// Debug and sanitizer builds check every mark against its component before each loop.
void Scene::checkRunMarks() const {
#ifndef NDEBUG
    assert(updateRunnable_.size() == updateList_.size() && fixedRunnable_.size() == fixedList_.size());
    for (std::size_t i = 0; i < updateList_.size(); ++i)
        assert(updateRunnable_[i] == runs(*updateList_[i]));
    for (std::size_t i = 0; i < fixedList_.size(); ++i)
        assert(fixedRunnable_[i] == runs(*fixedList_[i]));
#endif
}

void Scene::runFixedUpdates() {
    checkRunMarks();
    // Each step looks for the next set mark afresh: a component switched on or off by an earlier
    // one this frame is seen, and one added on the way is in the list (not started yet, so not run).
    for (std::size_t i = fixedRunnable_.next(0); i < fixedList_.size(); i = fixedRunnable_.next(i + 1)) {
        fixedList_[i]->fixedUpdate();
    }
}

void Scene::runStarts() {
    while (!startQueue_.empty()) {
        // Components queued by a start land in the other vector, so the batch being walked does
        // not change. The outer loop then takes them up in the same call. Swapping also lets both
        // vectors keep their capacity.
        startBatch_.swap(startQueue_);
        for (Component* c : startBatch_) {
            // Cleared before the checks: a component passed over because it is disabled or
            // inactive leaves the queue, and enableComponent can queue it again later.
            c->startQueued_ = false;
            if (c->started_ || c->object_->destroyRequested_) continue;
            if (!c->enabled_ || !c->object_->activeInHierarchy_) continue;
            // Marked as started and runnable before start is called, so if start switches the
            // component off, that refresh comes last and stands.
            c->started_ = true;
            refreshRunnable(*c);
            c->start();
        }
        startBatch_.clear();
    }
}

void Scene::runUpdates() {
    checkRunMarks();
    for (std::size_t i = updateRunnable_.next(0); i < updateList_.size(); i = updateRunnable_.next(i + 1)) {
        updateList_[i]->update();
    }
}

void Scene::destroyNow(SceneObject& o) {
    // A child destroyed on its own and again through its parent is reached twice; its hooks run
    // once.
    if (o.destroyHooksRun_) return;
    o.destroyHooksRun_ = true;
    for (std::size_t i = o.children_.size(); i-- > 0;)
        destroyNow(*o.children_[i]);
    if (o.activeInHierarchy_) {
        // Cleared before onDisable runs, so the hooks already see the object as inactive. The
        // children have been through their own hooks by then.
        o.activeInHierarchy_ = false;
        refreshRunnable(o);
        recount(o);
        onObjectDeactivated(o);
    }
    // Depends on awake alone: a component that is disabled or on an inactive object still gets
    // onDestroy if it ever awoke.
    for (auto& c : o.components_)
        if (c->awoken_) c->onDestroy();
}

void Scene::compactLists() {
    // Reads through the component to its object, so compaction has to finish before any object is
    // released.
    auto dead = [](Component* c) { return c->object_->destroyRequested_; };
    // Keeps the survivors in their order, with their marks, and tells each its new place.
    auto compact = [&dead](std::vector<Component*>& list, RunMarks& marks, std::uint32_t Component::*slot) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (dead(c)) {
                c->*slot = Component::kNoSlot;
                continue;
            }
            // kept never passes i, so no unread entry is overwritten. With A, B, C and B dead, C
            // moves from slot 2 to slot 1 and its mark moves with it.
            list[kept] = c;
            marks.set(kept, marks[i]);
            c->*slot = static_cast<std::uint32_t>(kept);
            ++kept;
        }
        list.resize(kept);
        marks.resize(kept);
    };
    compact(updateList_, updateRunnable_, &Component::updateSlot_);
    compact(fixedList_, fixedRunnable_, &Component::fixedSlot_);
    // Dead components waiting for a start leave too, or runStarts would later follow pointers to
    // freed memory.
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), dead), startQueue_.end());
}

void Scene::flushDestroyed() {
    if (destroyQueue_.empty()) return;
    std::vector<SceneObject*> doomed;
    // Hooks may destroy further objects. Those are taken in new rounds until the queue stays
    // empty, and nothing is freed before then.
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
        // Children are released first, while the parent's list of them is still whole.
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
        // Raised before the slot is offered for reuse, which makes every handle given out for this
        // object stale.
        ++slot.generation;
        freeSlots_.push_back(o.handle_.index);
        --liveCount_;
        slot.object.reset();
    };
    for (SceneObject* o : doomed) {
        // A surviving parent must drop its pointer before the child is freed. A doomed parent
        // keeps its list, because release walks it to reach the children.
        if (SceneObject* p = o->parent_; p && !p->destroyRequested_) {
            auto& siblings = p->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        }
    }
    // An object whose parent is doomed too is left to that parent's release; freeing it here as
    // well would release its slot twice. Since destroy ignores marked objects, a child queued on
    // its own stands ahead of its parent and is still alive when read here, provided neither was
    // moved in between.
    for (SceneObject* o : doomed)
        if (!o->parent_ || !o->parent_->destroyRequested_) release(release, *o);
}

} // namespace eng
