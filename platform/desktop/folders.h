// Where the game reads its data files from and where it may write.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

using Getenv = std::function<const char*(const char*)>;

// --assets, else $MPG_ASSETS_DIR, else ../share/moonpetal-glow/assets next to
// the program (an installed game), else the build's assets folder.
std::string resolveAssetsDir(const std::string& option, const std::string& builtIn,
                             const std::string& exePath, const Getenv& getenv);
// Why the game cannot start from this assets folder ("does not exist", "is not
// a folder", "is empty"), or nothing when it can. A single missing file is no
// reason: the game logs it and carries on.
std::optional<std::string> assetsDirProblem(const std::string& dir);
// $HOME when it is an absolute path, else the account's home in the password
// database, else nothing (never a shared folder such as /tmp).
std::optional<std::string> homeFolder(const Getenv& getenv);
// --data-dir, else $XDG_DATA_HOME/moonpetal-glow, else ~/.local/share/moonpetal-glow;
// empty when there is no home folder to put it in.
std::string resolveDataDir(const std::string& option, const Getenv& getenv);
// Why the game must not save in `dir` ("belongs to another account", "can be
// written by other accounts", ...), or nothing when it is a folder of ours alone.
std::optional<std::string> dataDirProblem(const std::string& dir);

// Makes `dir` (and what leads to it) when missing, the last folder for this account alone.
void makePrivateFolder(const std::string& dir);

// The variables to set before SDL and GL start so that no library starts a
// helper through PATH (D-Bus's dbus-launch) and, with --data-dir, no library
// writes a cache outside the data folder.
std::vector<std::pair<std::string, std::string>> libraryEnvironment(const std::string& dataDirOption,
                                                                    const Getenv& getenv);

// An advisory lock (flock) on a folder for as long as the object lives: one
// game at a time saves in a data folder.
class FolderLock {
public:
    static constexpr const char* kName = ".moonpetal-glow.lock";
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // False when another holder has it (or the lock file cannot be made).
    bool take(const std::string& dir);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The session's data folder. A folder that is ours alone and not in use by
// another game is locked and saved in. Otherwise (no home folder, a folder of
// another account or writable by others, another game holding it) the game
// plays without saving, says so in the log, and writes what it must into a
// scratch folder of its own that goes with the object.
class DataFolder {
public:
    DataFolder() = default;
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    void open(const std::string& wanted);
    const std::string& path() const { return path_; }              // where files are written
    const std::string& settingsFrom() const { return settingsFrom_; }  // "" : start from defaults
    const std::string& keptIn() const { return kept_; }           // holds a headless run's Pictures
    bool saves() const { return saves_; }
    const std::string& whyUnsaved() const { return why_; }

private:
    FolderLock lock_;
    std::string path_, settingsFrom_, kept_, scratch_, why_;
    bool saves_ = false;
};
// Where shared pictures go: --pictures-dir, else (headless) Pictures in the
// data folder, else empty: "Moonpetal Glow" in the user's pictures folder.
std::string resolvePicturesDir(const std::string& option, bool headless, const std::string& dataDir);
// The running program's path (/proc/self/exe), else argv[0].
std::string executablePath(const char* argv0);

}  // namespace plat
