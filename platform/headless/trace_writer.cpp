#include "platform/headless/trace_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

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
    path_ = path;
    failed_ = false;
    file_ = openOutput(path, "trace");
    failed_ = !file_;
    return file_ != nullptr;
}

std::FILE* openOutput(const std::string& path, const char* what) {
    // Without blocking: a pipe nobody reads must not hold the game before its first frame.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode)))) {
        ::close(fd);
        fd = -1;
        errno = EINVAL;
    }
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!f) {
        eng::logLine("%s: cannot write %s (%s)", what, path.c_str(),
                     errno == EINVAL ? "not a file or a device" : std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return f;
}

bool closeOutput(std::FILE*& f, bool& failed, const std::string& path, const char* what) {
    if (!f) return !failed;
    bool ok = std::fflush(f) == 0;
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    f = nullptr;
    if (!ok && !failed) eng::logLine("%s: writing %s failed (%s)", what, path.c_str(), std::strerror(err));
    failed = failed || !ok;
    return !failed;
}

void TraceWriter::event(const std::string& ev, const Json& fields) {
    if (!file_) return;
    std::string line = traceLine(clock_ ? clock_() : 0.0, ev, fields);
    line += '\n';
    // Flushed each line so a run that dies still leaves its trace behind.
    if ((std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) && !failed_) {
        eng::logLine("trace: writing %s failed (%s)", path_.c_str(), std::strerror(errno));
        failed_ = true;
    }
}

bool TraceWriter::close() { return closeOutput(file_, failed_, path_, "trace"); }

}  // namespace plat
