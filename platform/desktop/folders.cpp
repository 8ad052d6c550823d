#include "platform/desktop/folders.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace plat {

std::string resolveAssetsDir(const std::string& option, const std::string& builtIn, const std::string& exePath,
                             const Getenv& getenv) {
    if (!option.empty()) return option;
    if (const char* e = getenv("MPG_ASSETS_DIR"); e && *e) return e;
    std::error_code ec;
    if (!builtIn.empty() && fs::is_directory(builtIn, ec)) return builtIn;
    if (!exePath.empty()) {
        fs::path installed = fs::path(exePath).parent_path() / ".." / "share" / "moonpetal-glow" / "assets";
        if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec).string();
    }
    return builtIn.empty() ? "assets" : builtIn;
}

std::string resolveDataDir(const std::string& option, const Getenv& getenv) {
    if (!option.empty()) return option;
    if (const char* x = getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/moonpetal-glow";
    const char* home = getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/moonpetal-glow";
}

}  // namespace plat
