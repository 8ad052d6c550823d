/*
 * Keeps per-frame updates and named callbacks in one list and runs them in the order they were
 * added. Cancelling only marks an entry; marked entries are skipped and then erased when the
 * outermost tick ends, so indexes stay valid while callbacks run. Targets are bare pointers, so a
 * node's timers have to be cancelled before the node is destroyed.
 */
#include "engine/schedule/scheduler.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace eng {
namespace {
constexpr double kEps = 1e-6;  // frame steps of 1/60 s add up to a whisker under whole values
}

Scheduler& Scheduler::shared() {
    static Scheduler s;
    return s;
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key, bool isUpdate) {
    // Entries marked as removed do not match, so a key cancelled during a tick can be scheduled
    // again at once.
    for (auto& t : timers_)
        if (!t.removed && t.target == target && t.isUpdate == isUpdate && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key,
                                        bool isUpdate) const {
    return const_cast<Scheduler*>(this)->find(target, key, isUpdate);
}

void Scheduler::scheduleUpdate(Node* target) {
    if (find(target, {}, true)) return;
    Timer t;
    t.target = target;
    t.isUpdate = true;
    timers_.push_back(std::move(t));
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (Timer* t = find(target, {}, true)) {
        t->removed = true;
        needsCompact_ = true;
    }
}

void Scheduler::schedule(Node* target, const std::string& key, Callback fn, float interval,
                         int repeat, float delay) {
    if (Timer* t = find(target, key, false)) {
        // A key that is already scheduled only gets the new interval; its callback, repeat count,
        // delay and elapsed time stay as they were.
        t->interval = std::max(0.0f, interval);
        return;
    }
    Timer t;
    t.target = target;
    t.key = key;
    t.fn = std::move(fn);
    t.interval = std::max(0.0f, interval);
    t.delay = std::max(0.0f, delay);
    t.repeat = repeat;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = find(target, key, false)) {
        t->removed = true;
        needsCompact_ = true;
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key, false) != nullptr;
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t.target == target) {
            t.removed = true;
            needsCompact_ = true;
        }
}

size_t Scheduler::timerCount() const {
    return size_t(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.removed; }));
}

void Scheduler::clear() {
    // A running tick still indexes into the list, so entries may only be marked here, not erased.
    if (ticking_) {
        for (auto& t : timers_) t.removed = true;
        needsCompact_ = true;
    } else {
        timers_.clear();
    }
}

void Scheduler::tick(float dt) {
    ++ticking_;
    const size_t n = timers_.size();  // timers added during this tick wait for the next
    for (size_t i = 0; i < n; ++i) {
        if (timers_[i].removed) continue;
        Node* target = timers_[i].target;
        if (!target->isRunning()) continue;
        Ptr<Node> keep(target);  // a callback may remove its own node
        if (timers_[i].isUpdate) {
            target->update(dt);
            continue;
        }
        timers_[i].elapsed += dt;
        // A long frame is caught up: interval 0.1 with dt 0.35 fires three times and keeps about
        // 0.05. After 64 fires the rest waits for the next tick.
        for (int guard = 0; guard < 64; ++guard) {
            // Fetched anew each round, because the callback of the round before may have grown
            // timers_ and moved its entries.
            Timer& t = timers_[i];
            if (t.removed) break;
            // A delay replaces the first interval: delay 2 with interval 0.5 fires at 2, 2.5 and 3
            // s.
            double due = t.fired == 0 ? (t.delay > 0 ? t.delay : t.interval) : t.interval;
            if (t.elapsed + kEps < due) break;
            t.elapsed = std::max(0.0, t.elapsed - due);
            ++t.fired;
            // A repeat of 0 fires once, 2 fires three times. The mark is set before the call, so
            // the callback can schedule its own key again.
            bool last = t.repeat >= 0 && t.fired > t.repeat;
            if (last) {
                t.removed = true;
                needsCompact_ = true;
            }
            Callback fn = t.fn;  // the timer may be rescheduled or dropped inside
            fn(float(due > 0 ? due : dt));
            if (last || due <= 0) break;  // every-frame callbacks fire once per frame
        }
    }
    --ticking_;
    if (!ticking_ && needsCompact_) compact();
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
    needsCompact_ = false;
}

}  // namespace eng
