/*
 * Each folder is picked by trying sources in a fixed order: an explicit option first, then, where
 * there is one, the environment, then a built-in or derived default. The environment is reached
 * through the getenv passed in, not the process's own. The resolvers create nothing, and only the
 * installed assets folder is looked for on disk; assetsDirProblem does the checking for an assets
 * folder already chosen.
 */
#include "platform/desktop/folders.h"

#include <filesystem>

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

std::string resolveDataDir(const std::string& option, const Getenv& getenv) {
    if (!option.empty()) return option;
    // A relative value is passed over, since the folder would then move with the working
    // directory.
    if (const char* x = getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/moonpetal-glow";
    const char* home = getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/moonpetal-glow";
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
