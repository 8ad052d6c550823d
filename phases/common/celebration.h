// The end of a phase is celebrated once: the latch fires the first time every
// step is done and never again, however long the per-frame test keeps running.
#pragma once

class CelebrationLatch {
public:
    // True exactly once: the first call with `allDone` true.
    bool fire(bool allDone) {
        if (!allDone || done_) return false;
        done_ = true;
        return true;
    }
    bool done() const { return done_; }

private:
    bool done_ = false;
};
