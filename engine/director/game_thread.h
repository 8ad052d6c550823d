// Work handed to the game's own thread. A host may call into the game from any
// of its threads (a phone's interface thread, a callback thread); whatever
// such a call does to game state waits here and runs at the start of the next
// frame, on the thread that runs the frames.
#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class GameThread {
public:
    static GameThread& shared();

    // The calling thread runs the frames from now on.
    void bindToThisThread();
    // Runs `fn` now on the game thread (or before any thread runs frames),
    // else queues it for the start of the next frame.
    void runOrPost(std::function<void()> fn);
    // Queues `fn` for the game thread's next frame, even before any thread runs frames.
    void post(std::function<void()> fn);
    bool bound() const;
    // Runs what was queued, in order; called by the director at each frame's start.
    void drain();
    size_t pending() const;
    // Forgets the thread and drops queued work (tests, shutdown).
    void reset();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::thread::id game_{};
    bool bound_ = false;
};

}  // namespace eng
