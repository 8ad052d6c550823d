/*
 * Turns relative names into paths inside the configured folders, and reads and writes whole files.
 * find and writablePath apply isSafeName; readFile, openForWriting and writeFileAtomic take a path
 * as given. A replacing write goes to a temporary file beside the target, is flushed, and is then
 * renamed over it, so the real name holds either the old content or the new. The pattern of the
 * temporary name carries the writer's process id, which is how removeStaleTemporaries later tells
 * an abandoned file from one still being written.
 */
#include "engine/data/file_finder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <signal.h>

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
    // Checks one component at a time, with both slashes as separators: "a/../b" is refused, while
    // "a..b" passes because no whole component equals "..". The last component has no separator
    // after it, so its end is the length of the name.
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
        // An unset folder is skipped; joined with "/" it would turn the name into a path from the
        // root.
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
        // A file that does not exist returns nothing without a log line; other open errors are
        // logged.
        if (errno != ENOENT) logLine("files: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    // Asked of the open descriptor, not the path, so the type and size belong to the very file
    // that is read, even if the name is replaced meanwhile.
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
    // read may return fewer bytes than asked for, so got advances until the size seen by fstat is
    // reached; bytes appended after that are not read.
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

namespace {

constexpr const char* kTempEnd = ".mpg-tmp";
// What older versions of the game wrote through, beside the real names.
constexpr const char* kOldTemporaries[] = {"settings.json.tmp", "Image_Save.png.tmp"};

// The folder to sync after a rename: "a.png" gives ".", "/a.png" gives "/", and "saves/a.png"
// gives "saves".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The writer's process id in a name temporaryName gave, or 0.
long temporaryOwner(const std::string& name) {
    // ".NAME.PID-TAG.mpg-tmp"
    const size_t endLen = std::strlen(kTempEnd);
    // Undoes temporaryName, so the two must change together. From ".a.png.4120-ab12cd.mpg-tmp" the
    // ending is cut off, the text after the last dot is "4120-ab12cd", the tag has its 6
    // characters, and the result is 4120. Dots in the file's own name do no harm, as the search
    // runs from the end.
    if (name.size() < endLen + 10 || name[0] != '.' || !name.ends_with(kTempEnd)) return 0;
    std::string head = name.substr(0, name.size() - endLen);
    size_t dot = head.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return 0;
    std::string id = head.substr(dot + 1);
    size_t dash = id.find('-');
    if (dash == std::string::npos || dash == 0 || id.size() - dash - 1 != 6) return 0;
    long pid = 0;
    for (size_t i = 0; i < dash; ++i) {
        // The bound is tested before each multiplication, so pid stays at or below 1000000009 and
        // fits a 32-bit long however many digits the name holds.
        if (id[i] < '0' || id[i] > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (id[i] - '0');
    }
    return pid;
}

bool syncFolder(const std::string& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

}  // namespace

int FileFinder::openForWriting(const std::string& path, int flags, unsigned mode) {
    // With O_NONBLOCK, opening a pipe that nobody reads fails at once instead of waiting for a
    // reader.
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | flags, mode);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        logLine("files: %s is not a regular file; not written", path.c_str());
        return -1;
    }
    // Regular files never block; writes are whole from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string FileFinder::temporaryName(const std::string& path) {
    static const char kTag[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device rd;
    std::string tag;
    // sizeof counts the closing zero of the string, hence the minus one: the index runs over the
    // 36 letters and digits.
    for (int i = 0; i < 6; ++i) tag += kTag[rd() % (sizeof kTag - 1)];
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The folder stays the same because rename cannot move a file across file systems.
    return dir + "." + name + "." + std::to_string(::getpid()) + "-" + tag + kTempEnd;
}

bool FileFinder::isOwnTemporary(const std::string& name) {
    for (const char* old : kOldTemporaries)
        if (name == old) return true;
    return temporaryOwner(name) > 0;
}

int FileFinder::removeStaleTemporaries(const std::string& dir) {
    int removed = 0;
    std::error_code ec;
    // With an error code passed in, a folder that cannot be opened gives an empty range, and the
    // result is 0.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (!isOwnTemporary(name) || !e.is_regular_file(ec)) continue;
        // A writer still running (a second game on the same pictures) finishes its own.
        long owner = temporaryOwner(name);
        // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it
        // does, under another user. The fixed names in kOldTemporaries yield owner 0, so they skip
        // this test and are removed.
        if (owner > 0 && (owner == long(::getpid()) || ::kill(pid_t(owner), 0) == 0 || errno == EPERM)) continue;
        if (std::filesystem::remove(e.path(), ec)) {
            logLine("files: removed %s, left by a write that did not finish", name.c_str());
            ++removed;
        }
    }
    return removed;
}

bool FileFinder::writeFileAtomic(const std::string& path, const void* data, size_t n, bool replace) {
    struct stat target {};
    // lstat looks at the name itself, so a symbolic link is refused even when it leads to a
    // regular file. Checking here also spares writing the data when the answer is already known.
    if (::lstat(path.c_str(), &target) == 0) {
        if (!replace) {
            errno = EEXIST;
            return false;
        }
        if (!S_ISREG(target.st_mode)) {
            logLine("files: could not put %s in place: it is not a regular file", path.c_str());
            errno = EISDIR;
            return false;
        }
    }
    const std::string tmp = temporaryName(path);
    // O_EXCL makes a clash of temporary names fail here rather than let two writers share one
    // file.
    int fd = openForWriting(tmp, O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        int err = errno;
        logLine("files: cannot write %s: %s", tmp.c_str(), std::strerror(err));
        errno = err;
        return false;
    }
    // Each failure keeps its own errno for the log: a full disk says so.
    auto fail = [&](const char* what, int err, bool open) {
        logLine("files: %s %s failed: %s", what, tmp.c_str(), std::strerror(err));
        if (open) ::close(fd);
        ::unlink(tmp.c_str());
        errno = err;
        return false;
    };
    const char* p = static_cast<const char*>(data);
    size_t left = n;
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return fail("writing", errno, true);
        // A write that takes nothing is reported as a full disk; otherwise left would not shrink
        // and the loop would not end.
        if (w == 0) return fail("writing", ENOSPC, true);
        p += w;
        left -= size_t(w);
    }
    // The data must reach the disk before the rename, or a power cut could leave the real name on
    // a file whose content was never stored.
    if (::fsync(fd) != 0) return fail("flushing", errno, true);
    // The descriptor counts as gone even when close fails, so fail is told not to close it again.
    if (::close(fd) != 0) return fail("closing", errno, false);
    if (replace) {
        if (std::rename(tmp.c_str(), path.c_str()) != 0) {
            int err = errno;
            logLine("files: could not put %s in place: %s", path.c_str(), std::strerror(err));
            ::unlink(tmp.c_str());
            errno = err;
            return false;
        }
    } else {
        // Never over what is there: a name taken a moment ago stays. Where the
        // file system cannot rename that way, a hard link does the same.
#ifdef RENAME_NOREPLACE
        int r = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
#else
        int r = -1;
        errno = ENOSYS;
#endif
        // These two errors mean the rename flag is not supported. link also fails with EEXIST when
        // the name is taken, so nothing is overwritten; on success the file has two names for a
        // moment, and the temporary one is dropped.
        if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
            r = ::link(tmp.c_str(), path.c_str());
            if (r == 0) ::unlink(tmp.c_str());
        }
        // A file system without hard links either (the browser's memory one
        // answers EMLINK): a plain rename once the name is seen to be free.
        if (r != 0 && (errno == EMLINK || errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP)) {
            // A name found taken leaves r nonzero and sets EEXIST, so it goes out through the same
            // failure branch as a refused rename.
            if (::lstat(path.c_str(), &target) == 0) errno = EEXIST;
            else r = std::rename(tmp.c_str(), path.c_str());
        }
        if (r != 0) {
            // Saved because logging and unlink may change errno, and the caller tells a taken name
            // from other failures by it.
            int err = errno;
            if (err != EEXIST) logLine("files: could not put %s in place: %s", path.c_str(), std::strerror(err));
            ::unlink(tmp.c_str());
            errno = err;
            return false;
        }
    }
    // The rename itself reaches the disk only with its folder.
    syncFolder(folderOf(path));
    return true;
}

}  // namespace eng
