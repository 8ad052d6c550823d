/*
 * Callbacks from other threads gather in a mutex-guarded queue, which the frame loop empties
 * through drain; calls already on the bound thread skip the queue.
 */
#include "engine/director/game_thread.h"

#include "engine/base/thread_check.h"

namespace eng {

GameThread& GameThread::shared() {
    static GameThread g;
    return g;
}

void GameThread::bindToThisThread() {
    std::lock_guard<std::mutex> lock(mutex_);
    game_ = std::this_thread::get_id();
    bound_ = true;
    claimGameThread();
}

void GameThread::runOrPost(std::function<void()> fn) {
    if (!fn) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (bound_ && game_ != std::this_thread::get_id()) {
            queue_.push_back(std::move(fn));
            return;
        }
    }
    // Called with the lock released, since fn may itself call post or runOrPost and std::mutex is
    // not recursive.
    fn();
}

void GameThread::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
}

bool GameThread::bound() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bound_;
}

void GameThread::drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Work posted by a callback below lands in the emptied queue and waits for the next drain.
        work.swap(queue_);
    }
    for (auto& fn : work) fn();
}

size_t GameThread::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void GameThread::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    // From here until the next bind, runOrPost runs its work at once on whichever thread calls it.
    bound_ = false;
    game_ = {};
}

}  // namespace eng
