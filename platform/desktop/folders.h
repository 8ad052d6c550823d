// Where the game reads its data files from and where it may write.
#pragma once
#include <functional>
#include <string>

namespace plat {

using Getenv = std::function<const char*(const char*)>;

// --assets, else $MPG_ASSETS_DIR, else the build's assets folder, else
// ../share/moonpetal-glow/assets next to the program.
std::string resolveAssetsDir(const std::string& option, const std::string& builtIn,
                             const std::string& exePath, const Getenv& getenv);
// --data-dir, else $XDG_DATA_HOME/moonpetal-glow, else ~/.local/share/moonpetal-glow.
std::string resolveDataDir(const std::string& option, const Getenv& getenv);

}  // namespace plat
