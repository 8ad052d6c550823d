/*
 * Finds the user's pictures folder and keeps copies of shared pictures there. The folder comes
 * from an explicit choice, then the desktop's user-dirs file, then a default under the home
 * folder. The copy step takes the folder and a time stamp as plain arguments, so the caller
 * resolves both first. Failures are logged and returned as an empty result.
 */
#include "platform/desktop/picture_share.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "platform/desktop/folders.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file, with $HOME expanded.
std::optional<std::string> userDirsPictures(const std::string& file, const std::string& home) {
    // A missing file just yields no lines, so the caller falls through to its default.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] == '#') continue;
        // 17 is the length of the key with its equals sign; the first matching line decides, even
        // when its value is rejected.
        if (line.compare(b, 17, "XDG_PICTURES_DIR=") != 0) continue;
        std::string v = line.substr(b + 17);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // With home /home/me, "$HOME/Bilder" becomes /home/me/Bilder.
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        // A value of just $HOME means the user has no pictures folder of their own.
        if (v.empty() || v[0] != '/' || fs::path(v) == fs::path(home)) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

}  // namespace

std::string picturesFolder(const std::function<const char*(const char*)>& getenv) {
    auto account = homeFolder(getenv);
    if (!account) return {};
    const std::string home = *account;
    const char* cfg = getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, like an unset one.
    std::string config = cfg && *cfg == '/' ? cfg : home + "/.config";
    if (auto p = userDirsPictures(config + "/user-dirs.dirs", home)) return *p;
    return home + "/Pictures";
}

std::string sharedPicturesFolder(const std::string& chosen, const std::function<const char*(const char*)>& getenv) {
    if (!chosen.empty()) return chosen;
    std::string mine = picturesFolder(getenv);
    return mine.empty() ? mine : mine + "/Moonpetal Glow";
}

std::string pictureStamp(std::time_t when, bool local) {
    std::tm tm{};
    if (local) localtime_r(&when, &tm);
    else gmtime_r(&when, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &tm);
    return stamp;
}

std::optional<std::string> keepSharedPicture(const std::string& source, const std::string& folder,
                                             const std::string& stamp) {
    // Read before the folder is made, so a missing source leaves no empty folder behind.
    auto bytes = eng::FileFinder::readFile(source);
    if (!bytes) {
        eng::logLine("share: there is no picture to keep (%s is missing)", source.c_str());
        return std::nullopt;
    }
    std::error_code ec;
    // A folder that already exists is not an error here; ec is set only on a real failure.
    fs::create_directories(folder, ec);
    if (ec) {
        eng::logLine("share: cannot make the folder %s (%s)", folder.c_str(), ec.message().c_str());
        return std::nullopt;
    }
    std::string base = folder + "/Moonpetal Glow " + stamp;
    for (int n = 1; n <= 999; ++n) {
        // The first try has no suffix; the second ends in "-2.png", up to "-999.png".
        std::string path = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        // Written whole under a temporary name first: the gallery only ever sees whole pictures.
        if (eng::FileFinder::writeFileAtomic(path, bytes->data(), bytes->size(), false)) {
            eng::logLine("share: picture kept as %s", path.c_str());
            return path;
        }
        // Only a taken name moves on to the next number; for other errors, such as a full disk,
        // another name would not help.
        if (errno != EEXIST) {
            eng::logLine("share: cannot write %s (%s)", path.c_str(), std::strerror(errno));
            return std::nullopt;
        }
    }
    eng::logLine("share: too many pictures named %s; not kept", base.c_str());
    return std::nullopt;
}

}  // namespace plat
