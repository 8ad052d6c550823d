// Timed actions that change nodes over time, and the manager that ticks them.
// Actions step with the frame's delta and hand leftover time on, so a sequence
// of ten 0.1 s steps ends after exactly 1.0 s; every action ends on its target.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    ~Action() override = default;
    virtual const char* typeName() const { return "Action"; }

    // Called when the action starts on a target (again on every repeat).
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the time it did not use (when it finished).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called once when the action ends or is stopped.
    virtual void stop() { target_ = nullptr; }
    virtual Ptr<Action> clone() const = 0;
    virtual Ptr<Action> reverse() const { return clone(); }

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

// An action with a duration; subclasses implement update(t) for t in [0, 1].
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    virtual void update(float t) = 0;
    double elapsed() const { return elapsed_; }

protected:
    explicit FiniteTimeAction(float d) : duration_(d < 0 ? 0 : d) {}
    float duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Actions tick in the order they were started; each node's actions are also
// kept apart, so finding or stopping them costs what that node has, not what
// the whole scene runs.
class ActionManager {
public:
    static ActionManager& shared();

    void add(Action* a, Node* target);
    void removeAll(Node* target);
    void remove(Action* a);
    void removeByTag(Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;
    int count(const Node* target) const;
    void tick(float dt);
    void clear();

private:
    struct Entry {
        Node* target;
        Ptr<Action> action;
        bool removed = false;
    };
    // Marks an entry removed and takes it off its node's list.
    void retire(Entry* e);
    void forget(Entry* e);  // off byAction_
    void compactIfWorthIt();
    void compact();
    std::vector<std::unique_ptr<Entry>> entries_;  // in starting order
    std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;  // live entries per node
    // Live entries by action; a stopped action may be asked for after it died, so it
    // is looked up by address, never read.
    std::unordered_multimap<const Action*, Entry*> byAction_;
    int ticking_ = 0;
    bool needsCompact_ = false;
    size_t removed_ = 0;  // gaps in entries_
};

}  // namespace eng
