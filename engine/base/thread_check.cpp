/*
 * Remembers which thread runs the frames; a default id means none yet, and the first onGameThread
 * call then claims it.
 */
#include "engine/base/thread_check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace eng {

namespace {
std::atomic<std::thread::id> owner{};
}

void claimGameThread() { owner.store(std::this_thread::get_id()); }

bool onGameThread() {
    const std::thread::id me = std::this_thread::get_id();
    std::thread::id seen{};
    // A failed exchange loads the current owner into seen, so the second test recognises the
    // owner's later calls.
    return owner.compare_exchange_strong(seen, me) || seen == me;
}

void failOffGameThread(const char* what) {
    std::fprintf(stderr, "[moonpetal] %s off the game thread\n", what);
    std::abort();
}

}  // namespace eng
