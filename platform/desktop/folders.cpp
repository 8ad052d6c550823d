#include "platform/desktop/folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace plat {

std::string resolveAssetsDir(const std::string& option, const std::string& builtIn, const std::string& exePath,
                             const Getenv& getenv) {
    if (!option.empty()) return option;
    if (const char* e = getenv("MPG_ASSETS_DIR"); e && *e) return e;
    std::error_code ec;
    // The installed place first: an installed game must not read a source tree
    // that happens to be left at the path it was built from.
    if (!exePath.empty()) {
        fs::path installed = fs::path(exePath).parent_path() / ".." / "share" / "moonpetal-glow" / "assets";
        // A program at /opt/bin/game gives /opt/bin/../share/moonpetal-glow/assets, returned
        // without the ".." as /opt/share/moonpetal-glow/assets.
        if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec).string();
    }
    return builtIn.empty() ? "assets" : builtIn;
}

std::optional<std::string> assetsDirProblem(const std::string& dir) {
    std::error_code ec;
    auto st = fs::status(dir, ec);
    if (!fs::exists(st)) return "does not exist";
    if (!fs::is_directory(st)) return "is not a folder";
    fs::directory_iterator it(dir, ec);
    if (ec) return "cannot be read (" + ec.message() + ")";
    if (it == fs::directory_iterator()) return "is empty";
    return std::nullopt;
}

std::optional<std::string> homeFolder(const Getenv& getenv) {
    if (const char* h = getenv("HOME"); h && *h == '/') return std::string(h);
    // Started by a service or `env -i`: the account's own home, never a shared folder.
    std::vector<char> buf(16384);
    struct passwd pw {}, *found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/' && std::string(found->pw_dir) != "/")
        return std::string(found->pw_dir);
    return std::nullopt;
}

std::string resolveDataDir(const std::string& option, const Getenv& getenv) {
    if (!option.empty()) return option;
    if (const char* x = getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/moonpetal-glow";
    auto home = homeFolder(getenv);
    return home ? *home + "/.local/share/moonpetal-glow" : std::string();
}

std::optional<std::string> dataDirProblem(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return std::string("cannot be opened (") + std::strerror(errno) + ")";
    if (!S_ISDIR(st.st_mode)) return std::string("is not a folder");
#ifdef __EMSCRIPTEN__
    // The page's own file system has one account and no permissions to speak of.
    return std::nullopt;
#endif
    if (st.st_uid != ::geteuid()) return std::string("belongs to another account");
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return std::string("can be written by other accounts");
    return std::nullopt;
}

void makePrivateFolder(const std::string& dir) {
    std::error_code ec;
    fs::path p(dir);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    // Ours alone from the start: no other account may put anything in it.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        eng::logLine("files: cannot make the writable folder %s (%s)", dir.c_str(), std::strerror(errno));
}

std::vector<std::pair<std::string, std::string>> libraryEnvironment(const std::string& dataDirOption,
                                                                    const Getenv& getenv) {
    std::vector<std::pair<std::string, std::string>> set;
    // Without a session bus address, D-Bus (which SDL loads for the screen
    // saver and input methods) would start "dbus-launch", found through PATH.
    // The bus a desktop session runs is named outright; with none, D-Bus is told there is none.
    if (const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS"); !bus || !*bus) {
        std::string socket;
        if (const char* run = getenv("XDG_RUNTIME_DIR"); run && *run == '/') socket = std::string(run) + "/bus";
        struct stat st {};
        if (!socket.empty() && ::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            set.emplace_back("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socket);
        else
            set.emplace_back("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    // Given a data folder, the libraries' caches (Mesa's compiled shaders, the
    // font cache) live in it too, not under the account's home; in a folder
    // others could write to, Mesa keeps no cache at all.
    if (!dataDirOption.empty()) {
        if (dataDirProblem(dataDirOption)) {
            set.emplace_back("MESA_SHADER_CACHE_DISABLE", "true");
        } else {
            set.emplace_back("XDG_CACHE_HOME", dataDirOption + "/cache");
            set.emplace_back("MESA_SHADER_CACHE_DIR", dataDirOption + "/cache/mesa_shader_cache");
        }
    }
    return set;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::take(const std::string& dir) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open((dir + "/" + kName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    struct stat st {};
    // The lock lasts while the descriptor is open and goes with the process, however it ends.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        int err = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd_);
        errno = err;
        fd_ = -1;
        return false;
    }
    return true;
}

DataFolder::~DataFolder() {
    std::error_code ec;
    if (!scratch_.empty()) fs::remove_all(scratch_, ec);
}

void DataFolder::open(const std::string& wanted) {
    std::string why;
    if (wanted.empty()) {
        why = "this account has no home folder";
    } else {
        makePrivateFolder(wanted);
        if (auto problem = dataDirProblem(wanted)) why = "the data folder " + wanted + " " + *problem;
    }
    if (why.empty() && !lock_.take(wanted)) {
        if (errno == EWOULDBLOCK) {
            why = "another game is playing on " + wanted;
            // Its settings are still this one's to start from.
            settingsFrom_ = wanted;
            kept_ = wanted;
        } else {
            // A folder that cannot take a lock file (read-only) cannot take a save
            // either: each write then fails with its own reason.
            eng::logLine("files: cannot lock %s (%s)", wanted.c_str(), std::strerror(errno));
        }
    }
    if (why.empty()) {
        path_ = settingsFrom_ = kept_ = wanted;
        saves_ = true;
        return;
    }
    // Files the game must write (the picture it shares) go to a scratch folder of this session's own.
    std::string templ = (fs::temp_directory_path() / "moonpetal-unsaved-XXXXXX").string();
    if (::mkdtemp(templ.data())) scratch_ = path_ = templ;
    if (kept_.empty()) kept_ = path_;
    why_ = why;
    eng::logLine("files: %s; this game plays without saving", why.c_str());
}

std::string resolvePicturesDir(const std::string& option, bool headless, const std::string& dataDir) {
    if (!option.empty()) return option;
    if (headless) return (fs::path(dataDir) / "Pictures").string();
    return {};
}

std::string executablePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    return argv0 ? argv0 : "";
}

}  // namespace plat
