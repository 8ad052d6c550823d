// Per-frame updates and named one-shot / repeating callbacks of nodes.
// Timers of a node advance only while it is running in the scene, so a
// one-shot scheduled while a scene is being built counts from when it runs.
// Scheduling and cancelling from inside a callback are safe.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace eng {

class Node;

class Scheduler {
public:
    static Scheduler& shared();

    using Callback = std::function<void(float)>;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, const std::string& key, Callback fn, float interval, int repeat,
                  float delay);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(Node* target);
    void tick(float dt);
    size_t timerCount() const;
    void clear();

private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        Callback fn;
        bool isUpdate = false;
        double interval = 0, delay = 0, elapsed = 0;
        int repeat = -1;  // further fires after the first; -1 for ever
        int fired = 0;
        bool removed = false;
    };
    Timer* find(const Node* target, const std::string& key, bool isUpdate);
    const Timer* find(const Node* target, const std::string& key, bool isUpdate) const;
    void compact();

    std::vector<Timer> timers_;
    int ticking_ = 0;
    bool needsCompact_ = false;
};

}  // namespace eng
