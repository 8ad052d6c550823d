// Where the game reads its data files from and where it may write.
#pragma once
#include <functional>
#include <optional>
#include <string>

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
// --data-dir, else $XDG_DATA_HOME/moonpetal-glow, else ~/.local/share/moonpetal-glow.
std::string resolveDataDir(const std::string& option, const Getenv& getenv);
// Where shared pictures go: --pictures-dir, else (headless) Pictures in the
// data folder, else empty: "Moonpetal Glow" in the user's pictures folder.
std::string resolvePicturesDir(const std::string& option, bool headless, const std::string& dataDir);
// The running program's path (/proc/self/exe), else argv[0].
std::string executablePath(const char* argv0);

}  // namespace plat
