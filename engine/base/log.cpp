#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_set>

namespace eng {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
struct Once {
    std::mutex lock;
    std::unordered_set<std::string> seen;
};
Once& once() {
    static Once o;
    return o;
}

void emit(const char* buf) {
    // Workers log too (a picture that cannot be written): one line at a time
    // reaches the sink, whichever thread it comes from.
    static std::recursive_mutex emitting;
    std::lock_guard<std::recursive_mutex> hold(emitting);
    if (sink()) {
        sink()(buf);
    } else {
        std::fprintf(stderr, "[moonpetal] %s\n", buf);
    }
}

void vlog(bool onlyOnce, const char* fmt, va_list ap) {
    // Longer messages are cut to 1023 characters, and the cut text is what the set compares.
    char buf[1024];
    vsnprintf(buf, sizeof buf, fmt, ap);
    if (onlyOnce) {
        // The lock ends with this block, before emit, so a sink may itself call logOnce without
        // deadlock.
        std::lock_guard<std::mutex> hold(once().lock);
        if (!once().seen.insert(buf).second) return;
    }
    emit(buf);
}
}  // namespace

void logLine(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vlog(false, fmt, ap);
    va_end(ap);
}

void logOnce(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vlog(true, fmt, ap);
    va_end(ap);
}

void setLogSink(LogSink s) {
    sink() = std::move(s);
    std::lock_guard<std::mutex> hold(once().lock);
    once().seen.clear();
}

}  // namespace eng
