// A few worker threads for work that must not hold up a frame (decoding
// pictures and sounds). Jobs run in the order given; their results come back
// through futures the main thread reads when it needs them.
#pragma once
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace eng {

// Pictures and sounds queue apart, so a picture wanted for the next frame never
// waits behind a long voice line.
enum class Lane { Pictures, Sounds };

// Runs job on a worker thread of the lane.
void runInBackground(Lane lane, std::function<void()> job);
// True when no job of the lane is waiting or running (a measurement that must
// not count half-finished decodes waits for this).
bool backgroundIdle(Lane lane);

// Where there are no worker threads (the browser), picture jobs wait in a queue
// that this runs for about `budget` once a frame, after the frame is drawn (at
// least one job when any waits); a result wanted sooner is made when it is
// waited for. True while jobs remain. Elsewhere it does nothing.
bool runQueuedFor(std::chrono::microseconds budget);

template <class F>
auto inBackground(Lane lane, F f) -> std::shared_future<std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
#ifdef __EMSCRIPTEN__
    // One thread: a picture is decoded when first waited for, or by the queue
    // between frames, so a new scene's pictures spread over the frames of its
    // fade instead of all landing in the frame that built it.
    if (lane == Lane::Pictures) {
        std::shared_future<R> later = std::async(std::launch::deferred, std::move(f)).share();
        runInBackground(lane, [later] { later.wait(); });
        return later;
    }
#endif
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(f));
    std::shared_future<R> result = task->get_future().share();
    runInBackground(lane, [task] { (*task)(); });
    return result;
}

}  // namespace eng
