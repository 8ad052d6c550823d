/*
 * Keeps the running actions and steps them each frame. The entries_ list owns every entry and sets
 * the ticking order; two indexes find entries by node and by action. Stopping only marks an entry
 * and takes it off both indexes; its slot stays until compact(), which does not run during a tick,
 * so pointers held by the loop remain valid. Nodes are held by plain pointer, so a node's actions
 * have to be removed before it is destroyed.
 */
#include "engine/actions/action.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace eng {
namespace {
// Float deltas added up can fall just short of the duration; within this margin, in seconds, the
// action counts as finished instead of needing one more frame.
constexpr double kEps = 1e-6;
}

void Action::startWithTarget(Node* target) { target_ = target; }

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

float FiniteTimeAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kEps >= duration_) {
        // With duration 0.5, elapsed 0.4 and dt 0.3, 0.2 s is left over; the clamp covers
        // finishing inside the kEps margin, where the difference is negative.
        float left = float(std::max(0.0, elapsed_ - duration_));
        elapsed_ = duration_;
        done_ = true;
        update(1.0f);
        return left;
    }
    update(duration_ > 0 ? float(elapsed_ / duration_) : 1.0f);
    return 0;
}

ActionManager& ActionManager::shared() {
    static ActionManager m;
    return m;
}

void ActionManager::add(Action* a, Node* target) {
    if (!a || !target) return;
    entries_.push_back(std::make_unique<Entry>(Entry{target, Ptr<Action>(a)}));
    byTarget_[target].push_back(entries_.back().get());
    byAction_.emplace(a, entries_.back().get());
    a->startWithTarget(target);
}

void ActionManager::forget(Entry* e) {
    auto [from, to] = byAction_.equal_range(e->action.get());
    for (auto it = from; it != to; ++it)
        if (it->second == e) {
            byAction_.erase(it);
            break;
        }
}

void ActionManager::retire(Entry* e) {
    e->removed = true;
    needsCompact_ = true;
    ++removed_;
    forget(e);
    auto it = byTarget_.find(e->target);
    if (it == byTarget_.end()) return;
    std::erase(it->second, e);
    if (it->second.empty()) byTarget_.erase(it);
}

void ActionManager::remove(Action* a) {
    auto it = byAction_.find(a);
    if (it != byAction_.end()) {
        Entry* found = it->second;
        // stop() may lead to compact(), which frees the entry; keep holds the action until stop()
        // returns.
        Ptr<Action> keep = found->action;
        retire(found);
        keep->stop();
    }
    compactIfWorthIt();
}

void ActionManager::removeAll(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    // The list is moved out and all its entries are unhooked before the first stop() runs, so a
    // stop() that calls back into the manager finds no half-removed state.
    std::vector<Entry*> list = std::move(it->second);
    byTarget_.erase(it);
    std::vector<Ptr<Action>> stopped;
    for (Entry* e : list) {
        e->removed = true;
        forget(e);
        stopped.push_back(e->action);
    }
    removed_ += list.size();
    needsCompact_ = true;
    for (auto& a : stopped) a->stop();
    compactIfWorthIt();
}

void ActionManager::removeByTag(Node* target, int tag) {
    if (Action* a = getByTag(target, tag)) remove(a);
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Entry* e : it->second)
        if (e->action->tag() == tag) return e->action.get();
    return nullptr;
}

int ActionManager::count(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? 0 : int(it->second.size());
}

void ActionManager::clear() {
    for (auto& e : entries_) e->removed = true;
    byTarget_.clear();
    byAction_.clear();
    needsCompact_ = true;
    if (!ticking_) compact();
}

void ActionManager::tick(float dt) {
    ++ticking_;
    const size_t n = entries_.size();  // actions started during this tick begin next frame
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->removed) continue;
        Node* target = e->target;
        if (!target->isRunning()) continue;
        // A callback in step() may drop the last other reference to the node or the action.
        Ptr<Node> keepNode(target);
        Ptr<Action> a = e->action;
        a->step(dt);
        if (!e->removed && a->isDone()) {
            retire(e);
            a->stop();
        }
    }
    --ticking_;
    if (!ticking_ && needsCompact_) compact();
}

// Stopping the actions of many nodes one after another closes the gaps once,
// not once per node: the list is compacted when half of it is gaps, or after a tick.
void ActionManager::compactIfWorthIt() {
    // With 10 entries, the fifth gap triggers the compaction.
    if (!ticking_ && needsCompact_ && removed_ * 2 >= entries_.size()) compact();
}

void ActionManager::compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    needsCompact_ = false;
    removed_ = 0;
}

}  // namespace eng
