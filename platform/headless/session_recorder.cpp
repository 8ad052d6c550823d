/*
 * Writes touches and back presses as script lines while the session runs. After a successful open,
 * events go through line, which flushes every one and logs only the first failure; finish adds the
 * closing quit and reports whether anything was lost. Without an open file, events are dropped
 * silently.
 */
#include "platform/headless/session_recorder.h"

#include <cerrno>
#include <cstring>

#include "engine/base/log.h"
#include "platform/headless/trace_writer.h"

namespace plat {

std::string formatCoord(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", double(round3(v)));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The loop above stops at the decimal point, so 100.000 becomes "100." and then "100", while
    // 12.500 becomes "12.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0004 rounds to "-0.000", which the stripping leaves as "-0".
    if (s == "-0") s = "0";
    return s;
}

SessionRecorder::~SessionRecorder() { closeOutput(file_, failed_, path_, "record"); }

bool SessionRecorder::open(const std::string& path) {
    path_ = path;
    file_ = openOutput(path, "record");
    failed_ = !file_;
    if (!file_) return false;
    line("# moonpetal-glow session; replay with --script");
    return true;
}

void SessionRecorder::line(const std::string& s) {
    if (!file_) return;
    if ((std::fputs(s.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) && !failed_) {
        eng::logLine("record: writing %s failed (%s)", path_.c_str(), std::strerror(errno));
        failed_ = true;
    }
}

void SessionRecorder::touch(double t, const char* what, eng::Vec2 p) {
    line(formatSeconds(t) + " " + what + " " + formatCoord(p.x) + " " + formatCoord(p.y));
}

void SessionRecorder::back(double t) { line(formatSeconds(t) + " back"); }

bool SessionRecorder::finish(double lastFrame) {
    // True when no recording was asked for, false when open failed.
    if (!file_) return !failed_;
    line(formatSeconds(lastFrame) + " quit");
    return closeOutput(file_, failed_, path_, "record");
}

}  // namespace plat
