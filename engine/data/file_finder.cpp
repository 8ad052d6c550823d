#include "engine/data/file_finder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/base/log.h"

namespace eng {

FileFinder& FileFinder::shared() {
    static FileFinder f;
    return f;
}

bool FileFinder::isSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

static bool isFile(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> FileFinder::find(const std::string& name) const {
    if (!isSafeName(name)) {
        logLine("files: refused \"%s\": names must stay inside the game's folders", name.c_str());
        return std::nullopt;
    }
    for (const std::string* dir : {&override_, &assets_, &writable_}) {
        if (dir->empty()) continue;
        std::string p = *dir + "/" + name;
        if (isFile(p)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> FileFinder::writablePath(const std::string& name) const {
    if (!isSafeName(name)) {
        logLine("files: refused to write \"%s\": names must stay inside the writable folder", name.c_str());
        return std::nullopt;
    }
    return writable_ + "/" + name;
}

std::optional<std::vector<uint8_t>> FileFinder::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

bool FileFinder::writeFileAtomic(const std::string& path, const void* data, size_t n) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logLine("files: cannot write %s", tmp.c_str());
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t left = n;
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w <= 0) {
            logLine("files: writing %s failed (disk full or read-only?)", tmp.c_str());
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += w;
        left -= size_t(w);
    }
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        logLine("files: could not put %s in place", path.c_str());
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
