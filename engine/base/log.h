// The platform debug log: one line per message on standard error.
// Tests may capture lines through a sink.
#pragma once
#include <functional>
#include <string>

namespace eng {

void logLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same, but a line already logged once is not logged again: a file that is
// missing or damaged is reported the first time it is asked for, however often
// the game asks.
void logOnce(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go (nullptr restores standard error); the lines
// logged once so far are forgotten.
using LogSink = std::function<void(const std::string&)>;
void setLogSink(LogSink sink);

}  // namespace eng
