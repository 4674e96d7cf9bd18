// Owns a scene's objects in stable storage, runs their lifecycle hooks for the frame loop, and
// answers lookups by name and by tag (only objects active in the hierarchy are seen).
#pragma once

#include "engine/Handle.h"
#include "engine/SceneObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Runtime;

class Scene final {
public:
    using TemplateBuilder = std::function<void(SceneObject&)>;

    explicit Scene(Runtime& runtime);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Runtime& runtime() const { return runtime_; }

    // A new object, active by default, under parent (or at the root).
    SceneObject& createObject(std::string_view name, SceneObject* parent = nullptr, bool active = true);
    // Removes the object and its children at the end of the frame.
    void destroy(SceneObject& object);
    // Destroys every object not kept across scene changes, now (between frames).
    void clearForSceneChange();

    SceneObject* resolve(ObjectHandle h) const;
    Component* resolve(const ComponentHandle& h) const;

    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    // Appends to out; keeps out's capacity so a caller can reuse it every frame without allocating.
    void findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    int countWithTag(std::string_view tag) const;
    // Makes a tag's list ahead, for a tag objects take on during play (a bitten passenger's),
    // so the first one to take it adds nothing.
    void prepareTag(std::string_view tag) { bucket(tag); }

    // Templates: a named recipe that builds a copy (components, children, tag). The copy is named
    // after the template unless a name is given.
    void registerTemplate(std::string_view name, TemplateBuilder builder);
    bool hasTemplate(std::string_view name) const;
    // The registered templates' names, in name order.
    std::vector<std::string> templateNames() const;
    SceneObject* instantiate(std::string_view templateName, SceneObject* parent = nullptr,
                             std::string_view name = {}, bool active = true);

    // First live component of the named class (a manager's instance), for the console.
    Component* findComponentByClass(std::string_view className) const;

    template <class F> void forEachObject(F&& f) const {
        for (const auto& slot : slots_)
            if (slot.object && !slot.object->destroyRequested_) f(*slot.object);
    }
    std::size_t objectCount() const { return liveCount_; }

    // Frame-loop entry points.
    void runFixedUpdates();
    void runStarts();
    void runUpdates();
    void flushDestroyed();

private:
    friend class SceneObject;
    friend class Component;

    struct Slot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 1;
    };

    void registerComponent(Component& c);
    // Keeps the runnable marks of the update lists true: a component runs when it has started,
    // is enabled and its object is active in the hierarchy. Called wherever one of those changes.
    void refreshRunnable(Component& c);
    void refreshRunnable(SceneObject& o);
    void onObjectActivated(SceneObject& o);
    void onObjectDeactivated(SceneObject& o);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void retag(SceneObject& o, const std::string& oldTag);
    void destroyNow(SceneObject& o);
    void compactLists();
    static bool runs(const Component& c);
    void checkRunMarks() const;

    Runtime& runtime_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveCount_ = 0;
    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    // One bit per entry of updateList_ / fixedList_ (set: runs this frame), read in place of the
    // component and its object so the loops skip the pooled, inactive ones without touching them,
    // sixty-four at a time.
    class RunMarks {
    public:
        void reserve(std::size_t n) { words_.reserve((n + 63) / 64); }
        std::size_t size() const { return size_; }
        bool operator[](std::size_t i) const { return (words_[i / 64] >> (i % 64)) & 1u; }
        void set(std::size_t i, bool on) {
            const std::uint64_t bit = std::uint64_t{1} << (i % 64);
            if (on)
                words_[i / 64] |= bit;
            else
                words_[i / 64] &= ~bit;
        }
        void push_back(bool on) {
            if (size_ % 64 == 0) words_.push_back(0);
            set(size_++, on);
        }
        void resize(std::size_t n); // shrinks only (compaction)
        // The first set entry at or after i, or size() when there is none.
        std::size_t next(std::size_t i) const;

    private:
        std::vector<std::uint64_t> words_;
        std::size_t size_ = 0;
    };
    RunMarks updateRunnable_;
    RunMarks fixedRunnable_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    std::vector<SceneObject*> destroyQueue_;
    bool listsDirty_ = false;
    // Objects by tag, with how many of them are active in the hierarchy right now: the game
    // counts its zombies and blood many times a frame, so the count is kept, not recomputed.
    struct TagBucket {
        std::vector<SceneObject*> objects;
        int active = 0;
    };
    // A tag's list gets room for a crowd when the tag is first seen, so objects taking it on
    // during play (a bitten passenger, pooled copies coming out) do not grow it a step at a time.
    static constexpr std::size_t kTagRoom = 64;
    TagBucket& bucket(std::string_view tag) {
        // Most objects keep the default tag: its bucket is found without a lookup.
        if (untagged_ && tag == SceneObject::kDefaultTag) return *untagged_;
        auto it = byTag_.find(tag);
        if (it == byTag_.end()) {
            it = byTag_.emplace(std::string(tag), TagBucket{}).first;
            it->second.objects.reserve(kTagRoom);
        }
        if (tag == SceneObject::kDefaultTag) untagged_ = &it->second;
        return it->second;
    }
    // Brings the object's contribution to its tag's active count up to date.
    void recount(SceneObject& o);
    std::map<std::string, TagBucket, std::less<>> byTag_;
    TagBucket* untagged_ = nullptr; // byTag_'s node for the default tag, once made (nodes stay put)
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
};

} // namespace eng
