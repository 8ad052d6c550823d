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
    // Removes the ".tmp" files a write cut short (a kill, a full disk) left in
    // `dir`; returns how many went. Run at start, before anything writes.
    static int removeStaleTemporaries(const std::string& dir);
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;
    static std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxBytes = kMaxFileBytes);
    // Writes to a temporary name, syncs, then renames over the target, so an
    // interrupted write never leaves a half-written file under the real name.
    static bool writeFileAtomic(const std::string& path, const void* data, size_t n);

private:
    std::string override_;
    std::string assets_ = "assets";
    std::string writable_ = ".";
};

}  // namespace eng
