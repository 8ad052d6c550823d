// Finds the game's data files: the assets folder first, then the writable folder.
// Names are relative; a name that is absolute or contains ".." is refused, so
// nothing the game is given can reach outside these two folders.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileFinder {
public:
    static FileFinder& shared();

    void setAssetsDir(std::string dir) { assets_ = std::move(dir); }
    void setWritableDir(std::string dir) { writable_ = std::move(dir); }
    // Searched before the assets folder (tests put fixture pictures there).
    void setOverrideDir(std::string dir) { override_ = std::move(dir); }
    const std::string& assetsDir() const { return assets_; }
    const std::string& writableDir() const { return writable_; }

    // True when the name is a plain relative name (no "..", not absolute).
    static bool isSafeName(const std::string& name);
    // Full path of an existing file, or nothing (with a log line when refused).
    std::optional<std::string> find(const std::string& name) const;
    // Path in the writable folder for a file the game writes, or nothing when refused.
    std::optional<std::string> writablePath(const std::string& name) const;

    // The whole of a regular file of at most maxBytes; nothing (with a log line
    // naming the reason) for a missing file, a directory, a pipe or device, a
    // file over the limit, or a read error. Never throws, never blocks on a pipe.
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;
    static std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxBytes = kMaxFileBytes);

    // A file the game writes: opened without following a link at the name and
    // without blocking, and refused (with errno set and nothing written) when
    // what is there is not a regular file. `flags` adds O_CREAT, O_EXCL,
    // O_TRUNC, O_APPEND; a file made gets `mode`. Returns the descriptor or -1.
    static int openForWriting(const std::string& path, int flags, unsigned mode = 0644);
    // The temporary name one write of `path` goes through: hidden, in the same
    // folder, naming this process and a random tag, so two writers (two games
    // on one folder) never share one and a start can tell which are the game's.
    static std::string temporaryName(const std::string& path);
    // True for a name temporaryName gives (any process's), or one of the
    // names older versions of the game wrote through ("settings.json.tmp").
    static bool isOwnTemporary(const std::string& name);
    // Removes the game's own temporaries left in `dir` by a write cut short (a
    // kill, a full disk): those of processes no longer running, and the older
    // fixed names. Anything else, the user's "notes.tmp" included, stays.
    // Returns how many went. Run at start, before anything writes.
    static int removeStaleTemporaries(const std::string& dir);

    // Writes to a temporary name in the same folder (made new with O_EXCL and
    // O_NOFOLLOW), syncs it, puts it in place and syncs the folder, so an
    // interrupted write never leaves a half-written file under the real name.
    // With `replace` false an existing file is kept and the write fails with
    // errno EEXIST (and no log line: the caller picks another name). Any other
    // failure is logged with the system's reason and leaves errno set to it.
    // A target that is not a regular file (a folder, a pipe) is refused.
    static bool writeFileAtomic(const std::string& path, const void* data, size_t n, bool replace = true);

private:
    std::string override_;
    std::string assets_ = "assets";
    std::string writable_ = ".";
};

}  // namespace eng
