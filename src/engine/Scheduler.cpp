#include "engine/Scheduler.h"

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>

namespace eng {

namespace {

// The heap of keys is four-wide: a pop walks half as many levels as a binary heap, and the
// smallest of four children is picked without a branch, so the frame's few pops cost little
// even though their paths are unpredictable.
template <class Key> bool earlier(const Key& a, const Key& b) {
    return (a.due < b.due) | ((a.due == b.due) & (a.seq < b.seq));
}

template <class Key> void siftUp(std::vector<Key>& h, std::size_t i) {
    const Key moving = h[i];
    while (i > 0) {
        const std::size_t parent = (i - 1) / 4;
        if (!earlier(moving, h[parent])) break;
        h[i] = h[parent];
        i = parent;
    }
    h[i] = moving;
}

template <class Key> void siftDown(std::vector<Key>& h, std::size_t i) {
    const std::size_t n = h.size();
    const Key moving = h[i];
    while (true) {
        const std::size_t first = 4 * i + 1;
        if (first >= n) break;
        std::size_t best = first;
        if (first + 4 <= n) {
            const std::size_t a = earlier(h[first + 1], h[first]) ? first + 1 : first;
            const std::size_t b = earlier(h[first + 3], h[first + 2]) ? first + 3 : first + 2;
            best = earlier(h[b], h[a]) ? b : a;
        } else {
            for (std::size_t c = first + 1; c < n; ++c)
                best = earlier(h[c], h[best]) ? c : best;
        }
        if (!earlier(h[best], moving)) break;
        h[i] = h[best];
        i = best;
    }
    h[i] = moving;
}

template <class Key> void popFront(std::vector<Key>& h) {
    h.front() = h.back();
    h.pop_back();
    if (!h.empty()) siftDown(h, 0);
}

template <class Key> void rebuild(std::vector<Key>& h) {
    for (std::size_t i = h.size() / 4 + 1; i-- > 0;)
        if (i < h.size()) siftDown(h, i);
}

} // namespace

Scheduler::Scheduler() {
    slots_.reserve(1024);
    freeSlots_.reserve(1024);
    heap_.reserve(1024);
    incoming_.reserve(256);
}

std::uint32_t Scheduler::takeSlot() {
    if (!freeSlots_.empty()) {
        const std::uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void Scheduler::freeSlot(std::uint32_t slot) {
    slots_[slot] = Slot{};
    freeSlots_.push_back(slot);
}

void Scheduler::push(Key k) {
    Slot& s = slots_[k.slot];
    s.where = Where::Queued;
    if (s.cancelled) ++cancelledQueued_;
    heap_.push_back(k);
    siftUp(heap_, heap_.size() - 1);
}

void Scheduler::markCancelled(Slot& s) {
    if (s.cancelled) return;
    s.cancelled = true;
    if (s.where == Where::Queued) ++cancelledQueued_;
}

// Still to come: queued or waiting for the next run, or a repeating call in the middle of its
// tick (it comes round again).
bool Scheduler::waiting(const Slot& s) const {
    if (s.where == Where::Free || s.cancelled) return false;
    return s.where != Where::Running || s.period > 0.0;
}

void Scheduler::schedule(Component& target, std::string_view op, double delay, double period) {
    const OpInfo* info = target.classInfo().findOp(op);
    if (!info) {
        const std::string text =
            "cannot schedule " + target.classInfo().name() + "." + std::string(op) + ": no such operation";
        Log::warnOnce(text, text);
        return;
    }
    if (!info->params.empty()) {
        const std::string text =
            "cannot schedule " + target.classInfo().name() + "." + std::string(op) + ": it takes arguments";
        Log::warnOnce(text, text);
        return;
    }
    const std::uint32_t slot = takeSlot();
    Slot& s = slots_[slot];
    s.target = target.handle();
    s.op = info;
    s.period = period;
    s.cancelled = false;
    const Key k{now_ + std::max(0.0, delay), nextSeq_++, slot};
    // Calls scheduled while due calls run wait for the next run, so a call that schedules
    // itself with no delay cannot spin forever inside one frame.
    if (inRun_) {
        s.where = Where::Incoming;
        incoming_.push_back(k);
    } else {
        push(k);
    }
}

void Scheduler::invoke(Component& target, std::string_view op, float delay) {
    schedule(target, op, delay, 0.0);
}

void Scheduler::invokeRepeating(Component& target, std::string_view op, float firstDelay, float period) {
    if (period <= 0.f) {
        // A zero period would run without end inside one frame; it runs once instead.
        Log::warning("repeating call " + std::string(op) + " has no period; it runs once");
        schedule(target, op, firstDelay, 0.0);
        return;
    }
    schedule(target, op, firstDelay, period);
}

void Scheduler::cancel(const Component& target, std::string_view op) {
    for (Slot& s : slots_)
        if (s.where != Where::Free && s.target.component == &target && s.op->name == op) markCancelled(s);
}

void Scheduler::cancelAll(const Component& target) {
    for (Slot& s : slots_)
        if (s.where != Where::Free && s.target.component == &target) markCancelled(s);
}

bool Scheduler::isInvoking(const Component& target, std::string_view op) const {
    for (const Slot& s : slots_)
        if (waiting(s) && s.target.component == &target && s.op->name == op) return true;
    return false;
}

void Scheduler::clear() {
    heap_.clear();
    incoming_.clear();
    cancelledQueued_ = 0;
    freeSlots_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.where == Where::Running) {
            s.cancelled = true; // the call under way finishes; a repeating one does not come back
            continue;
        }
        s = Slot{};
        freeSlots_.push_back(i);
    }
}

std::size_t Scheduler::pendingCount() const {
    return heap_.size() - cancelledQueued_;
}

void Scheduler::run(const Scene& scene, double now) {
    now_ = now;
    inRun_ = true;
    while (!heap_.empty() && heap_.front().due <= now) {
        Key k = heap_.front();
        popFront(heap_);
        Slot& s = slots_[k.slot];
        if (s.cancelled) {
            --cancelledQueued_;
            freeSlot(k.slot);
            continue;
        }
        Component* target = scene.resolve(s.target);
        if (!target) { // its object was destroyed
            freeSlot(k.slot);
            continue;
        }
        s.where = Where::Running;
        const OpInfo* op = s.op;
        now_ = k.due; // a call scheduled from inside counts its delay from this call's due time
        Value result;
        std::string error;
        if (!callOp(*op, target, {}, result, error)) Log::warning("scheduled call failed: " + error);
        now_ = now;

        // The call may have scheduled others (the slots may have moved) or cancelled itself.
        Slot& after = slots_[k.slot];
        if (after.period > 0.0 && !after.cancelled) {
            k.due += after.period;
            push(k); // keeps its sequence number: catch-up ticks stay in order
        } else {
            freeSlot(k.slot);
        }
    }
    inRun_ = false;
    for (const Key& k : incoming_)
        push(k);
    incoming_.clear();
    // Drop cancelled entries once they pile up, so cancel-heavy play keeps the heap small.
    if (cancelledQueued_ > 64 && cancelledQueued_ * 2 > heap_.size()) {
        std::size_t kept = 0;
        for (const Key& k : heap_) {
            if (slots_[k.slot].cancelled)
                freeSlot(k.slot);
            else
                heap_[kept++] = k;
        }
        heap_.resize(kept);
        rebuild(heap_);
        cancelledQueued_ = 0;
    }
}

} // namespace eng
