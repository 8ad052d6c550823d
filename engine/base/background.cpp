/*
 * Runs jobs on one pool of threads per lane, or, in the browser build, on the calling thread. With
 * threads, a job goes from runInBackground into its pool's queue, and a worker takes it out under
 * the lock and runs it with the lock released. In the browser, picture jobs wait in a plain queue
 * that runQueuedFor empties a slice at a time, and other jobs run inside the call that submits
 * them.
 */
#include "engine/base/background.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

class Workers {
public:
    explicit Workers(unsigned n) {
        // Threads start in the constructor's body, when every member is built; running_ and stop_
        // are declared after threads_ and would not be ready in its initializer.
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { work(); });
    }
    // Jobs still queued are run, not dropped: a worker leaves only when stop_ is set and jobs_ is
    // empty, so the joins can take as long as the remaining work.
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void add(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(m_);
            jobs_.push_back(std::move(job));
        }
        cv_.notify_one();
    }
    bool idle() {
        std::lock_guard<std::mutex> lock(m_);
        // A job leaves jobs_ before it runs, so an empty queue alone does not mean the work is
        // done.
        return jobs_.empty() && running_ == 0;
    }

private:
    void work() {
#ifdef __linux__
        // Below the main thread: a decode may take a spare core, never the frame's.
        setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
#endif
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(m_);
                cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (jobs_.empty()) return;  // stopping, and nothing left to do
                job = std::move(jobs_.front());
                jobs_.pop_front();
                ++running_;
            }
            job();
            job = nullptr;  // what the job captured goes before it counts as done
            std::lock_guard<std::mutex> lock(m_);
            --running_;
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    unsigned running_ = 0;
    bool stop_ = false;
};

}  // namespace

static Workers& workers(Lane lane) {
    // One core is left for the main thread, within 1 to 4 workers: 8 cores clamp to 5 and give 4,
    // while an unknown count, reported as 0, clamps to 2 and gives 1.
    static Workers pictures(std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1);
    static Workers sounds(1);
    return lane == Lane::Pictures ? pictures : sounds;
}

#ifdef __EMSCRIPTEN__
static std::deque<std::function<void()>>& queued() {
    static std::deque<std::function<void()>> q;
    return q;
}
#endif

void runInBackground(Lane lane, std::function<void()> job) {
#ifdef __EMSCRIPTEN__
    // The browser build has the one thread: pictures wait for the time between
    // frames (or for whoever needs one first); anything else runs now.
    if (lane == Lane::Pictures) {
        queued().push_back(std::move(job));
        return;
    }
    job();
    return;
#endif
    workers(lane).add(std::move(job));
}

bool runQueuedFor(std::chrono::microseconds budget) {
#ifdef __EMSCRIPTEN__
    const auto until = std::chrono::steady_clock::now() + budget;
    auto& q = queued();
    do {
        if (q.empty()) return false;
        // Taken off the queue before it runs, so a job that queues another does not disturb the
        // entry being removed.
        std::function<void()> job = std::move(q.front());
        q.pop_front();
        job();
    } while (std::chrono::steady_clock::now() < until);
    return !q.empty();
#else
    (void)budget;
    return false;
#endif
}

bool backgroundIdle(Lane lane) {
#ifdef __EMSCRIPTEN__
    return lane != Lane::Pictures || queued().empty();
#endif
    return workers(lane).idle();
}

}  // namespace eng
