// Named delayed and repeating calls on components, on scaled game time. Due calls run in
// due-time order, ties in scheduling order; a repeating call runs once for every period that
// has passed, each at its own due time, so its rate never depends on the frame rate.
#pragma once

#include "engine/Handle.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Scene;
struct OpInfo;

class Scheduler final {
public:
    Scheduler();

    // The clock the delays are measured against (the runtime's scaled time).
    void setNow(double now) { now_ = now; }
    double now() const { return now_; }

    void invoke(Component& target, std::string_view op, float delay);
    void invokeRepeating(Component& target, std::string_view op, float firstDelay, float period);
    void cancel(const Component& target, std::string_view op);
    void cancelAll(const Component& target);
    bool isInvoking(const Component& target, std::string_view op) const;
    void clear();

    // Runs every call due at or before now; the catch-up ticks of a repeating call keep their
    // place among the others.
    void run(const Scene& scene, double now);

    std::size_t pendingCount() const;

private:
    // A pending call lives in a slot; the heap orders small keys (due time, then scheduling
    // order) that name their slot.
    enum class Where : std::uint8_t { Free, Incoming, Queued, Running };
    struct Slot {
        ComponentHandle target;
        const OpInfo* op = nullptr;
        double period = 0.0;
        Where where = Where::Free;
        bool cancelled = false;
    };
    struct Key {
        double due = 0.0;
        std::uint64_t seq = 0;
        std::uint32_t slot = 0;
    };

    void push(Key k);
    void schedule(Component& target, std::string_view op, double delay, double period);
    std::uint32_t takeSlot();
    void freeSlot(std::uint32_t slot);
    void markCancelled(Slot& s);
    bool waiting(const Slot& s) const;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Key> heap_;
    std::vector<Key> incoming_;
    bool inRun_ = false;
    std::uint64_t nextSeq_ = 0;
    std::size_t cancelledQueued_ = 0; // cancelled slots whose key is still in the heap
    double now_ = 0.0;
};

} // namespace eng
