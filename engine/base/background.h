// A few worker threads for work that must not hold up a frame (decoding
// pictures and sounds). Jobs run in the order given; their results come back
// through futures the main thread reads when it needs them.
#pragma once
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

template <class F>
auto inBackground(Lane lane, F f) -> std::shared_future<std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(f));
    std::shared_future<R> result = task->get_future().share();
    runInBackground(lane, [task] { (*task)(); });
    return result;
}

}  // namespace eng
