#include "engine/actions/action.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace eng {
namespace {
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
    entries_.push_back({target, Ptr<Action>(a)});
    a->startWithTarget(target);
}

void ActionManager::remove(Action* a) {
    for (auto& e : entries_)
        if (!e.removed && e.action.get() == a) {
            e.removed = true;
            needsCompact_ = true;
            Ptr<Action> keep = e.action;
            keep->stop();
            break;
        }
    if (!ticking_ && needsCompact_) compact();
}

void ActionManager::removeAll(Node* target) {
    std::vector<Ptr<Action>> stopped;
    for (auto& e : entries_)
        if (!e.removed && e.target == target) {
            e.removed = true;
            needsCompact_ = true;
            stopped.push_back(e.action);
        }
    for (auto& a : stopped) a->stop();
    if (!ticking_ && needsCompact_) compact();
}

void ActionManager::removeByTag(Node* target, int tag) {
    if (Action* a = getByTag(target, tag)) remove(a);
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    for (auto& e : entries_)
        if (!e.removed && e.target == target && e.action->tag() == tag) return e.action.get();
    return nullptr;
}

int ActionManager::count(const Node* target) const {
    int n = 0;
    for (auto& e : entries_)
        if (!e.removed && e.target == target) ++n;
    return n;
}

void ActionManager::clear() {
    for (auto& e : entries_) e.removed = true;
    needsCompact_ = true;
    if (!ticking_) compact();
}

void ActionManager::tick(float dt) {
    ++ticking_;
    const size_t n = entries_.size();  // actions started during this tick begin next frame
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning()) continue;
        Ptr<Node> keepNode(target);
        Ptr<Action> a = entries_[i].action;
        a->step(dt);
        if (!entries_[i].removed && a->isDone()) {
            entries_[i].removed = true;
            needsCompact_ = true;
            a->stop();
        }
    }
    --ticking_;
    if (!ticking_ && needsCompact_) compact();
}

void ActionManager::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
    needsCompact_ = false;
}

}  // namespace eng
