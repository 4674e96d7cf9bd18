// Ready-made inactive copies of every short-lived object (zombies, passengers, ducks, bullets,
// blood, explosions, pickups), filled once from 0.7 s after the game scene starts, a few copies
// a frame (on the menu), so nothing is created during play and no frame builds them all.
// A request that comes while the fill is under way finishes it first. A request names a kind (a template
// name) and gets the oldest stored copy, placed and activated; a copy handed back is deactivated and filed
// under its own name.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"
#include "engine/Math.h"
#include "engine/Value.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class SceneObject;
}

namespace relvano {

class ObjectPool final : public eng::Component, public eng::Instance<ObjectPool> {
    ENG_COMPONENT(ObjectPool)
public:
    ObjectPool();

    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;
    void update() override;

    // Fills the whole pool now (finishing a fill under way); the console's and the tests' way.
    void START_ME();
    // Starts the fill that goes on a batch of copies a frame.
    void beginFill();
    static constexpr int kCopiesPerFrame = 12;
    eng::SceneObject* GetObjectForType(std::string_view objectType, bool onlyPooled, eng::Vec2 kelmoVec2,
                                       int _i, bool doNotSetPositionHere = false, bool isTweenPos = false,
                                       bool isTransformSurvivorZomby = false, bool isZombyPoliceArmor = false,
                                       bool isFromMiniGame = false);
    eng::SceneObject* GetObjectForTypeSurvivor(std::string_view objectType, bool onlyPooled,
                                               eng::Vec2 kelmoVec2, int _i, bool hasOwnPosition,
                                               std::string_view survivorKind);
    void PoolObject(eng::SceneObject& obj);
    void PoolAllObject() {}

    // The console's view: a request at a point; the number of stored copies of a kind.
    bool requestAt(const std::string& objectType, float x, float y);
    int storedCount(const std::string& objectType) const;
    // Every copy built (a fill under way is not filled yet).
    bool isFilled() const { return !pooledObjects.empty() && !filling_; }

    // The stored copies of one kind, oldest first, in storage sized once at filling so that
    // taking and returning never allocates.
    class Stored final {
    public:
        bool empty() const { return count_ == 0; }
        std::size_t size() const { return count_; }
        eng::SceneObject* front() const { return slots_[head_]; }
        eng::SceneObject* at(std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
        void popFront();
        void pushBack(eng::SceneObject* o);
        void reserve(std::size_t n);

    private:
        std::vector<eng::SceneObject*> slots_;
        std::size_t head_ = 0;
        std::size_t count_ = 0;
    };

    // The copy of that kind the scene's pool hands out at the point, or nullptr (an exhausted
    // or unknown kind, no pool yet).
    static eng::SceneObject* take(std::string_view kind, eng::Vec2 at);
    // Hands the object back to the scene's pool; without a pool it is only switched off.
    static void giveBack(eng::SceneObject& object);

    // Scene data: one template per kind, the kind's name being the template's.
    std::vector<std::string> objectTemplates;
    std::vector<Stored> pooledObjects;
    std::vector<int> amountToBuffer;
    int defaultBufferAmount = 3;
    eng::SceneObject* containerObject = nullptr;

private:
    int kindIndex(std::string_view name) const;
    eng::SceneObject* takeFirst(int kind, bool onlyPooled);
    static void activateWithDescendants(eng::SceneObject& o);
    static void deactivateWithDescendants(eng::SceneObject& o);

    // Builds up to count more copies of the fill under way.
    void fillSome(int count);

    eng::Value kindArg_;
    bool filling_ = false;
    std::size_t fillKind_ = 0; // where the fill under way has got to
    int fillCopy_ = 0;
};

} // namespace relvano
