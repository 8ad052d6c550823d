/*
 * Writes touches and back presses as script lines, one per event, under a comment line that the
 * script parser skips. open must succeed first, otherwise the other calls write nothing; finish
 * adds the quit line and closes the file.
 */
#include "platform/headless/session_recorder.h"

#include "engine/base/log.h"
#include "platform/headless/trace_writer.h"

namespace plat {

std::string formatCoord(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", double(round3(v)));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // 12.500 has become 12.5 by now, while 12.000 is down to "12." and loses its point here.
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

SessionRecorder::~SessionRecorder() {
    if (file_) std::fclose(file_);
}

bool SessionRecorder::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        eng::logLine("record: cannot write %s", path.c_str());
        return false;
    }
    line("# moonpetal-glow session; replay with --script");
    return true;
}

void SessionRecorder::line(const std::string& s) {
    if (!file_) return;
    std::fputs(s.c_str(), file_);
    std::fputc('\n', file_);
    // Flushing each line keeps the events so far in the file if the program ends abruptly.
    std::fflush(file_);
}

void SessionRecorder::touch(double t, const char* what, eng::Vec2 p) {
    line(formatSeconds(t) + " " + what + " " + formatCoord(p.x) + " " + formatCoord(p.y));
}

void SessionRecorder::back(double t) { line(formatSeconds(t) + " back"); }

void SessionRecorder::finish(double lastFrame) {
    if (!file_) return;
    line(formatSeconds(lastFrame) + " quit");
    std::fclose(file_);
    // Null turns later calls into no-ops and keeps the destructor from closing the file again.
    file_ = nullptr;
}

}  // namespace plat
