// Nodes and reference counts belong to the thread that runs the frames: a
// host thread or a decode worker that touches one races the frame. Debug
// builds stop at the first such touch, naming it; release builds check nothing.
#pragma once

namespace eng {

// The calling thread runs the frames from now on (without a call, the first
// thread to touch a node or a reference count is taken for it).
void claimGameThread();
// Stops the program with a log line when called off the game thread.
void failOffGameThread(const char* what);
bool onGameThread();

#ifdef NDEBUG
inline void checkGameThread(const char*) {}
#else
inline void checkGameThread(const char* what) {
    if (!onGameThread()) failOffGameThread(what);
}
#endif

}  // namespace eng
