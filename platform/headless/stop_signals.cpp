/*
 * Records the first stop signal in a flag that stopSignal returns for polling, and can put the
 * earlier handlers back. Read the number before calling releaseStopSignals, which clears it.
 */
#include "platform/headless/stop_signals.h"

#include <csignal>

namespace plat {
namespace {

volatile std::sig_atomic_t requested = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[3];
bool caught = false;

void onStopSignal(int sig) {
    // The handler is reset per signal, so a different one can still arrive here; the first number
    // is kept.
    if (requested == 0) requested = sig;
}

}  // namespace

void catchStopSignals() {
    // A second call would save our own handler as the previous one.
    if (caught) return;
    requested = 0;
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESETHAND: the handler runs once; the next such signal has its default effect.
    sa.sa_flags = SA_RESETHAND;
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &sa, &previous[i]);
    caught = true;
}

int stopSignal() { return requested; }

void releaseStopSignals() {
    if (caught)
        for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous[i], nullptr);
    caught = false;
    requested = 0;
}

const char* stopSignalName(int sig) {
    switch (sig) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "signal";
    }
}

}  // namespace plat
