#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void logLine(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (sink()) {
        sink()(buf);
    } else {
        std::fprintf(stderr, "[moonpetal] %s\n", buf);
    }
}

void setLogSink(LogSink s) { sink() = std::move(s); }

}  // namespace eng
