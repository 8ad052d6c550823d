/*
 * Turns relative names into paths under the configured folders, and reads and writes whole files
 * through system calls. find and writablePath check a name before joining it to a folder; readFile
 * and writeFileAtomic take a finished path and do not check it. Failures come back as an empty
 * optional or false. A write goes through a .tmp neighbour, which removeStaleTemporaries clears
 * away if a run was cut short.
 */
#include "engine/data/file_finder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"

namespace eng {

FileFinder& FileFinder::shared() {
    static FileFinder f;
    return f;
}

bool FileFinder::isSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    // System calls stop at the first NUL, so such a name would be checked as one thing and opened
    // as another.
    if (name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Only a whole segment counts: "a/../b" is refused at its second segment, while "a..b"
        // passes.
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
        // An empty folder would turn the name into an absolute path from the root.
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

std::optional<std::vector<uint8_t>> FileFinder::readFile(const std::string& path, size_t maxBytes) {
    // Non-blocking, so that a pipe put where a file should be cannot stall the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is left to the caller to report; other open errors are logged here.
        if (errno != ENOENT) logLine("files: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    // Checked on the open descriptor, so the file tested is the one read even if the path changes
    // in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        logLine("files: %s is not a regular file; not read", path.c_str());
        ::close(fd);
        return std::nullopt;
    }
    if (uint64_t(st.st_size) > maxBytes) {
        logLine("files: %s is %lld bytes, over the %zu-byte limit; not read", path.c_str(), (long long)st.st_size,
                maxBytes);
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> data(size_t(st.st_size));
    size_t got = 0;
    while (got < data.size()) {
        ssize_t r = ::read(fd, data.data() + got, data.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            logLine("files: reading %s failed: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (r == 0) break;  // the file shrank while we read it: keep what was there
        got += size_t(r);
    }
    ::close(fd);
    data.resize(got);
    return data;
}

int FileFinder::removeStaleTemporaries(const std::string& dir) {
    int removed = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        // A file named just ".tmp" stays. The temporary of a write still running would match too,
        // so no write into this folder may overlap.
        if (name.size() > 4 && name.ends_with(".tmp") && e.is_regular_file(ec) && std::filesystem::remove(e.path(), ec)) {
            logLine("files: removed %s, left by a write that did not finish", name.c_str());
            ++removed;
        }
    }
    return removed;
}

bool FileFinder::writeFileAtomic(const std::string& path, const void* data, size_t n) {
    // Beside the target, so the rename stays within one folder and replaces the old file in one
    // step. Two writes to the same path at once would share this name.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logLine("files: cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    // Each failure keeps its own errno for the log: a full disk says so.
    auto fail = [&](const char* what, int err) {
        logLine("files: %s %s failed: %s", what, tmp.c_str(), std::strerror(err));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    const char* p = static_cast<const char*>(data);
    size_t left = n;
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return fail("writing", errno);
        // Without this, a write that makes no progress would loop forever.
        if (w == 0) return fail("writing", ENOSPC);
        p += w;
        left -= size_t(w);
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the real name
    // on an incomplete file.
    if (::fsync(fd) != 0) return fail("flushing", errno);
    // From here on fail is not used, since it would close the descriptor a second time.
    if (::close(fd) != 0) {
        int err = errno;
        logLine("files: closing %s failed: %s", tmp.c_str(), std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        logLine("files: could not put %s in place: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself reaches the disk only with its folder.
    std::string dir = path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so trouble syncing the folder does not turn the result
    // into a failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace eng
