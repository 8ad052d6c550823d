#include "platform/headless/trace_writer.h"

#include <cmath>

#include "engine/base/log.h"

namespace plat {

std::string formatSeconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", t < 0 ? 0.0 : t);
    return buf;
}

double round3(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

std::string traceLine(double t, const std::string& ev, const Json& fields) {
    Json head = Json::object();
    head["ev"] = ev;
    for (auto& [k, v] : fields.items()) head[k] = v;
    // "t" is written by hand so it always has exactly three decimals.
    // Text from outside (a damaged language file, a file name) may not be UTF-8.
    std::string body = head.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return "{\"t\":" + formatSeconds(t) + "," + body.substr(1);
}

TraceWriter::~TraceWriter() { close(); }

bool TraceWriter::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) eng::logLine("trace: cannot write %s", path.c_str());
    return file_ != nullptr;
}

void TraceWriter::event(const std::string& ev, const Json& fields) {
    if (!file_) return;
    std::string line = traceLine(clock_ ? clock_() : 0.0, ev, fields);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed each line so a run that dies still leaves its trace behind.
    std::fflush(file_);
}

void TraceWriter::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace plat
