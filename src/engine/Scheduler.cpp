#include "engine/Scheduler.h"

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>

namespace eng {

Scheduler::Scheduler() {
    heap_.reserve(1024);
    incoming_.reserve(256);
}

void Scheduler::push(Entry e) {
    if (e.cancelled) {
        ++cancelledCount_;
    }
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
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
    Entry e;
    e.due = now_ + std::max(0.0, delay);
    e.seq = nextSeq_++;
    e.target = target.handle();
    e.op = info;
    e.period = period;
    // Calls scheduled while due calls run wait for the next run, so a call that schedules
    // itself with no delay cannot spin forever inside one frame.
    if (inRun_)
        incoming_.push_back(e);
    else
        push(e);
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
    for (Entry& e : incoming_)
        if (e.target.component == &target && e.op->name == op) e.cancelled = true;
    for (Entry& e : heap_)
        if (!e.cancelled && e.target.component == &target && e.op->name == op) {
            e.cancelled = true;
            ++cancelledCount_;
        }
    if (hasRunning_ && running_.target.component == &target && running_.op->name == op)
        running_.cancelled = true;
}

void Scheduler::cancelAll(const Component& target) {
    for (Entry& e : incoming_)
        if (e.target.component == &target) e.cancelled = true;
    for (Entry& e : heap_)
        if (!e.cancelled && e.target.component == &target) {
            e.cancelled = true;
            ++cancelledCount_;
        }
    if (hasRunning_ && running_.target.component == &target) running_.cancelled = true;
}

bool Scheduler::isInvoking(const Component& target, std::string_view op) const {
    for (const Entry& e : incoming_)
        if (!e.cancelled && e.target.component == &target && e.op->name == op) return true;
    for (const Entry& e : heap_)
        if (!e.cancelled && e.target.component == &target && e.op->name == op) return true;
    return hasRunning_ && !running_.cancelled && running_.period > 0.0 &&
           running_.target.component == &target && running_.op->name == op;
}

void Scheduler::clear() {
    heap_.clear();
    incoming_.clear();
    cancelledCount_ = 0;
    if (hasRunning_) running_.cancelled = true;
}

std::size_t Scheduler::pendingCount() const {
    return heap_.size() - cancelledCount_;
}

void Scheduler::run(const Scene& scene, double now) {
    now_ = now;
    inRun_ = true;
    while (!heap_.empty() && heap_.front().due <= now) {
        Entry e = heap_.front();
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        heap_.pop_back();
        if (e.cancelled) {
            --cancelledCount_;
            continue;
        }
        Component* target = scene.resolve(e.target);
        if (!target) continue; // its object was destroyed

        running_ = e;
        hasRunning_ = true;
        now_ = e.due; // a call scheduled from inside counts its delay from this call's due time
        Value result;
        std::string error;
        if (!callOp(*e.op, target, {}, result, error)) Log::warning("scheduled call failed: " + error);
        hasRunning_ = false;
        now_ = now;

        if (e.period > 0.0 && !running_.cancelled) {
            e.due += e.period;
            push(e); // keeps its sequence number: catch-up ticks stay in order
        }
    }
    inRun_ = false;
    for (const Entry& e : incoming_)
        push(e);
    incoming_.clear();
    // Drop cancelled entries once they pile up, so cancel-heavy play keeps the heap small.
    if (cancelledCount_ > 64 && cancelledCount_ * 2 > heap_.size()) {
        heap_.erase(std::remove_if(heap_.begin(), heap_.end(), [](const Entry& e) { return e.cancelled; }),
                    heap_.end());
        std::make_heap(heap_.begin(), heap_.end(), Later{});
        cancelledCount_ = 0;
    }
}

} // namespace eng
