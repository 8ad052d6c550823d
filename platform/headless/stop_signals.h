// SIGINT, SIGTERM and SIGHUP as a polite request to stop: the frame loops
// finish the frame in progress, write the trace and the recording, and the
// program exits with 128 + the signal's number. A second signal of the same
// kind ends the program at once, in case a frame never finishes.
#pragma once

namespace plat {

void catchStopSignals();
// The signal that asked to stop, or 0.
int stopSignal();
// Puts the handlers that were there before back and forgets any request.
void releaseStopSignals();
// "SIGINT", "SIGTERM", "SIGHUP" (or "signal").
const char* stopSignalName(int sig);

}  // namespace plat
